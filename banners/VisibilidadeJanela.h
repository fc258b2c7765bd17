// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWindow;
class QWidget;

// Tells whether a top-level window can be seen: shown, not minimised, exposed
// by the window system, not wholly covered by other windows (X11 reports it
// where no compositor hides it), and the screen not locked (the desktop's
// screen saver reports it on D-Bus). Emits mudou whenever the answer may have
// changed.
class VigiaVisibilidade : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches janela, which must be a top-level widget; lives as its child.
    explicit VigiaVisibilidade(QWidget* janela);
    ~VigiaVisibilidade() override;

    bool visivel() const;

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

Q_SIGNALS:
    void mudou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private Q_SLOTS:
    void protecaoTela(bool ativa);

private:
    QWidget* janela;
    QPointer<QWindow> janelaNativa;
    // The X11 window whose visibility events are asked for; 0 when none.
    quint32 janelaX11 = 0;
    bool coberta = false;
    bool telaBloqueada = false;

    void observarJanelaNativa();
};
