// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ArquivoEstado.h"

#include "engine/Andamento.h"
#include "platform/ArquivoLimitado.h"
#include "platform/GravacaoAtomica.h"
#include "settings/Preset.h"

#include <QJsonDocument>

#include <cmath>
#include <optional>

namespace {

// Far above any state file the program writes (under a kilobyte).
constexpr qint64 tamanhoMaximo = 64 * 1024;

// Position i stands for static_cast<Som>(i) both in lerSonoridade and in valores, so the order
// must follow that enum: a reorder here alone would give one level's loudness to another in files
// already written.
constexpr std::array<const char*, 4> chavesIntensidade = {"strong", "normal", "soft", "subdivision"};

// The state holds about ten numbers; a file with more that the parser refuses is none of ours.
constexpr int numerosRecusadosMaximos = 16;

// The parser refuses a whole document over invalid UTF-8, or over one number
// a double cannot hold (1e400, 1e-400): such a value is as damaged as any
// other, and alone falls back to its default.
QJsonObject raizDe(const QByteArray& conteudo)
{
    // Invalid UTF-8 becomes U+FFFD, which no value accepts.
    QByteArray texto = QString::fromUtf8(conteudo).toUtf8();
    QJsonParseError erro{};
    QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
    // Each pass mends one number and parses the whole text again, so the limit also bounds the
    // work. Past it, or on any other error, the document stays null.
    for (int vez = 0; erro.error == QJsonParseError::IllegalNumber && vez < numerosRecusadosMaximos; ++vez) {
        // The parser stops just past the number it refuses.
        qsizetype inicio = erro.offset;
        // Walks back over every character a number can hold. In {"tempo": 1e400} the parser stops
        // at offset 15, the closing brace, and inicio goes back to 10, where the 1 stands.
        while (inicio > 0 && QByteArrayView("+-.0123456789eE").contains(texto.at(inicio - 1)))
            --inicio;
        // A null is there, yet is no number, text or object, so the readers treat it as a damaged
        // value and not as one left out. Its length may differ from the number's, which is why the
        // next parse starts over.
        texto.replace(inicio, erro.offset - inicio, "null");
        documento = QJsonDocument::fromJson(texto, &erro);
    }
    // A null document, or one whose root is an array, gives an empty object here: every key then
    // reads as left out and keeps its default.
    return documento.object();
}

using arquivoEstado::Falha;

// Puts the key in the quotes that falha's messages show: tempo becomes "tempo".
QString campo(QLatin1String chave)
{
    return u'"' + chave + u'"';
}

QString campoDentro(const char* grupo, const char* chave)
{
    return campo(QLatin1String(grupo)) + u'.' + campo(QLatin1String(chave));
}

// JSON has a single kind of number, so the test is on the value and not on how it was written: 90
// and 90.0 both give 90, while 90.5 and the text "90" give nullopt. Both limits are themselves
// accepted.
std::optional<int> inteiro(const QJsonValue& valor, int minimo, int maximo)
{
    if (!valor.isDouble())
        return std::nullopt;
    const double numero = valor.toDouble();
    // The range is checked while the number is still a double, because casting one that an int
    // cannot hold, such as 1e300, is undefined behaviour.
    if (numero != std::floor(numero) || numero < minimo || numero > maximo)
        return std::nullopt;
    return static_cast<int>(numero);
}

// A value left out is neither read nor a fault.
template <typename Aplicar>
void lerInteiro(const QJsonValue& valor, int minimo, int maximo, const QString& nome, const Falha& falha,
                Aplicar aplicar)
{
    // Undefined means that the key is missing. A null written in the file is not undefined and
    // goes on to falha.
    if (valor.isUndefined())
        return;
    if (const std::optional<int> numero = inteiro(valor, minimo, maximo))
        aplicar(*numero);
    else
        falha(nome, QStringLiteral("must be an integer from %1 to %2").arg(minimo).arg(maximo));
}

// ler gives the value of a text, or nullopt for one it refuses.
template <typename Ler, typename Aplicar>
void lerTexto(const QJsonValue& valor, const QString& nome, const QString& regra, const Falha& falha, Ler ler,
              Aplicar aplicar)
{
    if (valor.isUndefined())
        return;
    // ler runs only on a text. Any other type becomes an empty optional of the type ler returns,
    // so a wrong type and a refused text end in the same message.
    const auto lido = valor.isString() ? ler(valor.toString()) : std::nullopt;
    if (lido)
        aplicar(*lido);
    else
        falha(nome, regra);
}

// A group of values by key ("accents", "loudness"): null when it is not an object.
std::optional<QJsonObject> grupo(const QJsonObject& raiz, const char* chave, const QString& regra,
                                 const Falha& falha)
{
    const QJsonValue valor = raiz.value(QLatin1String(chave));
    // A missing group counts as an empty one, so each value inside it reads as left out, without a
    // fault. A nullopt, in contrast, means falha has already been told and the caller has only to
    // stop.
    if (valor.isUndefined())
        return QJsonObject();
    if (valor.isObject())
        return valor.toObject();
    falha(campo(QLatin1String(chave)), regra);
    return std::nullopt;
}

void lerAcentos(const QJsonObject& raiz, EstadoMusico& estado, const Falha& falha)
{
    const std::optional<QJsonObject> porCompasso
        = grupo(raiz, "accents", QStringLiteral("must be an object of a text for each signature"), falha);
    if (!porCompasso)
        return;
    // Goes by the program's signatures, not by the file's keys: a key that matches none is passed
    // over, and a bad text costs only its own signature's accents.
    for (std::size_t i = 0; i < compassos.size(); ++i) {
        const Compasso& compasso = compassos[i];
        lerTexto(
            porCompasso->value(QLatin1String(compasso.texto)), campoDentro("accents", compasso.texto),
            QStringLiteral("must have %1 characters, each X, x, o or .").arg(compasso.batidas), falha,
            [&](const QString& texto) {
                // A text that reads well must also have the signature's number of beats: "Xxxx" is
                // fine for 4/4 but refused under 3/4.
                const std::optional<Acentos> acentos = Acentos::deTexto(texto);
                return acentos && acentos->batidas() == compasso.batidas ? acentos : std::nullopt;
            },
            [&](const Acentos& acentos) { estado.acentos[i] = acentos; });
    }
}

// Type and swing are two keys but one Subdivisao, so both are gathered in locals that start at
// estado's values and joined at the end. A refused key leaves its local alone and the other still
// counts.
void lerSubdivisao(const QJsonObject& raiz, EstadoMusico& estado, const Falha& falha)
{
    int swing = estado.subdivisao.swing();
    lerInteiro(raiz.value(QLatin1String("swing")), Subdivisao::swingReto, Subdivisao::swingMaximo,
               campo(QLatin1String("swing")), falha, [&](int valor) { swing = valor; });
    Subdivisao::Tipo tipo = estado.subdivisao.tipo();
    // The beat unit comes from the signature in estado by now: the file's, or the earlier one if
    // the file's was missing or refused.
    const Compasso& compasso = compassos[static_cast<std::size_t>(estado.compasso)];
    const int pulsos = pulsosPorBatidaDe(compasso.unidade);
    lerTexto(
        raiz.value(QLatin1String("subdivision")), campo(QLatin1String("subdivision")),
        QStringLiteral("must be one of %1 for %2")
            .arg(Subdivisao::textosPermitidos(pulsos), QLatin1String(compasso.texto)),
        falha,
        [&](const QString& texto) {
            const std::optional<Subdivisao::Tipo> lido = Subdivisao::deTexto(texto);
            // A known type can still be unfit for the beat unit, as "4" is for any but
            // quarter-note beats, and is then refused like an unknown text.
            return lido && Subdivisao::permitida(*lido, pulsos) ? lido : std::nullopt;
        },
        [&](Subdivisao::Tipo lido) { tipo = lido; });
    estado.subdivisao = Subdivisao(tipo, swing);
}

void lerSonoridade(const QJsonObject& raiz, EstadoMusico& estado, const Falha& falha)
{
    Sonoridade& sonoridade = estado.sonoridade;
    lerTexto(
        raiz.value(QLatin1String("kit")), campo(QLatin1String("kit")),
        QStringLiteral("must be one of %1").arg(nomesKits().join(QStringLiteral(", "))), falha,
        [](const QString& nome) {
            // The file holds the kit's name and the state its index. A negative index means an
            // unknown name and becomes nullopt, so that falha is told.
            const int indice = indiceKit(nome);
            return indice >= 0 ? std::optional(indice) : std::nullopt;
        },
        [&](int indice) { sonoridade.setKit(indice); });
    lerInteiro(raiz.value(QLatin1String("volume")), 0, 100, campo(QLatin1String("volume")), falha,
               [&](int valor) { sonoridade.setVolume(valor); });
    const std::optional<QJsonObject> intensidades
        = grupo(raiz, "loudness", QStringLiteral("must be an object of integers from 0 to 100"), falha);
    // Kit and volume, read above, stay applied even when the whole group is refused.
    if (!intensidades)
        return;
    for (std::size_t i = 0; i < chavesIntensidade.size(); ++i) {
        lerInteiro(intensidades->value(QLatin1String(chavesIntensidade[i])), 0, 100,
                   campoDentro("loudness", chavesIntensidade[i]), falha,
                   [&](int valor) { sonoridade.setIntensidade(static_cast<Som>(i), valor); });
    }
}

// The count-in is a plain number, while trainer and gap are texts whose own classes both parse
// them and word the rule shown when deTexto refuses one.
void lerPratica(const QJsonObject& raiz, EstadoMusico& estado, const Falha& falha)
{
    lerInteiro(raiz.value(QLatin1String("countIn")), 0, contagemMaxima, campo(QLatin1String("countIn")),
               falha, [&](int valor) { estado.contagem = valor; });
    lerTexto(
        raiz.value(QLatin1String("trainer")), campo(QLatin1String("trainer")),
        QStringLiteral("must be %1").arg(Treinador::regra()), falha,
        [](const QString& texto) { return Treinador::deTexto(texto); },
        [&](const Treinador& treinador) { estado.treinador = treinador; });
    lerTexto(
        raiz.value(QLatin1String("gap")), campo(QLatin1String("gap")), QStringLiteral("must be %1").arg(Lacuna::regra()),
        falha, [](const QString& texto) { return Lacuna::deTexto(texto); },
        [&](const Lacuna& lacuna) { estado.lacuna = lacuna; });
}

}  // namespace

namespace arquivoEstado {

// A file that abrir refuses gives a fresh state, and the caller is not told of it.
EstadoMusico ler(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivoLimitado::abrir(arquivo, tamanhoMaximo))
        return {};
    return decodificar(arquivo.readAll());
}

// Starts from a fresh state and passes a falha that does nothing, so faults go by silently and
// leave their defaults. The preset's name is read here because lerValores also serves the setlist,
// whose presets hold their own "name".
EstadoMusico decodificar(const QByteArray& conteudo)
{
    EstadoMusico estado;
    const QJsonObject raiz = raizDe(conteudo);
    lerValores(raiz, estado, [](const QString&, const QString&) {});
    const QJsonValue preset = raiz.value(QLatin1String("preset"));
    // The empty text written for no preset fails this test too, which does no harm: the fresh
    // state's name is already empty.
    if (preset.isString() && problemaNome(preset.toString()) == ProblemaNome::nenhum)
        estado.preset = preset.toString();
    return estado;
}

// Each key is judged on its own, with one exception that fixes the order: the signature must be in
// estado before lerSubdivisao, which allows or refuses a type by it.
void lerValores(const QJsonObject& raiz, EstadoMusico& estado, const Falha& falha)
{
    lerInteiro(raiz.value(QLatin1String("tempo")), tempoMinimo, tempoMaximo, campo(QLatin1String("tempo")), falha,
               [&](int valor) { estado.tempo = valor; });
    lerTexto(
        raiz.value(QLatin1String("signature")), campo(QLatin1String("signature")),
        QStringLiteral("must be one of %1").arg(textosCompassos()), falha,
        [](const QString& texto) {
            const int indice = indiceCompasso(texto);
            return indice >= 0 ? std::optional(indice) : std::nullopt;
        },
        [&](int indice) { estado.compasso = indice; });
    lerAcentos(raiz, estado, falha);
    lerSubdivisao(raiz, estado, falha);
    lerSonoridade(raiz, estado, falha);
    lerPratica(raiz, estado, falha);
}

// The inverse of lerValores, with the same keys: one added or renamed here must change there too.
// It leaves out estado.preset, which only the state file keeps.
QJsonObject valores(const EstadoMusico& estado)
{
    QJsonObject acentos;
    // Accents are written for every signature, not just the current one, so the others' patterns
    // survive a restart.
    for (std::size_t i = 0; i < compassos.size(); ++i)
        acentos.insert(QLatin1String(compassos[i].texto), estado.acentos[i].texto());
    QJsonObject intensidades;
    for (std::size_t i = 0; i < chavesIntensidade.size(); ++i)
        intensidades.insert(QLatin1String(chavesIntensidade[i]),
                            estado.sonoridade.getIntensidade(static_cast<Som>(i)));
    // Signature and kit go out as texts, so the file does not depend on their places in the lists.
    // Both indices must be valid, since the arrays are read without a check.
    return QJsonObject{
        {QStringLiteral("tempo"), estado.tempo},
        {QStringLiteral("signature"), QLatin1String(compassos[static_cast<std::size_t>(estado.compasso)].texto)},
        {QStringLiteral("accents"), acentos},
        {QStringLiteral("subdivision"), Subdivisao::texto(estado.subdivisao.tipo())},
        {QStringLiteral("swing"), estado.subdivisao.swing()},
        {QStringLiteral("kit"), QLatin1String(kits[static_cast<std::size_t>(estado.sonoridade.getKit())].nome)},
        {QStringLiteral("volume"), estado.sonoridade.getVolume()},
        {QStringLiteral("loudness"), intensidades},
        {QStringLiteral("countIn"), estado.contagem},
        {QStringLiteral("trainer"), estado.treinador.texto()},
        {QStringLiteral("gap"), estado.lacuna.texto()},
    };
}

// Adds to the shared values the one key that belongs to the state file alone.
QByteArray codificar(const EstadoMusico& estado)
{
    QJsonObject raiz = valores(estado);
    raiz.insert(QStringLiteral("preset"), estado.preset);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

bool gravar(const QString& caminho, const EstadoMusico& estado)
{
    return gravarAtomicamente(caminho, codificar(estado));
}

}  // namespace arquivoEstado
