// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/VistaFilmeSimples.h"

#include <QPainter>
#include <cmath>

namespace {

// At most 30 frames a second, as the runtime's page draws: a faster movie
// keeps its pace and skips frames.
constexpr qint64 intervaloMinimoMs = 34;

}  // namespace

VistaFilmeSimples::VistaFilmeSimples(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted on each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    despertador.setSingleShot(true);
    despertador.setTimerType(Qt::PreciseTimer);
    connect(&despertador, &QTimer::timeout, this, &VistaFilmeSimples::avancar);
}

void VistaFilmeSimples::setFilme(std::shared_ptr<const FilmeSimples> novo)
{
    filme = std::move(novo);
    quadro = 0;
    despertador.stop();
    if (filme && ativo)
        reiniciarGrade();
    update();
}

void VistaFilmeSimples::setAtivo(bool agora)
{
    if (agora == ativo)
        return;
    ativo = agora;
    despertador.stop();
    if (ativo && filme)
        reiniciarGrade();
}

void VistaFilmeSimples::reiniciarGrade()
{
    quadroInicial = quadro;
    relogioGrade.start();
    agendar(0);
}

void VistaFilmeSimples::avancar()
{
    const qint64 passos = static_cast<qint64>(std::floor(relogioGrade.elapsed() * filme->quadrosPorSegundo() / 1000));
    const int devido = static_cast<int>((quadroInicial + passos) % filme->quadros());
    if (devido != quadro) {
        quadro = devido;
        update();
    }
    agendar(passos);
}

void VistaFilmeSimples::agendar(qint64 passosFeitos)
{
    // The next step of the grid whose frame changes the picture; none in a
    // whole loop means the movie stands still.
    const int total = filme->quadros();
    for (qint64 passo = passosFeitos + 1; passo <= passosFeitos + total; ++passo) {
        if (filme->igualAoAnterior(static_cast<int>((quadroInicial + passo) % total)))
            continue;
        const double devidoMs = passo * 1000 / filme->quadrosPorSegundo();
        despertador.start(static_cast<int>(
            std::max(intervaloMinimoMs, static_cast<qint64>(std::ceil(devidoMs)) - relogioGrade.elapsed())));
        return;
    }
}

void VistaFilmeSimples::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    if (!filme) {
        pintor.fillRect(rect(), palette().window());
        return;
    }
    const QRectF origem = filme->quadroFilme();
    const double escala = origem.isEmpty() ? 0 : std::min(width() / origem.width(), height() / origem.height());
    // The movie paints its own background; only a strip of other proportions
    // leaves bands beside it.
    if (origem.size() * escala != QSizeF(size()))
        pintor.fillRect(rect(), filme->corDeFundo());
    if (origem.isEmpty())
        return;
    pintor.translate((width() - origem.width() * escala) / 2, (height() - origem.height() * escala) / 2);
    pintor.scale(escala, escala);
    pintor.translate(-origem.topLeft());
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.setClipRect(origem);
    filme->desenhar(pintor, quadro);
}
