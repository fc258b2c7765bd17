#include "ui/Fachada.h"

#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "i18n/GerenciadorIdiomas.h"
#include "midi/SaidaMIDI.h"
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
