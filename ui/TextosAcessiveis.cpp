// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextosAcessiveis.h"

#include "ui/Fachada.h"

#include <QHash>

namespace {

// Turns a text key into the words the interface shows or a screen reader speaks. Each public
// lookup pairs one language section with one English table and hands both to textoOuIngles, which
// asks Fachada first and falls back to the table when the answer is empty. The tables are built
// once and then just read, while the language is asked again on each call. Placeholders such as %1
// come back unfilled, so the caller puts in the values. comTeclas stands apart and joins a name
// and its keys that were already looked up.
const QHash<QString, QString>& nomesIngleses()
{
    // Built on the first call and kept until the program ends, which is why a reference to it can
    // be returned. A hash holds one value per key, so a key must not be repeated within a table.
    // Entries with %1 are patterns: valorTempo filled with 120 reads "120 BPM", and marcaBatida
    // filled with 3 reads "Beat 3".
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
        {QStringLiteral("panelMetronomoPratica"), QStringLiteral("Practice time")},
        {QStringLiteral("valorPratica"), QStringLiteral("%1 played")},
        {QStringLiteral("btnMetronomoPratica"), QStringLiteral("Practice")},
        {QStringLiteral("btnMetronomoRepertorio"), QStringLiteral("Setlist")},
        {QStringLiteral("panelMetronomoRepertorio"), QStringLiteral("Current preset")},
        {QStringLiteral("valorRepertorio"), QStringLiteral("Preset %1")},
        {QStringLiteral("semRepertorio"), QStringLiteral("No preset")},
    };
    return nomes;
}

// Shares most of its keys with nomesIngleses, so one control key can fetch both the name and the
// shortcut for a tooltip. The two tables do not match entirely: btnMetronomoIniciar,
// btnMetronomoParar and btnMetronomoTAPClique have keys here but no English name there, so their
// names must come from the language or nomeAcessivel returns an empty string.
const QHash<QString, QString>& teclasInglesas()
{
    // These strings describe the keys and bind nothing in this file, so an entry has to be changed
    // together with the code that handles the key. The start, stop and tap keys all say Space.
    // Some entries explain as well as name, as in "R: reset", and are meant for a reader rather
    // than for parsing.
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
        {QStringLiteral("panelMetronomoPratica"), QStringLiteral("R: reset")},
        {QStringLiteral("btnMetronomoPratica"), QStringLiteral("P")},
        {QStringLiteral("btnMetronomoRepertorio"), QStringLiteral("L")},
        {QStringLiteral("panelMetronomoRepertorio"), QStringLiteral(", and .: previous and next")},
        {QStringLiteral("enter"), QStringLiteral("Enter")},
        {QStringLiteral("esc"), QStringLiteral("Esc")},
    };
    return teclas;
}

// Texts for the choices in the panel, kept apart from nomesIngleses because they are read from
// another section. The keys carry their group as a prefix: subdivisao, kit_ or nivel. A new choice
// needs an entry here too, or a language without that text would show it blank.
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

// Keys such as titulo, btnOk and btnCancelar appear again in the setlist and practice tables. They
// don't clash because each table is searched alone: titulo gives "Sounds" here, "Setlist" in
// textosRepertorioIngleses and "Practice" in textosPraticaIngleses.
const QHash<QString, QString>& textosSonsIngleses()
{
    // In valorSwing just %1 and %2 are placeholders; the percent sign followed by a space stays as
    // it is, since QString::arg replaces a percent sign only when a number follows. Filled with 67
    // and 2 it reads "67 % (2:1)".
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

// The window's shortcuts sit here under tecla keys instead of in teclasInglesas, so
// textoRepertorio finds them and textoTecla does not. That also keeps two meanings of one shortcut
// apart: Ctrl+Up belongs to the volume in teclasInglesas and to moving a preset up here.
const QHash<QString, QString>& textosRepertorioIngleses()
{
    // The number of a placeholder fixes which value goes there, so a rewording may move
    // placeholders but not renumber them. In erroArquivoGuardado %1 is the file that could not be
    // read, %2 the reason and %3 the name it was kept under. filtroArquivos follows Qt's file
    // dialog syntax: two semicolons part the filters and the brackets hold the patterns, so both
    // must survive a translation.
    static const QHash<QString, QString> textos = {
        {QStringLiteral("titulo"), QStringLiteral("Setlist")},
        {QStringLiteral("lblLista"), QStringLiteral("Presets, in the order of the setlist")},
        {QStringLiteral("colNome"), QStringLiteral("Preset")},
        {QStringLiteral("colTempo"), QStringLiteral("BPM")},
        {QStringLiteral("colCompasso"), QStringLiteral("Time")},
        {QStringLiteral("lblVazia"), QStringLiteral("No presets yet: Save current keeps what is set now under a name.")},
        {QStringLiteral("btnSalvar"), QStringLiteral("Save current…")},
        {QStringLiteral("btnRenomear"), QStringLiteral("Rename…")},
        {QStringLiteral("btnExcluir"), QStringLiteral("Delete")},
        {QStringLiteral("btnSubir"), QStringLiteral("Up")},
        {QStringLiteral("btnDescer"), QStringLiteral("Down")},
        {QStringLiteral("btnRecuperar"), QStringLiteral("Recall")},
        {QStringLiteral("btnImportar"), QStringLiteral("Import…")},
        {QStringLiteral("btnExportar"), QStringLiteral("Export…")},
        {QStringLiteral("btnFechar"), QStringLiteral("Close")},
        {QStringLiteral("teclaSalvar"), QStringLiteral("Ctrl+S")},
        {QStringLiteral("teclaRenomear"), QStringLiteral("F2")},
        {QStringLiteral("teclaExcluir"), QStringLiteral("Del")},
        {QStringLiteral("teclaSubir"), QStringLiteral("Ctrl+Up")},
        {QStringLiteral("teclaDescer"), QStringLiteral("Ctrl+Down")},
        {QStringLiteral("teclaRecuperar"), QStringLiteral("Enter, double-click")},
        {QStringLiteral("teclaImportar"), QStringLiteral("Ctrl+O")},
        {QStringLiteral("teclaExportar"), QStringLiteral("Ctrl+E")},
        {QStringLiteral("teclaFechar"), QStringLiteral("Esc")},
        {QStringLiteral("tituloSalvar"), QStringLiteral("Save current")},
        {QStringLiteral("tituloRenomear"), QStringLiteral("Rename")},
        {QStringLiteral("lblNome"), QStringLiteral("Name of the preset:")},
        {QStringLiteral("btnOk"), QStringLiteral("OK")},
        {QStringLiteral("btnCancelar"), QStringLiteral("Cancel")},
        {QStringLiteral("nomeVazio"), QStringLiteral("A preset needs a name.")},
        {QStringLiteral("nomeLongo"), QStringLiteral("A preset's name may have at most %1 characters.")},
        {QStringLiteral("nomeControle"), QStringLiteral("A preset's name may not hold control characters or line breaks.")},
        {QStringLiteral("nomeRepetido"), QStringLiteral("Another preset is called \"%1\" already.")},
        {QStringLiteral("perguntaSubstituir"),
         QStringLiteral("A preset called \"%1\" is in the setlist already. Replace it with the settings as they are now?")},
        {QStringLiteral("btnSubstituir"), QStringLiteral("Replace")},
        {QStringLiteral("perguntaExcluir"), QStringLiteral("Delete the preset \"%1\" from the setlist?")},
        {QStringLiteral("perguntaImportar"),
         QStringLiteral("The setlist has a preset called \"%1\" already. Replace it with the imported one, keep "
                        "both (the imported one with a number after its name), or skip the imported one?")},
        {QStringLiteral("btnManterAmbos"), QStringLiteral("Keep both")},
        {QStringLiteral("btnPular"), QStringLiteral("Skip")},
        {QStringLiteral("tituloImportar"), QStringLiteral("Import a setlist")},
        {QStringLiteral("tituloExportar"), QStringLiteral("Export the setlist")},
        {QStringLiteral("filtroArquivos"), QStringLiteral("Setlists (*.json);;All files (*)")},
        {QStringLiteral("erroGravar"), QStringLiteral("The setlist could not be saved in %1. It is as it was.")},
        {QStringLiteral("erroImportar"), QStringLiteral("%1 could not be imported: %2. The setlist is as it was.")},
        {QStringLiteral("erroExportar"), QStringLiteral("The setlist could not be written to %1.")},
        {QStringLiteral("erroArquivoGuardado"),
         QStringLiteral("The setlist file %1 could not be read: %2. It was kept as %3, and the setlist starts empty.")},
        {QStringLiteral("erroArquivoMantido"),
         QStringLiteral("The setlist file %1 could not be read: %2. It could not be moved aside either, so it is "
                        "left as it is, and the setlist cannot be saved until it is mended or removed.")},
    };
    return textos;
}

// Singular and plural have keys of their own, since the lookup does not choose by number:
// unidadeCompasso suits 1 and gives "1 bar", unidadeCompassos suits 4 and gives "4 bars". The
// caller has to pick the right one.
const QHash<QString, QString>& textosPraticaIngleses()
{
    // resumoPassos takes two values, so 5 and 4 give "5 BPM every 4 bars", whereas
    // resumoPassosCompasso has the single bar written out and takes just the step.
    static const QHash<QString, QString> textos = {
        {QStringLiteral("titulo"), QStringLiteral("Practice")},
        {QStringLiteral("lblContagem"), QStringLiteral("Count-in")},
        {QStringLiteral("desligado"), QStringLiteral("Off")},
        {QStringLiteral("unidadeCompasso"), QStringLiteral("%1 bar")},
        {QStringLiteral("unidadeCompassos"), QStringLiteral("%1 bars")},
        {QStringLiteral("unidadeBpm"), QStringLiteral("%1 BPM")},
        {QStringLiteral("unidadeBpmMinuto"), QStringLiteral("%1 BPM a minute")},
        {QStringLiteral("unidadePercentual"), QStringLiteral("%1 %")},
        {QStringLiteral("lblTreinador"), QStringLiteral("Speed trainer")},
        {QStringLiteral("lblTipoTreinador"), QStringLiteral("Tempo change")},
        {QStringLiteral("treinadorPassos"), QStringLiteral("In steps")},
        {QStringLiteral("treinadorRampa"), QStringLiteral("Smooth ramp")},
        {QStringLiteral("lblSentido"), QStringLiteral("Direction")},
        {QStringLiteral("sentidoSobe"), QStringLiteral("Faster")},
        {QStringLiteral("sentidoDesce"), QStringLiteral("Slower")},
        {QStringLiteral("lblPasso"), QStringLiteral("Step")},
        {QStringLiteral("lblCadaCompassos"), QStringLiteral("Every")},
        {QStringLiteral("lblPorMinuto"), QStringLiteral("Rate")},
        {QStringLiteral("lblAlvo"), QStringLiteral("Target tempo")},
        {QStringLiteral("chkRepetir"), QStringLiteral("Start over at the target")},
        {QStringLiteral("resumoDesligado"), QStringLiteral("The tempo stays as you set it")},
        {QStringLiteral("resumoPassos"), QStringLiteral("%1 BPM every %2 bars")},
        {QStringLiteral("resumoPassosCompasso"), QStringLiteral("%1 BPM every bar")},
        {QStringLiteral("resumoRampa"), QStringLiteral("%1 BPM a minute")},
        {QStringLiteral("resumoSobe"), QStringLiteral("%1 up to %2")},
        {QStringLiteral("resumoDesce"), QStringLiteral("%1 down to %2")},
        {QStringLiteral("resumoRepetir"), QStringLiteral("%1, then again from the start")},
        {QStringLiteral("lblLacuna"), QStringLiteral("Gap trainer")},
        {QStringLiteral("lblTipoLacuna"), QStringLiteral("Silent bars")},
        {QStringLiteral("lacunaAlternada"), QStringLiteral("Play, then mute")},
        {QStringLiteral("lacunaAleatoria"), QStringLiteral("At random")},
        {QStringLiteral("lblTocar"), QStringLiteral("Play")},
        {QStringLiteral("lblCalar"), QStringLiteral("Then mute")},
        {QStringLiteral("lblProbabilidade"), QStringLiteral("Chance per bar")},
        {QStringLiteral("btnOk"), QStringLiteral("OK")},
        {QStringLiteral("btnCancelar"), QStringLiteral("Cancel")},
    };
    return textos;
}

// The section is used for the language and the table for English, both with the same key. They
// must belong together: with the wrong table, a shared key such as titulo would quietly give
// another window's title. The table is an argument, so it is built on the first lookup even when
// the language has the text.
QString textoOuIngles(const QString& secao, const QString& chave, const QHash<QString, QString>& ingleses)
{
    // Asked afresh on each call, with nothing stored here, so the result follows whatever Fachada
    // returns at that moment.
    const QString texto = Fachada::getInstancia()->getTexto(secao, chave);
    // An empty text counts as missing, so a language cannot blank a label on purpose. If getTexto
    // returns nothing for titulo in fmSons, the result is "Sounds". A key that is in neither place
    // gives an empty string without any error.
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

QString textoRepertorio(const QString& chave)
{
    return textoOuIngles(QStringLiteral("fmRepertorio"), chave, textosRepertorioIngleses());
}

QString textoPratica(const QString& chave)
{
    return textoOuIngles(QStringLiteral("fmPratica"), chave, textosPraticaIngleses());
}

// Expects finished texts, not keys: "Volume" and "Ctrl+Up, Ctrl+Down" give "Volume (Ctrl+Up,
// Ctrl+Down)". The brackets are written even when teclas is empty, so a control without keys
// should use its bare name.
QString comTeclas(const QString& nome, const QString& teclas)
{
    // Both values go in through one arg call, which replaces them in a single pass. With two
    // chained calls, a name that itself holds a placeholder such as %1 would be altered by the
    // second.
    return QStringLiteral("%1 (%2)").arg(nome, teclas);
}
