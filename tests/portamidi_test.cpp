// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/ErroMaxMidi.h"
#include "apoio/Esperar.h"
#include "midi/HorarioEnvio.h"
#include "midi/MaxMidi.h"
#include "midi/MaxMidiOut.h"

#include <gtest/gtest.h>

namespace {

QStringList nomesDispositivos(const TMaxMidi& maxMidi)
{
    QStringList nomes;
    for (int d = 0; d < maxMidi.GetNumOutDevices(); ++d) {
        QString nome;
        nomes.append(maxMidi.GetOutDeviceName(d, nome) ? nome : QString());
    }
    return nomes;
}

class PortaJack : public AmbienteJack {
protected:
    TMaxMidi maxMidi;
    TMaxMidiOut porta;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AmbienteJack::SetUp());
        porta.SetMaxMidi(&maxMidi);
    }
};

TEST_F(PortaJack, listaComecaPeloSintetizadorEMostraAPortaJack)
{
    const QStringList nomes = nomesDispositivos(maxMidi);
    ASSERT_EQ(nomes.size(), porta.GetNumDevices());
    EXPECT_EQ(nomes.value(0), "Built-in synthesizer (FluidSynth)");
    EXPECT_GT(indiceGravador(nomes), 0) << nomes.join(", ").toStdString();
    QString nome;
    EXPECT_FALSE(maxMidi.GetOutDeviceName(porta.GetNumDevices(), nome));
    EXPECT_FALSE(maxMidi.GetOutDeviceName(-1, nome));
}

TEST_F(PortaJack, enviaCadaMensagemComSeuTamanhoEFechaSilenciando)
{
    const int dispositivo = indiceGravador(nomesDispositivos(maxMidi));
    ASSERT_TRUE(porta.Open(dispositivo));
    EXPECT_TRUE(porta.IsOpen());
    porta.Send({0x99, 0x2A, 0x7F});
    porta.Send({0xC3, 0x05, 0x00});
    porta.Send({0xB0, 0x07, 0x64});
    porta.Close();
    EXPECT_FALSE(porta.IsOpen());
    porta.Send({0x90, 0x3C, 0x7F});  // closed: dropped

    std::vector<BytesMidi> esperadas{{0x99, 0x2A, 0x7F}, {0xC3, 0x05}, {0xB0, 0x07, 0x64}};
    for (std::uint8_t canal = 0; canal < 16; ++canal)
        esperadas.push_back({static_cast<std::uint8_t>(0xB0 + canal), 0x7B, 0x00});
    ASSERT_TRUE(gravador->esperarMensagens(esperadas.size(), 5000));
    processarEventos(100);
    EXPECT_EQ(bytesDe(gravador->mensagens()), esperadas);
}

// Messages sent while a tick is handled leave at the frame of the tick's
// deadline, not at the start of a cycle; a tick handled late does not overtake
// what was sent before it.
TEST_F(PortaJack, mensagensSaemNoQuadroDoSeuPrazo)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(porta.Open(indiceGravador(nomesDispositivos(maxMidi))));
    const auto prazo = std::chrono::steady_clock::now() + 300ms;
    const std::vector<std::pair<std::chrono::microseconds, BytesMidi>> envios{
        {0us, {0x99, 0x24, 0x7F}}, {1000us, {0x99, 0x2A, 0x7F}}, {2500us, {0xC9, 0x05}}, {-1s, {0xB9, 0x07, 0x64}}};
    for (const auto& [atraso, bytes] : envios) {
        const HorarioEnvio::Pulso pulso(prazo + atraso);
        porta.Send({bytes[0], bytes[1], bytes.size() > 2 ? bytes[2] : std::uint8_t{0}});
    }
    ASSERT_TRUE(gravador->esperarMensagens(envios.size(), 5000));
    const std::vector<MensagemGravada>& recebidas = gravador->mensagens();
    ASSERT_EQ(recebidas.size(), envios.size());
    std::vector<long> quadros;
    for (std::size_t i = 0; i < envios.size(); ++i) {
        EXPECT_EQ(recebidas[i].bytes, envios[i].second);
        quadros.push_back(std::lround((recebidas[i].segundos - recebidas[0].segundos) * 48000));
    }
    // 48 and 120 frames at 48 kHz; a few frames for the jitter of the server's cycles.
    EXPECT_NEAR(quadros[1], 48, 4);
    EXPECT_NEAR(quadros[2], 120, 4);
    EXPECT_GE(quadros[3], quadros[2]);
}

// A tick's note sent ahead is taken from the device being closed, and sounds
// once, on the device opened next, while its moment has not come; a withdrawal
// takes it from both.
TEST_F(PortaJack, notaAdiantadaPassaParaODispositivoSeguinte)
{
    using namespace std::chrono_literals;
    const int dispositivo = indiceGravador(nomesDispositivos(maxMidi));
    const auto cliques = [&] {
        std::size_t quantos = 0;
        for (const MensagemGravada& mensagem : gravador->mensagens())
            quantos += mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99;
        return quantos;
    };
    // Far enough ahead for a close and an open even when a sanitizer slows
    // every JACK client down (400 ms was not always).
    constexpr auto adiante = 2000ms;
    constexpr int esperaMs = std::chrono::milliseconds(adiante + 400ms).count();
    ASSERT_TRUE(porta.Open(dispositivo));
    const auto prazo = std::chrono::steady_clock::now() + adiante;
    {
        const HorarioEnvio::Pulso pulso(prazo);
        porta.Send({0x99, 0x2A, 0x7F});
    }
    porta.Close();
    ASSERT_TRUE(porta.Open(dispositivo));
    processarEventos(esperaMs);
    EXPECT_EQ(cliques(), 1u);

    gravador->limpar();
    {
        const HorarioEnvio::Pulso pulso(std::chrono::steady_clock::now() + adiante);
        porta.Send({0x99, 0x2A, 0x7F});
    }
    porta.Withdraw(prazo);
    porta.Close();
    ASSERT_TRUE(porta.Open(dispositivo));
    processarEventos(esperaMs);
    EXPECT_EQ(cliques(), 0u);
}

TEST_F(PortaJack, soUmaPortaFechadaAbre)
{
    const int dispositivo = indiceGravador(nomesDispositivos(maxMidi));
    ASSERT_TRUE(porta.Open(dispositivo));
    EXPECT_EQ(erroMaxMidi([&] { porta.Open(dispositivo); }), "already open");
    EXPECT_TRUE(porta.IsOpen());
}

TEST_F(PortaJack, dispositivoInexistenteNaoAbre)
{
    for (const int dispositivo : {porta.GetNumDevices(), -2}) {
        EXPECT_FALSE(porta.Open(dispositivo));
        EXPECT_TRUE(porta.LastOpenFailure().ausente) << dispositivo;
    }
    EXPECT_FALSE(porta.IsOpen());
}

// The synthesizer plays through the first audio driver that starts.
TEST_F(PortaJack, sintetizadorTocaPeloJack)
{
    ConfiguracaoSintetizador configuracao;
    configuracao.driversAudio = {"inexistente", "jack"};
    TMaxMidi comJack(configuracao);
    TMaxMidiOut sintetizador;
    sintetizador.SetMaxMidi(&comJack);
    EXPECT_TRUE(sintetizador.Open(-1));
    sintetizador.Send({0x99, 0x24, 0x7F});
    sintetizador.Close();
    EXPECT_TRUE(sintetizador.Open(0));
}

TEST(PortaSemJack, semSoundFontOSintetizadorNaoAbre)
{
    ConfiguracaoSintetizador configuracao;
    configuracao.soundFont = "/nao/existe.sf2";
    TMaxMidi semSoundFont(configuracao);
    TMaxMidiOut porta;
    porta.SetMaxMidi(&semSoundFont);
    EXPECT_GE(porta.GetNumDevices(), 1);
    EXPECT_FALSE(porta.Open(-1));
    EXPECT_FALSE(porta.Open(0));
    // Why, naming the call that failed.
    EXPECT_FALSE(porta.LastOpenFailure().ausente);
    EXPECT_EQ(porta.LastOpenFailure().motivo.rfind("fluid_synth_sfload /nao/existe.sf2: ", 0), 0u)
        << porta.LastOpenFailure().motivo;
    porta.Send({0x99, 0x2A, 0x7F});
    porta.Close();
    EXPECT_FALSE(porta.IsOpen());
}

TEST(PortaSemJack, semLoaderFalha)
{
    TMaxMidiOut porta;
    EXPECT_EQ(erroMaxMidi([&] { porta.GetNumDevices(); }), "No MaxMidi");
    EXPECT_EQ(erroMaxMidi([&] { porta.Open(0); }), "No MaxMidi");
    EXPECT_FALSE(porta.IsOpen());
}

}  // namespace
