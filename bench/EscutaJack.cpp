// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscutaJack.h"

#include "Analise.h"

#include <cmath>

// Listens to a player through a JACK server and turns what it plays into click times. escutar
// chooses the stream and clears the recorders, recolher is then called regularly to drain them,
// and ouviu polls for the first sound. gravacao takes the clicks from MIDI messages or from onsets
// in the audio, and places both kinds on the steady clock through the same map of cycles.
QString EscutaJack::falha() const
{
    if (!servidor.ativo())
        return QStringLiteral("the JACK server (jackd, dummy backend) did not start");
    if (!midi.ativo() || !audio.ativo() || !ciclos.ativo())
        return QStringLiteral("the benchmark's JACK clients did not start");
    return {};
}

double EscutaJack::taxa() const
{
    return audio.taxa();
}

void EscutaJack::prepararAmbiente(QProcessEnvironment& ambiente) const
{
    // The synthesizer would take a PulseAudio server before JACK.
    ambiente.remove(QStringLiteral("PULSE_SERVER"));
}

QString EscutaJack::dispositivo(Fluxo qual) const
{
    return qual == Fluxo::midi ? midi.nomePorta() : QStringLiteral("sintetizador");
}

const char* EscutaJack::portaAudio() const
{
    return fluxo == Fluxo::klick ? "^klick:" : "^fluidsynth";
}

void EscutaJack::escutar(Fluxo qual)
{
    fluxo = qual;
    limpar();
}

bool EscutaJack::ouviu()
{
    recolher();
    if (fluxo == Fluxo::midi)
        return !midi.mensagens().empty();
    // Tried at each poll, since a player's ports may appear only some time after listening began.
    audio.conectarDe(portaAudio());
    for (float amostra : audio.amostras()) {
        if (std::abs(amostra) > 1e-3f)
            return true;
    }
    // Silence is dropped so that the next poll scans only new samples; once something is heard,
    // the audio stays for gravacao.
    audio.limpar();
    return false;
}

void EscutaJack::recolher()
{
    audio.recolher();
    midi.mensagens();
    ciclos.recolher();
}

void EscutaJack::limpar()
{
    recolher();
    midi.limpar();
    audio.limpar();
    ciclos.limpar();
}

Gravacao EscutaJack::gravacao(double idealQuadros)
{
    recolher();
    Gravacao gravacao;
    if (fluxo == Fluxo::midi) {
        // Only note-ons of MIDI channel 10 count, and one of velocity zero means note-off. With
        // idealQuadros at 24000, a note 6000 frames or less after the last click kept is taken as
        // part of it.
        for (const MensagemGravada& mensagem : midi.mensagens()) {
            const double quadro = std::round(mensagem.segundos * taxa());
            // The accent's two notes are one click.
            if (mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99 && mensagem.bytes[2] > 0
                && (gravacao.quadros.empty() || quadro - gravacao.quadros.back() > idealQuadros / 4))
                gravacao.quadros.push_back(quadro);
        }
    } else {
        // Onsets count from the first sample held, so the number of that sample's frame is added
        // before the cycle map is asked.
        for (const double inicio : iniciosCliques(audio.amostras(), idealQuadros))
            gravacao.quadros.push_back(inicio + static_cast<double>(audio.primeiroQuadro()));
    }
    ciclos.mapear();
    for (double quadro : gravacao.quadros)
        gravacao.instantes.push_back(ciclos.microssegundosDe(quadro));
    gravacao.ciclos = audio.ciclos();
    gravacao.xruns = audio.xruns();
    gravacao.mapa = QStringLiteral("earliest turns of the JACK cycles on the steady clock");
    return gravacao;
}
