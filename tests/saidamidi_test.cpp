// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/IdiomaTeste.h"
#include "apoio/PastaTemporaria.h"
#include "common/Dexception.h"
#include "midi/SaidaMIDI.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString canalInvalido = QStringLiteral("Canal inválido: '");
const QString erroDriver = QStringLiteral("Dispositivo MIDI inexistente.");

// No built-in synthesizer, so construction opens the first MIDI port.
ConfiguracaoSintetizador semSintetizador()
{
    ConfiguracaoSintetizador configuracao;
    configuracao.soundFont = "/nao/existe.sf2";
    return configuracao;
}

template <typename Operacao>
std::unique_ptr<DException> erroDe(Operacao operacao)
{
    try {
        operacao();
    } catch (DException* erro) {
        return std::unique_ptr<DException>(erro);
    }
    return nullptr;
}

class Saida : public AmbienteJack {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<SaidaMIDI> saida;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AmbienteJack::SetUp());
        ASSERT_NO_FATAL_FAILURE(ativarIdiomaTeste(
            pasta, "[exception]\r\ncanalInvalido=" + canalInvalido.toLatin1() + "\r\nerroDriver="
                       + erroDriver.toLatin1() + "\r\n"));
        saida = std::make_unique<SaidaMIDI>(semSintetizador());
    }

    // What the recorder received up to now, and the recorder emptied.
    std::vector<BytesMidi> recebidas(std::size_t esperadas)
    {
        EXPECT_TRUE(gravador->esperarMensagens(esperadas, 5000));
        // A wrong extra message would arrive within a few JACK cycles.
        gravador->esperarMensagens(esperadas + 1, 100);
        std::vector<BytesMidi> bytes = bytesDe(gravador->mensagens());
        gravador->limpar();
        return bytes;
    }
};

TEST_F(Saida, construcaoAbreOPrimeiroDispositivoEIniciaOs16Canais)
{
    if (indiceGravador(saida->getDrivers()) != 1)
        GTEST_SKIP() << "another MIDI port of this machine comes before the recorder";
    std::vector<BytesMidi> esperadas;
    for (std::uint8_t canal = 0; canal < 16; ++canal) {
        esperadas.push_back({static_cast<std::uint8_t>(0xB0 + canal), 0x00, 0x00});
        esperadas.push_back({static_cast<std::uint8_t>(0xC0 + canal), 0x00});
        esperadas.push_back({static_cast<std::uint8_t>(0xB0 + canal), 0x07, 0x7F});
    }
    EXPECT_EQ(recebidas(48), esperadas);
}

class SaidaAberta : public Saida {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Saida::SetUp());
        ASSERT_NO_FATAL_FAILURE(escolherGravador(*saida));
    }
};

TEST_F(SaidaAberta, mensagensDeCanal)
{
    saida->setVolumeCanal(3, 100);
    saida->setVolumeCanal(3, -1);
    saida->setVolumeCanal(3, 128);  // 128 and above: nothing
    saida->setVolumeCanal(3, 200);
    saida->setInstrumento(5, 12);
    saida->setInstrumento(5, 128);  // nothing
    saida->tocarNota(9, 127, 42);
    saida->pararNota(1, 60);
    saida->tocarNota(9, 127, 36);
    EXPECT_EQ(recebidas(7), (std::vector<BytesMidi>{{0xB3, 0x07, 0x64},
                                                    {0xB3, 0x07, 0x00},
                                                    {0xB5, 0x00, 0x00},
                                                    {0xC5, 0x0C},
                                                    {0x99, 0x2A, 0x7F},
                                                    {0x91, 0x3C, 0x00},
                                                    {0x99, 0x24, 0x7F}}));
}

TEST_F(SaidaAberta, dispositivoForaDaListaRecusado)
{
    const int total = static_cast<int>(saida->getDrivers().size());
    for (int indice : {-1, total, -100}) {
        std::unique_ptr<DException> erro = erroDe([&] { saida->setDriver(indice); });
        ASSERT_TRUE(dynamic_cast<OutOfBoundsException*>(erro.get())) << indice;
        EXPECT_EQ(erro->getMensagem(), erroDriver);
        EXPECT_TRUE(erro->getMensagemCompleta().endsWith(QStringLiteral("SaidaMIDI::setDriver(int)")));
    }
    // The port stays as it was: still on the recorder.
    saida->tocarNota(9, 127, 42);
    EXPECT_EQ(recebidas(1), (std::vector<BytesMidi>{{0x99, 0x2A, 0x7F}}));
    EXPECT_EQ(erroDe([&] { saida->setDriver(total - 1); }), nullptr);
}

// The general volume of 100 % leaves every channel volume as it is.
TEST_F(SaidaAberta, volumeSaiComoFoiPedido)
{
    std::vector<BytesMidi> esperadas;
    for (int volume = 0; volume < 128; ++volume) {
        saida->setVolumeCanal(15, volume);
        esperadas.push_back({0xBF, 0x07, static_cast<std::uint8_t>(volume)});
    }
    EXPECT_EQ(recebidas(esperadas.size()), esperadas);
}

struct CanalForaDaFaixa {
    const char* nome;
    int canal;
    bool instrumento;  // setInstrumento, else setVolumeCanal
    const char* final;
    const char* metodo;
    friend void PrintTo(const CanalForaDaFaixa& caso, std::ostream* saida) { *saida << caso.nome; }
};

class CanalInvalido : public Saida, public ::testing::WithParamInterface<CanalForaDaFaixa> {};

TEST_P(CanalInvalido, recusaSemEnviar)
{
    const CanalForaDaFaixa& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(escolherGravador(*saida));

    std::unique_ptr<DException> erro = erroDe([&] {
        if (caso.instrumento)
            saida->setInstrumento(caso.canal, 5);
        else
            saida->setVolumeCanal(caso.canal, 50);
    });
    ASSERT_TRUE(dynamic_cast<OutOfBoundsException*>(erro.get()));
    EXPECT_EQ(erro->getMensagem(), canalInvalido + QString::number(caso.canal) + caso.final);
    EXPECT_TRUE(erro->getMensagemCompleta().endsWith(QStringLiteral("SaidaMIDI::") + caso.metodo));
    saida->tocarNota(9, 127, 42);
    EXPECT_EQ(recebidas(1), (std::vector<BytesMidi>{{0x99, 0x2A, 0x7F}}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CanalInvalido,
    ::testing::Values(CanalForaDaFaixa{"volume16", 16, false, "'", "setVolumeCanal(int , int)"},
                      CanalForaDaFaixa{"volumeNegativo", -1, false, "'", "setVolumeCanal(int , int)"},
                      CanalForaDaFaixa{"instrumento16", 16, true, "'!", "setInstrumento(int, int)"},
                      CanalForaDaFaixa{"instrumentoNegativo", -1, true, "'!", "setInstrumento(int, int)"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A device that does not open says which and why, and leaves the port closed:
// notes are dropped quietly until a device opens again.
TEST_F(SaidaAberta, notasNumaPortaFechada)
{
    // The synthesizer, without its soundfont; this language has no text for
    // the failure, so it is told in English.
    std::unique_ptr<DException> erro = erroDe([&] { saida->setDriver(0); });
    ASSERT_NE(erro, nullptr);
    EXPECT_EQ(dynamic_cast<OutOfBoundsException*>(erro.get()), nullptr);
    EXPECT_TRUE(erro->getMensagem().startsWith(QStringLiteral(
        "Could not open the output \"Built-in synthesizer (FluidSynth)\": fluid_synth_sfload /nao/existe.sf2: ")))
        << erro->getMensagem().toStdString();
    EXPECT_TRUE(erro->getMensagemCompleta().endsWith(QStringLiteral("SaidaMIDI::setDriver(int)")));
    std::vector<BytesMidi> silencio;
    for (std::uint8_t canal = 0; canal < 16; ++canal)
        silencio.push_back({static_cast<std::uint8_t>(0xB0 + canal), 0x7B, 0x00});
    EXPECT_EQ(recebidas(16), silencio);

    saida->tocarNota(9, 127, 42);
    saida->pararNota(9, 42);
    saida->setVolumeCanal(0, 10);
    ASSERT_NO_FATAL_FAILURE(escolherGravador(*saida));
    saida->tocarNota(9, 127, 36);
    EXPECT_EQ(recebidas(1), (std::vector<BytesMidi>{{0x99, 0x24, 0x7F}}));
}

// A port that appears between the count and the open takes no one's place:
// the device opened is the one listed under that number.
TEST_F(Saida, abreAPortaListadaMesmoQueOutraSurja)
{
    const QByteArray processo = QByteArray::number(QCoreApplication::applicationPid());
    // A port that comes and goes before the recorder's leaves a gap in the
    // server's order, which the next port to appear takes.
    gravador.reset();
    auto lacuna = std::make_unique<GravadorMidiJack>(("lacuna-" + processo).constData());
    gravador = std::make_unique<GravadorMidiJack>(("gravador-" + processo).constData());
    lacuna.reset();
    const int indice = indiceGravador(saida->getDrivers());
    ASSERT_GE(indice, 1);

    GravadorMidiJack intruso(("intruso-" + processo).constData());
    ASSERT_TRUE(intruso.ativo());
    // Counted now, the number would name the newcomer.
    TMaxMidi contagem;
    contagem.GetNumOutDevices();
    QString agora;
    ASSERT_TRUE(contagem.GetOutDeviceName(indice, agora));
    ASSERT_EQ(agora, intruso.nomePorta()) << "the new port did not take the listed number";

    saida->setDriver(indice);
    gravador->esperarMensagens(1000, 300);
    gravador->limpar();
    intruso.limpar();
    saida->tocarNota(9, 127, 42);
    EXPECT_EQ(recebidas(1), (std::vector<BytesMidi>{{0x99, 0x2A, 0x7F}}));
    EXPECT_TRUE(intruso.mensagens().empty());
}

// A listed port that has gone is out of range, whatever now has its number.
TEST_F(SaidaAberta, portaListadaQueSumiuEstaForaDaFaixa)
{
    const int indice = indiceGravador(saida->getDrivers());
    gravador.reset();
    std::unique_ptr<DException> erro = erroDe([&] { saida->setDriver(indice); });
    ASSERT_TRUE(dynamic_cast<OutOfBoundsException*>(erro.get()));
    EXPECT_EQ(erro->getMensagem(), erroDriver);
}

// No JACK server and no soundfont: nothing opens, and nothing fails.
TEST(SaidaSemDispositivos, semSomESemErro)
{
    SaidaMIDI saida(semSintetizador());
    EXPECT_EQ(saida.getDrivers().value(0), QStringLiteral("Built-in synthesizer (FluidSynth)"));
    saida.tocarNota(9, 127, 42);
    saida.pararNota(9, 42);
    saida.setInstrumento(0, 1);
    saida.setVolumeCanal(0, 1);
}

TEST(SaidaSemDispositivos, umaSoInstancia)
{
    EXPECT_EQ(SaidaMIDI::getInstancia(), SaidaMIDI::getInstancia());
}

}  // namespace
