// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every message box of the system goes through CaixaMensagem::mostrar: a modal box
// with the given caption, the text, one OK button and no icon. The program shows
// real boxes; tests put a recording box in place with definir.
class CaixaMensagem {
public:
    virtual ~CaixaMensagem() = default;

    // Shows the box and returns when the user has closed it. Shows nothing while
    // the application is shutting down (Aplicacao::terminando). Main thread only.
    static void mostrar(const QString& titulo, const QString& texto);

    // Puts caixa in use for every later box (nullptr: the real boxes again) and
    // returns the one that was in use (nullptr for the real boxes).
    static CaixaMensagem* definir(CaixaMensagem* caixa);

protected:
    virtual void exibir(const QString& titulo, const QString& texto) = 0;
};
