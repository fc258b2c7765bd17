// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CaixaMensagem.h"

#include <QList>
#include <QString>

// Records the message boxes instead of showing them, while it exists; a
// question is answered with its cautious answer, the last.
class CaixaMensagemGravada : public CaixaMensagem {
public:
    struct Mensagem {
        QString titulo;
        QString texto;
        bool operator==(const Mensagem&) const = default;
    };

    CaixaMensagemGravada();
    ~CaixaMensagemGravada() override;

    QList<Mensagem> mensagens;

protected:
    void exibir(const QString& titulo, const QString& texto) override;
    int escolher(const QString& titulo, const QString& texto, const QStringList& respostas) override;

private:
    CaixaMensagem* anterior;
};
