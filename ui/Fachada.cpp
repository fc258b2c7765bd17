// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fachada.h"

#include "engine/Compassos.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "i18n/GerenciadorIdiomas.h"
#include "midi/SaidaMIDI.h"
#include "settings/EstadoMusico.h"
#include "settings/GerenciadorConfiguracao.h"

Fachada* Fachada::getInstancia()
{
    static Fachada* instancia = new Fachada();
    return instancia;
}

void Fachada::carregarIdiomaConfigurado()
{
    const QString idioma = GerenciadorConfiguracao::getInstancia()->getIdioma();
    GerenciadorIdiomas::getInstancia()->carregarIdioma(idioma);
}

QString Fachada::getTexto(const QString& secao, const QString& chave)
{
    return GerenciadorIdiomas::getInstancia()->getTexto(secao, chave);
}

QString Fachada::getTexto(const QString& secao, const QString& chave, const QString& padrao)
{
    return GerenciadorIdiomas::getInstancia()->getTexto(secao, chave, padrao);
}

void Fachada::salvarConfiguracao()
{
    GerenciadorConfiguracao::getInstancia()->salvar();
}

int Fachada::getDriverConfigurado()
{
    return GerenciadorConfiguracao::getInstancia()->getDriver();
}

void Fachada::aplicarDriver(int indice)
{
    GerenciadorConfiguracao::getInstancia()->setDriver(indice);
}

QStringList Fachada::getListaDrivers()
{
    return SaidaMIDI::getInstancia()->getDrivers();
}

int Fachada::calcularTempoTAP()
{
    return Metronomo::getInstancia()->calcularTempoTAP();
}

void Fachada::setCompasso(int batidas, int unidade)
{
    Metronomo::getInstancia()->setCompasso(batidas, unidade);
}

void Fachada::iniciarMetronomo()
{
    SequenciadorMetronomo::getInstancia()->iniciar();
}

void Fachada::pararMetronomo()
{
    SequenciadorMetronomo::getInstancia()->parar();
}

void Fachada::setTempo(int bpm)
{
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->abrir();
    sequenciador->iniciar();
    sequenciador->setTempo(bpm);
}

void Fachada::limparMetronomo()
{
    SequenciadorMetronomo::getInstancia()->limpar();
}

void Fachada::tocarNota(int canal, int velocidade, int nota)
{
    SaidaMIDI::getInstancia()->tocarNota(canal, velocidade, nota);
}

void Fachada::pararNota(int canal, int nota)
{
    SaidaMIDI::getInstancia()->pararNota(canal, nota);
}

Acentos Fachada::getAcentos(int batidas, int unidade)
{
    return Metronomo::getInstancia()->getAcentos(batidas, pulsosPorBatidaDe(unidade));
}

void Fachada::setAcentos(int batidas, int unidade, const Acentos& acentos)
{
    Metronomo::getInstancia()->setAcentos(batidas, pulsosPorBatidaDe(unidade), acentos);
    SequenciadorMetronomo::getInstancia()->refazer();
}

Subdivisao Fachada::getSubdivisao()
{
    return Metronomo::getInstancia()->getSubdivisao();
}

void Fachada::setSubdivisao(const Subdivisao& subdivisao)
{
    Metronomo::getInstancia()->setSubdivisao(subdivisao);
    SequenciadorMetronomo::getInstancia()->refazer();
}

Sonoridade Fachada::getSonoridade()
{
    return Metronomo::getInstancia()->getSonoridade();
}

void Fachada::setSonoridade(const Sonoridade& sonoridade)
{
    Metronomo::getInstancia()->setSonoridade(sonoridade);
    SequenciadorMetronomo::getInstancia()->refazer();
}

int Fachada::getContagem()
{
    return Metronomo::getInstancia()->getContagem();
}

void Fachada::setContagem(int compassos)
{
    Metronomo::getInstancia()->setContagem(compassos);
}

Treinador Fachada::getTreinador()
{
    return Metronomo::getInstancia()->getTreinador();
}

void Fachada::setTreinador(const Treinador& treinador)
{
    Metronomo::getInstancia()->setTreinador(treinador);
    SequenciadorMetronomo::getInstancia()->refazer();
}

Lacuna Fachada::getLacuna()
{
    return Metronomo::getInstancia()->getLacuna();
}

void Fachada::setLacuna(const Lacuna& lacuna)
{
    Metronomo::getInstancia()->setLacuna(lacuna);
    SequenciadorMetronomo::getInstancia()->refazer();
}

void Fachada::prepararInicio(int tempoInicial)
{
    SequenciadorMetronomo::getInstancia()->prepararInicio(tempoInicial);
}

EstadoMusico Fachada::getEstado()
{
    return GerenciadorConfiguracao::getInstancia()->getEstado();
}

void Fachada::salvarEstado(const EstadoMusico& estado)
{
    GerenciadorConfiguracao::getInstancia()->salvarEstado(estado);
}

QString Fachada::getCaminhoRepertorio()
{
    return GerenciadorConfiguracao::getCaminhoRepertorio();
}
