// SPDX-License-Identifier: GPL-3.0-or-later
#include "JanelaCarga.h"

#include "controls/ControleImagem.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "ui/FachadaGUI.h"

#include <QEvent>
#include <array>
#include <ctime>

namespace {

// A pointer moving while the button is held: about the rate of mouse events.
constexpr int intervaloArrastoMs = 16;
// 8 ticks of 1250000 / 179 microseconds each.
constexpr int intervaloPonteiroMs = 56;
// The angles the needle takes at 48 ticks per beat, one beat each way.
constexpr std::array<int, 12> angulosPonteiro{45, 30, 15, 0, -12, -27, -42, -27, -12, 0, 15, 30};

// The size comes from the loaded image, so setImagem has to precede setGeometry. pai owns the
// control and deletes it.
ControleImagem* figura(QWidget* pai, const char* recurso, int x, int y, bool transparente)
{
    auto* controle = new ControleImagem(pai);
    controle->setImagem(QImage(QString::fromLatin1(recurso)));
    controle->setTransparente(transparente);
    controle->setGeometry(x, y, controle->imagem().width(), controle->imagem().height());
    return controle;
}

// As figura, for a control that can be turned; it is always transparent, so what was placed under
// it shows around it.
ImagemGiratoria* giratoria(QWidget* pai, const char* recurso, int x, int y)
{
    auto* controle = new ImagemGiratoria(pai);
    controle->setImagem(QImage(QString::fromLatin1(recurso)));
    controle->setTransparente(true);
    controle->setGeometry(x, y, controle->imagem().width(), controle->imagem().height());
    return controle;
}

// CPU time of the calling thread alone: time spent asleep or preempted does not count. Only the
// difference between two readings on the same thread is of use.
std::int64_t nanossegundosDaLinha()
{
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    // The seconds are widened first so the product is computed in 64 bits: 1 s and 500000000 ns
    // give 1500000000.
    return std::int64_t{agora.tv_sec} * 1000000000 + agora.tv_nsec;
}

}  // namespace

// Children stack in the order they are made, so the face comes first and each background before
// the part that turns on it. Registering as the visor comes last, because the setters use batida,
// compasso and linha.
JanelaCarga::JanelaCarga()
{
    resize(500, 533);
    auto* face = new ControleImagem(this);
    face->setImagem(QImage(QStringLiteral(":/arte/mascara.png")));
    // rect() already has the size set by resize, so the face fills the window.
    face->setGeometry(rect());
    figura(this, ":/arte/fundo-botao-tempo.png", 60, 300, false);
    botao = giratoria(this, ":/arte/botao-tempo.png", 60, 300);
    figura(this, ":/arte/fundo-ponteiro.png", 300, 120, false);
    ponteiro = giratoria(this, ":/arte/ponteiro.png", 300, 120);
    batida = figura(this, ":/arte/batida.png", 200, 200, true);
    compasso = figura(this, ":/arte/compasso.png", 220, 200, false);
    linha = new LinhaBatidas(this);
    linha->setGeometry(194, 219, 112, 50);

    // 3 degrees every 16 ms: a full turn takes 120 timeouts, about 1.9 s.
    QObject::connect(&arrasto, &QTimer::timeout, this,
                     [this] { contar([this] { botao->SetAngle(botao->Angle() - 3); }); });
    // The index wraps from 11 to 0, so 12 steps of 56 ms make a swing of 672 ms, close to two
    // beats at 179 BPM (670 ms).
    QObject::connect(&balanco, &QTimer::timeout, this, [this] {
        contar([this] {
            ponteiro->SetAngle(angulosPonteiro[passoPonteiro]);
            passoPonteiro = (passoPonteiro + 1) % static_cast<int>(angulosPonteiro.size());
        });
    });
    arrasto.start(intervaloArrastoMs);
    balanco.start(intervaloPonteiroMs);
    FachadaGUI::getInstancia()->setVisor(this);
}

// Withdraws the window as visor before its members go; the child controls are deleted later, by
// QWidget's destructor.
JanelaCarga::~JanelaCarga()
{
    FachadaGUI::getInstancia()->setVisor(nullptr);
}

double JanelaCarga::segundosDesenho() const
{
    return static_cast<double>(nanossegundosDesenho) / 1e9;
}

// Adds the CPU time of trabalho to the running total. Calls must not nest, or the inner stretch
// would be counted twice.
template <typename Trabalho>
void JanelaCarga::contar(Trabalho trabalho)
{
    const std::int64_t antes = nanossegundosDaLinha();
    trabalho();
    nanossegundosDesenho += nanossegundosDaLinha() - antes;
}

bool JanelaCarga::event(QEvent* evento)
{
    // The window repaints what changed since the last time in one go, on this
    // request.
    if (evento->type() != QEvent::UpdateRequest)
        return QWidget::event(evento);
    // contar returns nothing, so the handler's result comes out through the captured variable.
    bool tratado = false;
    contar([&] { tratado = QWidget::event(evento); });
    return tratado;
}

// The needle follows its own swing; the engine's angles at the measured tempo
// would redraw it less often.
void JanelaCarga::setAnguloPonteiro(int) {}

// The call itself is not timed; the repaint it leads to is counted in event.
void JanelaCarga::setBatidaVisivel(bool visivel)
{
    batida->setVisible(visivel);
}

void JanelaCarga::setCompassoVisivel(bool visivel)
{
    compasso->setVisible(visivel);
}

// The parameter is the beat's number and hides the lamp member of the same name.
void JanelaCarga::setBatidaAtual(int batida)
{
    linha->setAtual(batida);
}

void JanelaCarga::setContagem(int batida)
{
    linha->setContagem(batida);
}
