// Click timing benchmark: our metronome and klick on one JACK server with the
// dummy backend, each recorded as a listener would get it. Run by bancada.sh:
//   bancada [SECONDS]                      every case, figures on stdout
//   bancada metronomo DEVICE BPM [carga]   our engine on a device (child)
//   bancada queimar                        keeps one core busy (child)

#include "Analise.h"
#include "JanelaCarga.h"
#include "Processo.h"
#include "apoio/EncerrarProcesso.h"
#include "apoio/GravadorAudioJack.h"
#include "apoio/GravadorMidiJack.h"
#include "apoio/ServidorJack.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int pulsosPorSeminima = 48;

// The engine as the program runs it, in "4/4", until it is ended.
int tocar(const QString& dispositivo, int bpm, bool carga)
{
    SaidaMIDI* saida = SaidaMIDI::getInstancia();
    const int indice = dispositivo == QLatin1String("sintetizador")
                           ? 0
                           : static_cast<int>(saida->getDrivers().indexOf(dispositivo));
    if (indice < 0) {
        std::fprintf(stderr, "no device %s\n", qPrintable(dispositivo));
        return 1;
    }
    saida->setDriver(indice);
    Metronomo::getInstancia()->setCompasso(4, 4);
    std::unique_ptr<JanelaCarga> janela;
    if (carga) {
        janela = std::make_unique<JanelaCarga>();
        janela->show();
    }
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->setTempo(bpm);
    sequenciador->limpar();
    sequenciador->iniciar();
    return QCoreApplication::exec();
}

[[noreturn]] void queimar()
{
    volatile unsigned long contador = 0;
    for (;;)
        contador = contador + 1;
}

enum class Fonte { midi, audio };

struct Caso {
    const char* nome;
    QString programa;
    QStringList argumentos;
    Fonte fonte;
    const char* portaAudio;  // pattern of the audio output to record
};

struct Medida {
    bool valida = false;
    Resultado resultado;
    std::size_t saltos = 0;
    double perdidoMs = 0;
    int xruns = 0;
    double cpuPorMinuto = 0;
    QMap<QString, double> cpuPorLinha;  // per minute, threads of one name together
    double picoMiB = 0;
};

class Bancada {
public:
    explicit Bancada(double segundos) : segundos(segundos) {}

    bool pronta() const { return servidor.ativo() && midi.ativo() && audio.ativo(); }
    QString portaMidi() const { return midi.nomePorta(); }
    QString portaAudio() const { return audio.nomePorta(); }
    double taxa() const { return audio.taxa(); }

    Medida medir(const Caso& caso, bool carga, double idealQuadros)
    {
        Medida medida;
        QProcess queimador;
        if (carga)
            queimador.start(QCoreApplication::applicationFilePath(), {QStringLiteral("queimar")});
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        filho.setProcessEnvironment(ambiente);
        filho.setStandardOutputFile(QProcess::nullDevice());
        filho.setStandardErrorFile(QProcess::nullDevice());
        filho.start(caso.programa, caso.argumentos);
        if (filho.waitForStarted(5000) && esperarPrimeiroClique(caso))
            medida = gravar(caso, filho.processId(), idealQuadros);
        encerrarProcesso(filho);
        encerrarProcesso(queimador);
        return medida;
    }

private:
    void recolher()
    {
        audio.recolher();
        midi.mensagens();
    }

    bool houveClique(Fonte fonte)
    {
        recolher();
        if (fonte == Fonte::midi)
            return !midi.mensagens().empty();
        for (float amostra : audio.amostras()) {
            if (std::abs(amostra) > 1e-3f)
                return true;
        }
        audio.limpar();
        return false;
    }

    bool esperarPrimeiroClique(const Caso& caso)
    {
        midi.limpar();
        audio.limpar();
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < 30000) {
            if (caso.portaAudio)
                audio.conectarDe(caso.portaAudio);
            if (houveClique(caso.fonte)) {
                // Past the start-up, so that only the steady run is measured.
                QThread::msleep(1000);
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    Medida gravar(const Caso& caso, qint64 pid, double idealQuadros)
    {
        recolher();
        midi.limpar();
        audio.limpar();
        const double cpuAntes = segundosCpu(pid);
        const QMap<qint64, LinhaCpu> linhasAntes = segundosCpuPorLinha(pid);
        QElapsedTimer decorrido;
        decorrido.start();
        while (decorrido.elapsed() < segundos * 1000) {
            QThread::msleep(50);
            recolher();
        }
        Medida medida;
        const double minutos = decorrido.elapsed() / 60000.0;
        medida.cpuPorMinuto = (segundosCpu(pid) - cpuAntes) / minutos;
        const QMap<qint64, LinhaCpu> linhasDepois = segundosCpuPorLinha(pid);
        for (auto linha = linhasDepois.cbegin(); linha != linhasDepois.cend(); ++linha)
            medida.cpuPorLinha[linha->nome] += (linha->segundos - linhasAntes.value(linha.key()).segundos) / minutos;
        medida.picoMiB = picoMemoriaMiB(pid);
        recolher();

        std::vector<double> cliques;
        if (caso.fonte == Fonte::midi) {
            for (const MensagemGravada& mensagem : midi.mensagens()) {
                const double quadro = std::round(mensagem.segundos * taxa());
                // The accent's two notes are one click.
                if (mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99 && mensagem.bytes[2] > 0
                    && (cliques.empty() || quadro - cliques.back() > idealQuadros / 4))
                    cliques.push_back(quadro);
            }
        } else {
            for (double inicio : iniciosAudio(audio.amostras()))
                cliques.push_back(inicio + audio.primeiroQuadro());
        }
        const std::vector<Salto> lista = saltos(audio.ciclos(), taxa());
        medida.resultado = analisar(cliques, idealQuadros, audio.ciclos(), taxa());
        medida.saltos = lista.size();
        for (const Salto& salto : lista)
            medida.perdidoMs += salto.microssegundos / 1000.0;
        medida.xruns = audio.xruns();
        medida.valida = cliques.size() > 1;
        return medida;
    }

    double segundos;
    ServidorJack servidor;  // first: the recorders connect to it
    GravadorMidiJack midi{"gravador"};
    GravadorAudioJack audio{"gravador-audio"};
};

void imprimirCabecalho()
{
    std::printf("%-22s %6s  %-17s %-17s %-17s %10s  %-20s %8s %8s\n", "stream", "clicks", "p50 us (smp)",
                "p99 us (smp)", "max us (smp)", "drift us", "skips: n, lost, worst", "CPU s/m", "peak MiB");
}

void imprimir(const char* nome, const Medida& medida, double taxa)
{
    if (!medida.valida) {
        std::printf("%-22s no clicks recorded\n", nome);
        return;
    }
    const Resultado& r = medida.resultado;
    const auto us = [taxa](double quadros) { return quadros / taxa * 1e6; };
    const auto celula = [&](double quadros) {
        return QStringLiteral("%1 (%2)").arg(us(quadros), 0, 'f', 1).arg(quadros, 0, 'f', 2);
    };
    std::printf("%-22s %6zu  %-17s %-17s %-17s %10.1f  %-20s %8.3f %8.1f\n", nome, r.cliques,
                qPrintable(celula(r.p50)), qPrintable(celula(r.p99)), qPrintable(celula(r.maximo)), us(r.deriva),
                qPrintable(QStringLiteral("%1, %2 ms, %3 us").arg(medida.saltos).arg(medida.perdidoMs, 0, 'f', 1)
                               .arg(us(r.maximoComSalto), 0, 'f', 0)),
                medida.cpuPorMinuto, medida.picoMiB);
    QStringList linhas;
    for (auto linha = medida.cpuPorLinha.cbegin(); linha != medida.cpuPorLinha.cend(); ++linha) {
        if (linha.value() >= 0.0005)
            linhas << QStringLiteral("%1 %2").arg(linha.key()).arg(linha.value(), 0, 'f', 3);
    }
    std::printf("%-22s   CPU s/m by thread: %s\n", "", qPrintable(linhas.join(QStringLiteral(", "))));
}

void imprimirRazao(const Medida& nosso, const Medida& klick)
{
    if (!nosso.valida || !klick.valida || klick.cpuPorMinuto <= 0 || klick.picoMiB <= 0)
        return;
    std::printf("%-22s CPU %.2f, peak memory %.2f, audio p99 %.2f\n", "ours/klick (synth)",
                nosso.cpuPorMinuto / klick.cpuPorMinuto, nosso.picoMiB / klick.picoMiB,
                klick.resultado.p99 > 0 ? nosso.resultado.p99 / klick.resultado.p99 : 0.0);
}

int medirTudo(double segundos)
{
    Bancada bancada(segundos);
    if (!bancada.pronta()) {
        std::fprintf(stderr, "the JACK server (jackd, dummy backend) or its recorders did not start\n");
        return 1;
    }
    const QString eu = QCoreApplication::applicationFilePath();
    std::printf("JACK dummy backend, %.0f Hz, 256 frames per cycle; %.0f s per run; \"4/4\"\n", bancada.taxa(),
                segundos);
    std::printf("error = |interval - 48 x rounded tick period|; drift = sum of the signed errors\n");
    for (int bpm : {240, 120}) {
        const double periodo = std::round(1250000.0 / bpm);
        const double idealQuadros = pulsosPorSeminima * periodo * bancada.taxa() / 1e6;
        // klick gets the tempo our rounded tick period makes, so both share the ideal.
        const QString tempoKlick = QString::number(60e6 / (pulsosPorSeminima * periodo), 'f', 6);
        for (bool carga : {false, true}) {
            const QString cargaTexto = carga ? QStringLiteral("carga") : QString();
            QStringList nossoMidi{QStringLiteral("metronomo"), bancada.portaMidi(), QString::number(bpm)};
            QStringList nossoSintetizador{QStringLiteral("metronomo"), QStringLiteral("sintetizador"),
                                          QString::number(bpm)};
            if (carga) {
                nossoMidi << cargaTexto;
                nossoSintetizador << cargaTexto;
            }
            const Caso casos[] = {
                {"ours, JACK MIDI", eu, nossoMidi, Fonte::midi, nullptr},
                {"ours, synthesizer", eu, nossoSintetizador, Fonte::audio, "^fluidsynth"},
                {"klick", QStringLiteral("klick"),
                 {QStringLiteral("-n"), QStringLiteral("klick"), QStringLiteral("4/4"), tempoKlick},
                 Fonte::audio, "^klick:"},
            };
            std::printf("\n%d BPM (ideal interval %.0f us = %.3f samples), %s\n", bpm, pulsosPorSeminima * periodo,
                        idealQuadros,
                        carga ? "loaded: window repainting, the other core busy" : "idle");
            imprimirCabecalho();
            Medida medidas[3];
            for (int i = 0; i < 3; ++i) {
                medidas[i] = bancada.medir(casos[i], carga, idealQuadros);
                imprimir(casos[i].nome, medidas[i], bancada.taxa());
                std::fflush(stdout);
            }
            imprimirRazao(medidas[1], medidas[2]);
        }
    }
    return 0;
}

int uso()
{
    std::fprintf(stderr, "usage: bancada [SECONDS] | bancada metronomo DEVICE BPM [carga] | bancada queimar\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "queimar") == 0)
        queimar();
    if (argc >= 4 && std::strcmp(argv[1], "metronomo") == 0) {
        const bool carga = argc == 5 && std::strcmp(argv[4], "carga") == 0;
        std::unique_ptr<QCoreApplication> aplicacao = carga ? std::make_unique<QApplication>(argc, argv)
                                                            : std::make_unique<QCoreApplication>(argc, argv);
        const int bpm = QByteArray(argv[3]).toInt();
        if (bpm <= 0)
            return uso();
        return tocar(QString::fromLocal8Bit(argv[2]), bpm, carga);
    }
    QCoreApplication aplicacao(argc, argv);
    bool ok = true;
    const double segundos = argc >= 2 ? QByteArray(argv[1]).toDouble(&ok) : 60.0;
    if (!ok || segundos <= 0 || argc > 2)
        return uso();
    return medirTudo(segundos);
}
