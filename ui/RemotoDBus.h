// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ObservadorPainel.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QVariantMap>

class ProcessadorAbaMetronomo;

// The metronome panel on D-Bus, for foot pedals, hotkey daemons and scripts:
// the name example.metronomo.Metronomo, the object /example/metronomo/Metronomo
// with the interface example.metronomo.Metronomo1. Its methods and properties
// take the same paths as the panel's controls, and every change the panel shows,
// whatever made it, is announced with PropertiesChanged.
class RemotoDBus : public QDBusVirtualObject, private ObservadorPainel {
    Q_OBJECT

public:
    static constexpr const char* nomeServico = "example.metronomo.Metronomo";
    static constexpr const char* caminhoObjeto = "/example/metronomo/Metronomo";
    static constexpr const char* nomeInterface = "example.metronomo.Metronomo1";

    // Needs the main window, whose panel it drives.
    explicit RemotoDBus(const QDBusConnection& conexao);
    ~RemotoDBus() override;
    RemotoDBus(const RemotoDBus&) = delete;
    RemotoDBus& operator=(const RemotoDBus&) = delete;

    // Serves the object and takes the name, neither queued nor taken from
    // another owner. On failure leaves nothing registered, writes why to the
    // register and returns false.
    bool registrar();

    QString introspect(const QString& caminho) const override;
    bool handleMessage(const QDBusMessage& mensagem, const QDBusConnection&) override;

private:
    void painelMudou() override;
    QVariantMap valores() const;
    void responderPropriedades(const QDBusMessage& mensagem);
    void chamarMetodo(const QDBusMessage& mensagem);
    void responder(const QDBusMessage& resposta);

    QDBusConnection conexao;
    ProcessadorAbaMetronomo* painel;
    bool registrado = false;
    // The values last announced, to announce only those that differ.
    QVariantMap anunciados;
};
