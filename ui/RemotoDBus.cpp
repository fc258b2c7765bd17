// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RemotoDBus.h"

#include "engine/Andamento.h"
#include "engine/Compassos.h"
#include "platform/Registro.h"
#include "ui/ErroPadrao.h"
#include "ui/Fachada.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>

#include <array>
#include <optional>

namespace {

using Painel = ProcessadorAbaMetronomo;

// Calls on this interface are answered by hand in responderPropriedades, and painelMudou sends its
// change signal under the same name.
const QString interfacePropriedades = QStringLiteral("org.freedesktop.DBus.Properties");
const QString interfaceIntrospeccao = QStringLiteral("org.freedesktop.DBus.Introspectable");
// libdbus answers the Peer interface itself, before any message reaches the object.
const QString interfacePar = QStringLiteral("org.freedesktop.DBus.Peer");

// The entry of a table by its name, or null.
template <typename Entrada, std::size_t tamanho>
const Entrada* procurar(const std::array<Entrada, tamanho>& tabela, const QString& nome)
{
    // Compares names exactly, case included, one entry after another. It serves the three tables
    // below because their entry types all have a nome field. The pointer returned points into the
    // table itself and is not owned.
    for (const Entrada& entrada : tabela) {
        if (nome == QLatin1String(entrada.nome))
            return &entrada;
    }
    // Null makes a search usable as a plain test as well, as handleMessage does for calls that
    // name no interface.
    return nullptr;
}

// The panel's place in its signature list is taken as the index into compassos, so the list and
// the table must keep the same order.
const Compasso& compassoMostrado(const Painel& painel)
{
    return compassos.at(static_cast<std::size_t>(painel.getCompasso()));
}

// Only the D-Bus type the property has: no conversion from another one.
std::optional<int> inteiro(const QVariant& valor)
{
    // toInt alone would also accept the string "120" or the double 120.0. Here an unsigned 120 (u)
    // is refused too, because it arrives as another metatype than int. The empty result lets each
    // setter answer with its own rule.
    if (valor.metaType() != QMetaType::fromType<int>())
        return std::nullopt;
    return valor.toInt();
}

// The same strictness for strings: toString would turn the integer 4 into "4", and a wrong type
// would then be judged as a wrong name.
std::optional<QString> texto(const QVariant& valor)
{
    if (valor.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return valor.toString();
}

// Each setter applies the value through the panel and returns nothing, or
// refuses it untouched and says what is allowed.
QString escreverTempo(Painel& painel, const QVariant& valor)
{
    const std::optional<int> tempo = inteiro(valor);
    // The limits come from the knob, so the test and the message cannot disagree. The plus and
    // minus buttons may step past them, so a tempo read here can be one that this setter would
    // refuse.
    if (!tempo || *tempo < painel.getTempoMinimo() || *tempo > painel.getTempoMaximo())
        return QStringLiteral("Tempo must be an integer (i) from %1 to %2")
            .arg(painel.getTempoMinimo())
            .arg(painel.getTempoMaximo());
    painel.setTempo(*tempo);
    // An empty text means the value was applied; responderPropriedades turns any other text into
    // an InvalidArgs error.
    return {};
}

QString escreverCompasso(Painel& painel, const QVariant& valor)
{
    const std::optional<QString> nome = texto(valor);
    // A value of the wrong type and a name not in the table both end as a negative index, so a
    // single test refuses them.
    const int indice = nome ? indiceCompasso(*nome) : -1;
    if (indice < 0)
        return QStringLiteral("Signature must be one of %1").arg(textosCompassos());
    // The accents and subdivisions are checked against the signature shown at that moment, so a
    // client that sets all of them must write Signature first.
    painel.setCompasso(indice);
    return {};
}

QString escreverAcentos(Painel& painel, const QVariant& valor)
{
    // Read at each call, because the length allowed follows the signature: with 3 beats "Xoo"
    // passes and "Xooo" is refused.
    const Compasso& compasso = compassoMostrado(painel);
    const std::optional<QString> escrito = texto(valor);
    const std::optional<Acentos> acentos = escrito ? Acentos::deTexto(*escrito) : std::nullopt;
    // The panel ignores a pattern of the wrong length without a word. Without this test the caller
    // would get a success reply though nothing had changed.
    if (!acentos || acentos->batidas() != compasso.batidas)
        return QStringLiteral("Accents must have %1 characters for %2, each X, x, o or .")
            .arg(compasso.batidas)
            .arg(QLatin1String(compasso.texto));
    painel.setAcentos(*acentos);
    return {};
}

QString escreverSubdivisao(Painel& painel, const QVariant& valor)
{
    const Compasso& compasso = compassoMostrado(painel);
    // Which subdivisions are allowed depends on the pulses in a beat, and those follow from the
    // signature's unit.
    const int pulsos = pulsosPorBatidaDe(compasso.unidade);
    const std::optional<QString> escrito = texto(valor);
    const std::optional<Subdivisao::Tipo> tipo = escrito ? Subdivisao::deTexto(*escrito) : std::nullopt;
    // As with the accents, the panel would silently ignore a kind the signature does not offer, so
    // the refusal has to be made here.
    if (!tipo || !Subdivisao::permitida(*tipo, pulsos))
        return QStringLiteral("Subdivision must be one of %1 for %2")
            .arg(Subdivisao::textosPermitidos(pulsos), QLatin1String(compasso.texto));
    // The property carries the kind alone, so the swing now set is carried over; otherwise a
    // change of kind from outside would lose it.
    painel.setSubdivisao(Subdivisao(*tipo, painel.getSubdivisao().swing()));
    return {};
}

QString escreverKit(Painel& painel, const QVariant& valor)
{
    const std::optional<QString> nome = texto(valor);
    const int indice = nome ? indiceKit(*nome) : -1;
    if (indice < 0)
        return QStringLiteral("Kit must be one of %1").arg(nomesKits().join(QStringLiteral(", ")));
    // Kit and volume travel together in one Sonoridade, so the current one is read, changed in one
    // part and handed back whole. A fresh one here would lose the volume the musician set.
    Sonoridade sonoridade = painel.getSonoridade();
    sonoridade.setKit(indice);
    painel.setSonoridade(sonoridade);
    return {};
}

QString escreverVolume(Painel& painel, const QVariant& valor)
{
    const std::optional<int> volume = inteiro(valor);
    // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused rather than brought to the
    // nearest end.
    if (!volume || *volume < 0 || *volume > 100)
        return QStringLiteral("Volume must be an integer (i) from 0 to 100");
    Sonoridade sonoridade = painel.getSonoridade();
    sonoridade.setVolume(*volume);
    painel.setSonoridade(sonoridade);
    return {};
}

QString escreverContagem(Painel& painel, const QVariant& valor)
{
    const std::optional<int> compassos = inteiro(valor);
    // The same constant bounds the test and fills the message, so a longer count-in needs no
    // change here.
    if (!compassos || *compassos < 0 || *compassos > contagemMaxima)
        return QStringLiteral("CountIn must be an integer (i) from 0 to %1 bars").arg(contagemMaxima);
    painel.setContagem(*compassos);
    return {};
}

QString escreverTreinador(Painel& painel, const QVariant& valor)
{
    const std::optional<QString> escrito = texto(valor);
    // The class both reads the text and words its rule, so the whole trainer is set by one string
    // or not at all: a text that cannot be read leaves the current trainer as it is.
    const std::optional<Treinador> treinador = escrito ? Treinador::deTexto(*escrito) : std::nullopt;
    if (!treinador)
        return QStringLiteral("Trainer must be %1").arg(Treinador::regra());
    painel.setTreinador(*treinador);
    return {};
}

QString escreverLacuna(Painel& painel, const QVariant& valor)
{
    const std::optional<QString> escrito = texto(valor);
    // Works as the trainer does: Lacuna parses the text and regra() gives the wording of the
    // refusal.
    const std::optional<Lacuna> lacuna = escrito ? Lacuna::deTexto(*escrito) : std::nullopt;
    if (!lacuna)
        return QStringLiteral("Gap must be %1").arg(Lacuna::regra());
    painel.setLacuna(*lacuna);
    return {};
}

QString escreverPreset(Painel& painel, const QVariant& valor)
{
    const std::optional<QString> nome = texto(valor);
    // recuperarPreset looks the name up and applies it in one call, and its false is the only sign
    // of an unknown name. A recall can change other properties as well; clients learn of those
    // through painelMudou.
    if (!nome || !painel.recuperarPreset(*nome))
        return QStringLiteral("Preset must be one of the names in Presets");
    return {};
}

// One row of the table serves introspection, Get, Set, GetAll and the change signal, so a new
// property needs just a row and a higher count in the array's type.
struct Propriedade {
    const char* nome;
    // Its D-Bus type.
    const char* tipo;
    // The QVariant must hold the Qt type that matches tipo (bool for b, int for i, QString for s,
    // QStringList for as): Qt sends what the variant holds, while introspection promises what tipo
    // says.
    QVariant (*ler)(const Painel&);
    // Null for a read-only one.
    QString (*escrever)(Painel&, const QVariant&);
};

// The lambdas capture nothing, which is what lets them become plain function pointers. Playing,
// Kits and Presets have no setter; playing is changed through the methods Start and Stop.
const std::array<Propriedade, 13> propriedades = {{
    {"Playing", "b", [](const Painel& p) { return QVariant(p.getTocando()); }, nullptr},
    {"Tempo", "i", [](const Painel& p) { return QVariant(p.getTempo()); }, escreverTempo},
    {"Signature", "s", [](const Painel& p) { return QVariant(QString::fromLatin1(compassoMostrado(p).texto)); },
     escreverCompasso},
    {"Accents", "s", [](const Painel& p) { return QVariant(p.getAcentos().texto()); }, escreverAcentos},
    {"Subdivision", "s", [](const Painel& p) { return QVariant(Subdivisao::texto(p.getSubdivisao().tipo())); },
     escreverSubdivisao},
    {"Kit", "s",
     [](const Painel& p) {
         // Sonoridade keeps the kit as its place in kits, while clients see its name.
         return QVariant(QString::fromLatin1(kits.at(static_cast<std::size_t>(p.getSonoridade().getKit())).nome));
     },
     escreverKit},
    {"Volume", "i", [](const Painel& p) { return QVariant(p.getSonoridade().getVolume()); }, escreverVolume},
    {"Kits", "as", [](const Painel&) { return QVariant(nomesKits()); }, nullptr},
    {"CountIn", "i", [](const Painel& p) { return QVariant(p.getContagem()); }, escreverContagem},
    {"Trainer", "s", [](const Painel& p) { return QVariant(p.getTreinador().texto()); }, escreverTreinador},
    {"Gap", "s", [](const Painel& p) { return QVariant(p.getLacuna().texto()); }, escreverLacuna},
    {"Preset", "s", [](const Painel& p) { return QVariant(p.getPreset()); }, escreverPreset},
    {"Presets", "as", [](const Painel& p) { return QVariant(p.getRepertorio().nomes()); }, nullptr},
}};

// The methods take the paths of the face's keys.
void iniciar(Painel& painel)
{
    // A second Start while playing leaves the run alone, and the caller still gets a success
    // reply.
    if (painel.getTocando())
        return;
    // From tap mode the panel must first be brought to metronome mode; selecting it anew when it
    // is already there is avoided.
    if (!painel.getModoMetronomo())
        painel.selecionarMetronomo();
    painel.iniciar();
}

void parar(Painel& painel)
{
    // Stop when nothing plays does nothing and still succeeds.
    if (painel.getTocando())
        painel.parar();
}

void tocar(Painel& painel)
{
    // In tap mode this is a press of the tap button. The return keeps one call from also taking
    // the path below, which would handle the same tap twice.
    if (!painel.getModoMetronomo()) {
        painel.cliqueTAP();
        return;
    }
    // In metronome mode too, so that a pedal can tap the tempo while it plays.
    painel.setTempo(Fachada::getInstancia()->calcularTempoTAP());
}

// The function gets the panel and nothing else: chamarMetodo refuses any arguments before calling
// it and answers with an empty reply.
struct Metodo {
    const char* nome;
    void (*executar)(Painel&);
};

// A pedal's steps through the setlist, as the comma and period keys.
const std::array<Metodo, 5> metodos = {{{"Start", iniciar},
                                        {"Stop", parar},
                                        {"Tap", tocar},
                                        {"NextPreset", [](Painel& painel) { painel.passarPreset(1); }},
                                        {"PreviousPreset", [](Painel& painel) { painel.passarPreset(-1); }}}};

// The methods of org.freedesktop.DBus.Properties and what they take.
struct MetodoPropriedades {
    const char* nome;
    // Compared whole with the signature of the message, so it must be written in D-Bus type codes:
    // "ssv" is two strings and a variant.
    const char* assinatura;
    // Wording for the error reply alone; nothing is checked against it.
    const char* argumentos;
};

const std::array<MetodoPropriedades, 3> metodosPropriedades = {{
    {"Get", "ss", "the interface and the property's name"},
    {"Set", "ssv", "the interface, the property's name and its value"},
    {"GetAll", "s", "the interface"},
}};

}  // namespace

// Puts nothing on the bus: until registrar succeeds no client can see the object. The panel is set
// up here if this is its first use.
RemotoDBus::RemotoDBus(const QDBusConnection& conexao)
    : conexao(conexao), painel(ProcessadorAbaMetronomo::getInstancia())
{
}

RemotoDBus::~RemotoDBus()
{
    // A failed registrar has already undone its own steps, so there is nothing to give back.
    if (!registrado)
        return;
    // The panel does not own its observers, so it must forget this one before the object is gone.
    // The name is then released before the object, so that no caller finds the name owned with
    // nothing behind it.
    painel->esquecer(this);
    conexao.interface()->unregisterService(QLatin1String(nomeServico));
    conexao.unregisterObject(QLatin1String(caminhoObjeto));
}

bool RemotoDBus::registrar()
{
    // Leaves before anything is registered, with registrado still false, so the destructor has
    // nothing to undo.
    if (!conexao.isConnected()) {
        Registro::escrever("dbus",
                           QStringLiteral("no session bus, so no remote (%1)").arg(conexao.lastError().message()));
        return false;
    }
    // The object first: whoever sees the name appear may call it at once.
    if (!conexao.registerVirtualObject(QLatin1String(caminhoObjeto), this)) {
        Registro::escrever(
            "dbus",
            QStringLiteral("no remote: %1 is served already on this connection").arg(QLatin1String(caminhoObjeto)));
        return false;
    }
    // With these options the bus answers at once whether the name is ours: the request does not
    // wait in line behind an owner, and a later program cannot take the name over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> pedido
        = conexao.interface()->registerService(QLatin1String(nomeServico), QDBusConnectionInterface::DontQueueService,
                                               QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply means the call itself failed; a valid one with another value means that
    // somebody else holds the name. The message below tells the two apart.
    if (!pedido.isValid() || pedido.value() != QDBusConnectionInterface::ServiceRegistered) {
        // Takes back the step above, so that a failure leaves no object served without its name.
        conexao.unregisterObject(QLatin1String(caminhoObjeto));
        Registro::escrever("dbus",
                           QStringLiteral("no remote: the name %1 %2")
                               .arg(QLatin1String(nomeServico),
                                    pedido.isValid() ? QStringLiteral("is taken by another copy or program")
                                                     : pedido.error().message()));
        return false;
    }
    registrado = true;
    // Taken before observing begins: against an empty map, the first change of any one setting
    // would be announced as a change of all properties.
    anunciados = valores();
    painel->observar(this);
    Registro::escrever("dbus",
                       QStringLiteral("the remote is on the session bus as %1").arg(QLatin1String(nomeServico)));
    return true;
}

// The path is ignored because a single object is served. The result is just the interface element;
// Qt puts the enclosing node around it.
QString RemotoDBus::introspect(const QString&) const
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(nomeInterface));
    for (const Metodo& cada : metodos)
        xml += QStringLiteral("    <method name=\"%1\"/>\n").arg(QLatin1String(cada.nome));
    // The access comes from the same pointer that Set tests, so what is advertised and what is
    // accepted stay in step.
    for (const Propriedade& cada : propriedades)
        xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"%3\"/>\n")
                   .arg(QLatin1String(cada.nome), QLatin1String(cada.tipo),
                        cada.escrever ? QStringLiteral("readwrite") : QStringLiteral("read"));
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

// True tells Qt that the message has been dealt with, false leaves it to Qt.
bool RemotoDBus::handleMessage(const QDBusMessage& mensagem, const QDBusConnection&)
{
    const QString interface = mensagem.interface();
    const QString membro = mensagem.member();
    // Qt answers Introspect with introspect() between the standard interfaces.
    if (interface == interfaceIntrospeccao || (interface.isEmpty() && membro == QLatin1String("Introspect")))
        return false;
    try {
        // D-Bus lets a caller leave the interface out. The member then decides alone, which is
        // unambiguous because the two tables share no name.
        if (interface == interfacePropriedades || (interface.isEmpty() && procurar(metodosPropriedades, membro)))
            responderPropriedades(mensagem);
        else if (interface == QLatin1String(nomeInterface) || (interface.isEmpty() && procurar(metodos, membro)))
            chamarMetodo(mensagem);
        else if (interface.isEmpty())
            responder(mensagem.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(membro)));
        else
            responder(mensagem.createErrorReply(QDBusError::UnknownInterface,
                                                QStringLiteral("No interface %1").arg(interface)));
    } catch (...) {
        // As a control of the face would: the caller is told, and the box says why.
        responder(mensagem.createErrorReply(QDBusError::Failed, QStringLiteral("The metronome could not do it")));
        // Comes after the reply, so that the caller's answer does not depend on how long the box
        // stays open.
        mostrarExcecaoAtual();
    }
    // True after an error reply as well: with false Qt would go on to answer the same call itself.
    return true;
}

void RemotoDBus::chamarMetodo(const QDBusMessage& mensagem)
{
    // Searched again because a call that names our interface arrives here with its member
    // unchecked.
    const Metodo* chamado = procurar(metodos, mensagem.member());
    if (!chamado) {
        responder(mensagem.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1 in %2").arg(mensagem.member(), QLatin1String(nomeInterface))));
        return;
    }
    if (!mensagem.signature().isEmpty()) {
        responder(mensagem.createErrorReply(QDBusError::InvalidArgs,
                                            QStringLiteral("%1 takes no arguments").arg(QLatin1String(chamado->nome))));
        return;
    }
    chamado->executar(*painel);
    // Sent after the method has run: if it throws, this line is skipped and handleMessage sends
    // the error, so the caller gets one answer and not two.
    responder(mensagem.createReply());
}

// Checks from the outside in, each failure with its own D-Bus error: the method, its argument
// types, the interface, the property and last the value.
void RemotoDBus::responderPropriedades(const QDBusMessage& mensagem)
{
    const QString membro = mensagem.member();
    const MetodoPropriedades* chamado = procurar(metodosPropriedades, membro);
    if (!chamado) {
        responder(mensagem.createErrorReply(QDBusError::UnknownMethod,
                                            QStringLiteral("No method %1 in %2").arg(membro, interfacePropriedades)));
        return;
    }
    // Everything below relies on this test: it guarantees the one, two or three arguments that
    // at() reads and that the first is a string. A Set with a bare integer ("ssi") is refused
    // here.
    if (mensagem.signature() != QLatin1String(chamado->assinatura)) {
        responder(mensagem.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes (%2): %3")
                .arg(membro, QLatin1String(chamado->assinatura), QLatin1String(chamado->argumentos))));
        return;
    }
    const QList<QVariant> argumentos = mensagem.arguments();
    const QString interface = argumentos.at(0).toString();
    // The empty name stands for ours; the standard interfaces have no properties.
    const bool nossa = interface.isEmpty() || interface == QLatin1String(nomeInterface);
    if (!nossa && interface != interfacePropriedades && interface != interfaceIntrospeccao
        && interface != interfacePar) {
        responder(
            mensagem.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No interface %1").arg(interface)));
        return;
    }
    if (membro == QLatin1String("GetAll")) {
        // GetAll on a standard interface answers with an empty map, not with an error.
        responder(mensagem.createReply(nossa ? valores() : QVariantMap()));
        return;
    }
    const QString nome = argumentos.at(1).toString();
    // Under a standard interface even a name of ours, such as Tempo, is unknown.
    const Propriedade* alvo = nossa ? procurar(propriedades, nome) : nullptr;
    if (!alvo) {
        responder(mensagem.createErrorReply(QDBusError::UnknownProperty,
                                            QStringLiteral("No property %1 in %2").arg(nome, interface)));
        return;
    }
    if (membro == QLatin1String("Get")) {
        // Get must answer with a variant (v); without the wrapping the tempo would go out as a
        // bare integer (i). GetAll needs none, since a QVariantMap is sent with its values as
        // variants.
        responder(mensagem.createReply(QVariant::fromValue(QDBusVariant(alvo->ler(*painel)))));
        return;
    }
    if (!alvo->escrever) {
        responder(mensagem.createErrorReply(QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(nome)));
        return;
    }
    // The value arrives wrapped; variant() takes off that layer and keeps the type the client
    // sent, which is what inteiro and texto test.
    const QString recusa = alvo->escrever(*painel, qvariant_cast<QDBusVariant>(argumentos.at(2)).variant());
    responder(recusa.isEmpty() ? mensagem.createReply() : mensagem.createErrorReply(QDBusError::InvalidArgs, recusa));
}

void RemotoDBus::responder(const QDBusMessage& resposta)
{
    conexao.send(resposta);
}

// Reads every property afresh. GetAll, the first snapshot and the comparison in painelMudou share
// it, so they cannot differ in what they cover.
QVariantMap RemotoDBus::valores() const
{
    QVariantMap valores;
    for (const Propriedade& cada : propriedades)
        valores.insert(QLatin1String(cada.nome), cada.ler(*painel));
    return valores;
}

// The panel says that something changed but not what, so all values are compared with those last
// announced. When the tempo goes from 120 to 121 and nothing else moves, the signal carries Tempo
// alone.
void RemotoDBus::painelMudou()
{
    const QVariantMap atuais = valores();
    QVariantMap mudados;
    for (auto valor = atuais.cbegin(); valor != atuais.cend(); ++valor) {
        if (anunciados.value(valor.key()) != valor.value())
            mudados.insert(valor.key(), valor.value());
    }
    // The panel also reports changes that no property shows, such as the swing, and these send no
    // signal.
    if (mudados.isEmpty())
        return;
    // The whole new state becomes the base for the next comparison; without this the same
    // difference would be announced again at each later change.
    anunciados = atuais;
    QDBusMessage sinal = QDBusMessage::createSignal(QLatin1String(caminhoObjeto), interfacePropriedades,
                                                    QStringLiteral("PropertiesChanged"));
    // The three arguments the standard signal requires: the interface, the changed values, and the
    // names of properties changed without a value. The last is empty because the new values are
    // sent along.
    sinal << QString::fromLatin1(nomeInterface) << mudados << QStringList();
    conexao.send(sinal);
}
