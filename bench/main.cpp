// SPDX-License-Identifier: GPL-3.0-or-later
// Click timing benchmark: our metronome and its peers on sound servers of the
// benchmark's own, each recorded as a listener would get it; and the banner
// strip's cost. Run by bancada.sh:
//   bancada [SECONDS] [FILTER...]                 the cases, figures on stdout
//   bancada faixa SECONDS                         the banner strip's row (child, on a display)
//   bancada metronomo DEVICE BPM [CASE]           our engine on a device (child; CASE loaded, stall
//                                                 sixteenths or trainer, idle without it)
//   bancada queimar                               keeps one core busy (child)

#include "Analise.h"
#include "FaixaBanner.h"
#include "EscutaJack.h"
#include "EscutaPulse.h"
#include "Gtick.h"
#include "JanelaCarga.h"
#include "Processo.h"
#include "apoio/TelaVirtual.h"
#include "apoio/EncerrarProcesso.h"
#include "apoio/ServidorPipeWire.h"
#include "apoio/ServidorPulse.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "engine/Treinador.h"
#include "midi/SaidaMIDI.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr int pulsosPorSeminima = 48;
// The stall: the main thread held this long, this often.
constexpr auto duracaoTrava = std::chrono::milliseconds(150);
constexpr int intervaloTravaMs = 1300;
// The trainer's row: from the row's tempo up by a step at every bar's beat 1, then held.
constexpr auto textoTreino = u"step +10 every 1 to 200";
constexpr int batidasPorCompasso = 4;

Treinador treinoDaBancada()
{
    return *Treinador::deTexto(textoTreino);
}

// What the player does besides clicking on the beats: nothing, a busy main
// thread and machine, a stalled main thread, clicking sixteenths too (four
// clicks a beat), or the speed trainer's steps (otherwise idle).
enum class Carga { ociosa, ocupada, travada, semicolcheias, treino };
constexpr std::array todasAsCargas{Carga::ociosa, Carga::ocupada, Carga::travada, Carga::semicolcheias,
                                   Carga::treino};

// The names the output, the filters and our child's arguments use.
QString nome(Carga carga)
{
    switch (carga) {
    case Carga::ociosa:
        return QStringLiteral("idle");
    case Carga::ocupada:
        return QStringLiteral("loaded");
    case Carga::travada:
        return QStringLiteral("stall");
    case Carga::semicolcheias:
        return QStringLiteral("sixteenths");
    case Carga::treino:
        return QStringLiteral("trainer");
    }
    return {};
}

std::optional<Carga> cargaDe(const QString& palavra)
{
    for (Carga carga : todasAsCargas) {
        if (nome(carga) == palavra)
            return carga;
    }
    return std::nullopt;
}

// Ticks between two clicks of a player: a beat, or a sixteenth.
int pulsosPorClique(Carga carga)
{
    return carga == Carga::semicolcheias ? pulsosPorSeminima / 4 : pulsosPorSeminima;
}

double microssegundosFirmes(std::chrono::steady_clock::time_point instante)
{
    return std::chrono::duration<double, std::micro>(instante.time_since_epoch()).count();
}

// The engine as the program runs it, in "4/4" (the beats divided in
// sixteenths, or the speed trainer on, in those cases), until it is ended.
// Once the clock runs, prints when it started on the steady clock.
int tocar(const QString& dispositivo, int bpm, Carga carga)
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
    Metronomo* metronomo = Metronomo::getInstancia();
    metronomo->setCompasso(batidasPorCompasso, 4);
    if (carga == Carga::semicolcheias) {
        metronomo->setSubdivisao(Subdivisao(Subdivisao::Tipo::quatro));
        // Every click of the wood blocks starts within a millisecond, so a
        // recording places each one though it rings into the next; the
        // default kit's pedal hi-hat swells for 15 ms.
        Sonoridade sonoridade = metronomo->getSonoridade();
        sonoridade.setKit(indiceKit(u"Wood blocks"));
        metronomo->setSonoridade(sonoridade);
    }
    if (carga == Carga::treino)
        metronomo->setTreinador(treinoDaBancada());
    std::unique_ptr<JanelaCarga> janela;
    // Once a second, what the window has cost so far, for the benchmark to
    // tell the load's own work from the engine's.
    QTimer relatoDesenho;
    if (carga == Carga::ocupada) {
        janela = std::make_unique<JanelaCarga>();
        janela->show();
        QObject::connect(&relatoDesenho, &QTimer::timeout, [&janela] {
            std::printf("desenho %.1f %.9f\n", microssegundosFirmes(std::chrono::steady_clock::now()),
                        janela->segundosDesenho());
            std::fflush(stdout);
        });
        relatoDesenho.start(1000);
    }
    // A main thread that now and then does nothing else for a while, as a
    // slow dialog or a swapped-out page would make it.
    QTimer travamento;
    if (carga == Carga::travada) {
        QObject::connect(&travamento, &QTimer::timeout, [] { std::this_thread::sleep_for(duracaoTrava); });
        travamento.start(intervaloTravaMs);
    }
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->setTempo(bpm);
    sequenciador->limpar();
    sequenciador->prepararInicio(bpm);
    const auto antes = std::chrono::steady_clock::now();
    sequenciador->iniciar();
    const auto depois = std::chrono::steady_clock::now();
    // The clock takes its start between the two readings, a few microseconds apart.
    std::printf("inicio %.1f %.1f\n", microssegundosFirmes(antes), microssegundosFirmes(depois));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

[[noreturn]] void queimar()
{
    volatile unsigned long contador = 0;
    for (;;)
        contador = contador + 1;
}

enum class Servidor { jack, pulseaudio, pipewire };

struct Caso {
    Servidor servidor;
    int bpm;
    Carga carga;
    Fluxo fluxo;
};

bool nosso(Fluxo fluxo)
{
    return fluxo == Fluxo::midi || fluxo == Fluxo::sintetizador;
}

// The names the output and the filters use.
QString nome(Servidor servidor)
{
    switch (servidor) {
    case Servidor::jack:
        return QStringLiteral("jack");
    case Servidor::pulseaudio:
        return QStringLiteral("pulseaudio");
    case Servidor::pipewire:
        return QStringLiteral("pipewire");
    }
    return {};
}

QString nome(Fluxo fluxo)
{
    switch (fluxo) {
    case Fluxo::midi:
        return QStringLiteral("midi");
    case Fluxo::sintetizador:
        return QStringLiteral("synth");
    case Fluxo::klick:
        return QStringLiteral("klick");
    case Fluxo::gtick:
        return QStringLiteral("gtick");
    }
    return {};
}

QString rotulo(Fluxo fluxo)
{
    switch (fluxo) {
    case Fluxo::midi:
        return QStringLiteral("ours, JACK MIDI");
    case Fluxo::sintetizador:
        return QStringLiteral("ours, synthesizer");
    default:
        return nome(fluxo);
    }
}

QString rotulo(Servidor servidor)
{
    switch (servidor) {
    case Servidor::jack:
        return QStringLiteral("JACK");
    case Servidor::pulseaudio:
        return QStringLiteral("PulseAudio");
    case Servidor::pipewire:
        return QStringLiteral("PipeWire");
    }
    return {};
}

// Every case, grouped by server so that each server starts once.
std::vector<Caso> todosOsCasos()
{
    std::vector<Caso> casos;
    for (Servidor servidor : {Servidor::jack, Servidor::pulseaudio, Servidor::pipewire}) {
        std::vector<Fluxo> fluxos{Fluxo::sintetizador, Fluxo::gtick};
        if (servidor == Servidor::jack)
            fluxos = {Fluxo::midi, Fluxo::sintetizador, Fluxo::klick};
        for (int bpm : {240, 135}) {
            for (Carga carga : {Carga::ociosa, Carga::ocupada}) {
                for (Fluxo fluxo : fluxos)
                    casos.push_back({servidor, bpm, carga, fluxo});
            }
        }
        // The stall matters to our engine only, and to one tempo is enough:
        // the one with the most ticks. PipeWire's pulse server takes our
        // stream as PulseAudio does.
        if (servidor != Servidor::pipewire) {
            for (Fluxo fluxo : fluxos) {
                if (nosso(fluxo))
                    casos.push_back({servidor, 240, Carga::travada, fluxo});
            }
        }
        // Sixteenths at the top tempo, the most clicks a second. klick plays
        // them as a pattern; gtick's clicks are the beats of its tempo, so
        // it has no such row.
        for (Fluxo fluxo : fluxos) {
            if (fluxo != Fluxo::gtick)
                casos.push_back({servidor, 240, Carga::semicolcheias, fluxo});
        }
        // The trainer's tempo changes matter to our engine's clock only,
        // which is the same on every device: no peer plays it.
        if (servidor == Servidor::jack)
            casos.push_back({servidor, 100, Carga::treino, Fluxo::midi});
    }
    return casos;
}

// Filter words of one kind select any of them; words of different kinds must all hold.
class Filtro {
public:
    bool aceitar(const QString& palavra)
    {
        for (std::size_t tipo = 0; tipo < palavrasPorTipo.size(); ++tipo) {
            if (palavrasPorTipo[tipo].contains(palavra)) {
                escolhidas[tipo] << palavra;
                return true;
            }
        }
        return false;
    }

    bool passa(const Caso& caso) const
    {
        const QString nomes[] = {nome(caso.servidor), QString::number(caso.bpm) + QStringLiteral("bpm"),
                                 nome(caso.carga), nome(caso.fluxo)};
        for (std::size_t tipo = 0; tipo < palavrasPorTipo.size(); ++tipo) {
            if (!escolhidas[tipo].isEmpty() && !escolhidas[tipo].contains(nomes[tipo]))
                return false;
        }
        return true;
    }

    static QString palavras()
    {
        QStringList todas;
        for (const QStringList& tipo : palavrasPorTipo)
            todas << tipo.join(QLatin1Char('|'));
        return todas.join(QLatin1Char(' '));
    }

private:
    static inline const std::array<QStringList, 4> palavrasPorTipo{
        QStringList{QStringLiteral("jack"), QStringLiteral("pulseaudio"), QStringLiteral("pipewire")},
        QStringList{QStringLiteral("240bpm"), QStringLiteral("135bpm")},
        QStringList{QStringLiteral("idle"), QStringLiteral("loaded"), QStringLiteral("stall"),
                    QStringLiteral("sixteenths"), QStringLiteral("trainer")},
        QStringList{QStringLiteral("midi"), QStringLiteral("synth"), QStringLiteral("klick"), QStringLiteral("gtick")}};
    std::array<QStringList, 4> escolhidas;
};

// Our rounded tick period, microseconds.
double periodoPulsoUs(int bpm)
{
    return std::round(60e6 / pulsosPorSeminima / bpm);
}

// The interval between clicks that a player is set to: ours and klick (given
// our rounded tick period as its tempo) 48 ticks, or 12 in sixteenths;
// gtick, whose tempo is a whole number of beats per minute, that tempo.
// The trainer's row: the shortest, at its target (each interval has its
// own, from prazosDoTreino).
double intervaloIdealUs(const Caso& caso)
{
    if (caso.fluxo == Fluxo::gtick)
        return 60e6 / caso.bpm;
    if (caso.carga == Carga::treino)
        return pulsosPorSeminima * periodoPulsoUs(treinoDaBancada().alvo());
    return pulsosPorClique(caso.carga) * periodoPulsoUs(caso.bpm);
}

// The deadlines of the trainer row's beats on the steady clock (us), from the
// clock's start at bpm until ateUs: the lead-in's beats 2 to 4, then the bars,
// whose beat 1 takes the tempo the trainer sets for that bar; each beat comes
// 48 ticks of the tempo in force at the beat before it.
std::vector<double> prazosDoTreino(double inicioUs, int bpm, double ateUs)
{
    const Treinador treinador = treinoDaBancada();
    std::vector<double> prazos;
    double prazo = inicioUs;
    double tempoTreino = bpm;
    int tempo = bpm;
    int compasso = 0;
    for (int batida = 1; prazo <= ateUs; ++batida) {
        prazo += pulsosPorSeminima * periodoPulsoUs(tempo);
        prazos.push_back(prazo);
        if (batida % batidasPorCompasso == 0) {
            const double minutos = batidasPorCompasso * pulsosPorSeminima * periodoPulsoUs(tempo) / 60e6;
            tempoTreino = treinador.tempoDoCompasso(tempoTreino, bpm, ++compasso, minutos);
            tempo = static_cast<int>(std::lround(tempoTreino));
        }
    }
    return prazos;
}

struct Medida {
    bool valida = false;
    QString problema;
    Resultado resultado;
    Deslocamento deslocamento;
    std::size_t saltos = 0;
    double perdidoMs = 0;
    int xruns = 0;
    QString mapa;
    double cpuPorMinuto = 0;
    double desenhoPorMinuto = std::nan("");  // of it, the loaded window's own work
    QMap<QString, double> cpuPorLinha;  // per minute, threads of one name together
    QMap<QString, double> despertaresPorLinha;  // per second, likewise
    double picoMiB = 0;
};

struct Linha {
    Caso caso;
    Medida medida;
    double taxa = 0;
};

// A player and what it needs while it runs.
struct Tocador {
    QProcess processo;
    QTemporaryDir casa;  // gtick's home, with its settings
};

class Bancada {
public:
    explicit Bancada(double segundos) : segundos(segundos) {}

    Medida medir(Escuta& escuta, const Caso& caso)
    {
        Medida medida;
        QProcess queimador;
        if (caso.carga == Carga::ocupada)
            queimador.start(QCoreApplication::applicationFilePath(), {QStringLiteral("queimar")});
        escuta.escutar(caso.fluxo);
        Tocador tocador;
        if (!iniciar(tocador, escuta, caso))
            medida.problema = QStringLiteral("the player did not start");
        else if (!esperarPrimeiroClique(escuta))
            medida.problema = QStringLiteral("no click within 30 s");
        else
            medida = gravar(escuta, caso, tocador.processo);
        encerrarProcesso(tocador.processo);
        encerrarProcesso(queimador);
        return medida;
    }

private:
    bool iniciar(Tocador& tocador, const Escuta& escuta, const Caso& caso) const
    {
        QProcess& processo = tocador.processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        escuta.prepararAmbiente(ambiente);
        processo.setStandardErrorFile(QProcess::nullDevice());
        if (nosso(caso.fluxo)) {
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            processo.setProcessEnvironment(ambiente);
            QStringList argumentos{QStringLiteral("metronomo"), escuta.dispositivo(caso.fluxo),
                                   QString::number(caso.bpm)};
            if (caso.carga != Carga::ociosa)
                argumentos << nome(caso.carga);
            processo.start(QCoreApplication::applicationFilePath(), argumentos);
            return processo.waitForStarted(5000);
        }
        processo.setStandardOutputFile(QProcess::nullDevice());
        if (caso.fluxo == Fluxo::klick) {
            processo.setProcessEnvironment(ambiente);
            // klick gets the tempo our rounded tick period makes, so both share the ideal.
            const QString tempo = QString::number(60e6 / (pulsosPorSeminima * periodoPulsoUs(caso.bpm)), 'f', 6);
            // Its tempo counts quarter notes in any meter: sixteenths are a bar
            // of 16/16, its accented sound on the beats and its plain one between.
            const QStringList compasso = caso.carga == Carga::semicolcheias
                                             ? QStringList{QStringLiteral("16/16"), tempo,
                                                           QStringLiteral("XxxxXxxxXxxxXxxx")}
                                             : QStringList{QStringLiteral("4/4"), tempo};
            processo.start(QStringLiteral("klick"),
                           QStringList{QStringLiteral("-n"), QStringLiteral("klick")} + compasso);
            return processo.waitForStarted(5000);
        }
        if (!tocador.casa.isValid() || !configurarGtick(tocador.casa.path(), caso.bpm))
            return false;
        ambiente.insert(QStringLiteral("HOME"), tocador.casa.path());
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral("gtick"), {});
        return processo.waitForStarted(5000) && iniciarGtick(ambiente.value(QStringLiteral("DISPLAY")));
    }

    static bool esperarPrimeiroClique(Escuta& escuta)
    {
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < 30000) {
            if (escuta.ouviu()) {
                // Past the start-up, so that only the steady run is measured.
                QThread::msleep(1000);
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    // When our child's clock started, in steady-clock microseconds; NaN when it did not say.
    static double inicioDoRelogio(QProcess& filho)
    {
        while (!filho.canReadLine() && filho.waitForReadyRead(5000)) {
        }
        const QList<QByteArray> campos = filho.readLine().trimmed().split(' ');
        if (campos.size() != 3 || campos[0] != "inicio")
            return std::nan("");
        return (campos[1].toDouble() + campos[2].toDouble()) / 2;
    }

    // CPU seconds a minute our child's window cost between the two moments
    // (steady-clock microseconds), from the reports it printed meanwhile; NaN
    // without two of them.
    static double desenhoPorMinuto(QProcess& filho, double deUs, double ateUs)
    {
        double primeiroUs = std::nan("");
        double primeiroSegundos = 0;
        double ultimoUs = std::nan("");
        double ultimoSegundos = 0;
        // With no event loop here, the child's output is read only when waited for.
        while (filho.waitForReadyRead(100)) {
        }
        for (const QByteArray& linha : filho.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> campos = linha.trimmed().split(' ');
            if (campos.size() != 3 || campos[0] != "desenho")
                continue;
            const double us = campos[1].toDouble();
            if (us < deUs || us > ateUs)
                continue;
            if (std::isnan(primeiroUs)) {
                primeiroUs = us;
                primeiroSegundos = campos[2].toDouble();
            }
            ultimoUs = us;
            ultimoSegundos = campos[2].toDouble();
        }
        if (std::isnan(primeiroUs) || ultimoUs <= primeiroUs)
            return std::nan("");
        return (ultimoSegundos - primeiroSegundos) / ((ultimoUs - primeiroUs) / 60e6);
    }

    Medida gravar(Escuta& escuta, const Caso& caso, QProcess& tocador)
    {
        const qint64 pid = tocador.processId();
        const double inicio = nosso(caso.fluxo) ? inicioDoRelogio(tocador) : std::nan("");
        escuta.limpar();
        const double gravacaoDesdeUs = microssegundosFirmes(std::chrono::steady_clock::now());
        const double cpuAntes = segundosCpu(pid);
        const QMap<qint64, LinhaCpu> linhasAntes = segundosCpuPorLinha(pid);
        QElapsedTimer decorrido;
        decorrido.start();
        while (decorrido.elapsed() < segundos * 1000) {
            QThread::msleep(50);
            escuta.recolher();
        }
        Medida medida;
        const double minutos = decorrido.elapsed() / 60000.0;
        medida.cpuPorMinuto = (segundosCpu(pid) - cpuAntes) / minutos;
        const QMap<qint64, LinhaCpu> linhasDepois = segundosCpuPorLinha(pid);
        for (auto linha = linhasDepois.cbegin(); linha != linhasDepois.cend(); ++linha) {
            const LinhaCpu antes = linhasAntes.value(linha.key());
            medida.cpuPorLinha[linha->nome] += (linha->segundos - antes.segundos) / minutos;
            medida.despertaresPorLinha[linha->nome] += (linha->despertares - antes.despertares) / (minutos * 60);
        }
        medida.picoMiB = picoMemoriaMiB(pid);
        if (nosso(caso.fluxo) && caso.carga == Carga::ocupada)
            medida.desenhoPorMinuto =
                desenhoPorMinuto(tocador, gravacaoDesdeUs, microssegundosFirmes(std::chrono::steady_clock::now()));

        const double idealUs = intervaloIdealUs(caso);
        const double idealQuadros = idealUs * escuta.taxa() / 1e6;
        const Gravacao gravacao = escuta.gravacao(idealQuadros);
        const std::vector<Salto> lista = saltos(gravacao.ciclos, escuta.taxa());
        const std::vector<bool> comSalto = cliquesComSalto(gravacao.quadros, gravacao.ciclos, escuta.taxa());
        medida.saltos = lista.size();
        for (const Salto& salto : lista)
            medida.perdidoMs += salto.microssegundos / 1000.0;
        medida.xruns = gravacao.xruns;
        medida.mapa = gravacao.mapa;
        if (caso.carga == Carga::treino) {
            // Each interval against the tempo in force at its first beat.
            if (std::isnan(inicio) || gravacao.instantes.empty()) {
                medida.problema = QStringLiteral("no start of the clock, or no click recorded");
                return medida;
            }
            const std::vector<double> prazos = prazosDoTreino(inicio, caso.bpm, gravacao.instantes.back() + 1e6);
            const std::vector<std::size_t> indices = prazosDosCliques(gravacao.instantes, prazos);
            medida.resultado = analisarContraPrazos(gravacao.quadros, indices, prazos, gravacao.ciclos, escuta.taxa());
            medida.deslocamento = deslocamentosDosPrazos(gravacao.instantes, comSalto, indices, prazos);
        } else {
            medida.resultado = analisar(gravacao.quadros, idealQuadros, gravacao.ciclos, escuta.taxa());
            // A peer counts frames, so each skip of the server leaves its clicks
            // later on the steady clock for good: its grid holds only without skips.
            if (!std::isnan(inicio) && !gravacao.instantes.empty())
                medida.deslocamento = deslocamentosDosPrazos(gravacao.instantes, comSalto, inicio, idealUs);
            else if (lista.empty())
                medida.deslocamento = deslocamentosDaGrade(gravacao.instantes, idealUs);
        }
        medida.valida = gravacao.quadros.size() > 1;
        if (!medida.valida)
            medida.problema = QStringLiteral("fewer than two clicks recorded");
        return medida;
    }

    double segundos;
};

// The measured row of the case's server and tempo, of that load, whose stream passes the test.
template <typename Teste>
const Linha* linhaDe(const std::vector<Linha>& linhas, const Caso& caso, Carga carga, Teste passa)
{
    for (const Linha& linha : linhas) {
        if (passa(linha.caso.fluxo) && linha.caso.servidor == caso.servidor && linha.caso.bpm == caso.bpm
            && linha.caso.carga == carga && linha.medida.valida)
            return &linha;
    }
    return nullptr;
}

// The peer's row to weigh one of ours against: same server, tempo and load
// (a stall is ours only: the idle peer).
const Linha* parDe(const std::vector<Linha>& linhas, const Linha& nossa)
{
    const Carga carga = nossa.caso.carga == Carga::travada ? Carga::ociosa : nossa.caso.carga;
    return linhaDe(linhas, nossa.caso, carga, [](Fluxo fluxo) { return !nosso(fluxo); });
}

// A sixteenths row's plain one: the same stream clicking the beats alone, idle.
const Linha* simplesDe(const std::vector<Linha>& linhas, const Linha& semicolcheias)
{
    const Fluxo proprio = semicolcheias.caso.fluxo;
    return linhaDe(linhas, semicolcheias.caso, Carga::ociosa, [proprio](Fluxo fluxo) { return fluxo == proprio; });
}

// cpu s/min against the row's, or "-" without that row.
QString razaoCpu(double cpu, const Linha* base)
{
    if (!base || base->medida.cpuPorMinuto <= 0)
        return QStringLiteral("-");
    return QString::number(cpu / base->medida.cpuPorMinuto, 'f', 2);
}

void imprimirTabela(const std::vector<Linha>& linhas)
{
    std::printf("\n%-10s %3s %-10s %-17s %9s  %-19s %8s  %-23s %6s  %7s %6s %6s %7s %6s %6s\n", "server", "BPM",
                "load", "stream", "clicks", "|err| p50/p99/max", "drift", "offset mean [p1, p99]", "sd", "CPU s/m",
                "/peer", "/plain", "window", "/peer", "MiB");
    std::printf("%-10s %3s %-10s %-17s %9s  %-19s %8s  %-23s %6s  %7s %6s %6s %7s %6s %6s\n", "", "", "", "", "rec/exp",
                "us", "us", "ms", "us", "", "", "", "s/m", "w/o it", "peak");
    for (const Linha& linha : linhas) {
        const Caso& caso = linha.caso;
        const Medida& medida = linha.medida;
        std::printf("%-10s %3d %-10s %-17s ", qPrintable(rotulo(caso.servidor)), caso.bpm, qPrintable(nome(caso.carga)),
                    qPrintable(rotulo(caso.fluxo)));
        if (!medida.valida) {
            std::printf("%s\n", qPrintable(medida.problema));
            continue;
        }
        const Resultado& r = medida.resultado;
        const auto us = [&linha](double quadros) { return quadros / linha.taxa * 1e6; };
        const QString contagem = QStringLiteral("%1/%2").arg(r.cliques).arg(r.esperados);
        const QString erros =
            QStringLiteral("%1/%2/%3").arg(us(r.p50), 0, 'f', 0).arg(us(r.p99), 0, 'f', 0).arg(us(r.maximo), 0, 'f', 0);
        const Deslocamento& d = medida.deslocamento;
        QString deslocamento = QStringLiteral("-");
        QString desvio = QStringLiteral("-");
        if (d.valido) {
            deslocamento = QStringLiteral("%1 [%2, %3]")
                               .arg(d.contraPrazos ? QString::number(d.media / 1000, 'f', 2) : QStringLiteral("n/a"))
                               .arg(d.p1 / 1000, 0, 'f', 2)
                               .arg(d.p99 / 1000, 0, 'f', 2);
            desvio = QString::number(d.desvio, 'f', 0);
        }
        const Linha* par = nosso(caso.fluxo) ? parDe(linhas, linha) : nullptr;
        const QString razao = razaoCpu(medida.cpuPorMinuto, par);
        const QString razaoSimples = caso.carga == Carga::semicolcheias
                                         ? razaoCpu(medida.cpuPorMinuto, simplesDe(linhas, linha))
                                         : QStringLiteral("-");
        QString janela = QStringLiteral("-");
        QString razaoSemJanela = QStringLiteral("-");
        if (!std::isnan(medida.desenhoPorMinuto)) {
            janela = QString::number(medida.desenhoPorMinuto, 'f', 3);
            razaoSemJanela = razaoCpu(medida.cpuPorMinuto - medida.desenhoPorMinuto, par);
        }
        std::printf("%9s  %-19s %8.0f  %-23s %6s  %7.3f %6s %6s %7s %6s %6.1f\n", qPrintable(contagem),
                    qPrintable(erros), us(r.deriva), qPrintable(deslocamento), qPrintable(desvio), medida.cpuPorMinuto,
                    qPrintable(razao), qPrintable(razaoSimples), qPrintable(janela), qPrintable(razaoSemJanela),
                    medida.picoMiB);
    }
}

void imprimirDetalhes(const std::vector<Linha>& linhas)
{
    std::printf("\nPer row: skips of the JACK dummy backend (n, wall time lost, worst interval error across one, "
                "offsets of the clicks they touched), how the recording was placed on the steady clock, and the CPU "
                "s/min of each thread of the player (how often it slept and woke again, a second)\n");
    for (const Linha& linha : linhas) {
        if (!linha.medida.valida)
            continue;
        const Caso& caso = linha.caso;
        const Medida& medida = linha.medida;
        std::printf("%s %d %s, %s:\n", qPrintable(rotulo(caso.servidor)), caso.bpm, qPrintable(nome(caso.carga)),
                    qPrintable(rotulo(caso.fluxo)));
        if (caso.servidor == Servidor::jack)
            std::printf("    skips: %zu, %.1f ms, %.0f us; xruns %d; offsets of %zu clicks they touched left out, "
                        "the farthest %.0f us from the mean\n",
                        medida.saltos, medida.perdidoMs, medida.resultado.maximoComSalto / linha.taxa * 1e6,
                        medida.xruns, medida.deslocamento.apartados, medida.deslocamento.piorApartado);
        std::printf("    map: %s\n", qPrintable(medida.mapa));
        QStringList linhasCpu;
        for (auto cpu = medida.cpuPorLinha.cbegin(); cpu != medida.cpuPorLinha.cend(); ++cpu) {
            if (cpu.value() >= 0.0005)
                linhasCpu << QStringLiteral("%1 %2 (%3/s)")
                                 .arg(cpu.key())
                                 .arg(cpu.value(), 0, 'f', 3)
                                 .arg(medida.despertaresPorLinha.value(cpu.key()), 0, 'f', 0);
        }
        std::printf("    CPU by thread: %s\n", qPrintable(linhasCpu.join(QStringLiteral(", "))));
    }
}

// Runs the cases of one server, appending their rows.
void medirServidor(Bancada& bancada, Escuta& escuta, const std::vector<Caso>& casos, std::vector<Linha>& linhas)
{
    const QString falha = escuta.falha();
    for (const Caso& caso : casos) {
        Linha linha{caso, {}, escuta.taxa()};
        if (falha.isEmpty())
            linha.medida = bancada.medir(escuta, caso);
        else
            linha.medida.problema = falha;
        const Resultado& r = linha.medida.resultado;
        std::fprintf(stderr, "%s %d %s, %s: %s\n", qPrintable(rotulo(caso.servidor)), caso.bpm,
                     qPrintable(nome(caso.carga)), qPrintable(rotulo(caso.fluxo)),
                     linha.medida.valida ? qPrintable(QStringLiteral("%1 clicks, p99 %2 us")
                                                          .arg(r.cliques)
                                                          .arg(r.p99 / linha.taxa * 1e6, 0, 'f', 0))
                                         : qPrintable(linha.medida.problema));
        linhas.push_back(linha);
    }
}

std::vector<Caso> casosDe(const std::vector<Caso>& casos, Servidor servidor)
{
    std::vector<Caso> escolhidos;
    for (const Caso& caso : casos) {
        if (caso.servidor == servidor)
            escolhidos.push_back(caso);
    }
    return escolhidos;
}

int medirTudo(double segundos, const std::vector<Caso>& casos)
{
    Bancada bancada(segundos);
    std::vector<Linha> linhas;
    std::printf("%.0f s per run; \"4/4\" (sixteenths: four clicks a beat, ours on the wood blocks, klick in 16/16 "
                "accenting the beats; the trainer's row from 100 BPM up by 10 at every bar's beat 1 to 200, then "
                "held, by our engine alone); our engine is started by the benchmark, the peers are set to the same "
                "tempo\n",
                segundos);
    if (const std::vector<Caso> jack = casosDe(casos, Servidor::jack); !jack.empty()) {
        EscutaJack escuta;
        if (escuta.falha().isEmpty())
            std::printf("JACK: dummy backend, %.0f Hz, 256 frames per cycle; jack_get_time() reads %s\n", escuta.taxa(),
                        relogioJack());
        medirServidor(bancada, escuta, jack, linhas);
    }
    const std::vector<Caso> pulse = casosDe(casos, Servidor::pulseaudio);
    const std::vector<Caso> pipewire = casosDe(casos, Servidor::pipewire);
    if (!pulse.empty() || !pipewire.empty()) {
        TelaVirtual tela;
        if (!pulse.empty()) {
            ServidorPulse servidor;
            const QList<QByteArray> registro = servidor.registro().trimmed().split('\n');
            EscutaPulse escuta(servidor.ativo() ? servidor.endereco() : QString(), servidor.monitor(),
                               QStringLiteral("the PulseAudio server did not start: ")
                                   + QString::fromUtf8(registro.last()),
                               tela.nome());
            medirServidor(bancada, escuta, pulse, linhas);
        }
        if (!pipewire.empty()) {
            ServidorPipeWire servidor;
            EscutaPulse escuta(servidor.ativo() ? servidor.endereco() : QString(), servidor.monitor(), servidor.falha(),
                               tela.nome());
            medirServidor(bancada, escuta, pipewire, linhas);
        }
    }
    std::printf("error = |interval - ideal| between consecutive clicks, in the recorded stream's frames (ideal: 48 x "
                "rounded tick period, 12 x in sixteenths, in the trainer's row of the tempo in force at the interval's "
                "first beat; gtick: 60 s / BPM); drift = sum of the signed errors; offset = click on the steady clock "
                "- its tick's deadline (peers, whose deadlines are unknown: - a grid of ideal intervals from their "
                "first click, where the server did not skip); /peer: our CPU against the peer's row of the same "
                "server, tempo and load (a stall: idle); /plain: a sixteenths row's CPU against the same stream's "
                "idle row\n");
    imprimirTabela(linhas);
    imprimirDetalhes(linhas);
    return 0;
}

// The banner strip's row, in a child on an X server of its own with a
// PulseAudio server for the clicks.
void medirFaixa(double segundos)
{
    TelaVirtual tela;
    ServidorPulse servidor;
    if (!tela.ativa() || !servidor.ativo()) {
        std::printf("\nBanner strip: %s did not start\n", tela.ativa() ? "the PulseAudio server" : "Xvfb");
        return;
    }
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), tela.nome());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("PULSE_SERVER"), servidor.endereco());
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("faixa"), QString::number(segundos)});
    filho.waitForFinished(-1);
}

int uso()
{
    std::fprintf(stderr,
                 "usage: bancada [SECONDS] [FILTER...] | bancada metronomo DEVICE BPM [loaded|stall|sixteenths|trainer] | "
                 "bancada queimar\n"
                 "FILTER: %s banner (the banner strip's row)\n",
                 qPrintable(Filtro::palavras()));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "queimar") == 0)
        queimar();
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "metronomo") == 0) {
        const std::optional<Carga> carga = argc == 5 ? cargaDe(QString::fromLocal8Bit(argv[4])) : Carga::ociosa;
        const int bpm = QByteArray(argv[3]).toInt();
        if (!carga || bpm <= 0)
            return uso();
        std::unique_ptr<QCoreApplication> aplicacao = *carga == Carga::ocupada
                                                          ? std::make_unique<QApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
        return tocar(QString::fromLocal8Bit(argv[2]), bpm, *carga);
    }
    if (argc == 3 && std::strcmp(argv[1], "faixa") == 0) {
        QApplication aplicacao(argc, argv);
        return medirFaixaBanner(QByteArray(argv[2]).toDouble());
    }
    QCoreApplication aplicacao(argc, argv);
    double segundos = 60;
    int proximo = 1;
    if (argc >= 2) {
        bool numero = false;
        const double valor = QByteArray(argv[1]).toDouble(&numero);
        if (numero) {
            if (valor <= 0)
                return uso();
            segundos = valor;
            proximo = 2;
        }
    }
    Filtro filtro;
    bool faixa = proximo == argc;
    bool cliques = proximo == argc;
    for (int i = proximo; i < argc; ++i) {
        if (std::strcmp(argv[i], "banner") == 0)
            faixa = true;
        else if (filtro.aceitar(QString::fromLocal8Bit(argv[i])))
            cliques = true;
        else
            return uso();
    }
    std::vector<Caso> casos;
    for (const Caso& caso : todosOsCasos()) {
        if (cliques && filtro.passa(caso))
            casos.push_back(caso);
    }
    if (!casos.empty())
        medirTudo(segundos, casos);
    if (faixa)
        medirFaixa(segundos);
    return 0;
}
