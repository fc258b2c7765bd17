// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MensagensBibliotecas.h"

#include "platform/Registro.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <jack/jack.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Routes the libraries' log callbacks to the register and also collects FluidSynth errors per
// thread. This pointer names the collector in force on the current thread; being thread-local, it
// needs no lock.
thread_local ErrosFluidSynth* errosDaThread = nullptr;

void erroAlsa(const char* arquivo, int linha, const char* funcao, int erro, const char* formato, ...)
{
    char texto[512];
    va_list argumentos;
    va_start(argumentos, formato);
    // Text beyond 511 characters is cut, never written past the buffer.
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    // The last two texts go in through one arg call, so a percent mark inside the function name is
    // not taken for a place to fill.
    QString linhaRegistro = QStringLiteral("%1:%2 (%3) %4").arg(QString::fromLocal8Bit(arquivo)).arg(linha)
                                .arg(QString::fromLocal8Bit(funcao), QString::fromLocal8Bit(texto));
    if (erro != 0)
        linhaRegistro += QStringLiteral(": ") + QString::fromLocal8Bit(snd_strerror(erro));
    Registro::escrever("alsa", linhaRegistro);
}

void mensagemJack(const char* texto)
{
    Registro::escrever("jack", QString::fromLocal8Bit(texto));
}

}  // namespace

void encaminharMensagensBibliotecas()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        snd_lib_error_set_handler(&erroAlsa);
        jack_set_error_function(&mensagemJack);
        jack_set_info_function(&mensagemJack);
        // FluidSynth keeps one log function per level, so each is set in turn.
        for (int nivel : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(nivel, &ErrosFluidSynth::registrar, nullptr);
    });
}

// Collectors nest: the newest receives the errors and its destructor puts the earlier one back, so
// they must end in reverse order on the thread that made them.
ErrosFluidSynth::ErrosFluidSynth() : anterior(errosDaThread)
{
    errosDaThread = this;
}

ErrosFluidSynth::~ErrosFluidSynth()
{
    errosDaThread = anterior;
}

std::string ErrosFluidSynth::tomar()
{
    std::string juntas;
    for (const std::string& mensagem : mensagens)
        juntas += (juntas.empty() ? "" : ", ") + mensagem;
    // Emptied so the next call reports only newer errors.
    mensagens.clear();
    return juntas;
}

void ErrosFluidSynth::registrar(int nivel, const char* mensagem, void*)
{
    Registro::escrever("fluidsynth", QString::fromLocal8Bit(mensagem));
    // Lower levels are more serious, so this keeps panics and errors but not warnings.
    if (errosDaThread && nivel <= FLUID_ERR)
        errosDaThread->mensagens.emplace_back(mensagem);
}
