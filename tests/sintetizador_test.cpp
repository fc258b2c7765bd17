// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/Esperar.h"
#include "apoio/InicioSons.h"
#include "apoio/PastaTemporaria.h"
#include "midi/SaidaMIDI.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double taxa = 44100.0;     // FluidSynth's default sample rate
constexpr std::size_t pausa = 2205;  // 50 ms of silence before a sound

// The left channel of the raw 16-bit stereo file the synthesizer wrote.
std::vector<float> lerCanalEsquerdo(const QByteArray& bruto)
{
    std::vector<float> amostras(bruto.size() / 4);
    for (std::size_t i = 0; i < amostras.size(); ++i) {
        std::int16_t valor;
        std::memcpy(&valor, bruto.constData() + 4 * i, sizeof valor);
        amostras[i] = valor / 32768.0f;
    }
    return amostras;
}

double energia(const std::vector<float>& sinal, std::size_t inicio, std::size_t fim)
{
    double soma = 0;
    for (std::size_t i = inicio; i < std::min(fim, sinal.size()); ++i)
        soma += sinal[i] * sinal[i];
    return soma;
}

// A crude low-pass (5 ms moving average): what remains is the bass drum's body.
std::vector<float> graves(const std::vector<float>& sinal)
{
    constexpr std::size_t largura = 220;
    std::vector<float> filtrado(sinal.size());
    double soma = 0;
    for (std::size_t i = 0; i < sinal.size(); ++i) {
        soma += sinal[i] - (i >= largura ? sinal[i - largura] : 0);
        filtrado[i] = static_cast<float>(soma / largura);
    }
    return filtrado;
}

// The built-in synthesizer plays the clicks: the accent (bass drum and hi-hat)
// and then the plain click (hi-hat), each where it was played.
TEST(Sintetizador, tocaAcentoECliqueSimples)
{
    PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("cliques.raw"));
    {
        ConfiguracaoSintetizador configuracao;
        configuracao.driversAudio = {"file"};
        configuracao.arquivoAudio = arquivo.toStdString();
        SaidaMIDI saida(configuracao);
        processarEventos(300);
        saida.tocarNota(9, 127, 36);
        saida.tocarNota(9, 127, 42);
        processarEventos(500);
        saida.tocarNota(9, 127, 42);
        processarEventos(500);
    }
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    const std::vector<float> sinal = lerCanalEsquerdo(gravado.readAll());
    ASSERT_GT(sinal.size(), taxa);

    const std::vector<std::size_t> achados = iniciosSons(sinal, pausa);
    ASSERT_EQ(achados.size(), 2u);
    const double intervalo = (achados[1] - achados[0]) / taxa;
    EXPECT_GT(intervalo, 0.25);
    EXPECT_LT(intervalo, 1.0);

    const std::vector<float> baixas = graves(sinal);
    const std::size_t duracao = static_cast<std::size_t>(0.1 * taxa);
    const double gravesAcento = energia(baixas, achados[0], achados[0] + duracao);
    const double gravesSimples = energia(baixas, achados[1], achados[1] + duracao);
    EXPECT_GT(gravesAcento, 10 * gravesSimples) << "the accent has the bass drum";
    EXPECT_GT(energia(sinal, achados[1], achados[1] + duracao), 0) << "the plain click sounds";
}

}  // namespace
