// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Acentos.h"
#include "engine/Lacuna.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "engine/Treinador.h"

#include <QString>
#include <QStringList>

struct EstadoMusico;

// The one way from the windows into the engine, the settings, the languages
// and the MIDI output. It only forwards; nothing is caught here.
class Fachada {
public:
    static Fachada* getInstancia();

    void carregarIdiomaConfigurado();
    QString getTexto(const QString& secao, const QString& chave);
    QString getTexto(const QString& secao, const QString& chave, const QString& padrao);
    void salvarConfiguracao();
    int getDriverConfigurado();
    void aplicarDriver(int indice);
    QStringList getListaDrivers();
    int calcularTempoTAP();
    void setCompasso(int batidas, int unidade);
    void iniciarMetronomo();
    void pararMetronomo();
    // Opens and starts the clock as needed, then re-times it.
    void setTempo(int bpm);
    void limparMetronomo();
    void tocarNota(int canal, int velocidade, int nota);
    void pararNota(int canal, int nota);

    // The bar as the musician sets it. Each change reaches the ticks already
    // handled ahead, so nothing of the old bar sounds after it.
    Acentos getAcentos(int batidas, int unidade);
    void setAcentos(int batidas, int unidade, const Acentos& acentos);
    Subdivisao getSubdivisao();
    void setSubdivisao(const Subdivisao& subdivisao);
    Sonoridade getSonoridade();
    void setSonoridade(const Sonoridade& sonoridade);
    // Practice: the count-in in bars, the speed and the gap trainers.
    int getContagem();
    void setContagem(int compassos);
    Treinador getTreinador();
    void setTreinador(const Treinador& treinador);
    Lacuna getLacuna();
    void setLacuna(const Lacuna& lacuna);
    // A start's count-in, bar count and speed trainer, from tempoInicial.
    void prepararInicio(int tempoInicial);
    // The musician's state as the last start found it, and its saving.
    EstadoMusico getEstado();
    void salvarEstado(const EstadoMusico& estado);
    // Where the setlist's file lies.
    QString getCaminhoRepertorio();

private:
    Fachada() = default;
};
