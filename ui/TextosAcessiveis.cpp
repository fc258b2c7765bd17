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
        {QStringLiteral("enter"), QStringLiteral("Enter")},
        {QStringLiteral("esc"), QStringLiteral("Esc")},
    };
    return teclas;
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

QString comTeclas(const QString& nome, const QString& teclas)
{
    return QStringLiteral("%1 (%2)").arg(nome, teclas);
}
