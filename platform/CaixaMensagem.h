// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Every message box of the system goes through CaixaMensagem::mostrar: a modal box
// with the given caption, the text, one OK button and no icon; and every question
// through CaixaMensagem::perguntar, with a button for each answer. The program
// shows real boxes; tests put a recording box in place with definir.
class CaixaMensagem {
public:
    virtual ~CaixaMensagem() = default;

    // Shows the box and returns when the user has closed it. Shows nothing while
    // the application is shutting down (Aplicacao::terminando). Main thread only.
    static void mostrar(const QString& titulo, const QString& texto);
    // Asks, and returns the place in respostas (one at least) of the answer chosen. Enter
    // chooses the first; the last is the cautious one, which Esc and the close
    // box choose, and which is given at once while the application is shutting
    // down. Main thread only.
    static int perguntar(const QString& titulo, const QString& texto, const QStringList& respostas);

    // Puts caixa in use for every later box (nullptr: the real boxes again) and
    // returns the one that was in use (nullptr for the real boxes).
    static CaixaMensagem* definir(CaixaMensagem* caixa);

protected:
    virtual void exibir(const QString& titulo, const QString& texto) = 0;
    virtual int escolher(const QString& titulo, const QString& texto, const QStringList& respostas) = 0;
};
