// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>

// A connection of its own to a bus that keeps, in order, every signal of one
// name sent from one object path, whoever sends it.
class EscutaSinais : public QObject {
    Q_OBJECT

public:
    // Listening once it is built: the bus has taken its match rule.
    EscutaSinais(const QString& endereco, const QString& caminho, const QString& interface, const QString& nome);
    ~EscutaSinais() override;
    EscutaSinais(const EscutaSinais&) = delete;
    EscutaSinais& operator=(const EscutaSinais&) = delete;

    bool ativa() const;
    const QList<QDBusMessage>& sinais() const;

private Q_SLOTS:
    void receber(const QDBusMessage& sinal);

private:
    QString nomeConexao;
    bool escutando = false;
    QList<QDBusMessage> recebidos;
};
