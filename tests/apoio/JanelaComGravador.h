// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/AmbienteJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProgramaConstruido.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

// The main window over the shipped English language and house banners, shown
// and active, its clicks going to the recorder on the test's own JACK server.
class JanelaComGravador : public AmbienteJack {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<TformPrincipal> janela;
    std::unique_ptr<TformAssistenteConfiguracaoDriver> assistente;

    void TearDown() override
    {
        formAssistenteConfiguracaoDriver = nullptr;
        AmbienteJack::TearDown();
    }

    void SetUp() override
    {
        AmbienteJack::SetUp();
        if (HasFatalFailure())
            return;
        copiarProgramaConstruido(pasta);
        const int gravadorNaLista = indiceGravador(Fachada::getInstancia()->getListaDrivers());
        ASSERT_GE(gravadorNaLista, 0);
        pasta.escrever(QStringLiteral("metronomo.ini"),
                       "[geral]\r\ndriver=" + QByteArray::number(gravadorNaLista) + "\r\nidioma=English\r\n");
        Fachada::getInstancia()->carregarIdiomaConfigurado();
        janela = std::make_unique<TformPrincipal>();
        assistente = std::make_unique<TformAssistenteConfiguracaoDriver>();
        formAssistenteConfiguracaoDriver = assistente.get();
        janela->show();
        // Active, so keys reach it as they would from the platform.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // The show handler, which opens the configured device.
        QCoreApplication::sendPostedEvents();
        // Whatever opening the device sent is not a click.
        gravador->esperarMensagens(1000, 300);
        gravador->limpar();
    }

    // A key as the platform delivers it, to the control that has the focus.
    void pressionar(Qt::Key chave, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : janela.get(), chave, modificadores);
    }

    // Starts by Space at the tempo set, stops by Space once n messages are
    // heard, and returns the first n.
    std::vector<BytesMidi> tocar(std::size_t mensagens)
    {
        gravador->limpar();
        pressionar(Qt::Key_Space);
        EXPECT_TRUE(gravador->esperarMensagens(mensagens, 10000));
        pressionar(Qt::Key_Space);
        std::vector<BytesMidi> bytes = bytesDe(gravador->mensagens());
        bytes.resize(std::min(bytes.size(), mensagens));
        return bytes;
    }

    // The notes of the messages, all on the percussion channel.
    static std::vector<int> notas(const std::vector<BytesMidi>& mensagens)
    {
        std::vector<int> resultado;
        for (const BytesMidi& mensagem : mensagens) {
            EXPECT_EQ(mensagem.at(0), 0x99);
            resultado.push_back(mensagem.at(1));
        }
        return resultado;
    }

    template <typename Controle = QWidget>
    Controle* controle(const char* nome) const
    {
        auto* encontrado = janela->findChild<Controle*>(QLatin1String(nome));
        EXPECT_NE(encontrado, nullptr) << nome;
        return encontrado;
    }
};
