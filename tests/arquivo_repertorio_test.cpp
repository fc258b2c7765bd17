// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/PastaTemporaria.h"
#include "apoio/SomenteLeitura.h"
#include "engine/Compassos.h"
#include "settings/ArquivoEstado.h"
#include "settings/ArquivoRepertorio.h"
#include "settings/Repertorio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>

namespace {

// A state unlike a fresh start's in every value a preset holds.
EstadoMusico estadoMudado()
{
    EstadoMusico estado;
    estado.tempo = 92;
    estado.compasso = indiceCompasso(u"6/8");
    // Accents are kept per signature. Both the current 6/8 and the unselected 3/4 are changed, so
    // a comparison also notices accents lost for a signature not in use.
    estado.acentos[static_cast<std::size_t>(estado.compasso)] = *Acentos::deTexto(u"X.oXxo");
    estado.acentos[static_cast<std::size_t>(indiceCompasso(u"3/4"))] = *Acentos::deTexto(u"Xoo");
    estado.subdivisao = Subdivisao(Subdivisao::Tipo::swing, 60);
    estado.sonoridade.setKit(3);
    estado.sonoridade.setVolume(70);
    estado.sonoridade.setIntensidade(Som::suave, 20);
    estado.contagem = 2;
    estado.treinador = *Treinador::deTexto(u"step +5 every 4 to 160 repeat");
    estado.lacuna = *Lacuna::deTexto(u"play 3 mute 1");
    return estado;
}

// Everything but the tempo keeps its default, so two presets made here differ by name and tempo
// alone.
Preset preset(const char* nome, int tempo)
{
    Preset novo{QString::fromUtf8(nome), {}};
    novo.estado.tempo = tempo;
    return novo;
}

QStringList nomes(const QList<Preset>& presets)
{
    QStringList lista;
    for (const Preset& cada : presets)
        lista << cada.nome;
    return lista;
}

// Gives a test its own temporary folder and the setlist path inside it. The folder is declared
// first because caminho is built from it. No file is written here, so a test begins without a
// setlist unless it makes one.
class ArquivoDoRepertorio : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    const QString caminho = pasta.caminho(QStringLiteral("metronomo-setlist.json"));
};

// Saves through one Repertorio and, once that is gone, opens another on the same path, so what the
// second one holds has come from the file.
TEST_F(ArquivoDoRepertorio, oQueSeSalvaVoltaNumLeitorNovo)
{
    {
        Repertorio repertorio(caminho);
        EXPECT_TRUE(repertorio.presets().isEmpty());
        EXPECT_FALSE(repertorio.getDano());
        EXPECT_FALSE(QFile::exists(caminho)) << "nothing is written before a change";
        EstadoMusico comPreset = estadoMudado();
        // The state's own current preset is not the preset's.
        comPreset.preset = QStringLiteral("Other");
        ASSERT_TRUE(repertorio.salvar(QStringLiteral("Warm-up"), comPreset));
        ASSERT_TRUE(repertorio.salvar(QStringLiteral("Ballad"), preset("x", 70).estado));
        ASSERT_TRUE(repertorio.salvar(QStringLiteral("Ção 🥁 ü"), EstadoMusico()));
    }
    const Repertorio reaberto(caminho);
    EXPECT_FALSE(reaberto.getDano());
    ASSERT_EQ(reaberto.nomes(), (QStringList{"Warm-up", "Ballad", "Ção 🥁 ü"}));
    // estadoMudado() leaves its preset name empty, so this equality also shows that "Other" was
    // dropped on saving.
    EXPECT_EQ(reaberto.presets().at(0).estado, estadoMudado());
    EXPECT_EQ(reaberto.presets().at(1).estado.tempo, 70);
    EXPECT_EQ(reaberto.presets().at(2).estado, EstadoMusico());
    // Human-readable: indented, each preset's values in the state file's keys.
    const QByteArray texto = pasta.ler(QStringLiteral("metronomo-setlist.json"));
    EXPECT_TRUE(texto.contains("\"name\": \"Warm-up\"")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\"trainer\": \"step +5 every 4 to 160 repeat\"")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\"6/8\": \"X.oXxo\"")) << texto.toStdString();
    // The closing quote matters: without it the search would find "presets", the key of the list
    // itself.
    EXPECT_FALSE(texto.contains("\"preset\""));
    // The setlist is the one file left in the folder, so saving leaves no temporary file or copy
    // beside it.
    EXPECT_EQ(QDir(pasta.pasta()).entryList(QDir::Files), QStringList{"metronomo-setlist.json"});
}

// Carries out a chain of changes, where each index refers to the list the step before left, so the
// steps cannot be reordered without new numbers. The list is then read again from the file, to
// show that the file followed along.
TEST_F(ArquivoDoRepertorio, mudancasDaListaFicamNoArquivo)
{
    Repertorio repertorio(caminho);
    for (const char* nome : {"A", "B", "C", "D"})
        ASSERT_TRUE(repertorio.salvar(QLatin1String(nome), EstadoMusico()));
    // The same name again overwrites that preset in its place.
    ASSERT_TRUE(repertorio.salvar(QStringLiteral("B"), estadoMudado()));
    ASSERT_TRUE(repertorio.renomear(2, QStringLiteral("Coda")));
    // D goes from index 3 to 1, which gives A, D, B, Coda.
    ASSERT_TRUE(repertorio.mover(3, -2));
    ASSERT_TRUE(repertorio.mover(0, -1)) << "the first stays first";
    // Five places on from index 1 is past the end, so D stops at the last place: A, B, Coda, D.
    // Deleting index 0 then takes A away.
    ASSERT_TRUE(repertorio.mover(1, 5));
    ASSERT_TRUE(repertorio.excluir(0));
    EXPECT_EQ(repertorio.nomes(), (QStringList{"B", "Coda", "D"}));
    const Repertorio reaberto(caminho);
    EXPECT_EQ(reaberto.presets(), repertorio.presets());
    EXPECT_EQ(reaberto.presets().at(0).estado, estadoMudado());
    EXPECT_EQ(reaberto.indice(QStringLiteral("Coda")), 1);
    EXPECT_EQ(reaberto.indice(QStringLiteral("coda")), -1) << "names are told apart by case";
}

// An exported setlist is read back as an import and then put in the place of the program's own
// file, where it must open to the same presets.
TEST_F(ArquivoDoRepertorio, exportadoEImportadoEOMesmoFormato)
{
    const QList<Preset> presets = {preset("Warm-up", 90), {QStringLiteral("Groove"), estadoMudado()}};
    const QString exportado = pasta.caminho(QStringLiteral("fora/setlist.json"));
    ASSERT_TRUE(arquivoRepertorio::gravar(exportado, presets));
    const arquivoRepertorio::Leitura lida = arquivoRepertorio::ler(exportado);
    EXPECT_EQ(lida.falha, QString());
    EXPECT_EQ(lida.presets, presets);
    // QFile::copy does not replace an existing file, so this relies on no setlist having been
    // saved in this test.
    QFile::copy(exportado, caminho);
    EXPECT_EQ(Repertorio(caminho).presets(), presets);
}

// A file written by hand: only the name is needed, the rest is a fresh
// start's, and keys the program does not know are passed over.
TEST_F(ArquivoDoRepertorio, valoresDeixadosDeFora)
{
    // 200.0 is accepted as the integer 200, while the 90.5 among the hostile cases below is
    // refused: what counts is the value, not how the number is written.
    const arquivoRepertorio::Leitura lida = arquivoRepertorio::decodificar(
        R"({"comment": "mine", "presets": [{"name": "Bare"}, {"name": "Fast", "tempo": 200.0, "colour": "red",
            "accents": {"4/4": "X.X."}, "loudness": {"soft": 10}}]})");
    ASSERT_EQ(lida.falha, QString());
    ASSERT_EQ(nomes(lida.presets), (QStringList{"Bare", "Fast"}));
    EXPECT_EQ(lida.presets.at(0).estado, EstadoMusico());
    EstadoMusico esperado;
    esperado.tempo = 200;
    // 4/4 is the default signature, so the accents given for it belong at indiceCompassoPadrao.
    esperado.acentos[static_cast<std::size_t>(indiceCompassoPadrao)] = *Acentos::deTexto(u"X.X.");
    esperado.sonoridade.setIntensidade(Som::suave, 10);
    EXPECT_EQ(lida.presets.at(1).estado, esperado);
    EXPECT_EQ(arquivoRepertorio::decodificar(R"({"presets": []})").presets, QList<Preset>());
}

// One answer to a name clash, with the names and the tempo of A it must lead to.
struct CasoImportacao {
    const char* nome;
    Repertorio::Escolha escolha;
    QStringList nomes;
    // The tempo of the preset called "A" afterwards.
    int tempoDeA;
};

class Importacao : public ArquivoDoRepertorio, public ::testing::WithParamInterface<CasoImportacao> {};

// The list holds A at 60 and B at 70, and the import brings C at 80 and A at 200. C is new and
// goes to the end without a question. For A, replacing puts 200 in its old place, keeping both
// adds the newcomer as "A (2)" after C, and skipping drops it, so in the last two A stays at 60.
TEST_P(Importacao, cadaEscolhaParaOMesmoNome)
{
    Repertorio repertorio(caminho);
    ASSERT_TRUE(repertorio.salvar(QStringLiteral("A"), preset("A", 60).estado));
    ASSERT_TRUE(repertorio.salvar(QStringLiteral("B"), preset("B", 70).estado));
    QStringList perguntados;
    ASSERT_TRUE(repertorio.importar({preset("C", 80), preset("A", 200)}, [&](const QString& nome) {
        perguntados << nome;
        return GetParam().escolha;
    }));
    EXPECT_EQ(perguntados, QStringList{"A"}) << "asked once, for the name the list has";
    EXPECT_EQ(repertorio.nomes(), GetParam().nomes);
    EXPECT_EQ(repertorio.presets().at(repertorio.indice(QStringLiteral("A"))).estado.tempo, GetParam().tempoDeA);
    // Read again from the file, to show that the import was written and not just held in memory.
    EXPECT_EQ(Repertorio(caminho).presets(), repertorio.presets());
}

// The last argument names each run after its case. googletest takes only letters, digits and
// underscores in these names and wants no two alike, which holds for nome in this table and in the
// hostile one.
INSTANTIATE_TEST_SUITE_P(
    Escolhas, Importacao,
    ::testing::Values(CasoImportacao{"substituir", Repertorio::Escolha::substituir, {"A", "B", "C"}, 200},
                      CasoImportacao{"manterAmbos", Repertorio::Escolha::manterAmbos, {"A", "B", "C", "A (2)"}, 60},
                      CasoImportacao{"pular", Repertorio::Escolha::pular, {"A", "B", "C"}, 60}),
    [](const auto& info) { return std::string(info.param.nome); });

// Keeping both must find a number that is free in the list as it stands at that moment, counting
// the presets the same import has just added. With A and "A (2)" there, the first A that comes in
// becomes "A (3)" and the second "A (4)".
TEST_F(ArquivoDoRepertorio, manterAmbosAchaONumeroLivreECabeNoTamanho)
{
    const QString longo(tamanhoMaximoNome, u'n');
    Repertorio repertorio(caminho);
    for (const QString& nome : {QStringLiteral("A"), QStringLiteral("A (2)"), longo})
        ASSERT_TRUE(repertorio.salvar(nome, EstadoMusico()));
    const auto ambos = [](const QString&) { return Repertorio::Escolha::manterAmbos; };
    ASSERT_TRUE(repertorio.importar({preset("A", 100), preset("A", 110), {longo, EstadoMusico()}}, ambos));
    // The suffix " (2)" takes 4 characters, so a name of 64 is cut to its first 60 to make room
    // and ends at 64 again.
    const QString encurtado = QString(tamanhoMaximoNome - 4, u'n') + QStringLiteral(" (2)");
    EXPECT_EQ(repertorio.nomes(), (QStringList{"A", "A (2)", longo, "A (3)", "A (4)", encurtado}));
    EXPECT_EQ(problemaNome(encurtado), ProblemaNome::nenhum);
    // Skipping everything changes nothing, and writes nothing.
    QFile::remove(caminho);
    // The file was removed just before, so a write of any kind would bring it back and fail the
    // check below.
    ASSERT_TRUE(repertorio.importar({preset("A", 1)}, [](const QString&) { return Repertorio::Escolha::pular; }));
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST(NomeDePreset, regras)
{
    EXPECT_EQ(problemaNome(QStringLiteral("Warm-up")), ProblemaNome::nenhum);
    EXPECT_EQ(problemaNome(QStringLiteral("Ção 🥁")), ProblemaNome::nenhum);
    EXPECT_EQ(problemaNome(QString()), ProblemaNome::vazio);
    // Spaces alone count as empty, although the text has a length.
    EXPECT_EQ(problemaNome(QStringLiteral("   ")), ProblemaNome::vazio);
    // Characters, not UTF-16 units: 64 drums fit.
    EXPECT_EQ(problemaNome(QString(tamanhoMaximoNome, u'x')), ProblemaNome::nenhum);
    // A drum takes two UTF-16 units, so this QString has size 128 and still counts as 64
    // characters.
    EXPECT_EQ(problemaNome(QStringLiteral("🥁").repeated(tamanhoMaximoNome)), ProblemaNome::nenhum);
    EXPECT_EQ(problemaNome(QString(tamanhoMaximoNome + 1, u'x')), ProblemaNome::longo);
    // Besides tab, line feed, escape and delete, this takes in U+0085 and U+2028, which break
    // lines outside ASCII, so a check of the ASCII range alone would not pass.
    for (const char16_t caractere : {u'\t', u'\n', u'\x1b', u'\x7f', u'\x85', u'\u2028'}) {
        EXPECT_EQ(problemaNome(QStringLiteral("a") + QChar(caractere)), ProblemaNome::controle)
            << static_cast<int>(caractere);
    }
    // Half of a surrogate pair is no character and has no valid UTF-8 form, so such a name could
    // not be kept in the file.
    EXPECT_EQ(problemaNome(QStringLiteral("a") + QChar(0xd800)), ProblemaNome::controle) << "a lone surrogate";
}

// The state file remembers the current preset, read like its other values.
TEST(EstadoComPreset, nomeDoPresetAtualVaiEVolta)
{
    EstadoMusico estado = estadoMudado();
    estado.preset = QStringLiteral("Warm-up");
    EXPECT_EQ(arquivoEstado::decodificar(arquivoEstado::codificar(estado)), estado);
    // An empty text, a number, a text with a control character and null all leave the preset name
    // empty, while the tempo beside it is still read. The state file passes over one bad value,
    // unlike a setlist, which is refused whole.
    for (const char* valor : {R"("")", "42", R"("a\u0007b")", "null"}) {
        const EstadoMusico lido
            = arquivoEstado::decodificar(QByteArray(R"({"tempo": 99, "preset": )") + valor + "}");
        EXPECT_EQ(lido.preset, QString()) << valor;
        EXPECT_EQ(lido.tempo, 99) << valor;
    }
}

// A file that is not a setlist: what is wrong with it, and where.
struct CasoHostil {
    const char* nome;
    // Puts it at the path.
    std::function<void(const QString&)> preparar;
    // The whole message, compared exactly both with what an import returns and with what
    // Repertorio reports at the start.
    QString falha;
    // googletest finds this by its name and uses it to show the case in its messages; without it
    // the parameter would be printed as raw bytes.
    friend void PrintTo(const CasoHostil& caso, std::ostream* saida) { *saida << caso.nome; }
};

// Must return void, as the ASSERT macros need. A failed one leaves just this function: the test is
// marked as failed, but its caller goes on.
void escrever(const QString& caminho, const QByteArray& conteudo)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// A setlist whose second preset, "Warm-up", has these values.
std::function<void(const QString&)> comValores(const char* valores)
{
    // The lambda keeps the pointer and not the text, and it runs long after this function has
    // returned, so valores has to be a string literal.
    return [valores](const QString& caminho) {
        // The values go inside the second preset's braces, and the closing brace follows them. A
        // text may therefore close that preset itself and open another, as nomeRepetido does to
        // get a third preset named "Ballad".
        escrever(caminho, QByteArray("{\"presets\": [\n  {\"name\": \"Ballad\", \"tempo\": 70},\n  {\"name\": \"Warm-up\", ")
                              + valores + "}\n]}\n");
    };
}

std::function<void(const QString&)> comConteudo(const QByteArray& conteudo)
{
    // Captured by copy, because the byte arrays passed in are temporaries that are gone by the
    // time a case runs.
    return [conteudo](const QString& caminho) { escrever(caminho, conteudo); };
}

// Builds the message for a bad value in the second preset of comValores, counting presets from 1.
// With "tempo" and regraTempo it gives: preset 2 ("Warm-up"), "tempo": must be an integer from 30
// to 240. The field brings its own quotes, so that a nested one can be written as "accents"."6/8".
QString noAquecimento(const char* campo, const QString& regra)
{
    return QStringLiteral("preset 2 (\"Warm-up\"), %1: %2").arg(QLatin1String(campo), regra);
}

// Has to stay above casosHostis: globals of one source file are initialised in the order they are
// defined, and the table uses this text while it is being built.
const QString regraTempo = QStringLiteral("must be an integer from 30 to 240");

// Two presets written by the program, cut off in the middle of the second,
// before its tempo.
QByteArray cortado()
{
    // The last "tempo" belongs to the second preset, so the cut leaves that preset, the array and
    // the outer object all unclosed.
    const QByteArray inteiro = arquivoRepertorio::codificar({preset("Ballad", 70), preset("Warm-up", 90)});
    return inteiro.left(inteiro.lastIndexOf("\"tempo\""));
}

// Both tests of ArquivoHostil run every case. Broken JSON is reported by its line, a wrong value
// by its preset and field, and a path that holds something else by what is wrong with the file.
// Many values lie one step outside their range: tempo 241 for at most 240, swing 76 for 75, volume
// -1 for 0, a name of 65 characters for 64. The first case counts the line ends of the cut text to
// find its line, so it does not depend on how codificar lays the file out.
const std::vector<CasoHostil> casosHostis = {
    {"cortadoNoMeio", comConteudo(cortado()),
     QStringLiteral("line %1: unterminated object").arg(cortado().count('\n') + 1)},
    {"virgulaSobrando", comConteudo("{\"presets\": [\n  {\"name\": \"A\",\n   \"tempo\": 90,,\n  }\n]}"),
     QStringLiteral("line 3: unterminated object")},
    {"vazio", comConteudo(""), QStringLiteral("line 1: illegal value")},
    {"naoUtf8", comConteudo("{\"presets\": [{\"name\": \"\xff\xfe\"}]}"), QStringLiteral("line 1: invalid UTF8 string")},
    {"aninhadoDemais", comConteudo(QByteArray(100000, '[')), QStringLiteral("line 1: too deeply nested document")},
    {"listaNaRaiz", comConteudo("[{\"name\": \"A\"}]"),
     QStringLiteral("it must be a JSON object whose \"presets\" is an array")},
    {"presetsNaoELista", comConteudo("{\"presets\": {\"name\": \"A\"}}"),
     QStringLiteral("it must be a JSON object whose \"presets\" is an array")},
    {"presetNaoEObjeto", comConteudo("{\"presets\": [{\"name\": \"A\"}, \"B\"]}"),
     QStringLiteral("preset 2: must be an object")},
    {"semNome", comConteudo("{\"presets\": [{\"tempo\": 90}]}"),
     QStringLiteral("preset 1, \"name\": must be a text of 1 to 64 characters")},
    {"nomeNumero", comConteudo("{\"presets\": [{\"name\": 7}]}"),
     QStringLiteral("preset 1, \"name\": must be a text of 1 to 64 characters")},
    {"nomeVazio", comConteudo("{\"presets\": [{\"name\": \"\"}]}"), QStringLiteral("preset 1, \"name\": must not be empty")},
    {"nomeComControle", comConteudo("{\"presets\": [{\"name\": \"Intro\\u001b[31m\"}]}"),
     QStringLiteral("preset 1, \"name\": must hold no control characters or line breaks")},
    {"nomeComQuebra", comConteudo("{\"presets\": [{\"name\": \"A\\nB\"}]}"),
     QStringLiteral("preset 1, \"name\": must hold no control characters or line breaks")},
    {"nomeLongo", comConteudo("{\"presets\": [{\"name\": \"" + QByteArray(65, 'x') + "\"}]}"),
     QStringLiteral("preset 1, \"name\": must have at most 64 characters")},
    {"nomeRepetido", comValores("\"tempo\": 90}, {\"name\": \"Ballad\""),
     QStringLiteral("preset 3 (\"Ballad\"), \"name\": preset 1 has that name too")},
    {"tempoTexto", comValores("\"tempo\": \"90\""), noAquecimento("\"tempo\"", regraTempo)},
    {"tempoFracionario", comValores("\"tempo\": 90.5"), noAquecimento("\"tempo\"", regraTempo)},
    {"tempoAlto", comValores("\"tempo\": 241"), noAquecimento("\"tempo\"", regraTempo)},
    {"tempoNulo", comValores("\"tempo\": null"), noAquecimento("\"tempo\"", regraTempo)},
    {"compasso", comValores("\"signature\": \"5/4\""),
     noAquecimento("\"signature\"", QStringLiteral("must be one of 2/4, 3/4, 4/4, 6/4, 3/8, 6/8, 9/8, 12/8"))},
    {"acentosNaoObjeto", comValores("\"accents\": \"Xxxx\""),
     noAquecimento("\"accents\"", QStringLiteral("must be an object of a text for each signature"))},
    {"acentosCurtos", comValores("\"accents\": {\"6/8\": \"Xxx\"}"),
     noAquecimento("\"accents\".\"6/8\"", QStringLiteral("must have 6 characters, each X, x, o or ."))},
    {"acentosLetra", comValores("\"accents\": {\"4/4\": \"XxxO\"}"),
     noAquecimento("\"accents\".\"4/4\"", QStringLiteral("must have 4 characters, each X, x, o or ."))},
    {"subdivisaoQueOCompassoNaoOferece", comValores("\"signature\": \"6/8\", \"subdivision\": \"4\""),
     noAquecimento("\"subdivision\"", QStringLiteral("must be one of 1, 2, 3, swing for 6/8"))},
    {"swing", comValores("\"swing\": 76"), noAquecimento("\"swing\"", QStringLiteral("must be an integer from 50 to 75"))},
    {"kit", comValores("\"kit\": \"Bongos\""),
     noAquecimento("\"kit\"", QStringLiteral("must be one of Drums, Wood blocks, Claves, Side stick, Cowbell"))},
    {"volumeNegativo", comValores("\"volume\": -1"),
     noAquecimento("\"volume\"", QStringLiteral("must be an integer from 0 to 100"))},
    {"intensidade", comValores("\"loudness\": {\"soft\": 101}"),
     noAquecimento("\"loudness\".\"soft\"", QStringLiteral("must be an integer from 0 to 100"))},
    {"intensidadesLista", comValores("\"loudness\": [100, 100, 50, 60]"),
     noAquecimento("\"loudness\"", QStringLiteral("must be an object of integers from 0 to 100"))},
    {"contagem", comValores("\"countIn\": 3"), noAquecimento("\"countIn\"", QStringLiteral("must be an integer from 0 to 2"))},
    {"treinador", comValores("\"trainer\": \"step +50 every 4 to 160\""),
     noAquecimento("\"trainer\"", QStringLiteral("must be ") + Treinador::regra())},
    {"lacuna", comValores("\"gap\": \"play 0 mute 1\""),
     noAquecimento("\"gap\"", QStringLiteral("must be ") + Lacuna::regra())},
    {"grandeDemais",
     [](const QString& caminho) {
         // The 15 bytes in front are a valid empty setlist, and spaces after it are valid too, so
         // the size is the one reason to refuse this file: it is 15 bytes over the limit.
         escrever(caminho, "{\"presets\": []}" + QByteArray(arquivoRepertorio::tamanhoMaximo, ' '));
     },
     QStringLiteral("it is larger than 1 MiB")},
    {"pasta", [](const QString& caminho) { QDir().mkpath(caminho); }, QStringLiteral("it is not a regular file")},
    {"pipe",
     [](const QString& caminho) { ASSERT_EQ(mkfifo(QFile::encodeName(caminho).constData(), 0600), 0); },
     QStringLiteral("it is not a regular file")},
};

// The fixture is built anew for each run, so a case finds nothing left by another.
class ArquivoHostil : public ArquivoDoRepertorio, public ::testing::WithParamInterface<CasoHostil> {};

// Imported: refused with what is wrong, the file left alone, nothing read.
TEST_P(ArquivoHostil, importadoERecusadoComAFalha)
{
    // A path other than the setlist's own, as an import reads a file from elsewhere.
    const QString outro = pasta.caminho(QStringLiteral("recebido.json"));
    GetParam().preparar(outro);
    // Opening a pipe that nobody writes to normally blocks, so the pipe case passes only if the
    // reader turns it down without waiting. The limit also covers the large and the deeply nested
    // file.
    QElapsedTimer relogio;
    relogio.start();
    const arquivoRepertorio::Leitura lida = arquivoRepertorio::ler(outro);
    EXPECT_LT(relogio.elapsed(), 5000) << "no wait on the file";
    // Compared as std::string, which googletest prints as readable text when the two differ.
    EXPECT_EQ(lida.falha.toStdString(), GetParam().falha.toStdString());
    EXPECT_TRUE(lida.presets.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outro));
}

// At the start: the list starts empty and the file is kept aside, whole,
// before anything is written in its place.
TEST_P(ArquivoHostil, naPartidaFicaGuardadoEAListaComecaVazia)
{
    GetParam().preparar(caminho);
    const QFileInfo antes(caminho);
    // Only a regular file has its content read, as reading the pipe would block. Asking isFile()
    // before Repertorio moves the file also matters: QFileInfo caches its answer, so antes still
    // tells the original kind further down.
    const QByteArray conteudo = antes.isFile() ? pasta.ler(QStringLiteral("metronomo-setlist.json")) : QByteArray();
    Repertorio repertorio(caminho);
    // An ASSERT and not an EXPECT, since the lines below go through getDano() and must not run
    // when it holds nothing.
    ASSERT_TRUE(repertorio.getDano());
    EXPECT_EQ(repertorio.getDano()->falha.toStdString(), GetParam().falha.toStdString());
    const QString guardado = caminho + QStringLiteral(".damaged");
    EXPECT_EQ(repertorio.getDano()->guardado, guardado);
    EXPECT_TRUE(repertorio.presets().isEmpty());
    // exists() follows links and is false for one that leads nowhere, so a link left in the place
    // needs the second question.
    EXPECT_FALSE(QFileInfo(caminho).exists() || QFileInfo(caminho).isSymLink());
    const QFileInfo depois(guardado);
    // What was moved must be of the same kind as before: a folder stays a folder, and for the pipe
    // both questions answer no.
    EXPECT_EQ(depois.isFile(), antes.isFile());
    EXPECT_EQ(depois.isDir(), antes.isDir());
    if (depois.isFile()) {
        EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged")), conteudo);
    }
    // The first change starts a new file; the damaged one stays as it was.
    ASSERT_TRUE(repertorio.salvar(QStringLiteral("New"), EstadoMusico()));
    // Opened afresh, the path holds the new preset alone, so nothing of the damaged file was
    // carried over.
    EXPECT_EQ(Repertorio(caminho).nomes(), QStringList{"New"});
    if (depois.isFile()) {
        EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged")), conteudo);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoHostil, ::testing::ValuesIn(casosHostis),
                         [](const auto& info) { return std::string(info.param.nome); });

// Pads a valid setlist with spaces to exactly tamanhoMaximo bytes. Together with grandeDemais this
// fixes the limit as inclusive: that many bytes are read, and more are refused.
TEST_F(ArquivoDoRepertorio, arquivoDeUmMegaEAindaLido)
{
    const QByteArray inicio = arquivoRepertorio::codificar({preset("A", 100)});
    escrever(caminho, inicio + QByteArray(arquivoRepertorio::tamanhoMaximo - inicio.size(), ' '));
    // Guards the test itself: if the padding came out short, the checks below would pass without
    // touching the limit.
    ASSERT_EQ(QFileInfo(caminho).size(), arquivoRepertorio::tamanhoMaximo);
    const Repertorio repertorio(caminho);
    EXPECT_FALSE(repertorio.getDano());
    EXPECT_EQ(repertorio.nomes(), QStringList{"A"});
}

// With ".damaged" already taken, the next damaged file goes to ".damaged-2", so both contents are
// kept. Neither text is JSON, which is what makes the second one count as damaged.
TEST_F(ArquivoDoRepertorio, guardadoAntesNaoESobrescrito)
{
    escrever(caminho + QStringLiteral(".damaged"), "first");
    escrever(caminho, "second");
    const Repertorio repertorio(caminho);
    ASSERT_TRUE(repertorio.getDano());
    EXPECT_EQ(repertorio.getDano()->guardado, caminho + QStringLiteral(".damaged-2"));
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged")), "first");
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged-2")), "second");
}

// A damaged file that cannot be moved aside is never written over.
TEST_F(ArquivoDoRepertorio, danificadoQueNaoSaiDoLugarNuncaESobrescrito)
{
    // Moving a file needs write permission on the folder that holds it, not on the file, so the
    // setlist gets a folder of its own that can be locked.
    const QString pastaFixa = pasta.caminho(QStringLiteral("fixa"));
    QDir().mkpath(pastaFixa);
    const QString fixo = pastaFixa + QStringLiteral("/metronomo-setlist.json");
    // The empty name makes the whole file count as damaged.
    escrever(fixo, "{\"presets\": [{\"name\": \"\"}]}");
    // Has to come after the file is written and before Repertorio opens it. As a local it is
    // undone at the end of the test, before the fixture removes the temporary folder.
    const SomenteLeitura somenteLeitura(pastaFixa);
    // Mounting can be refused even to root, as in many containers. The folder would then still be
    // writable and the checks would mean nothing, so the test is skipped.
    if (!somenteLeitura.motivo().isEmpty())
        GTEST_SKIP() << somenteLeitura.motivo().toStdString();
    Repertorio repertorio(fixo);
    ASSERT_TRUE(repertorio.getDano());
    // Damage with an empty guardado means that the file was found bad but is still in its place.
    // Saving is then refused, as it would write over the only copy.
    EXPECT_EQ(repertorio.getDano()->guardado, QString());
    EXPECT_FALSE(repertorio.salvar(QStringLiteral("New"), EstadoMusico()));
    EXPECT_TRUE(repertorio.presets().isEmpty()) << "a change not written is not made";
    QFile arquivo(fixo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), "{\"presets\": [{\"name\": \"\"}]}");
}

// A folder that cannot be written: the change is refused and the list stays.
TEST_F(ArquivoDoRepertorio, arquivoQueNaoSeGravaDeixaAListaComoEstava)
{
    Repertorio repertorio(caminho);
    ASSERT_TRUE(repertorio.salvar(QStringLiteral("A"), EstadoMusico()));
    const QByteArray antes = pasta.ler(QStringLiteral("metronomo-setlist.json"));
    // Locked only after the first save, so that there is a list in memory and a file on disk for
    // the refused changes to leave alone.
    const SomenteLeitura somenteLeitura(pasta.pasta());
    if (!somenteLeitura.motivo().isEmpty())
        GTEST_SKIP() << somenteLeitura.motivo().toStdString();
    // Adding, renaming and deleting are each tried, since each must fail without changing the
    // list: A is still there under its own name, and B and C never appear.
    EXPECT_FALSE(repertorio.salvar(QStringLiteral("B"), EstadoMusico()));
    EXPECT_FALSE(repertorio.renomear(0, QStringLiteral("C")));
    EXPECT_FALSE(repertorio.excluir(0));
    EXPECT_EQ(repertorio.nomes(), QStringList{"A"});
    // Compared byte by byte with the copy taken before the lock, which would also show a file cut
    // short or written halfway.
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json")), antes);
}

}  // namespace
