// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextosAcessiveis.h"

#include "ui/Fachada.h"

#include <QHash>

namespace {

const QHash<QString, QString>& nomesIngleses()
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("btnMetronomoSelecionar"), QStringLiteral("Metronome mode")},
        {QStringLiteral("btnMetronomoSelecionarTAP"), QStringLiteral("Tap mode")},
        {QStringLiteral("OrvelButton3Dclose"), QStringLiteral("Close")},
        {QStringLiteral("OrvelButton3Dminimize"), QStringLiteral("Minimise")},
        {QStringLiteral("btnMenosTempo"), QStringLiteral("Slower")},
        {QStringLiteral("btnMaisTempo"), QStringLiteral("Faster")},
        {QStringLiteral("btnMetronomoBMP"), QStringLiteral("Tempo")},
        {QStringLiteral("valorTempo"), QStringLiteral("%1 BPM")},
        {QStringLiteral("lblMetronomoBPM"), QStringLiteral("Tempo display")},
        {QStringLiteral("comboCompassoMetronomo"), QStringLiteral("Time signature")},
        {QStringLiteral("panelMetronomoBatida"), QStringLiteral("Beat")},
        {QStringLiteral("panelMetronomoCompasso"), QStringLiteral("Bar")},
        {QStringLiteral("flash"), QStringLiteral("Advertisement")},
        {QStringLiteral("linhaBatidas"), QStringLiteral("Accents")},
        {QStringLiteral("marcaBatida"), QStringLiteral("Beat %1")},
        {QStringLiteral("comboSubdivisaoMetronomo"), QStringLiteral("Subdivision")},
        {QStringLiteral("comboKitMetronomo"), QStringLiteral("Sound")},
        {QStringLiteral("sliderVolumeMetronomo"), QStringLiteral("Volume")},
        {QStringLiteral("valorVolume"), QStringLiteral("%1 %")},
        {QStringLiteral("btnMetronomoSons"), QStringLiteral("Sounds and loudness")},
    };
    return nomes;
}

const QHash<QString, QString>& teclasInglesas()
{
    static const QHash<QString, QString> teclas = {
        {QStringLiteral("btnMetronomoIniciar"), QStringLiteral("Space")},
        {QStringLiteral("btnMetronomoParar"), QStringLiteral("Space")},
        {QStringLiteral("btnMetronomoTAPClique"), QStringLiteral("Space")},
        {QStringLiteral("btnMetronomoSelecionar"), QStringLiteral("M")},
        {QStringLiteral("btnMetronomoSelecionarTAP"), QStringLiteral("T")},
        {QStringLiteral("OrvelButton3Dclose"), QStringLiteral("Ctrl+Q")},
        {QStringLiteral("OrvelButton3Dminimize"), QStringLiteral("Esc")},
        {QStringLiteral("btnMenosTempo"), QStringLiteral("Down, -")},
        {QStringLiteral("btnMaisTempo"), QStringLiteral("Up, +")},
        {QStringLiteral("btnMetronomoBMP"), QStringLiteral("Page Up, Page Down: 10; mouse wheel: 1")},
        {QStringLiteral("comboCompassoMetronomo"), QStringLiteral("Left, Right, 1 to 8")},
        {QStringLiteral("marcaBatida"), QStringLiteral("Enter: next level")},
        {QStringLiteral("comboSubdivisaoMetronomo"), QStringLiteral("D, Shift+D")},
        {QStringLiteral("comboKitMetronomo"), QStringLiteral("K, Shift+K")},
        {QStringLiteral("sliderVolumeMetronomo"), QStringLiteral("Ctrl+Up, Ctrl+Down")},
        {QStringLiteral("btnMetronomoSons"), QStringLiteral("S")},
        {QStringLiteral("enter"), QStringLiteral("Enter")},
        {QStringLiteral("esc"), QStringLiteral("Esc")},
    };
    return teclas;
}

const QHash<QString, QString>& textosPainelIngleses()
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("subdivisao1"), QStringLiteral("None")},
        {QStringLiteral("subdivisao2"), QStringLiteral("Eighths")},
        {QStringLiteral("subdivisao3"), QStringLiteral("Triplets")},
        {QStringLiteral("subdivisao4"), QStringLiteral("Sixteenths")},
        {QStringLiteral("subdivisaoSwing"), QStringLiteral("Swing")},
        {QStringLiteral("kit_bateria"), QStringLiteral("Drums")},
        {QStringLiteral("kit_blocos"), QStringLiteral("Wood blocks")},
        {QStringLiteral("kit_claves"), QStringLiteral("Claves")},
        {QStringLiteral("kit_aro"), QStringLiteral("Side stick")},
        {QStringLiteral("kit_cowbell"), QStringLiteral("Cowbell")},
        {QStringLiteral("nivelForte"), QStringLiteral("strong")},
        {QStringLiteral("nivelNormal"), QStringLiteral("normal")},
        {QStringLiteral("nivelSuave"), QStringLiteral("soft")},
        {QStringLiteral("nivelMudo"), QStringLiteral("silent")},
    };
    return textos;
}

const QHash<QString, QString>& textosSonsIngleses()
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("titulo"), QStringLiteral("Sounds")},
        {QStringLiteral("lblKit"), QStringLiteral("Sound")},
        {QStringLiteral("lblVolume"), QStringLiteral("Volume")},
        {QStringLiteral("lblIntensidades"), QStringLiteral("Loudness")},
        {QStringLiteral("lblForte"), QStringLiteral("Strong beats")},
        {QStringLiteral("lblNormal"), QStringLiteral("Normal beats")},
        {QStringLiteral("lblSuave"), QStringLiteral("Soft beats")},
        {QStringLiteral("lblSubdivisao"), QStringLiteral("Subdivisions")},
        {QStringLiteral("lblSwing"), QStringLiteral("Swing")},
        {QStringLiteral("valorSwing"), QStringLiteral("%1 % (%2:1)")},
        {QStringLiteral("btnOk"), QStringLiteral("OK")},
        {QStringLiteral("btnCancelar"), QStringLiteral("Cancel")},
    };
    return textos;
}

QString textoOuIngles(const QString& secao, const QString& chave, const QHash<QString, QString>& ingleses)
{
    const QString texto = Fachada::getInstancia()->getTexto(secao, chave);
    return texto.isEmpty() ? ingleses.value(chave) : texto;
}

}  // namespace

QString nomeAcessivel(const QString& chave)
{
    return textoOuIngles(QStringLiteral("fmPrincipalAcessivel"), chave, nomesIngleses());
}

QString textoTecla(const QString& chave)
{
    return textoOuIngles(QStringLiteral("teclas"), chave, teclasInglesas());
}

QString textoPainel(const QString& chave)
{
    return textoOuIngles(QStringLiteral("fmPrincipalAbaMetronomo"), chave, textosPainelIngleses());
}

QString textoSons(const QString& chave)
{
    return textoOuIngles(QStringLiteral("fmSons"), chave, textosSonsIngleses());
}

QString comTeclas(const QString& nome, const QString& teclas)
{
    return QStringLiteral("%1 (%2)").arg(nome, teclas);
}
