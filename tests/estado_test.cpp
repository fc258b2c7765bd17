// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/PastaTemporaria.h"
#include "settings/ArquivoEstado.h"
#include "settings/GerenciadorConfiguracao.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// Found by gtest beside the type, in the global namespace.
static void PrintTo(const EstadoMusico& estado, std::ostream* saida)
{
    *saida << arquivoEstado::codificar(estado).toStdString();
}

namespace {

// Checks how the musician's state is read from and written to metronomo.json. A table of file
// contents, good and bad, goes through the configuration manager, and each case is compared with
// the defaults plus the values that should survive. The rule under test is that a bad value falls
// back alone, while a file that cannot be read as a JSON object gives all defaults. Further tests
// pin the defaults themselves and take a changed state through encoding and through a real file.
const QString nomeEstado = QStringLiteral("metronomo.json");

// Turns a time signature label such as "6/8" into an index for the accents array. The label has to
// be a known one, because the result is cast to an unsigned type without a check.
std::size_t indice(const char* compasso)
{
    return static_cast<std::size_t>(indiceCompasso(QString::fromLatin1(compasso)));
}

// Dereferences the parsed result directly, so the text must be a valid accent pattern.
Acentos acentos(const char* texto)
{
    return *Acentos::deTexto(QString::fromLatin1(texto));
}

// What stands at the state file's place.
enum class Lugar { arquivo, pasta, filaNomeada };

// One case: what is put at the file's place and how the expected state differs from the defaults.
// A case that leaves bons out gets the do-nothing function, but one that passes {} gets an empty
// std::function, which must not be called.
struct Leitura {
    const char* nome;
    QByteArray conteudo;
    // The good values of the file, over the defaults.
    std::function<void(EstadoMusico&)> bons = [](EstadoMusico&) {};
    Lugar lugar = Lugar::arquivo;
    friend void PrintTo(const Leitura& caso, std::ostream* saida) { *saida << caso.nome; }
};

// A JSON object of the text's size, a tempo of 100 in it.
QByteArray comTamanho(qsizetype tamanho)
{
    // The base text has 14 bytes, so the size asked for must be at least 14. For 65536, 65522
    // spaces go in right after the opening brace, where JSON allows blanks, and the object stays
    // valid at exactly the wanted size.
    QByteArray texto = "{\"tempo\": 100}";
    texto.insert(1, QByteArray(tamanho - texto.size(), ' '));
    return texto;
}

// Puts niveis nested empty arrays between the two texts: three levels give [[[]]].
QByteArray aninhado(const QByteArray& antes, int niveis, const QByteArray& depois)
{
    return antes + QByteArray(niveis, '[') + QByteArray(niveis, ']') + depois;
}

class LeituraEstado : public ::testing::TestWithParam<Leitura> {};

// Read as the program reads it at start-up, from the program folder.
TEST_P(LeituraEstado, valoresRuinsFicamNoPadraoEOsBonsValem)
{
    const Leitura& caso = GetParam();
    PastaTemporaria pasta;
    // mkfifo takes a byte path, so the name is converted to the file system's encoding.
    const QByteArray caminho = QFile::encodeName(pasta.caminho(nomeEstado));
    switch (caso.lugar) {
    case Lugar::arquivo: pasta.escrever(nomeEstado, caso.conteudo); break;
    case Lugar::pasta: ASSERT_TRUE(QDir().mkdir(pasta.caminho(nomeEstado))); break;
    // Nothing ever writes to it: opening it for reading would wait for ever.
    case Lugar::filaNomeada: ASSERT_EQ(mkfifo(caminho.constData(), 0600), 0); break;
    }
    // Starts from the defaults, so a case lists only the values that must be taken from the file.
    EstadoMusico esperado;
    // The folder and named pipe cases pass an empty function, and calling it would throw
    // std::bad_function_call.
    if (caso.bons)
        caso.bons(esperado);
    EXPECT_EQ(GerenciadorConfiguracao::getInstancia()->getEstado(), esperado);
}

// Values are judged one by one. Numbers must be whole and in range: 60.0 passes, but 120.5 and
// 1e-300 are refused, not rounded. An accent pattern must have one known character per beat, so
// "Xxx" fails for 4/4 and "XxxX" for 3/4, and a trailing space or NUL is not trimmed. Nesting of
// 200 levels costs only the value that holds it, while 20000 levels lose the whole file, tempo
// included. A file of 65536 bytes is read; one more byte and it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraEstado,
    ::testing::Values(
        Leitura{"naoJson", "tempo: 100\nkit: Claves\n"},
        Leitura{"vazio", ""},
        Leitura{"cortado", "{\"tempo\": 100, \"kit\": \"Cla"},
        Leitura{"listaNoTopo", "[{\"tempo\": 100}]"},
        Leitura{"textoNoTopo", "\"tempo\""},
        Leitura{"tiposErrados",
                R"({"tempo": "100", "signature": 6, "accents": {"4/4": ["X"], "3/4": "Xo.", "6/8": null},
                    "subdivision": 2, "swing": "60", "kit": {"name": "Claves"}, "volume": true,
                    "loudness": {"strong": "90", "normal": null, "soft": 40, "subdivision": [60]}})",
                [](EstadoMusico& e) {
                    // Inside accents and loudness each entry stands alone: the 3/4 pattern and the
                    // soft level are kept although their neighbours have the wrong type.
                    e.acentos[indice("3/4")] = acentos("Xo.");
                    e.sonoridade.setIntensidade(Som::suave, 40);
                }},
        Leitura{"objetosDeOutroTipo", R"({"tempo": 100, "accents": ["Xxxx"], "loudness": 50})",
                [](EstadoMusico& e) { e.tempo = 100; }},
        Leitura{"foraDosLimites",
                R"({"tempo": 29, "signature": "6/8", "swing": 76, "volume": 101,
                    "loudness": {"strong": -1, "normal": 101, "soft": 0, "subdivision": 100}})",
                [](EstadoMusico& e) {
                    // Tempo 29, swing 76 and volume 101 each lie one step outside and keep their
                    // defaults, while the signature beside them is taken.
                    e.compasso = static_cast<int>(indice("6/8"));
                    // Loudness includes both ends of 0 to 100: the 0 and the 100 are taken, while
                    // -1 and 101 are refused.
                    e.sonoridade.setIntensidade(Som::suave, 0);
                    e.sonoridade.setIntensidade(Som::subdivisao, 100);
                }},
        Leitura{"tempoAlemDoMaximo", R"({"tempo": 241, "swing": 49, "volume": -1, "kit": "Cowbell"})",
                [](EstadoMusico& e) { e.sonoridade.setKit(indiceKit(u"Cowbell")); }},
        Leitura{"nosLimites", R"({"tempo": 240, "swing": 50, "volume": 0, "subdivision": "swing"})",
                [](EstadoMusico& e) {
                    // The accepted ends are 240 for tempo, 50 for swing and 0 for volume; the case
                    // above has 241, 49 and -1 refused.
                    e.tempo = 240;
                    e.subdivisao = Subdivisao(Subdivisao::Tipo::swing, 50);
                    e.sonoridade.setVolume(0);
                }},
        Leitura{"nosOutrosLimites", R"({"tempo": 30, "swing": 75, "subdivision": "3"})",
                [](EstadoMusico& e) {
                    e.tempo = 30;
                    // The swing value is kept even when the subdivision is not swing, so it is not
                    // lost while another one is selected.
                    e.subdivisao = Subdivisao(Subdivisao::Tipo::tres, 75);
                }},
        Leitura{"fracionarios", R"({"tempo": 120.5, "swing": 60.0, "volume": 99.9, "loudness": {"soft": 1e-300}})",
                [](EstadoMusico& e) { e.subdivisao = Subdivisao(Subdivisao::Tipo::nenhuma, 60); }},
        // A cast before the range check would make 2^32 + 100 a tempo of 100.
        Leitura{"enormes",
                R"({"tempo": 4294967396, "swing": 1e20, "volume": 1e400, "loudness": {"soft": -1e400, "normal": 1e-400},
                    "kit": "Claves"})",
                [](EstadoMusico& e) { e.sonoridade.setKit(indiceKit(u"Claves")); }},
        Leitura{"padroesErrados",
                R"({"accents": {"2/4": "", "3/4": "XxxX", "4/4": "Xxx", "6/8": "X..x.y", "3/8": "Xx ",
                    "6/4": "Xxxxx\u0000", "12/8": "XxxxxxxxxxxxX", "9/8": "X..o..x.."}})",
                [](EstadoMusico& e) { e.acentos[indice("9/8")] = acentos("X..o..x.."); }},
        Leitura{"desconhecidos", R"({"signature": "5/4", "kit": "Triangle", "subdivision": "5", "tempo": 100})",
                [](EstadoMusico& e) { e.tempo = 100; }},
        // Sixteenths are for quarter-note beats only.
        Leitura{"semicolcheiasEmSeisPorOito", R"({"subdivision": "4", "signature": "6/8"})",
                [](EstadoMusico& e) { e.compasso = static_cast<int>(indice("6/8")); }},
        Leitura{"semicolcheiasEmQuatroPorQuatro", R"({"subdivision": "4", "signature": "4/4"})",
                [](EstadoMusico& e) { e.subdivisao = Subdivisao(Subdivisao::Tipo::quatro); }},
        Leitura{"utf8Invalido", "{\"tempo\": 100, \"kit\": \"Clav\xFFs\", \"sig\xC3nature\": \"6/8\"}",
                [](EstadoMusico& e) { e.tempo = 100; }},
        Leitura{"aninhadoNumValor", aninhado("{\"tempo\": 100, \"loudness\": ", 200, "}"),
                [](EstadoMusico& e) { e.tempo = 100; }},
        Leitura{"aninhadoAlemDoLeitor", aninhado("{\"tempo\": 100, \"loudness\": ", 20000, "}")},
        Leitura{"noLimiteDeTamanho", comTamanho(64 * 1024), [](EstadoMusico& e) { e.tempo = 100; }},
        Leitura{"alemDoLimiteDeTamanho", comTamanho(64 * 1024 + 1)},
        Leitura{"pasta", {}, {}, Lugar::pasta},
        Leitura{"filaNomeada", {}, {}, Lugar::filaNomeada}),
    [](const auto& info) { return std::string(info.param.nome); });

// Writes the defaults out as literals. The table above compares with a default-built state and
// would not notice a changed default.
TEST(EstadoMusico, semArquivoValemOsPadroesDeHoje)
{
    PastaTemporaria pasta;
    const EstadoMusico& estado = GerenciadorConfiguracao::getInstancia()->getEstado();
    EXPECT_EQ(estado.tempo, 135);
    // The signature is stored as an index into compassos, so it is compared by label; reordering
    // the table together with the default does not break the test.
    EXPECT_STREQ(compassos.at(static_cast<std::size_t>(estado.compasso)).texto, "4/4");
    EXPECT_EQ(estado.acentos[indice("4/4")].texto(), QStringLiteral("Xxxx"));
    EXPECT_EQ(estado.acentos[indice("6/8")].texto(), QStringLiteral("Xxxxxx"));
    EXPECT_EQ(estado.subdivisao.tipo(), Subdivisao::Tipo::nenhuma);
    EXPECT_EQ(estado.subdivisao.swing(), 67);
    EXPECT_STREQ(kits.at(static_cast<std::size_t>(estado.sonoridade.getKit())).nome, "Drums");
    EXPECT_EQ(estado.sonoridade.getVolume(), 100);
    const std::array<int, 4> intensidades = {estado.sonoridade.getIntensidade(Som::forte),
                                             estado.sonoridade.getIntensidade(Som::normal),
                                             estado.sonoridade.getIntensidade(Som::suave),
                                             estado.sonoridade.getIntensidade(Som::subdivisao)};
    // Order: strong, normal, soft, subdivision. Comparing whole arrays shows all four levels when
    // one differs.
    EXPECT_EQ(intensidades, (std::array<int, 4>{100, 100, 50, 60}));
    EXPECT_FALSE(QFile::exists(pasta.caminho(nomeEstado))) << "reading writes nothing";
}

// Every value away from its default.
EstadoMusico estadoMudado()
{
    EstadoMusico estado;
    estado.tempo = 97;
    estado.compasso = static_cast<int>(indice("6/8"));
    // A pattern needs as many characters as the signature has beats: four here, six for 6/8 and
    // twelve for 12/8. Signatures that are not selected are changed too, since the file keeps
    // patterns for them as well.
    estado.acentos[indice("4/4")] = acentos("X.o.");
    estado.acentos[indice("6/8")] = acentos("X..x..");
    estado.acentos[indice("12/8")] = acentos("XoxXoxXoxXo.");
    estado.subdivisao = Subdivisao(Subdivisao::Tipo::swing, 71);
    estado.sonoridade.setKit(indiceKit(u"Cowbell"));
    estado.sonoridade.setVolume(35);
    estado.sonoridade.setIntensidade(Som::forte, 80);
    estado.sonoridade.setIntensidade(Som::normal, 45);
    estado.sonoridade.setIntensidade(Som::suave, 10);
    estado.sonoridade.setIntensidade(Som::subdivisao, 0);
    return estado;
}

TEST(ArquivoEstado, codificadoVoltaIgual)
{
    const EstadoMusico estado = estadoMudado();
    // Guards the next check: if the changed state equalled the defaults, a decoder that ignored
    // its input would pass.
    ASSERT_NE(estado, EstadoMusico());
    EXPECT_EQ(arquivoEstado::decodificar(arquivoEstado::codificar(estado)), estado);
}

TEST(ArquivoEstado, gravadoELidoVoltaIgualSemSobras)
{
    PastaTemporaria pasta;
    // Nothing in the test creates the folder nova, so gravar has to make it before it can write
    // the file.
    const QString caminho = pasta.caminho(QStringLiteral("nova/") + nomeEstado);
    ASSERT_TRUE(arquivoEstado::gravar(caminho, estadoMudado()));
    EXPECT_EQ(arquivoEstado::ler(caminho), estadoMudado());
    // The state file must be the only one listed, so a helper file used while saving may not stay
    // behind.
    EXPECT_EQ(QDir(pasta.caminho(QStringLiteral("nova"))).entryList(QDir::Files), QStringList{nomeEstado});
}

}  // namespace
