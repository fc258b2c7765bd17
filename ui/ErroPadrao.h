// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <utility>

// The application's standard error box for the exception being handled: its
// message, under the application's name. The system's own exceptions show their
// translated message, others their what(), anything else an empty message.
// Call it only from a catch block.
void mostrarExcecaoAtual();

// Wraps an event handler the way the application runs its handlers: an error
// that leaves the handler is shown in the standard error box and the program
// goes on. Qt cannot carry an exception through its event loop.
template <typename Tratador>
auto comErroPadrao(Tratador tratador)
{
    // Constrained, so Qt can tell how many of a signal's arguments it takes.
    return [tratador = std::move(tratador)]<typename... Argumentos>(Argumentos... argumentos)
               requires std::invocable<const Tratador&, Argumentos...>
    {
        try {
            tratador(argumentos...);
        } catch (...) {
            mostrarExcecaoAtual();
        }
    };
}
