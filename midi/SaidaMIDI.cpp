// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/SaidaMIDI.h"

#include "common/Dexception.h"
#include "common/Util.h"
#include "i18n/GerenciadorIdiomas.h"
#include "midi/MaxMidiOut.h"

namespace {

// Turns calls about programs, volumes and notes into three-byte MIDI messages, which all leave
// through enviarMensagem. Construction opens a device first and then gives each of the 16 channels
// program 0 and volume 127, so later calls find both lists filled. Device choice goes through
// listados: getDrivers rebuilds it, and setDriver turns a position in it into a device number.
// Errors are thrown as pointers, so a handler must catch a pointer type.
constexpr int canais = 16;

QString textoErro(const char* chave, const QString& padrao = {})
{
    return GerenciadorIdiomas::getInstancia()->getTexto(QStringLiteral("exception"), QString::fromLatin1(chave),
                                                        padrao);
}

// Shared by setDriver's two cases: an index beyond the list, and a listed device that has since
// gone.
OutOfBoundsException* foraDoAlcance(int indice)
{
    return new OutOfBoundsException(textoErro("erroDriver"), indice, QStringLiteral("SaidaMIDI"),
                                    QStringLiteral("setDriver(int)"));
}

// The message names the channel and ends as the calling operation says.
void verificarCanal(int canal, const char* final, const char* metodo)
{
    if (canal < 0 || canal >= canais)
        throw new OutOfBoundsException(textoErro("canalInvalido") + inteiroParaTexto(canal)
                                           + QString::fromLatin1(final),
                                       canal, QStringLiteral("SaidaMIDI"), QString::fromLatin1(metodo));
}

// Only the low 8 bits of a value go into a message byte.
std::uint8_t byteDe(int valor)
{
    return static_cast<std::uint8_t>(valor);
}

// The status byte of a channel message; any channel number wraps, unchecked.
std::uint8_t statusDe(unsigned int tipo, int canal)
{
    // 0x90 on channel 9 gives 0x99, but channel 16 carries into the type and gives 0xA0, so the
    // type survives only for channels 0 to 15.
    return static_cast<std::uint8_t>(tipo + static_cast<unsigned int>(canal));
}

}  // namespace

SaidaMIDI* SaidaMIDI::getInstancia()
{
    // Stored only once construction succeeds, so a failure is tried again next time.
    static SaidaMIDI* instancia = nullptr;
    if (!instancia)
        instancia = new SaidaMIDI();
    return instancia;
}

SaidaMIDI::SaidaMIDI(const ConfiguracaoSintetizador& sintetizador)
{
    try {
        maxMidi = std::make_unique<TMaxMidi>(sintetizador);
        midiOut = std::make_unique<TMaxMidiOut>();
        // midiOut is declared after maxMidi and so is destroyed first, which keeps this raw
        // pointer valid for its whole life.
        midiOut->SetMaxMidi(maxMidi.get());
        const int dispositivos = listar();
        // When none opens, the last number tried stays and messages are dropped.
        for (int dispositivo = -1; dispositivo < dispositivos; ++dispositivo) {
            driver = dispositivo;
            if (midiOut->Open(dispositivo))
                break;
        }
    } catch (...) {
        throw new FatalException(textoErro("componentesMIDI"), QStringLiteral("SaidaMIDI"),
                                 QStringLiteral("SaidaMIDI()"));
    }

    volumeGeral = 100;
    for (int canal = 0; canal < canais; ++canal) {
        // The entries must exist before the two setters below, which write by index.
        instrumentos.append(0);
        volumes.append(127);
        setInstrumento(canal, 0);
        setVolumeCanal(canal, 127);
    }
}

// Defined here because the header only forward-declares TMaxMidiOut, and unique_ptr needs the full
// type to delete it.
SaidaMIDI::~SaidaMIDI() = default;

int SaidaMIDI::listar()
{
    const int dispositivos = midiOut->GetNumDevices();
    listados.clear();
    for (int dispositivo = 0; dispositivo < dispositivos; ++dispositivo) {
        QString nome;
        // A device without a readable name is left out but still counted. If device 1 of three is
        // skipped, index 1 means device 2.
        if (maxMidi->GetOutDeviceName(dispositivo, nome))
            listados.append({dispositivo, nome});
    }
    return dispositivos;
}

QStringList SaidaMIDI::getDrivers()
{
    listar();
    QStringList nomes;
    for (const Listado& listado : std::as_const(listados))
        nomes.append(listado.nome);
    return nomes;
}

void SaidaMIDI::setDriver(int indice)
{
    // Taken as unsigned, so every negative index is out of range too.
    if (static_cast<unsigned int>(indice) >= static_cast<unsigned int>(listados.size()))
        throw foraDoAlcance(indice);
    const Listado listado = listados.at(indice);
    driver = indice;
    midiOut->Close();
    if (midiOut->Open(listado.dispositivo))
        return;
    const FalhaAbertura& falha = midiOut->LastOpenFailure();
    if (falha.ausente)
        throw foraDoAlcance(indice);
    throw new DException(textoErro("dispositivoNaoAbriu", QStringLiteral("Could not open the output"))
                             + QStringLiteral(" \"") + listado.nome + QStringLiteral("\": ")
                             + QString::fromStdString(falha.motivo),
                         QStringLiteral("SaidaMIDI"), QStringLiteral("setDriver(int)"));
}

void SaidaMIDI::setInstrumento(int canal, int instrumento)
{
    // 128 leaves the stored program alone, and returns before the channel is checked.
    if (instrumento == 128)
        return;
    verificarCanal(canal, "'!", "setInstrumento(int, int)");
    instrumentos[canal] = instrumento;
    // Bank select goes first because it takes effect only at the next program change.
    enviarMensagem(statusDe(0xB0, canal), 0x00, 0x00);
    enviarMensagem(statusDe(0xC0, canal), byteDe(instrumento), 0x00);
}

void SaidaMIDI::setVolumeCanal(int canal, int volume)
{
    if (volume >= 128)
        return;
    verificarCanal(canal, "'", "setVolumeCanal(int , int)");
    volumes[canal] = volume;
    // -1 is stored as given but sent as 0; scaled like the others, it would become byte 255.
    if (volume == -1) {
        enviarMensagem(statusDe(0xB0, canal), 0x07, 0x00);
        return;
    }
    // Extended precision with 0.01 as the nearest double: the factor at 100 %
    // is a hair above 1, so the volume comes out unchanged.
    const long double fator = static_cast<long double>(volumeGeral) * static_cast<long double>(0.01);
    // The cast drops the fraction, so a factor slightly below 1 would turn 127 into 126.
    const auto valor = static_cast<long long>(static_cast<long double>(volumes[canal]) * fator);
    enviarMensagem(statusDe(0xB0, canal), 0x07, byteDe(static_cast<int>(valor)));
}

void SaidaMIDI::tocarNota(int canal, int velocidade, int nota)
{
    // The message carries the note before the velocity, the reverse of the parameters.
    enviarMensagem(statusDe(0x90, canal), byteDe(nota), byteDe(velocidade));
}

void SaidaMIDI::pararNota(int canal, int nota)
{
    // A note-on with velocity 0 counts as a note-off in MIDI.
    enviarMensagem(statusDe(0x90, canal), byteDe(nota), 0x00);
}

void SaidaMIDI::retirar(std::chrono::steady_clock::time_point desde)
{
    midiOut->Withdraw(desde);
}

void SaidaMIDI::enviarMensagem(std::uint8_t status, std::uint8_t dado1, std::uint8_t dado2)
{
    // Three bytes go out even for a program change, which uses only the first data byte.
    midiOut->Send({status, dado1, dado2});
}
