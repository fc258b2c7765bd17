// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TecladoPrincipal.h"

#include "controls/CliqueSimulado.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "ui/MarcaFoco.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int passoRoda = 120;
// In steps of the knob's value, for Page Up and Page Down.
constexpr int passoPagina = 10;

}  // namespace

// The window's controls, the beat marks among them, must exist before this runs, because the focus
// order is read from them at once.
TecladoPrincipal::TecladoPrincipal(TformPrincipal* janela)
    : QObject(janela), janela(janela), marca(new MarcaFoco(janela, ordemFoco(janela)))
{
    const QList<QWidget*> ordem = ordemFoco(janela);
    // Only Tab gives the picture controls the focus: a click leaves it where it is.
    const QList<QWidget*> listas = {janela->comboCompassoMetronomo, janela->comboSubdivisaoMetronomo,
                                    janela->comboKitMetronomo, janela->sliderVolumeMetronomo};
    for (QWidget* controle : ordem) {
        if (!listas.contains(controle))
            controle->setFocusPolicy(Qt::TabFocus);
    }
    // setTabOrder links one pair at a time, so the chain is built from each control and the one
    // before it.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
    // Installed on the application so that keys are seen before the focused control gets them;
    // eventFilter then narrows this to the main window.
    qApp->installEventFilter(this);
}

// The one order shared by Qt's tab chain, the focus mark and moverFoco. A new control of the panel
// has to be added here to be reached with Tab.
QList<QWidget*> TecladoPrincipal::ordemFoco(const TformPrincipal* j)
{
    // The beat row's marks beyond the bar are hidden, and Tab passes them by.
    return QList<QWidget*>{j->btnMenosTempo,          j->btnMaisTempo,           j->btnMetronomoBMP,
                           j->OrvelButton3Dclose,     j->OrvelButton3Dminimize,  j->btnMetronomoRepertorio,
                           j->btnMetronomoSelecionar,
                           j->btnMetronomoSelecionarTAP, j->btnMetronomoIniciar, j->btnMetronomoParar,
                           j->btnMetronomoTAPClique,  j->comboCompassoMetronomo}
           + j->linhaBatidas->marcas()
           + QList<QWidget*>{j->comboSubdivisaoMetronomo, j->comboKitMetronomo, j->sliderVolumeMetronomo,
                             j->btnMetronomoSons, j->btnMetronomoPratica};
}

bool TecladoPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    // Looked at the event first: the application's filter also sees objects
    // still being built (their parent set in a base constructor), whose type
    // cannot be asked yet.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::MouseButtonPress && tipo != QEvent::Wheel && tipo != QEvent::Hide)
        return false;
    auto* controle = qobject_cast<QWidget*>(objeto);
    // Other windows, such as the dialogs, keep their keys: a letter typed there must not act as a
    // shortcut here. Objects that are no widgets pass through as well.
    if (!controle || controle->window() != janela)
        return false;
    switch (tipo) {
    case QEvent::KeyPress:
        // True swallows the key, false lets the focused control have it.
        return tecla(static_cast<QKeyEvent*>(evento));
    case QEvent::MouseButtonPress:
        marca->setTeclado(false);
        return false;
    case QEvent::Wheel:
        // The wheel is taken over the knob alone; lists and the volume slider keep their own use
        // of it.
        if (controle != janela->btnMetronomoBMP)
            return false;
        girarRoda(static_cast<QWheelEvent*>(evento));
        return true;
    case QEvent::Hide:
        // The event itself goes on in either case; what matters here is that the focus would be
        // lost with the control that hides.
        if (controle->hasFocus())
            passarFoco(controle);
        return false;
    default:
        return false;
    }
}

bool TecladoPrincipal::tecla(const QKeyEvent* evento)
{
    // Shift belongs to some keys' characters (+ on many layouts); the keypad is
    // the same key.
    const Qt::KeyboardModifiers modificadores =
        evento->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Keys that act once: holding them down must not start and stop in turn.
    const bool repetida = evento->isAutoRepeat();
    // A held key is swallowed too, though it does nothing, so that its repeats do not reach the
    // focused control. The other keys that act once do the same.
    if (modificadores == Qt::ControlModifier && evento->key() == Qt::Key_Q) {
        if (!repetida)
            clicarComoMouse(janela->OrvelButton3Dclose);
        return true;
    }
    if (modificadores == Qt::ControlModifier && (evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down)) {
        ProcessadorAbaMetronomo::getInstancia()->alterarVolume(
            evento->key() == Qt::Key_Up ? ProcessadorAbaMetronomo::passoVolume : -ProcessadorAbaMetronomo::passoVolume);
        return true;
    }
    // From here on Shift and the keypad are the only modifiers left; combinations with Ctrl, Alt
    // or Meta go to the control.
    if (modificadores != Qt::NoModifier)
        return false;
    const int chave = evento->key();
    // Tab stays among the panel's controls: the banner strip takes no focus.
    if (chave == Qt::Key_Tab || chave == Qt::Key_Backtab) {
        // Shift with Tab may arrive as Backtab or as Tab with the modifier; both go backwards.
        moverFoco(chave == Qt::Key_Tab && !evento->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (chave >= Qt::Key_1 && chave <= Qt::Key_8) {
        // The key codes of the digits are consecutive, so 1 gives index 0 and 8 gives 7. A place
        // the list does not have is ignored in escolherCompasso.
        escolherCompasso(chave - Qt::Key_1);
        return true;
    }
    // Shift goes the other way round the subdivisions and the kits.
    const int sentido = evento->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
    switch (chave) {
    case Qt::Key_D:
        ProcessadorAbaMetronomo::getInstancia()->proximaSubdivisao(sentido);
        return true;
    case Qt::Key_K:
        ProcessadorAbaMetronomo::getInstancia()->proximoKit(sentido);
        return true;
    case Qt::Key_S:
        if (!repetida)
            clicarComoMouse(janela->btnMetronomoSons);
        return true;
    case Qt::Key_R:
        ProcessadorAbaMetronomo::getInstancia()->zerarTempoPraticado();
        return true;
    case Qt::Key_L:
        if (!repetida)
            clicarComoMouse(janela->btnMetronomoRepertorio);
        return true;
    case Qt::Key_Comma:
        ProcessadorAbaMetronomo::getInstancia()->passarPreset(-1);
        return true;
    case Qt::Key_Period:
        ProcessadorAbaMetronomo::getInstancia()->passarPreset(1);
        return true;
    case Qt::Key_P:
        if (!repetida)
            clicarComoMouse(janela->btnMetronomoPratica);
        return true;
    case Qt::Key_Space:
        if (!repetida) {
            for (TOrvelButton3D* botao :
                 {janela->btnMetronomoIniciar, janela->btnMetronomoParar, janela->btnMetronomoTAPClique}) {
                if (botao->isVisible()) {
                    clicarComoMouse(botao);
                    // Needed because a click changes which button is visible: after Start gives
                    // way to Stop, the loop would go on to find Stop and end the run it had just
                    // begun.
                    break;
                }
            }
        }
        return true;
    case Qt::Key_T:
        if (!repetida)
            clicarComoMouse(janela->btnMetronomoSelecionarTAP);
        return true;
    case Qt::Key_M:
        if (!repetida)
            clicarComoMouse(janela->btnMetronomoSelecionar);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Plus:
        // Goes through the button, so repeats count and the tempo may pass the knob's range; the
        // page keys below turn the knob and stay within its sweep.
        clicarComoMouse(janela->btnMaisTempo);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        clicarComoMouse(janela->btnMenosTempo);
        return true;
    case Qt::Key_PageUp:
        ProcessadorAbaMetronomo::getInstancia()->girarBotao(passoPagina);
        return true;
    case Qt::Key_PageDown:
        ProcessadorAbaMetronomo::getInstancia()->girarBotao(-passoPagina);
        return true;
    case Qt::Key_Left:
        // At the first signature this asks for -1, which is ignored. The key is swallowed all the
        // same, so a focused list or slider does not move.
        escolherCompasso(janela->comboCompassoMetronomo->currentIndex() - 1);
        return true;
    case Qt::Key_Right:
        escolherCompasso(janela->comboCompassoMetronomo->currentIndex() + 1);
        return true;
    case Qt::Key_Escape:
        if (!repetida)
            clicarComoMouse(janela->OrvelButton3Dminimize);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the picture key or the beat's mark that has the focus.
        if (QWidget* focado = QApplication::focusWidget();
            (qobject_cast<TOrvelButton3D*>(focado) || qobject_cast<MarcaBatida*>(focado)) && !repetida) {
            clicarComoMouse(focado);
            return true;
        }
        // Enter on a list or the slider, or with no focus at all, is left to Qt.
        return false;
    default:
        return false;
    }
}

void TecladoPrincipal::moverFoco(bool adiante)
{
    marca->setTeclado(true);
    const QList<QWidget*> ordem = ordemFoco(janela);
    const qsizetype total = ordem.size();
    const qsizetype atual = ordem.indexOf(QApplication::focusWidget());
    // Going back is written as total - 1 steps forward, which keeps the remainder from turning
    // negative: with 20 controls, 3 becomes (3 + 19) % 20 = 2.
    const qsizetype passo = adiante ? 1 : total - 1;
    // When the focus is on none of them, the start is chosen so that the first step lands on the
    // first control going forward and on the last going back.
    qsizetype indice = atual < 0 ? (adiante ? total - 1 : 0) : atual;
    // At most one full round, which ends on the starting control. If none can take the focus it
    // stays where it is.
    for (qsizetype vez = 0; vez < total; ++vez) {
        indice = (indice + passo) % total;
        QWidget* candidato = ordem.at(indice);
        if (candidato->isVisible() && candidato->isEnabled()) {
            candidato->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TecladoPrincipal::girarRoda(const QWheelEvent* evento)
{
    // Fine wheels and touchpads send parts of a notch, so these are saved up: three events of 40
    // make one step, and one of 300 makes two and leaves 60.
    restoRoda += evento->angleDelta().y();
    const int entalhes = restoRoda / passoRoda;
    // The division cuts toward zero, so the rest keeps its sign and turning back first uses up
    // what was saved.
    restoRoda -= entalhes * passoRoda;
    if (entalhes != 0)
        ProcessadorAbaMetronomo::getInstancia()->girarBotao(entalhes);
}

void TecladoPrincipal::escolherCompasso(int indice)
{
    // The list cannot be used in tap mode, nor past its ends.
    QComboBox* lista = janela->comboCompassoMetronomo;
    // Setting the index on the list itself makes this the same as a choice made there.
    if (lista->isEnabled() && indice >= 0 && indice < lista->count())
        lista->setCurrentIndex(indice);
}

void TecladoPrincipal::passarFoco(QWidget* escondido)
{
    // Start, stop and tap take each other's place; the focus stays on that place.
    const QList<QWidget*> lugar = {janela->btnMetronomoIniciar, janela->btnMetronomoParar,
                                   janela->btnMetronomoTAPClique};
    if (!lugar.contains(escondido))
        return;
    for (QWidget* outro : lugar) {
        // The button that takes the place must already be shown when the old one hides. If neither
        // of the other two is visible, the focus is not passed on here.
        if (outro != escondido && outro->isVisible()) {
            outro->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
