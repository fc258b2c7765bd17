// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaixaBanner.h"

#include "Processo.h"
#include "apoio/EncerrarProcesso.h"
#include "apoio/FilmeComTag.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// Measures what the animated banner strip costs in CPU and memory, and how soon its first picture
// shows, by running the built program and watching it from outside. medirFaixaBanner makes two
// runs, with the banners as shipped and with a script added to them. Each run lays out a temporary
// folder, starts the program, polls the screen for the window and the first picture, then measures
// it stopped and at 240 BPM, seen and covered each time. Captures and clicks go by fixed pixels,
// so they hold only while the window keeps this layout and opens centred.
const QSize tamanhoJanela(500, 533);
// Relative to the window's top left corner; medirFaixa moves it to where the window should be on
// the screen.
const QRect areaFaixa(16, 446, 468, 60);
// A point of the window's face, and the strip's colour before any movie.
const QPoint pontoFace(138, 183);
const QRgb corVazia = qRgb(0x10, 0x12, 0x14);
// The keys the row presses, in the window's pixels.
const QPoint botaoIniciar(107, 279);
const QPoint botaoMais(313, 61);
// Counted from the program's start, not from its first picture.
constexpr int aquecimentoMs = 15000;
constexpr int prazoPrimeiroQuadroMs = 90000;

// The built program in a folder of its own, with its settings file. With
// peloRuntime, each house banner gets a frame script that does nothing: the
// Flash runtime plays it as before, and the strip cannot draw it itself.
bool montarPasta(const QString& destino, bool peloRuntime)
{
    const QDir construido(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA));
    const QDir pasta(destino);
    // certo carries the first failure through: each later step sits behind its &&, so nothing more
    // is copied and the caller gets false.
    bool certo = QFile::copy(construido.filePath(QStringLiteral("metronomo")), pasta.filePath(QStringLiteral("metronomo")));
    for (const QString& idioma : construido.entryList({QStringLiteral("*.idm"), QStringLiteral("*.dat")}, QDir::Files))
        certo = certo && QFile::copy(construido.filePath(idioma), pasta.filePath(idioma));
    certo = certo && pasta.mkdir(QStringLiteral("Banner"));
    const QDir banners(construido.filePath(QStringLiteral("Banner")));
    for (const QString& banner : banners.entryList({QStringLiteral("*.swf")}, QDir::Files)) {
        QFile original(banners.filePath(banner));
        QFile copia(pasta.filePath(QStringLiteral("Banner/") + banner));
        certo = certo && original.open(QIODevice::ReadOnly) && copia.open(QIODevice::WriteOnly);
        const QByteArray filme = original.readAll();
        certo = certo && copia.write(peloRuntime ? filmeComScriptVazio(filme) : filme) > 0;
    }
    // The runtime is big and only read.
    certo = certo && QFile::link(construido.filePath(QStringLiteral("ruffle")), pasta.filePath(QStringLiteral("ruffle")));
    // Written afresh, so each run starts from the same settings.
    QFile ini(pasta.filePath(QStringLiteral("metronomo.ini")));
    return certo && ini.open(QIODevice::WriteOnly) && ini.write("[geral]\ndriver=0\nidioma=English\n") > 0;
}

QImage captura(const QRect& area)
{
    // Window 0 is the whole screen, so this shows whatever lies on top there, in screen
    // coordinates.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// A movie's picture: most pixels off the empty strip's colour, and many colours.
bool temFilme(const QImage& imagem)
{
    QSet<QRgb> cores;
    int diferentes = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            // Alpha is forced to opaque because corVazia, made by qRgb, is opaque too, and the
            // comparison takes in all four bytes.
            const QRgb cor = imagem.pixel(x, y) | 0xFF000000u;
            cores.insert(cor);
            diferentes += cor != corVazia;
        }
    }
    // For the strip's 468 x 60 pixels, more than 14040 must differ. The count of colours keeps a
    // plain fill of another colour from passing for a movie.
    return diferentes > imagem.width() * imagem.height() / 2 && cores.size() > 100;
}

double cpuArvore(qint64 raiz)
{
    double total = 0;
    for (qint64 pid : arvoreProcessos(raiz))
        total += segundosCpu(pid);
    return total;
}

// One row of the printed table. CPU is in seconds per minute of wall time, so 60 means one core
// kept busy throughout.
struct Trecho {
    QString nome;
    double cpuPorMinuto = 0;
    double pss = 0;
    QMap<QString, double> porProcesso;
    // By process role, then by thread.
    QMap<QString, QMap<QString, double>> porLinha;
};

QString papel(qint64 pid, qint64 raiz)
{
    return pid == raiz ? QStringLiteral("program") : papelProcesso(pid);
}

QMap<qint64, LinhaCpu> linhasArvore(qint64 raiz)
{
    QMap<qint64, LinhaCpu> linhas;
    for (qint64 pid : arvoreProcessos(raiz)) {
        const QMap<qint64, LinhaCpu> proprias = segundosCpuPorLinha(pid);
        // Threads of the whole tree share one map, which works because Linux thread ids are unique
        // across processes. The role goes before the first slash of the name, where medir splits
        // it off again.
        for (auto linha = proprias.cbegin(); linha != proprias.cend(); ++linha)
            linhas.insert(linha.key(), {papel(pid, raiz) + QLatin1Char('/') + linha->nome, linha->segundos});
    }
    return linhas;
}

// CPU of the tree and of the program's threads over segundos; PSS at the end.
Trecho medir(const QString& nome, qint64 raiz, double segundos)
{
    const QMap<qint64, LinhaCpu> linhasAntes = linhasArvore(raiz);
    QElapsedTimer relogio;
    relogio.start();
    // Keeps this process's event loop running, so the covering window can still be drawn while the
    // time passes.
    QTest::qWait(static_cast<int>(segundos * 1000));
    // The time that really passed is used, as the wait may run over. Half a CPU second over 30 s
    // gives 1.00 per minute.
    const double minutos = relogio.elapsed() / 60000.0;
    Trecho trecho;
    trecho.nome = nome;
    // PSS divides each shared page among the processes that map it, so adding up the tree does not
    // count shared memory twice.
    for (qint64 pid : arvoreProcessos(raiz))
        trecho.pss += pssMiB(pid);
    // Thread by thread: one that began in between counts from nothing; one
    // that ended is left out (its time went with it), rather than taken off
    // its process's sum.
    const QMap<qint64, LinhaCpu> linhasDepois = linhasArvore(raiz);
    for (auto linha = linhasDepois.cbegin(); linha != linhasDepois.cend(); ++linha) {
        // Only the first slash separates, so a thread name may hold slashes of its own.
        const qsizetype barra = linha->nome.indexOf(QLatin1Char('/'));
        const QString processo = linha->nome.left(barra);
        // Numbered workers of one pool count together.
        QString grupo = linha->nome.mid(barra + 1);
        // Worker1 and Worker12 both become Worker. A name made only of digits ends up empty, and
        // the loop stops there.
        while (!grupo.isEmpty() && grupo.back().isDigit())
            grupo.chop(1);
        const double cpu = (linha->segundos - linhasAntes.value(linha.key()).segundos) / minutos;
        trecho.cpuPorMinuto += cpu;
        trecho.porProcesso[processo] += cpu;
        trecho.porLinha[processo][grupo] += cpu;
    }
    return trecho;
}

QString maiores(const QMap<QString, double>& valores, int quantos)
{
    QList<QPair<double, QString>> lista;
    for (auto valor = valores.cbegin(); valor != valores.cend(); ++valor)
        lista.append({valor.value(), valor.key()});
    // The map is ordered by name, hence the list sorted by value. Taking more entries than there
    // are gives them all: b at 3 and a at 1.5 read as b 3.00, a 1.50.
    std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList textos;
    for (const auto& [cpu, nome] : lista.mid(0, quantos))
        textos << QStringLiteral("%1 %2").arg(nome).arg(cpu, 0, 'f', 2);
    return textos.join(QStringLiteral(", "));
}

void clicar(const QPoint& ponto, int vezes = 1)
{
    // execute waits for xdotool to end, so the 105 presses, 30 ms apart, hold the caller for about
    // three seconds.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(ponto.x()), QString::number(ponto.y()),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(vezes),
                       QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1")});
}

int medirFaixa(double segundos, bool peloRuntime)
{
    // Declared before programa and so destroyed after it: on an early return a program still
    // running is killed before its folder is removed.
    QTemporaryDir pasta;
    if (!pasta.isValid() || !montarPasta(pasta.path(), peloRuntime)) {
        std::printf("banner strip: cannot lay out the program folder\n");
        return 1;
    }
    // The program centres itself on the screen.
    QRect janela(QPoint(), tamanhoJanela);
    // The rectangle still lies at the origin, so its centre is (249, 266). With 1280 x 1024
    // available, centred on (639, 511), the window goes to (390, 245) and the strip to (406, 691).
    janela.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().center() - janela.center());
    const QRect faixa = areaFaixa.translated(janela.topLeft());

    QProcess programa;
    programa.setStandardOutputFile(QProcess::nullDevice());
    programa.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer desdeInicio;
    programa.start(QDir(pasta.path()).filePath(QStringLiteral("metronomo")), {});
    desdeInicio.start();
    if (!programa.waitForStarted(5000)) {
        std::printf("banner strip: the program did not start\n");
        return 1;
    }
    const qint64 raiz = programa.processId();
    qint64 janelaMs = -1;
    qint64 quadroMs = -1;
    double cpuAteQuadro = 0;
    // Stops at the first picture, at the deadline or when the program ends. A missing picture does
    // not fail the run; it is measured all the same and reported as none.
    while (quadroMs < 0 && desdeInicio.elapsed() < prazoPrimeiroQuadroMs && programa.state() == QProcess::Running) {
        // The window counts as shown once this pixel is brighter than grey level 16; the strip is
        // looked at only from then on.
        if (janelaMs < 0 && qGray(captura(QRect(janela.topLeft() + pontoFace, QSize(1, 1))).pixel(0, 0)) > 16)
            janelaMs = desdeInicio.elapsed();
        if (janelaMs >= 0 && temFilme(captura(faixa))) {
            quadroMs = desdeInicio.elapsed();
            // Taken at once, so that it covers start-up and little else.
            cpuAteQuadro = cpuArvore(raiz);
        }
        // Times are thus good to about 20 ms plus the captures. The wait also runs the event loop,
        // through which QProcess learns that the program has ended.
        QTest::qWait(20);
    }
    if (programa.state() != QProcess::Running) {
        std::printf("banner strip: the program ended at start-up\n");
        return 1;
    }
    // A picture after 4 s leaves 11 s to wait; when the search itself took longer than the
    // warm-up, the wait is zero instead of negative.
    QTest::qWait(static_cast<int>(std::max<qint64>(0, aquecimentoMs - desdeInicio.elapsed())));

    // An opaque window over the whole screen, as another program's would be.
    QWidget cobertura(nullptr, Qt::FramelessWindowHint);
    cobertura.setGeometry(QGuiApplication::primaryScreen()->geometry());
    cobertura.setStyleSheet(QStringLiteral("background: #202020"));
    QList<Trecho> trechos;
    const auto medirCobertoEVisto = [&](const QString& estado) {
        trechos << medir(estado + QStringLiteral(", seen"), raiz, segundos);
        // The cover belongs to this process, so drawing it is not charged to the program's tree.
        // The two seconds after each change keep the redrawing out of the figures.
        cobertura.show();
        QTest::qWait(2000);
        trechos << medir(estado + QStringLiteral(", covered"), raiz, segundos);
        // Also needed for the presses that follow, which would otherwise land on the cover.
        cobertura.hide();
        QTest::qWait(2000);
    };
    medirCobertoEVisto(QStringLiteral("stopped"));
    // 135 BPM at start; the plus key 105 times makes 240.
    clicar(janela.topLeft() + botaoMais, 105);
    clicar(janela.topLeft() + botaoIniciar);
    QTest::qWait(2000);
    medirCobertoEVisto(QStringLiteral("240 BPM"));
    encerrarProcesso(programa);

    std::printf("\nBanner strip: the program as built, under Xvfb, a house banner playing, %s; the whole process tree "
                "(the program and the browser engine's helpers); %.0f s per row after a %d s warm-up\n",
                peloRuntime ? "run by the Flash runtime (a frame script that does nothing added)"
                            : "drawn by the strip itself (as shipped)",
                segundos, aquecimentoMs / 1000);
    // A picture is only looked for once the window was seen, so janelaMs is valid here too.
    if (quadroMs >= 0)
        std::printf("first frame: window shown %.2f s after start, first banner frame %.2f s after the window (CPU "
                    "of the tree by then: %.2f s)\n",
                    janelaMs / 1000.0, (quadroMs - janelaMs) / 1000.0, cpuAteQuadro);
    else
        std::printf("first frame: none within %d s (window shown: %s)\n", prazoPrimeiroQuadroMs / 1000,
                    janelaMs >= 0 ? "yes" : "no");
    std::printf("%-18s %8s %8s  %s\n", "state", "CPU s/m", "PSS MiB",
                "CPU s/m by process | the program's busiest threads | the renderer's");
    // A role that was not running gives an empty map, and its column stays blank.
    for (const Trecho& trecho : trechos)
        std::printf("%-18s %8.2f %8.0f  %s | %s | %s\n", qPrintable(trecho.nome), trecho.cpuPorMinuto, trecho.pss,
                    qPrintable(maiores(trecho.porProcesso, 4)),
                    qPrintable(maiores(trecho.porLinha.value(QStringLiteral("program")), 5)),
                    qPrintable(maiores(trecho.porLinha.value(QStringLiteral("renderer")), 4)));
    return 0;
}

}  // namespace

int medirFaixaBanner(double segundos)
{
    // Both runs are made even if the first fails, and the first failure gives the result. With 30
    // s per row they take at least 2 x (15 + 4 x 30) = 270 s.
    const int propria = medirFaixa(segundos, false);
    const int runtime = medirFaixa(segundos, true);
    return propria != 0 ? propria : runtime;
}
