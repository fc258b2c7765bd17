// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Escuta.h"
#include "GravadorPulse.h"

#include <memory>

// A PulseAudio server (PulseAudio itself or PipeWire's pulse server) whose
// default sink is a null sink, and a recorder of that sink's monitor. The
// server is the caller's; gtick reaches it from the X display tela.
class EscutaPulse : public Escuta {
public:
    // endereco as PULSE_SERVER takes it, empty when the server did not start
    // (for the reason falhaServidor); monitor, the null sink's monitor source.
    EscutaPulse(const QString& endereco, const QString& monitor, const QString& falhaServidor, const QString& tela);

    QString falha() const override;
    double taxa() const override;
    void prepararAmbiente(QProcessEnvironment& ambiente) const override;
    QString dispositivo(Fluxo fluxo) const override;
    void escutar(Fluxo fluxo) override;
    bool ouviu() override;
    void recolher() override;
    void limpar() override;
    Gravacao gravacao(double idealQuadros) override;

private:
    QString endereco;
    QString falhaServidor;
    QString tela;
    std::unique_ptr<GravadorPulse> gravador;
    std::size_t vistas = 0;  // samples already looked at by ouviu
};
