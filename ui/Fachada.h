#pragma once

#include <QString>
#include <QStringList>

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

private:
    Fachada() = default;
};
