// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclosJack.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Room for a minute of cycles of 256 frames at 48 kHz.
constexpr std::size_t tamanhoFila = 1 << 20;
// How far from a frame's own turn the earliest turn is looked for.
constexpr double janelaUs = 250000;
// How many turns on either side tell a skip from one late turn.
constexpr std::size_t turnosSalto = 8;

double microssegundos(clockid_t relogio)
{
    timespec agora{};
    clock_gettime(relogio, &agora);
    return static_cast<double>(agora.tv_sec) * 1e6 + static_cast<double>(agora.tv_nsec) / 1e3;
}

// Covers de up to but not including ate. The range must not be empty, since min_element would then
// return its end, which cannot be read; mapear passes eight turns on each side.
double menorEntre(const std::vector<double>& valores, std::size_t de, std::size_t ate)
{
    return *std::min_element(valores.begin() + static_cast<std::ptrdiff_t>(de),
                             valores.begin() + static_cast<std::ptrdiff_t>(ate));
}

}  // namespace

CiclosJack::CiclosJack(const char* nomeCliente)
{
    // With JackNoStartServer a missing server makes the open fail instead of launching one.
    // cliente and fila then stay null, which ativo, recolher and the destructor rely on.
    cliente = jack_client_open(nomeCliente, JackNoStartServer, nullptr);
    if (!cliente)
        return;
    taxa = jack_get_sample_rate(cliente);
    // Must come before jack_activate: from then on the JACK thread may call processar, which
    // writes into fila.
    fila = jack_ringbuffer_create(tamanhoFila);
    jack_set_process_callback(cliente, &CiclosJack::processar, this);
    jack_activate(cliente);
}

CiclosJack::~CiclosJack()
{
    // Closing the client first ends the callbacks, so that none writes into a ring already freed.
    if (cliente)
        jack_client_close(cliente);
    if (fila)
        jack_ringbuffer_free(fila);
}

bool CiclosJack::ativo() const
{
    return cliente != nullptr;
}

int CiclosJack::processar(jack_nframes_t quadros, void* dados)
{
    auto* ciclos = static_cast<CiclosJack*>(dados);
    const Ciclo ciclo{jack_last_frame_time(ciclos->cliente), quadros, microssegundos(CLOCK_MONOTONIC)};
    // This runs on JACK's real-time thread, which must not block or allocate. When the ring is
    // full the cycle is dropped, never waited for.
    if (jack_ringbuffer_write_space(ciclos->fila) >= sizeof ciclo)
        jack_ringbuffer_write(ciclos->fila, reinterpret_cast<const char*>(&ciclo), sizeof ciclo);
    return 0;
}

void CiclosJack::recolher()
{
    Ciclo ciclo;
    while (fila && jack_ringbuffer_read(fila, reinterpret_cast<char*>(&ciclo), sizeof ciclo) == sizeof ciclo)
        registro.push_back(ciclo);
}

void CiclosJack::limpar()
{
    // Drained first, so that cycles queued before the call do not turn up after it.
    recolher();
    registro.clear();
    origens.clear();
}

void CiclosJack::mapear()
{
    recolher();
    const std::size_t n = registro.size();
    std::vector<double> turnos(n);
    // When frame 0 would have had its turn at this cycle's pace. At 48 kHz, frame 48000 with its
    // turn at 5000000 us gives 4000000; a turn 300 us late gives 4000300, so the smallest value
    // nearby is the most punctual.
    for (std::size_t i = 0; i < n; ++i)
        turnos[i] = registro[i].turno - registro[i].quadro / taxa * 1e6;
    // Where the earliest turns after a cycle are all later than those before
    // it by half a period or more, the server skipped.
    std::vector<std::size_t> trecho(n, 0);
    for (std::size_t i = 1; i < n; ++i) {
        trecho[i] = trecho[i - 1];
        // The first eight cycles and the last seven lack a full window on one side, so they stay
        // in the stretch of the cycle before them.
        if (i < turnosSalto || i + turnosSalto > n)
            continue;
        // For 256 frames at 48 kHz this is about 2667 us. One late turn leaves the minimum of its
        // eight unchanged, while a skip raises all those after it. The stretch numbers are only
        // compared for equality.
        const double meioPeriodo = 0.5 * registro[i].quadros / taxa * 1e6;
        if (menorEntre(turnos, i, i + turnosSalto) - menorEntre(turnos, i - turnosSalto, i) > meioPeriodo)
            trecho[i] = trecho[i - 1] + 1;
    }
    origens.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        double menor = turnos[i];
        // The condition tests j and then lowers it, so cycle 0 is still visited and the unsigned
        // index is never used below it. With 256 frames at 48 kHz the window reaches 46 cycles to
        // each side.
        for (std::size_t j = i; j-- > 0 && trecho[j] == trecho[i] && registro[i].turno - registro[j].turno < janelaUs;)
            menor = std::min(menor, turnos[j]);
        for (std::size_t j = i + 1; j < n && trecho[j] == trecho[i] && registro[j].turno - registro[i].turno < janelaUs;
             ++j)
            menor = std::min(menor, turnos[j]);
        origens[i] = menor;
    }
}

double CiclosJack::microssegundosDe(double quadro) const
{
    // Finds the first cycle that starts after the frame, so the one before it holds the frame.
    // This needs registro in ascending order of frames.
    const auto depois = std::upper_bound(registro.begin(), registro.end(), quadro,
                                         [](double q, const Ciclo& c) { return q < c.quadro; });
    if (depois == registro.begin() || origens.size() != registro.size())
        return 0;
    // Undoes the subtraction made in mapear: with an origin of 4000000 us, frame 48128 at 48 kHz
    // falls at about 5002667 us.
    return quadro / taxa * 1e6 + origens[static_cast<std::size_t>(depois - registro.begin()) - 1];
}

const char* relogioJack()
{
    double melhorJanela = std::numeric_limits<double>::max();
    double monotono = 0, bruto = 0, jack = 0;
    for (int i = 0; i < 100; ++i) {
        const double antes = microssegundos(CLOCK_MONOTONIC);
        const double doJack = static_cast<double>(jack_get_time());
        const double depois = microssegundos(CLOCK_MONOTONIC);
        // The tightest of the hundred brackets is kept, as a thread interrupted between the
        // readings would blur the comparison.
        if (depois - antes < melhorJanela) {
            melhorJanela = depois - antes;
            monotono = (antes + depois) / 2;
            // The raw clock is read after depois, so half the bracket is taken off to bring it
            // back to the midpoint that monotono stands for.
            bruto = microssegundos(CLOCK_MONOTONIC_RAW) - (depois - monotono);
            jack = doJack;
        }
    }
    // Within a few microseconds of one of them; the two differ by what the
    // system's clock adjustments have added up to since boot.
    const bool ehMonotono = std::abs(jack - monotono) < 50;
    const bool ehBruto = std::abs(jack - bruto) < 50;
    // Tested before the single matches, or equal clocks would be reported as CLOCK_MONOTONIC
    // alone.
    if (ehMonotono && ehBruto)
        return "CLOCK_MONOTONIC (here equal to CLOCK_MONOTONIC_RAW)";
    if (ehMonotono)
        return "CLOCK_MONOTONIC";
    if (ehBruto)
        return "CLOCK_MONOTONIC_RAW";
    return "neither CLOCK_MONOTONIC nor CLOCK_MONOTONIC_RAW";
}
