// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/MaxMidi.h"

#include <QList>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <memory>

class TMaxMidiOut;

// The system's one MIDI output: opens the chosen device, keeps a program and a
// volume per channel, and is the one place that decides which messages are sent.
class SaidaMIDI {
public:
    static SaidaMIDI* getInstancia();

    // Probes the devices from -1 upward and opens the first that opens; the
    // built-in synthesizer is set up as sintetizador says.
    explicit SaidaMIDI(const ConfiguracaoSintetizador& sintetizador = {});
    ~SaidaMIDI();
    SaidaMIDI(const SaidaMIDI&) = delete;
    SaidaMIDI& operator=(const SaidaMIDI&) = delete;

    // Names of the output devices whose names can be read, in device order.
    QStringList getDrivers();
    // Opens the device listed under indice by the last getDrivers (or by the
    // construction's count before any). One that is no longer there is out of
    // range; one that does not open raises a DException naming the device and
    // why, and leaves the port closed.
    void setDriver(int indice);
    void setInstrumento(int canal, int instrumento);
    void setVolumeCanal(int canal, int volume);
    void tocarNota(int canal, int velocidade, int nota);
    void pararNota(int canal, int nota);
    // The notes played by the ticks whose deadline is at or after desde do not
    // sound: those ticks are being taken back.
    void retirar(std::chrono::steady_clock::time_point desde);

private:
    struct Listado {
        int dispositivo;
        QString nome;
    };

    // Counts the devices, keeps what was listed, and returns the count.
    int listar();
    void enviarMensagem(std::uint8_t status, std::uint8_t dado1, std::uint8_t dado2);

    int driver = -1;
    int volumeGeral = 100;
    QList<int> instrumentos;
    QList<int> volumes;
    std::unique_ptr<TMaxMidi> maxMidi;
    std::unique_ptr<TMaxMidiOut> midiOut;
    // The devices as last listed, in the order of their names.
    QList<Listado> listados;
};
