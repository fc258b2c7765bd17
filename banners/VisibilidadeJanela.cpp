// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/VisibilidadeJanela.h"

#include <QDBusConnection>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* conexaoX11()
{
    // Null when Qt runs on another platform, such as Wayland; janelaX11 then stays 0 and coberta
    // stays false, so coverage never makes visivel() false there.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Screen savers and lockers announce themselves under these names (freedesktop:
// KDE, Xfce, light-locker, ...; GNOME's own).
struct ProtecaoTela {
    const char* caminho;
    const char* interface;
};
constexpr ProtecaoTela protecoesTela[] = {
    {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
};

}  // namespace

VigiaVisibilidade::VigiaVisibilidade(QWidget* janela) : QObject(janela), janela(janela)
{
    janela->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    QDBusConnection sessao = QDBusConnection::sessionBus();
    // The same change may arrive by more than one of these paths; protecaoTela drops the repeats.
    for (const ProtecaoTela& protecao : protecoesTela)
        sessao.connect(QString(), QLatin1String(protecao.caminho), QLatin1String(protecao.interface),
                       QStringLiteral("ActiveChanged"), this, SLOT(protecaoTela(bool)));
    // The native window may already exist; if not, this returns early and the Show or WinIdChange
    // handled in eventFilter tries again.
    observarJanelaNativa();
}

VigiaVisibilidade::~VigiaVisibilidade()
{
    qApp->removeNativeEventFilter(this);
}

bool VigiaVisibilidade::visivel() const
{
    // Null until the widget gets its native window, which counts as not visible.
    const QWindow* nativa = janela->windowHandle();
    return janela->isVisible() && !janela->isMinimized() && nativa && nativa->isExposed() && !coberta
        && !telaBloqueada;
}

bool VigiaVisibilidade::eventFilter(QObject* objeto, QEvent* evento)
{
    // This filter sits on the widget and on its native window, hence the check of objeto.
    // Observing comes before mudou, so on Show a receiver that calls visivel() finds coberta
    // already reset for a new window.
    if (objeto == janela && (evento->type() == QEvent::Show || evento->type() == QEvent::WinIdChange))
        observarJanelaNativa();
    switch (evento->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        Q_EMIT mudou();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool VigiaVisibilidade::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (janelaX11 == 0 || tipo != "xcb_generic_event_t")
        return false;
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    // The top bit only marks events sent by another client: 0x8f and 0x0f both give 15, the
    // visibility event.
    if ((evento->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibilidade = static_cast<const xcb_visibility_notify_event_t*>(mensagem);
    if (visibilidade->window != janelaX11)
        return false;
    // A partly covered window still counts as visible.
    const bool agoraCoberta = visibilidade->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (agoraCoberta != coberta) {
        coberta = agoraCoberta;
        Q_EMIT mudou();
    }
    // Others may want the event too.
    return false;
}

void VigiaVisibilidade::protecaoTela(bool ativa)
{
    if (ativa == telaBloqueada)
        return;
    telaBloqueada = ativa;
    Q_EMIT mudou();
}

void VigiaVisibilidade::observarJanelaNativa()
{
    QWindow* nativa = janela->windowHandle();
    if (!nativa)
        return;
    // Exposure is told to the native window, not to the widget.
    if (nativa != janelaNativa) {
        nativa->installEventFilter(this);
        janelaNativa = nativa;
    }
    xcb_connection_t* conexao = conexaoX11();
    // An unchanged id returns here, which keeps the coberta already reported for that window.
    const auto id = static_cast<quint32>(nativa->winId());
    if (!conexao || id == janelaX11)
        return;
    // Qt does not ask for visibility events; add them to the events it asked for.
    xcb_get_window_attributes_reply_t* atributos =
        xcb_get_window_attributes_reply(conexao, xcb_get_window_attributes(conexao, id), nullptr);
    if (!atributos)
        return;
    // Setting the mask replaces this client's whole selection, so the bits already chosen must be
    // kept or Qt would stop getting its own events.
    const quint32 mascara = atributos->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(atributos);
    xcb_change_window_attributes(conexao, id, XCB_CW_EVENT_MASK, &mascara);
    xcb_flush(conexao);
    // Stored only once the request is made: after a failed reply the old id stays and the next
    // Show tries again.
    janelaX11 = id;
    coberta = false;
}
