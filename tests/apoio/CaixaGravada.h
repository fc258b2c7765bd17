// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CaixaMensagem.h"

#include <QString>
#include <QThread>
#include <vector>

// Puts itself in place of the real message boxes while it lives and records
// every box instead of showing it, with the thread that asked for it. A
// question is answered with its cautious answer, the last.
class CaixaGravada : public CaixaMensagem {
public:
    struct Caixa {
        QString titulo;
        QString texto;
        QThread* linha;
    };

    CaixaGravada() : anterior(CaixaMensagem::definir(this)) {}
    ~CaixaGravada() override { CaixaMensagem::definir(anterior); }

    std::vector<Caixa> caixas;

protected:
    void exibir(const QString& titulo, const QString& texto) override
    {
        caixas.push_back({titulo, texto, QThread::currentThread()});
    }

    int escolher(const QString& titulo, const QString& texto, const QStringList& respostas) override
    {
        exibir(titulo, texto);
        return static_cast<int>(respostas.size()) - 1;
    }

private:
    CaixaMensagem* anterior;
};
