// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscutaPulse.h"

#include "Analise.h"

#include <cmath>

// Records the monitor of a sound server's null sink and turns its samples into clicks on the
// steady clock. An empty endereco leaves gravador null, so falha is to be asked before anything is
// recorded. The monitor carries whatever is played, so the Fluxo arguments make no difference.
// escutar clears the recording, ouviu looks for sound in what came since, and gravacao finds the
// clicks and places them by the stream's timing.
EscutaPulse::EscutaPulse(const QString& endereco, const QString& monitor, const QString& falhaServidor,
                         const QString& tela)
    : endereco(endereco), falhaServidor(falhaServidor), tela(tela)
{
    if (!endereco.isEmpty())
        gravador = std::make_unique<GravadorPulse>(endereco, monitor);
}

QString EscutaPulse::falha() const
{
    // Comes first because gravador exists only when there is an address.
    if (endereco.isEmpty())
        return falhaServidor;
    if (!gravador->ativo())
        return QStringLiteral("the recorder could not record the null sink's monitor");
    return {};
}

double EscutaPulse::taxa() const
{
    return GravadorPulse::taxa;
}

void EscutaPulse::prepararAmbiente(QProcessEnvironment& ambiente) const
{
    ambiente.insert(QStringLiteral("PULSE_SERVER"), endereco);
    // Our synthesizer would take a JACK server left running by another case.
    ambiente.remove(QStringLiteral("JACK_DEFAULT_SERVER"));
    // An empty tela leaves the DISPLAY already in the environment as it was.
    if (!tela.isEmpty())
        ambiente.insert(QStringLiteral("DISPLAY"), tela);
}

QString EscutaPulse::dispositivo(Fluxo) const
{
    return QStringLiteral("sintetizador");
}

void EscutaPulse::escutar(Fluxo)
{
    limpar();
}

bool EscutaPulse::ouviu()
{
    const std::vector<float> amostras = gravador->amostras();
    for (std::size_t i = vistas; i < amostras.size(); ++i) {
        if (std::abs(amostras[i]) > 1e-3f)
            return true;
    }
    // Moves on only after silence. Once a loud sample is found, later calls start from the same
    // place and find it again, until limpar.
    vistas = amostras.size();
    return false;
}

void EscutaPulse::recolher()
{
    // The recorder's own thread takes the stream as it comes.
}

void EscutaPulse::limpar()
{
    gravador->limpar();
    // An index into the recording, so it goes back with it; otherwise the first new samples would
    // be passed over.
    vistas = 0;
}

Gravacao EscutaPulse::gravacao(double idealQuadros)
{
    Gravacao gravacao;
    const std::int64_t primeiro = gravador->primeiroQuadro();
    for (const double inicio : iniciosCliques(gravador->amostras(), idealQuadros))
        gravacao.quadros.push_back(inicio + static_cast<double>(primeiro));
    // The fit must come before microssegundosDe. When it fails, instantes stays empty while
    // quadros keeps its clicks, so the two may differ in length.
    if (gravador->ajustarMapa()) {
        for (double quadro : gravacao.quadros)
            gravacao.instantes.push_back(gravador->microssegundosDe(quadro));
        gravacao.mapa =
            QStringLiteral("server's stream timing: line of slope 1 along the earliest pairs (whose own slope is "
                           "%3 ppm), the others %1 us after it (median; p99 %2 us)")
                .arg(gravador->medianaMapa(), 0, 'f', 0)
                .arg(gravador->dispersaoMapa(), 0, 'f', 0)
                .arg(gravador->inclinacaoPpm(), 0, 'f', 1);
    } else {
        gravacao.mapa = QStringLiteral("no stream timing from the server");
    }
    return gravacao;
}
