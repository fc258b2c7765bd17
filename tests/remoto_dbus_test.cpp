// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BarramentoSessao.h"
#include "apoio/EscutaSinais.h"
#include "apoio/Esperar.h"
#include "apoio/JanelaComGravador.h"
#include "controls/ControleImagem.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "engine/Metronomo.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/RemotoDBus.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// Three names the remote registers under, turned into QString once for the calls below. sinal()
// and the introspection test spell the interface name out as text instead, so a changed constant
// shows there as a failed comparison.
const QString nome = QLatin1String(RemotoDBus::nomeServico);
const QString caminho = QLatin1String(RemotoDBus::caminhoObjeto);
const QString interfaceRemoto = QLatin1String(RemotoDBus::nomeInterface);
const QString propriedades = QStringLiteral("org.freedesktop.DBus.Properties");

// The whole GetAll reply on a fresh window, in GVariant text. It is compared as one string, so the
// order of the keys counts, here alphabetical, and a property added to the remote must be added
// here too. An empty list is written "@as []" because GVariant text can't tell an empty array's
// type otherwise.
const std::string valoresIniciais
    = "({'Accents': <'Xxxx'>, 'CountIn': <0>, 'Gap': <'off'>, 'Kit': <'Drums'>, 'Kits': <['Drums', 'Wood blocks', "
      "'Claves', 'Side stick', 'Cowbell']>, 'Playing': <false>, 'Preset': <''>, 'Presets': <@as []>, "
      "'Signature': <'4/4'>, 'Subdivision': <'1'>, 'Tempo': <135>, 'Trainer': <'off'>, 'Volume': <100>},)";

// The error expected for a wrong value, a wrong type or a wrong number of arguments.
const std::string invalido = "org.freedesktop.DBus.Error.InvalidArgs";

// What gdbus printed: the reply in GVariant text, or the error's name and message.
struct Resposta {
    // Empty when gdbus reported a D-Bus error.
    std::string saida;
    // Empty when the call succeeded, so a test checks for success by comparing it with "".
    std::string erro;
    std::string mensagem;
};

// The lines the program writes to its register from "dbus", while it lives;
// other messages go on as before.
class RegistroDBus {
public:
    // The handler found here is kept for guardar() to pass other messages on to. Only one object
    // may live at a time: a second would find guardar itself as the earlier handler, and guardar
    // would then call itself without end.
    RegistroDBus() { anterior() = qInstallMessageHandler(guardar); }
    ~RegistroDBus()
    {
        // The earlier handler goes back first, then the lines are dropped, since the list is
        // static and would otherwise carry over into the next test, which counts them.
        qInstallMessageHandler(anterior());
        linhas().clear();
    }
    // A copy would put the earlier handler back and clear the lines twice, the first time while
    // the other object is still in use.
    RegistroDBus(const RegistroDBus&) = delete;
    RegistroDBus& operator=(const RegistroDBus&) = delete;

    static std::vector<std::string>& linhas()
    {
        static std::vector<std::string> guardadas;
        return guardadas;
    }

private:
    // Qt's message handler is one plain function for the whole process.
    static QtMessageHandler& anterior()
    {
        static QtMessageHandler manipulador = nullptr;
        return manipulador;
    }
    static void guardar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
    {
        // Lines with the prefix are kept and not passed on; anything else goes to the earlier
        // handler if there is one.
        if (texto.startsWith(QLatin1String("dbus: ")))
            linhas().push_back(texto.toStdString());
        else if (anterior())
            anterior()(tipo, contexto, texto);
    }
};

// A value as gdbus writes it inside a variant.
QString textoValor(const QVariant& valor)
{
    // Must give the same text as gdbus for each type the remote sends, since expected signals are
    // written in that form. Strings are quoted but not escaped, so it holds only for values
    // without quotes or backslashes.
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
        return QString::number(valor.toInt());
    case QMetaType::QString:
        return u'\'' + valor.toString() + u'\'';
    case QMetaType::QStringList: {
        const QStringList textos = valor.toStringList();
        // Joining no strings would give "['']", a list with one empty string, so the empty list
        // has its own text.
        if (textos.isEmpty())
            return QStringLiteral("@as []");
        return QStringLiteral("['%1']").arg(textos.join(QStringLiteral("', '")));
    }
    default:
        // A type not handled above gives "? " and its name, which matches no expected text but
        // tells in the failure what arrived.
        return QStringLiteral("? %1").arg(QLatin1String(valor.metaType().name()));
    }
}

// A PropertiesChanged signal as gdbus monitor writes it.
std::string textoSinal(const QDBusMessage& sinal)
{
    // The signature is checked first because the code below takes three arguments of these types
    // for granted. Another signature is returned as text, so the test fails on the comparison and
    // shows it.
    if (sinal.signature() != QLatin1String("sa{sv}as"))
        return "signature " + sinal.signature().toStdString();
    const QList<QVariant> argumentos = sinal.arguments();
    QStringList pares;
    // QtDBus delivers a{sv} inside the variant as a QDBusArgument still to be read, so a plain
    // toMap() would not do. The QVariantMap sorts by key, which is why expected signals list their
    // properties alphabetically: 'Accents' before 'Signature'.
    const QVariantMap mudados = qdbus_cast<QVariantMap>(argumentos.at(1));
    for (auto valor = mudados.cbegin(); valor != mudados.cend(); ++valor)
        pares << QStringLiteral("'%1': <%2>").arg(valor.key(), textoValor(valor.value()));
    // The three texts go into one arg() call, which fills all places in a single pass, so a "%1"
    // inside a value would not be taken for a place. The last list holds the invalidated names;
    // the expected signals leave it empty, so a property announced without its value fails the
    // comparison.
    return QStringLiteral("('%1', {%2}, @as [%3])")
        .arg(argumentos.at(0).toString(), pares.join(QStringLiteral(", ")),
             argumentos.at(2).toStringList().join(QStringLiteral(", ")))
        .toStdString();
}

std::string sinal(const char* mudados)
{
    // Sets the changed pairs into the form textoSinal() gives: "'Tempo': <136>" becomes
    // "('example.metronomo.Metronomo1', {'Tempo': <136>}, @as [])".
    return "('example.metronomo.Metronomo1', {" + std::string(mudados) + "}, @as [])";
}

// The main window with its remote on a session bus of the test's own, driven
// from outside with gdbus as a script would drive it.
class Remoto : public JanelaComGravador {
protected:
    // Declared before the remote, so that it is destroyed after it and the bus outlives its user
    // even if TearDown did not run.
    BarramentoSessao barramento;
    std::unique_ptr<RemotoDBus> remoto;

    void SetUp() override
    {
        JanelaComGravador::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the remote would be built on a window that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(barramento.ativo());
        // The connection is opened under a name, and Qt hands out the same connection again for a
        // name still open. TearDown must therefore close it, or the next test would get one to the
        // bus of the test before.
        remoto = std::make_unique<RemotoDBus>(
            QDBusConnection::connectToBus(barramento.endereco(), QStringLiteral("remoto")));
        ASSERT_TRUE(remoto->registrar());
    }

    void TearDown() override
    {
        // The reverse of SetUp: the remote ends while its connection and the window still exist,
        // then the connection is closed, then the base takes the window down.
        remoto.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("remoto"));
        JanelaComGravador::TearDown();
    }

    // A gdbus command on an object of the remote's, run to its end while the
    // loop runs: the remote answers meanwhile.
    Resposta gdbus(const QString& comando, const QString& objeto, const QStringList& argumentos)
    {
        QProcess processo;
        // The bus address, the service name and the object path are the same kind of options for
        // "call" and "introspect"; what differs between the two comes in the arguments after them.
        processo.start(QStringLiteral("gdbus"),
                       QStringList{comando, QStringLiteral("--address"), barramento.endereco(),
                                   QStringLiteral("--dest"), nome, QStringLiteral("--object-path"), objeto}
                           + argumentos);
        // QProcess::waitForFinished() would not do here: it blocks this thread, whose event loop
        // the remote needs to answer, and gdbus would wait for a reply that can't come.
        EXPECT_TRUE(esperarAte([&] { return processo.state() == QProcess::NotRunning; }, 10000)) << "gdbus hangs";
        const QString erros = QString::fromUtf8(processo.readAllStandardError());
        // From "GDBus.Error:org.freedesktop.DBus.Error.InvalidArgs: Tempo must be..." it takes the
        // error's name and then the message up to the end of the line. The name can't contain a
        // colon, so the match splits at the first one after it and colons within the message, as
        // in the one for Trainer, stay in place.
        static const QRegularExpression formaErro(QStringLiteral("GDBus\\.Error:([\\w.]+): ([^\\n]*)"));
        const QRegularExpressionMatch erro = formaErro.match(erros);
        if (erro.hasMatch())
            return {{}, erro.captured(1).toStdString(), erro.captured(2).toStdString()};
        // Reached only when no D-Bus error was found. A failing exit code here means gdbus itself
        // failed, for instance on arguments it could not parse, and its own output explains the
        // test failure.
        EXPECT_EQ(processo.exitCode(), 0) << erros.toStdString();
        return {QString::fromUtf8(processo.readAllStandardOutput()).trimmed().toStdString(), {}, {}};
    }

    Resposta chamar(const QString& metodo, const QStringList& argumentos = {})
    {
        // "--method" takes the full name, interface and member joined by a dot; the arguments
        // follow it in GVariant text.
        return gdbus(QStringLiteral("call"), caminho, QStringList{QStringLiteral("--method"), metodo} + argumentos);
    }

    Resposta metodo(const char* nomeMetodo) { return chamar(interfaceRemoto + u'.' + QLatin1String(nomeMetodo)); }

    Resposta ler(const char* propriedade)
    {
        // Get returns a variant in a tuple of one, so a reply reads "(<135>,)", with the comma
        // GVariant text puts after a single member.
        return chamar(propriedades + QStringLiteral(".Get"), {interfaceRemoto, QLatin1String(propriedade)});
    }

    Resposta definir(const char* propriedade, const char* valor)
    {
        // The value is written with the angle brackets of a variant, so the caller also chooses
        // the D-Bus type: "<120>" is an int32, "<uint32 120>" is unsigned, "<'120'>" is a string.
        return chamar(propriedades + QStringLiteral(".Set"),
                      {interfaceRemoto, QLatin1String(propriedade), QLatin1String(valor)});
    }

    Resposta todas() { return chamar(propriedades + QStringLiteral(".GetAll"), {interfaceRemoto}); }

    std::unique_ptr<EscutaSinais> escutar()
    {
        // Start listening once the preparations are done, since the tests compare the full list of
        // signals and an earlier change would count as one too many.
        auto escuta = std::make_unique<EscutaSinais>(barramento.endereco(), caminho, propriedades,
                                                     QStringLiteral("PropertiesChanged"));
        EXPECT_TRUE(escuta->ativa());
        return escuta;
    }

    static std::vector<std::string> textos(const EscutaSinais& escuta)
    {
        // Kept in order of arrival; the tests compare the order as well as the contents.
        std::vector<std::string> lista;
        for (const QDBusMessage& recebido : escuta.sinais())
            lista.push_back(textoSinal(recebido));
        return lista;
    }

    std::string visor() const { return janela->lblMetronomoBPM->text().toStdString(); }
    int tempoNoVisor() const { return janela->lblMetronomoBPM->text().toInt(); }

    bool tocando(std::size_t cliques)
    {
        // Cleared first, so that only clicks recorded from now on count and not those left from
        // earlier playing. It returns as soon as there are enough, or false after five seconds.
        gravador->limpar();
        return esperarAte([&] { return gravador->mensagens().size() >= cliques; }, 5000);
    }

    bool silencioso(int milissegundos)
    {
        // Unlike tocando(), this runs for the full time before it looks. The time must be longer
        // than a beat to prove that playing has stopped: at 135 beats a minute one comes about
        // every 444 ms, so a second would hold two.
        gravador->limpar();
        processarEventos(milissegundos);
        return gravador->mensagens().empty();
    }
};

TEST_F(Remoto, lePropriedadesComOsValoresDeInicio)
{
    // The reply as a whole shows that GetAll has no property too many or too few; the loop below
    // shows that Get gives the same values one at a time.
    EXPECT_EQ(todas().saida, valoresIniciais);
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"Playing", "(<false>,)"},   {"Tempo", "(<135>,)"},
        {"Signature", "(<'4/4'>,)"}, {"Accents", "(<'Xxxx'>,)"},
        {"Subdivision", "(<'1'>,)"}, {"Kit", "(<'Drums'>,)"},
        {"Volume", "(<100>,)"},      {"Kits", "(<['Drums', 'Wood blocks', 'Claves', 'Side stick', 'Cowbell']>,)"},
        {"CountIn", "(<0>,)"},       {"Trainer", "(<'off'>,)"},
        {"Gap", "(<'off'>,)"},
    };
    for (const auto& [propriedade, valor] : casos)
        EXPECT_EQ(ler(propriedade).saida, valor) << propriedade;
}

TEST_F(Remoto, propriedadeDefinidaApareceNaFaceNaHoraEVoltaNaLeitura)
{
    struct Caso {
        const char* propriedade;
        const char* valor;
        // What the face shows of it.
        std::function<QString()> naFace;
        const char* mostrado;
    };
    const auto subdivisao = [&] {
        // Takes the list's index as the enumeration's value, so the list must keep the order of
        // Subdivisao::Tipo.
        return Subdivisao::texto(static_cast<Subdivisao::Tipo>(janela->comboSubdivisaoMetronomo->currentIndex()));
    };
    // The practice settings as the panel holds them.
    const auto contagem = [] { return QString::number(ProcessadorAbaMetronomo::existente()->getContagem()); };
    // A function and not a value, as the others are, so the panel is read after each Set and not
    // once when the table is built.
    const auto treinador = [] { return ProcessadorAbaMetronomo::existente()->getTreinador().texto(); };
    const auto lacuna = [] { return ProcessadorAbaMetronomo::existente()->getLacuna().texto(); };
    // The cases run in this order on one window, each on the state the last one left. "X.ox" fits
    // only while the signature is still 4/4, and the later change to 12/8 must replace it with
    // twelve marks of its own, "Xxxxxxxxxxxx". Keep this in mind when adding or moving a case.
    const std::vector<Caso> casos = {
        {"Tempo", "<200>", [&] { return janela->lblMetronomoBPM->text(); }, "200"},
        {"Accents", "<'X.ox'>", [&] { return janela->linhaBatidas->acentos().texto(); }, "X.ox"},
        {"Subdivision", "<'swing'>", subdivisao, "swing"},
        {"Kit", "<'Side stick'>",
         [&] {
             // The index in the list is looked up in the engine's table of kits, so this also
             // checks that the two have the same order.
             return QLatin1String(kits.at(static_cast<std::size_t>(janela->comboKitMetronomo->currentIndex())).nome);
         },
         "Side stick"},
        {"Volume", "<40>", [&] { return QString::number(janela->sliderVolumeMetronomo->value()); }, "40"},
        {"Signature", "<'12/8'>",
         [&] { return janela->comboCompassoMetronomo->currentText() + u' ' + janela->linhaBatidas->acentos().texto(); },
         "12/8 Xxxxxxxxxxxx"},
        {"Subdivision", "<'3'>", subdivisao, "3"},
        {"CountIn", "<2>", contagem, "2"},
        {"Trainer", "<'step -5 every 4 to 90 repeat'>", treinador, "step -5 every 4 to 90 repeat"},
        {"Trainer", "<'ramp +2/min to 240'>", treinador, "ramp +2/min to 240"},
        {"Trainer", "<'off'>", treinador, "off"},
        {"Gap", "<'play 16 mute 1'>", lacuna, "play 16 mute 1"},
        {"Gap", "<'random 0'>", lacuna, "random 0"},
        {"CountIn", "<0>", contagem, "0"},
    };
    for (const Caso& caso : casos) {
        const Resposta resposta = definir(caso.propriedade, caso.valor);
        EXPECT_EQ(resposta.erro, "") << caso.propriedade << " " << resposta.mensagem;
        // Read with no wait after the reply, so the face must have changed by the time the caller
        // has its answer.
        EXPECT_EQ(caso.naFace().toStdString(), caso.mostrado) << caso.propriedade;
        // What was set must come back letter for letter: "<200>" is read as "(<200>,)".
        EXPECT_EQ(ler(caso.propriedade).saida, "(" + std::string(caso.valor) + ",)");
    }
    // In tap mode the signature list is out of use, but holds the next start's signature.
    QTest::keyClick(janela.get(), Qt::Key_T);
    // Still accepted in tap mode, where the change shows in the list at once and reaches the
    // engine only through the Start below.
    EXPECT_EQ(definir("Signature", "<'3/4'>").erro, "");
    EXPECT_EQ(janela->comboCompassoMetronomo->currentText().toStdString(), "3/4");
    EXPECT_EQ(metodo("Start").erro, "");
    // The engine counts three beats, so Start took up the signature chosen during tap mode and not
    // the 12/8 from before it.
    EXPECT_EQ(Metronomo::getInstancia()->getBatidasPorCompasso(), 3);
}

TEST_F(Remoto, startTocaEStopCala)
{
    EXPECT_EQ(metodo("Start").erro, "");
    EXPECT_TRUE(janela->btnMetronomoParar->isVisible());
    EXPECT_EQ(ler("Playing").saida, "(<true>,)");
    EXPECT_TRUE(tocando(3));
    // Once playing, another start changes nothing, nor another stop once stopped.
    const auto escuta = escutar();
    // The listener was opened after the first Start, so this one has to leave no trace in the list
    // compared at the end.
    EXPECT_EQ(metodo("Start").erro, "");
    EXPECT_TRUE(tocando(2));

    EXPECT_EQ(metodo("Stop").erro, "");
    EXPECT_TRUE(janela->btnMetronomoIniciar->isVisible());
    EXPECT_EQ(ler("Playing").saida, "(<false>,)");
    EXPECT_TRUE(silencioso(1000));
    EXPECT_EQ(metodo("Stop").erro, "");
    // Gives a late signal time to arrive. Without the pause, one sent by the second Stop could be
    // missed and the comparison would pass too early.
    processarEventos(200);
    // Two Starts and two Stops, the first Start before listening: only the first Stop changed
    // anything since, so one signal is expected.
    EXPECT_EQ(textos(*escuta), std::vector<std::string>{sinal("'Playing': <false>")});
}

TEST_F(Remoto, startEmModoTapVoltaAoModoMetronomoETocaNoTempoDoTap)
{
    QTest::keyClick(janela.get(), Qt::Key_T);
    // An ASSERT, since without tap mode the rest would only repeat the plain start.
    ASSERT_TRUE(janela->btnMetronomoTAPClique->isVisible());
    EXPECT_EQ(metodo("Start").erro, "");
    // Start has to leave tap mode by itself, as the caller has no method for switching modes.
    EXPECT_TRUE(janela->btnMetronomoSelecionado->isVisible());
    EXPECT_TRUE(janela->btnMetronomoParar->isVisible());
    EXPECT_TRUE(tocando(3));
}

TEST_F(Remoto, tapNoModoTapENoModoMetronomoDaOTempoAoBotao)
{
    // Taps kept to their times: from a connection of the test's own, since a
    // child process's start-up would make some of them late.
    const QString nomeCliente = QStringLiteral("cliente");
    // A named connection again, closed at the end of the test for the same reason as in TearDown.
    QDBusConnection cliente = QDBusConnection::connectToBus(barramento.endereco(), nomeCliente);
    const auto batucar = [&](int vezes, int intervalo) {
        QList<QDBusPendingCall> respostas;
        QElapsedTimer relogio;
        relogio.start();
        for (int vez = 0; vez < vezes; ++vez) {
            // Each tap is timed from the first and not from the one before, so delays don't add
            // up: at 500 ms, if the second tap left at 510, the third waits 1000 - 510 = 490 ms.
            processarEventos(static_cast<int>(intervalo * vez - relogio.elapsed()));
            // Sent without waiting, since a blocking call would hold up the thread in which the
            // remote has to answer, and the taps after it would be late.
            respostas << cliente.asyncCall(
                QDBusMessage::createMethodCall(nome, caminho, interfaceRemoto, QStringLiteral("Tap")));
        }
        // The replies are checked only after the last tap, so that the waiting doesn't disturb the
        // intervals.
        for (const QDBusPendingCall& resposta : respostas) {
            EXPECT_TRUE(esperarAte([&] { return resposta.isFinished(); }, 5000));
            EXPECT_FALSE(resposta.isError()) << resposta.error().message().toStdString();
        }
    };
    QTest::keyClick(janela.get(), Qt::Key_T);
    batucar(3, 500);
    EXPECT_TRUE(janela->btnMetronomoTAPClique->isVisible());
    // Taps 500 ms apart make 60000 / 500 = 120 beats a minute; the 8 on either side allows for the
    // timing of the event loop.
    EXPECT_NEAR(tempoNoVisor(), 120, 8);
    // Compared with what the face shows and not with 120, since the tapped tempo may be a little
    // off while the two must agree exactly.
    EXPECT_EQ(ler("Tempo").saida, "(<" + visor() + ">,)");

    QTest::keyClick(janela.get(), Qt::Key_M);
    // Set far from the result expected below, so that 150 can only come from the taps: 60000 / 400
    // = 150.
    EXPECT_EQ(definir("Tempo", "<60>").erro, "");
    EXPECT_EQ(metodo("Start").erro, "");
    ASSERT_TRUE(tocando(1));
    batucar(3, 400);
    EXPECT_NEAR(tempoNoVisor(), 150, 8);
    EXPECT_EQ(ler("Playing").saida, "(<true>,)");
    QDBusConnection::disconnectFromBus(nomeCliente);
    // The taps left it playing.
    EXPECT_TRUE(tocando(2));
}

TEST_F(Remoto, chamadaRecusadaDizOQueValeENadaMuda)
{
    struct Caso {
        // Of org.freedesktop.DBus.Properties when short.
        const char* metodo;
        // In GVariant text, as gdbus takes them.
        QStringList argumentos;
        std::string erro;
        // Not checked when empty.
        std::string mensagem = {};
    };
    // The three arguments of Properties.Set: interface, property and value. One case appends a
    // fourth to have the count refused.
    const auto set = [](const char* propriedade, const char* valor) {
        return QStringList{interfaceRemoto, QLatin1String(propriedade), QLatin1String(valor)};
    };
    // The cases try 29 and 241, one outside each end, then the number 120 in types other than
    // int32, a list and a variant within a variant. The value alone is not enough: the type must
    // be "i" exactly.
    const std::string tempo = "Tempo must be an integer (i) from 30 to 240";
    const std::string volume = "Volume must be an integer (i) from 0 to 100";
    // The text has to match a name in the list exactly: '4/4 ' with its trailing space is refused
    // and not trimmed.
    const std::string compasso = "Signature must be one of 2/4, 3/4, 4/4, 6/4, 3/8, 6/8, 9/8, 12/8";
    // Both the number and the kind of characters are tried: three and five marks for four beats,
    // and 'XxxO', where only the capital O is wrong.
    const std::string acentos = "Accents must have 4 characters for 4/4, each X, x, o or .";
    const std::string subdivisao = "Subdivision must be one of 1, 2, 3, 4, swing for 4/4";
    const std::string kit = "Kit must be one of Drums, Wood blocks, Claves, Side stick, Cowbell";
    const std::string contagem = "CountIn must be an integer (i) from 0 to 2 bars";
    // The cases lie just outside each limit: steps of 0, 21 and -21, 0 and 65 bars, targets of 29
    // and 241. Others break the form alone: a missing sign, a leading zero as in +05, a doubled or
    // trailing space, a capital. What is accepted is thus exactly the text that reading the
    // property gives back.
    const std::string treinador
        = "Trainer must be \"off\", \"step +N every M to T\" or \"ramp +N/min to T\", either with \" repeat\" after "
          "it: N signed, 1 to 20 a step or 60 a minute; M 1 to 64 bars; T 30 to 240";
    // Several cases for Gap and Trainer end in "\\n", which gdbus turns into a real line break. A
    // regular expression ending in "$" would accept it, since "$" also matches before a final line
    // break, so the whole text has to be matched.
    const std::string lacuna
        = "Gap must be \"off\", \"play P mute Q\" (1 to 16 bars each) or \"random N\" (0 to 100 %)";
    // Each call is refused on its own and must change nothing, so the order is free and the state
    // is compared once after them all. Beyond bad values there are read-only and unknown
    // properties, unknown interfaces and methods, and wrong numbers of arguments. The error's name
    // tells these apart: UnknownProperty for 'Swing', PropertyReadOnly for 'Playing'.
    const std::vector<Caso> casos = {
        {"Set", set("Tempo", "<29>"), invalido, tempo},
        {"Set", set("Tempo", "<241>"), invalido, tempo},
        {"Set", set("Tempo", "<'120'>"), invalido, tempo},
        {"Set", set("Tempo", "<uint32 120>"), invalido, tempo},
        {"Set", set("Tempo", "<120.0>"), invalido, tempo},
        {"Set", set("Tempo", "<int16 120>"), invalido, tempo},
        {"Set", set("Tempo", "<int64 120>"), invalido, tempo},
        {"Set", set("Tempo", "<[120]>"), invalido, tempo},
        {"Set", set("Tempo", "<<120>>"), invalido, tempo},
        {"Set", set("Volume", "<-1>"), invalido, volume},
        {"Set", set("Volume", "<101>"), invalido, volume},
        {"Set", set("Volume", "<byte 50>"), invalido, volume},
        {"Set", set("Signature", "<'5/4'>"), invalido, compasso},
        {"Set", set("Signature", "<'4/4 '>"), invalido, compasso},
        {"Set", set("Signature", "<''>"), invalido, compasso},
        {"Set", set("Signature", "<4>"), invalido, compasso},
        {"Set", set("Accents", "<'Xxx'>"), invalido, acentos},
        {"Set", set("Accents", "<'Xxxxx'>"), invalido, acentos},
        {"Set", set("Accents", "<'XxxO'>"), invalido, acentos},
        {"Set", set("Accents", "<''>"), invalido, acentos},
        {"Set", set("Accents", "<'XXXXXXXXXXXXX'>"), invalido, acentos},
        {"Set", set("Accents", "<['X', 'x', 'x', 'x']>"), invalido, acentos},
        {"Set", set("Subdivision", "<'5'>"), invalido, subdivisao},
        {"Set", set("Subdivision", "<'Swing'>"), invalido, subdivisao},
        {"Set", set("Subdivision", "<2>"), invalido, subdivisao},
        {"Set", set("Kit", "<'drums'>"), invalido, kit},
        {"Set", set("Kit", "<'Bongos'>"), invalido, kit},
        {"Set", set("Kit", "<0>"), invalido, kit},
        {"Set", set("CountIn", "<-1>"), invalido, contagem},
        {"Set", set("CountIn", "<3>"), invalido, contagem},
        {"Set", set("CountIn", "<'1'>"), invalido, contagem},
        {"Set", set("CountIn", "<uint32 1>"), invalido, contagem},
        {"Set", set("CountIn", "<true>"), invalido, contagem},
        {"Set", set("Trainer", "<'step +0 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +21 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step -21 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 0 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 65 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 29'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 241'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step 5 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +05 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 04 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 0160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step  +5 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<' step +5 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 160 '>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 160 repeat repeat'>"), invalido, treinador},
        {"Set", set("Trainer", "<'Step +5 every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +0/min to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +61/min to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +2 /min to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +2/min every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'off '>"), invalido, treinador},
        {"Set", set("Trainer", "<''>"), invalido, treinador},
        {"Set", set("Trainer", "<'faster please'>"), invalido, treinador},
        {"Set", set("Trainer", "<5>"), invalido, treinador},
        {"Set", set("Gap", "<'random 101'>"), invalido, lacuna},
        {"Set", set("Gap", "<'random -1'>"), invalido, lacuna},
        {"Set", set("Gap", "<'random 025'>"), invalido, lacuna},
        {"Set", set("Gap", "<'random'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 0 mute 1'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 17 mute 1'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 1 mute 0'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 1 mute 17'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 01 mute 1'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 1  mute 1'>"), invalido, lacuna},
        {"Set", set("Gap", "<'Off'>"), invalido, lacuna},
        {"Set", set("Gap", "<'mute everything'>"), invalido, lacuna},
        {"Set", set("Gap", "<['play', 'mute']>"), invalido, lacuna},
        {"Set", set("Trainer", "<'step +5  every 4 to 160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to +160'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +2/min to 250'>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +2/min to 200 '>"), invalido, treinador},
        {"Set", set("Trainer", "<'ramp +2/min to 200\\n'>"), invalido, treinador},
        {"Set", set("Trainer", "<'step +5 every 4 to 160 repeat\\n'>"), invalido, treinador},
        {"Set", set("Gap", "<'random 25\\n'>"), invalido, lacuna},
        {"Set", set("Gap", "<'play 3 mute 1\\n'>"), invalido, lacuna},
        {"Set", set("Playing", "<true>"), "org.freedesktop.DBus.Error.PropertyReadOnly", "Playing is read-only"},
        {"Set", set("Kits", "<['Drums']>"), "org.freedesktop.DBus.Error.PropertyReadOnly", "Kits is read-only"},
        {"Set", set("Swing", "<60>"), "org.freedesktop.DBus.Error.UnknownProperty"},
        {"Get", {interfaceRemoto, QStringLiteral("tempo")}, "org.freedesktop.DBus.Error.UnknownProperty"},
        {"Get",
         {QStringLiteral("example.metronomo.Metronomo2"), QStringLiteral("Tempo")},
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {"GetAll", {QStringLiteral("example.Other")}, "org.freedesktop.DBus.Error.UnknownInterface"},
        {"Get", {interfaceRemoto}, invalido, "Get takes (ss): the interface and the property's name"},
        {"Set", set("Tempo", "<100>") << QStringLiteral("1"), invalido},
        {"Delete", {interfaceRemoto}, "org.freedesktop.DBus.Error.UnknownMethod"},
        {"example.metronomo.Metronomo1.Pause", {}, "org.freedesktop.DBus.Error.UnknownMethod"},
        {"example.metronomo.Metronomo1.Start", {QStringLiteral("1")}, invalido, "Start takes no arguments"},
        {"example.metronomo.Metronomo1.Tap", {QStringLiteral("'now'")}, invalido, "Tap takes no arguments"},
        {"example.metronomo.Other.Start", {}, "org.freedesktop.DBus.Error.UnknownInterface"},
        {"org.freedesktop.DBus.Introspectable.Introspect",
         {QStringLiteral("1")},
         "org.freedesktop.DBus.Error.UnknownMethod"},
    };
    // Opened before the first call, so that a signal sent by any of the refused ones is caught.
    const auto escuta = escutar();
    for (const Caso& caso : casos) {
        const QString metodo = QLatin1String(caso.metodo);
        // A name with a dot is complete and used as it is; a short one such as "Set" becomes
        // "org.freedesktop.DBus.Properties.Set".
        const Resposta resposta
            = chamar(metodo.contains(u'.') ? metodo : propriedades + u'.' + metodo, caso.argumentos);
        // The brackets are needed: they make a std::string first, while a char pointer plus a char
        // would move the pointer instead of joining text.
        const std::string chamada = caso.metodo + (' ' + caso.argumentos.join(u' ').toStdString());
        EXPECT_EQ(resposta.erro, caso.erro) << chamada;
        // Left empty where the test fixes only the kind of error and not its wording.
        if (!caso.mensagem.empty()) {
            EXPECT_EQ(resposta.mensagem, caso.mensagem) << chamada;
        }
    }
    processarEventos(200);
    EXPECT_EQ(textos(*escuta), std::vector<std::string>());
    // The same text as at the start, so none of the refused calls left a part of its change
    // behind.
    EXPECT_EQ(todas().saida, valoresIniciais);
    EXPECT_EQ(visor(), "135");
    // The face is checked apart from the properties, since a refused value could show there
    // without being read back.
    EXPECT_EQ(janela->comboCompassoMetronomo->currentText().toStdString(), "4/4");
    EXPECT_TRUE(janela->btnMetronomoIniciar->isVisible());
    EXPECT_TRUE(silencioso(300));
}

TEST_F(Remoto, semicolcheiasEAcentosConformeOCompassoMostrado)
{
    // An ASSERT because the refusals below depend on 6/8 being shown; in 4/4 both values would be
    // accepted.
    ASSERT_EQ(definir("Signature", "<'6/8'>").erro, "");
    const Resposta semicolcheias = definir("Subdivision", "<'4'>");
    EXPECT_EQ(semicolcheias.erro, invalido);
    // The list in the message follows the signature: for 4/4 it also holds 4, which is left out
    // for 6/8.
    EXPECT_EQ(semicolcheias.mensagem, "Subdivision must be one of 1, 2, 3, swing for 6/8");
    EXPECT_EQ(definir("Accents", "<'Xxxx'>").mensagem, "Accents must have 6 characters for 6/8, each X, x, o or .");
    EXPECT_EQ(ler("Subdivision").saida, "(<'1'>,)");
    // Six marks, set by the change to 6/8; the refused four-mark text did not replace them.
    EXPECT_EQ(ler("Accents").saida, "(<'Xxxxxx'>,)");
    ASSERT_EQ(definir("Signature", "<'3/4'>").erro, "");
    // The same value that was refused in 6/8 is taken in 3/4, so the refusal came from the
    // signature and not from the value.
    EXPECT_EQ(definir("Subdivision", "<'4'>").erro, "");
    EXPECT_EQ(janela->comboSubdivisaoMetronomo->currentIndex(), static_cast<int>(Subdivisao::Tipo::quatro));
}

// One step of a change: a key on the focused control, a click on a beat's
// mark, the knob set by assistive technology, or a property set on D-Bus.
struct Tecla {
    // Goes to the control that has the focus, or to the window when none has.
    Qt::Key chave;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};
struct Marca {
    // Counted from zero: 1 is the second beat.
    int batida;
};
struct Acessivel {
    // In beats a minute, set on the knob as its accessible value.
    int tempo;
};
struct Definir {
    // Plain pointers, not copies, so they have to point to text that lasts, as the literals in the
    // table do.
    const char* propriedade;
    const char* valor;
};
using Passo = std::variant<Tecla, Marca, Acessivel, Definir>;

struct CasoMudanca {
    // Also the last part of the test's name, so it must be unique in the table and made only of
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // Done before listening.
    std::vector<Definir> antes;
    std::vector<Passo> passos;
    // One text for each signal, in the order they must arrive; empty when the steps must announce
    // nothing.
    std::vector<std::string> sinais;
    // GoogleTest finds this by the argument's type and prints the name for a failing case; without
    // it the struct would appear as raw bytes.
    friend void PrintTo(const CasoMudanca& caso, std::ostream* saida) { *saida << caso.nome; }
};

class MudancaNaFace : public Remoto, public ::testing::WithParamInterface<CasoMudanca> {
protected:
    void executar(const Passo& passo)
    {
        if (const auto* tecla = std::get_if<Tecla>(&passo)) {
            // Looked up at each step, since an earlier step may have moved the focus.
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : janela.get(), tecla->chave, tecla->modificadores);
        } else if (const auto* marca = std::get_if<Marca>(&passo)) {
            // The click goes to the centre of the mark's own widget, so it passes through the same
            // mouse handling as a user's click.
            QWidget* alvo = janela->linhaBatidas->marcas().at(marca->batida);
            QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->rect().center());
        } else if (const auto* acessivel = std::get_if<Acessivel>(&passo)) {
            // Set through the knob's accessible value interface, as a screen reader does, and not
            // by a setter of the widget. The knob has to offer that interface, as both pointers
            // are used directly.
            QAccessible::queryAccessibleInterface(janela->btnMetronomoBMP)
                ->valueInterface()
                ->setCurrentValue(acessivel->tempo);
        } else {
            // Takes the last kind of step for granted. A new kind in Passo needs a branch of its
            // own above, or std::get throws here.
            const auto& definicao = std::get<Definir>(passo);
            EXPECT_EQ(definir(definicao.propriedade, definicao.valor).erro, "");
        }
    }
};

TEST_P(MudancaNaFace, anunciaExatamenteAsPropriedadesMudadas)
{
    const CasoMudanca& caso = GetParam();
    for (const Definir& definicao : caso.antes)
        executar(definicao);
    // After the preparations, so their changes are not among the signals compared.
    const auto escuta = escutar();
    for (const Passo& passo : caso.passos)
        executar(passo);
    // The result is not checked, because the comparison below shows more: on a timeout it prints
    // which signals did arrive. With no signals expected this is true at once, and only the pause
    // after it gives an unwanted one time to show.
    esperarAte([&] { return escuta->sinais().size() >= static_cast<qsizetype>(caso.sinais.size()); }, 3000);
    // Nothing more comes after.
    processarEventos(300);
    EXPECT_EQ(textos(*escuta), caso.sinais);
}

// Properties changed by one step come in one signal: key 6 announces Accents and Signature
// together, and going from '4' to 9/8 also brings Subdivision down to '2'. Separate steps give
// separate signals, even when they cancel out: plus and minus announce 136 and then 135. Setting
// the value already held announces nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, MudancaNaFace,
    ::testing::Values(
        CasoMudanca{"teclaParaCima", {}, {Tecla{Qt::Key_Up}}, {sinal("'Tempo': <136>")}},
        CasoMudanca{
            "teclaSeisEscolhe6por8", {}, {Tecla{Qt::Key_6}}, {sinal("'Accents': <'Xxxxxx'>, 'Signature': <'6/8'>")}},
        CasoMudanca{"espacoInicia", {}, {Tecla{Qt::Key_Space}}, {sinal("'Playing': <true>")}},
        CasoMudanca{"cliqueNaMarcaDaSegundaBatida", {}, {Marca{1}}, {sinal("'Accents': <'Xoxx'>")}},
        CasoMudanca{"teclaKTrocaOKit", {}, {Tecla{Qt::Key_K}}, {sinal("'Kit': <'Wood blocks'>")}},
        CasoMudanca{
            "controlParaBaixoBaixaOVolume", {}, {Tecla{Qt::Key_Down, Qt::ControlModifier}}, {sinal("'Volume': <95>")}},
        CasoMudanca{"teclaDTrocaASubdivisao", {}, {Tecla{Qt::Key_D}}, {sinal("'Subdivision': <'2'>")}},
        CasoMudanca{"leitorDeTelaGiraOBotao", {}, {Acessivel{150}}, {sinal("'Tempo': <150>")}},
        CasoMudanca{"teclaTParaEEntraEmTap",
                    {},
                    {Tecla{Qt::Key_Space}, Tecla{Qt::Key_T}},
                    {sinal("'Playing': <true>"), sinal("'Playing': <false>")}},
        CasoMudanca{"compassoPeloRemotoLevaASemicolcheiaADuas",
                    {{"Subdivision", "<'4'>"}},
                    {Definir{"Signature", "<'9/8'>"}},
                    {sinal("'Accents': <'Xxxxxxxxx'>, 'Signature': <'9/8'>, 'Subdivision': <'2'>")}},
        CasoMudanca{"mesmoValorNadaAnuncia", {}, {Definir{"Tempo", "<135>"}, Definir{"Kit", "<'Drums'>"}}, {}},
        CasoMudanca{"praticaPeloRemoto",
                    {},
                    {Definir{"CountIn", "<1>"}, Definir{"Trainer", "<'ramp -2/min to 90'>"},
                     Definir{"Gap", "<'random 25'>"}},
                    {sinal("'CountIn': <1>"), sinal("'Trainer': <'ramp -2/min to 90'>"),
                     sinal("'Gap': <'random 25'>")}},
        CasoMudanca{"mesmaPraticaNadaAnuncia",
                    {{"CountIn", "<2>"}, {"Trainer", "<'step +5 every 4 to 160'>"}, {"Gap", "<'play 3 mute 1'>"}},
                    {Definir{"CountIn", "<2>"}, Definir{"Trainer", "<'step +5 every 4 to 160'>"},
                     Definir{"Gap", "<'play 3 mute 1'>"}},
                    {}},
        CasoMudanca{"idaEVoltaAnunciaAsDuas",
                    {},
                    {Tecla{Qt::Key_Plus}, Tecla{Qt::Key_Minus}},
                    {sinal("'Tempo': <136>"), sinal("'Tempo': <135>")}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The setlist from outside: its names, the current one, recalled by name or
// stepped through as a foot pedal would, every change announced.
TEST_F(Remoto, presetsLidosDefinidosEPassados)
{
    // Presets are saved through the panel, since the remote can choose among them but has no call
    // for saving one.
    ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::getInstancia();
    // The tempo is set before each save, so the two presets differ and the face shows which one is
    // recalled. The one saved last is left current, which is why Preset then reads 'Verse'.
    for (const auto& [nomePreset, tempo] : {std::pair{"Intro", 90}, std::pair{"Verse", 120}}) {
        painel->setTempo(tempo);
        painel->salvarPreset(QLatin1String(nomePreset));
    }
    EXPECT_EQ(ler("Presets").saida, "(<['Intro', 'Verse']>,)");
    EXPECT_EQ(ler("Preset").saida, "(<'Verse'>,)");
    const auto escuta = escutar();
    // Choosing by name has to load the preset too: the tempo goes from 120 to 90 and the name
    // appears on the face.
    EXPECT_EQ(definir("Preset", "<'Intro'>").erro, "");
    EXPECT_EQ(visor(), "90");
    EXPECT_EQ(janela->lblMetronomoRepertorio->text().toStdString(), "Intro");
    EXPECT_EQ(ler("Preset").saida, "(<'Intro'>,)");
    EXPECT_EQ(metodo("NextPreset").erro, "");
    EXPECT_EQ(visor(), "120");
    // 'Verse' is the last one, so the call succeeds without going round to 'Intro' and without a
    // signal.
    EXPECT_EQ(metodo("NextPreset").erro, "") << "at the end, nothing";
    EXPECT_EQ(ler("Preset").saida, "(<'Verse'>,)");
    EXPECT_EQ(metodo("PreviousPreset").erro, "");
    EXPECT_EQ(ler("Preset").saida, "(<'Intro'>,)");
    // Moves away from the 90 saved in 'Intro'. The name stays current, so only Tempo is announced,
    // and the save right after it comes as a signal of its own.
    painel->setTempo(100);
    painel->salvarPreset(QStringLiteral("Outro"));
    // Five signals from six changes asked for: the recall, one step forward, one step back, the
    // new tempo and the save. The step past the end adds none.
    esperarAte([&] { return escuta->sinais().size() >= 5; }, 3000);
    processarEventos(300);
    EXPECT_EQ(textos(*escuta), (std::vector<std::string>{
                                   sinal("'Preset': <'Intro'>, 'Tempo': <90>"),
                                   sinal("'Preset': <'Verse'>, 'Tempo': <120>"),
                                   sinal("'Preset': <'Intro'>, 'Tempo': <90>"),
                                   sinal("'Tempo': <100>"),
                                   sinal("'Preset': <'Outro'>, 'Presets': <['Intro', 'Verse', 'Outro']>"),
                               }));
}

TEST_F(Remoto, presetRecusadoDizOQueValeENadaMuda)
{
    // Saving makes 'Intro' current, so a refused value that still took effect would show in the
    // last two reads.
    ProcessadorAbaMetronomo::getInstancia()->salvarPreset(QStringLiteral("Intro"));
    const std::string preset = "Preset must be one of the names in Presets";
    const auto escuta = escutar();
    // The name has to match in case as well, so 'intro' is refused. 'Outro' is no saved preset,
    // and the number and the list have the wrong type, yet all get the same message.
    for (const char* valor : {"<'intro'>", "<''>", "<'Outro'>", "<42>", "<['Intro']>"}) {
        const Resposta resposta = definir("Preset", valor);
        EXPECT_EQ(resposta.erro, invalido) << valor;
        EXPECT_EQ(resposta.mensagem, preset) << valor;
    }
    const Resposta somenteLeitura = definir("Presets", "<['Other']>");
    EXPECT_EQ(somenteLeitura.erro, "org.freedesktop.DBus.Error.PropertyReadOnly");
    EXPECT_EQ(somenteLeitura.mensagem, "Presets is read-only");
    // An argument too many must be refused before any step is taken, as for Start and Tap.
    const Resposta comArgumento
        = chamar(interfaceRemoto + QStringLiteral(".NextPreset"), {QStringLiteral("1")});
    EXPECT_EQ(comArgumento.erro, invalido);
    EXPECT_EQ(comArgumento.mensagem, "NextPreset takes no arguments");
    processarEventos(200);
    EXPECT_EQ(textos(*escuta), std::vector<std::string>());
    EXPECT_EQ(ler("Presets").saida, "(<['Intro']>,)");
    EXPECT_EQ(ler("Preset").saida, "(<'Intro'>,)");
}

TEST_F(Remoto, introspeccaoDescreveAInterfaceEAsPadrao)
{
    QXmlStreamReader xml(
        QString::fromStdString(gdbus(QStringLiteral("introspect"), caminho, {QStringLiteral("--xml")}).saida));
    std::vector<std::string> interfaces;
    std::vector<std::string> membros;
    // The interface whose element was opened last. Members stand inside their interface in the
    // XML, so this tells which one a method, property or signal belongs to.
    QString atual;
    // Reads from the element the reader stands on, so it is right only until the next readNext().
    const auto atributo = [&](const char* nomeAtributo) {
        return xml.attributes().value(QLatin1String(nomeAtributo)).toString().toStdString();
    };
    while (!xml.atEnd()) {
        // End tags, text and comments say nothing needed here, since a new interface simply
        // replaces the last in atual.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("interface")) {
            atual = xml.attributes().value(QLatin1String("name")).toString();
            interfaces.push_back(atual.toStdString());
        } else if (atual == interfaceRemoto && xml.name() == QLatin1String("method")) {
            membros.push_back("method " + atributo("name"));
        } else if (atual == interfaceRemoto && xml.name() == QLatin1String("property")) {
            membros.push_back("property " + atributo("name") + " " + atributo("type") + " " + atributo("access"));
        } else if (atual == propriedades && xml.name() == QLatin1String("signal")) {
            membros.push_back("signal " + atributo("name"));
        }
    }
    // atEnd() is also true after a parse error, so the loop ending does not show by itself that
    // the document was whole.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(interfaces,
              (std::vector<std::string>{"example.metronomo.Metronomo1", "org.freedesktop.DBus.Properties",
                                        "org.freedesktop.DBus.Introspectable", "org.freedesktop.DBus.Peer"}));
    // Compared in order and with type and access: "i" and "s" are int32 and string, "as" a list of
    // strings. A new member of the interface has to be added here at its place.
    EXPECT_EQ(membros,
              (std::vector<std::string>{
                  "method Start",
                  "method Stop",
                  "method Tap",
                  "method NextPreset",
                  "method PreviousPreset",
                  "property Playing b read",
                  "property Tempo i readwrite",
                  "property Signature s readwrite",
                  "property Accents s readwrite",
                  "property Subdivision s readwrite",
                  "property Kit s readwrite",
                  "property Volume i readwrite",
                  "property Kits as read",
                  "property CountIn i readwrite",
                  "property Trainer s readwrite",
                  "property Gap s readwrite",
                  "property Preset s readwrite",
                  "property Presets as read",
                  "signal PropertiesChanged",
              }));
    // The way down from the root finds the object, and the Peer interface answers.
    const std::string arvore
        = gdbus(QStringLiteral("introspect"), QStringLiteral("/"), {QStringLiteral("--recurse")}).saida;
    // gdbus goes down by asking each node for its children, so the object is found only if every
    // level of the path, from "/" on, names the next one.
    EXPECT_NE(arvore.find("node /example/metronomo/Metronomo {"), std::string::npos) << arvore;
    // Ping has no result, and an empty reply is printed as "()".
    EXPECT_EQ(chamar(QStringLiteral("org.freedesktop.DBus.Peer.Ping")).saida, "()");
}

TEST_F(Remoto, segundoRemotoNaoTomaONomeEOPrimeiroSegueRespondendo)
{
    // Must exist before the second remote tries to register, as the line is written during that
    // attempt.
    const RegistroDBus registro;
    const QString nomeOutra = QStringLiteral("outra");
    {
        // On the same bus but through its own connection, so that it competes for the name as a
        // second running program would.
        RemotoDBus segundo(QDBusConnection::connectToBus(barramento.endereco(), nomeOutra));
        EXPECT_FALSE(segundo.registrar());
        // Having failed to get the name, it must not leave its object on the connection either.
        EXPECT_EQ(QDBusConnection(nomeOutra).objectRegisteredAt(caminho), nullptr);
        EXPECT_EQ(ler("Tempo").saida, "(<135>,)");
    }
    QDBusConnection::disconnectFromBus(nomeOutra);
    // The inner block has ended the second remote before its connection is closed and the lines
    // are counted, so a line written at its end would count too.
    ASSERT_EQ(RegistroDBus::linhas().size(), 1u);
    // rfind with position 0 looks only at the start of the line, so the result 0 means that it
    // begins with this text; what follows is left open.
    EXPECT_EQ(RegistroDBus::linhas().front().rfind("dbus: no remote: the name example.metronomo.Metronomo is taken", 0),
              0u)
        << RegistroDBus::linhas().front();
    // The second one's end leaves the first one's name and object in place.
    EXPECT_EQ(definir("Tempo", "<150>").erro, "");
    EXPECT_EQ(visor(), "150");
}

TEST_F(Remoto, semBarramentoNaoHaRemotoEAJanelaSegue)
{
    const RegistroDBus registro;
    const QString nomeDesligada = QStringLiteral("desligada");
    {
        // No socket exists at this path, so the connection is never made and registrar() has to
        // cope with one that isn't connected.
        RemotoDBus semBarramento(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), nomeDesligada));
        EXPECT_FALSE(semBarramento.registrar());
        // The window has to play as usual while a remote without a bus exists beside it.
        QTest::keyClick(janela.get(), Qt::Key_Space);
        EXPECT_TRUE(tocando(3));
    }
    QDBusConnection::disconnectFromBus(nomeDesligada);
    // A missing bus is reported once, and the playing since then has added nothing.
    ASSERT_EQ(RegistroDBus::linhas().size(), 1u);
    EXPECT_EQ(RegistroDBus::linhas().front().rfind("dbus: no session bus, so no remote", 0), 0u)
        << RegistroDBus::linhas().front();
    // The same key that started the playing stops it. The 800 ms of silence are more than a beat
    // at the starting tempo of 135.
    QTest::keyClick(janela.get(), Qt::Key_Space);
    EXPECT_TRUE(silencioso(800));
}

}  // namespace
