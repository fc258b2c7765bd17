// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the metronome engine on one output device for a while:
//   tocador                                  lists the devices
//   tocador DISPOSITIVO BPM COMPASSO SEGUNDOS  e.g. tocador 0 120 4/4 10
// and reports when each beat was shown against its ideal time.

#include "common/Dexception.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "platform/PastaPrograma.h"
#include "ui/FachadaGUI.h"
#include "ui/VisorMetronomo.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Cronometro = std::chrono::steady_clock;

// Notes the moment the engine shows each beat: its tick's deadline, when the
// click is to sound.
class MarcadorBatidas : public VisorMetronomo {
public:
    std::vector<Cronometro::time_point> batidas;

    void setAnguloPonteiro(int) override {}
    void setBatidaVisivel(bool visivel) override
    {
        if (visivel)
            batidas.push_back(Cronometro::now());
    }
    void setCompassoVisivel(bool) override {}
    void setBatidaAtual(int) override {}
    void setContagem(int) override {}
    void setTempoTocado(int) override {}
};

void listar(const QStringList& dispositivos)
{
    std::printf("Output devices:\n");
    for (int i = 0; i < dispositivos.size(); ++i)
        std::printf("  %d  %s\n", i, qPrintable(dispositivos[i]));
}

// The distance of each beat from start + n x beat, in milliseconds.
void relatar(const std::vector<Cronometro::time_point>& batidas, Cronometro::time_point inicio,
             double batidaMs)
{
    std::printf("%zu beats of %.3f ms\n", batidas.size(), batidaMs);
    if (batidas.empty())
        return;
    std::vector<double> desvios;
    for (std::size_t n = 0; n < batidas.size(); ++n) {
        const double ms = std::chrono::duration<double, std::milli>(batidas[n] - inicio).count();
        desvios.push_back(ms - batidaMs * static_cast<double>(n + 1));
    }
    double soma = 0;
    for (double desvio : desvios)
        soma += desvio;
    const auto [menor, maior] = std::minmax_element(desvios.begin(), desvios.end());
    std::printf("lateness (ms): mean %.3f  min %.3f  max %.3f\n", soma / static_cast<double>(desvios.size()),
                *menor, *maior);
}

int uso()
{
    std::fprintf(stderr, "usage: tocador [DEVICE BPM SIGNATURE SECONDS]   e.g. tocador 0 120 4/4 10\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // A device that does not open is told with the languages' texts, and the
    // language manager owns a window: the tool has widgets, off screen, and
    // reads the languages beside the built program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PastaPrograma::definirExecutavel(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"));
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (!argumentos.isEmpty() && argumentos.size() != 4)
        return uso();

    SaidaMIDI* saida = SaidaMIDI::getInstancia();
    const QStringList dispositivos = saida->getDrivers();
    listar(dispositivos);
    if (argumentos.isEmpty())
        return 0;

    bool ok[3] = {};
    const int dispositivo = argumentos[0].toInt(&ok[0]);
    const int bpm = argumentos[1].toInt(&ok[1]);
    const double segundos = argumentos[3].toDouble(&ok[2]);
    const QRegularExpressionMatch compasso =
        QRegularExpression(QStringLiteral("^([1-9][0-9]?)/(4|8)$")).match(argumentos[2]);
    if (!ok[0] || !ok[1] || !ok[2] || !compasso.hasMatch() || bpm <= 0 || segundos <= 0)
        return uso();
    if (dispositivo < 0 || dispositivo >= dispositivos.size()) {
        std::fprintf(stderr, "no device %d\n", dispositivo);
        return 1;
    }

    try {
        saida->setDriver(dispositivo);
    } catch (DException* erro) {
        std::fprintf(stderr, "%s\n", erro->what());
        delete erro;
        return 1;
    }
    const int unidade = compasso.captured(2).toInt();
    Metronomo::getInstancia()->setCompasso(compasso.captured(1).toInt(), unidade);
    MarcadorBatidas marcador;
    FachadaGUI::getInstancia()->setVisor(&marcador);

    std::printf("Playing %s at %d on %d: %s for %g s\n", qPrintable(argumentos[2]), bpm, dispositivo,
                qPrintable(dispositivos[dispositivo]), segundos);
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->setTempo(bpm);
    sequenciador->limpar();
    const Cronometro::time_point inicio = Cronometro::now();
    sequenciador->iniciar();
    QTimer::singleShot(static_cast<int>(segundos * 1000), &aplicacao, [&] {
        sequenciador->parar();
        aplicacao.quit();
    });
    aplicacao.exec();
    FachadaGUI::getInstancia()->setVisor(nullptr);

    // The clock ticks at its rounded period: 48 per quarter note.
    const double pulsoMs = std::round(sequenciador->periodoPulso(bpm)) / 1000.0;
    relatar(marcador.batidas, inicio, pulsoMs * Metronomo::getInstancia()->getPulsosPorBatida());
    return 0;
}
