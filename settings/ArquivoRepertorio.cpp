// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ArquivoRepertorio.h"

#include "platform/ArquivoLimitado.h"
#include "platform/GravacaoAtomica.h"
#include "settings/ArquivoEstado.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using arquivoRepertorio::Leitura;

// falha must not be empty: an empty one is how a Leitura tells that the file was read.
Leitura recusa(const QString& falha)
{
    return {{}, falha};
}

// The text completes a message that already names the preset and its key. For nenhum there is no
// rule, and the result is empty.
QString regraNome(ProblemaNome problema)
{
    switch (problema) {
    case ProblemaNome::nenhum: break;
    case ProblemaNome::vazio: return QStringLiteral("must not be empty");
    case ProblemaNome::longo: return QStringLiteral("must have at most %1 characters").arg(tamanhoMaximoNome);
    case ProblemaNome::controle: return QStringLiteral("must hold no control characters or line breaks");
    }
    return {};
}

// The line of a byte of the file, counted from 1.
qsizetype linha(const QByteArray& conteudo, qsizetype posicao)
{
    return conteudo.left(posicao).count('\n') + 1;
}

// The preset read from item, the numero-th of the file, or what is wrong with
// it; numeros holds the number of each name read before.
QString lerPreset(const QJsonValue& item, int numero, QHash<QString, int>& numeros, Preset& preset)
{
    const QString qual = QStringLiteral("preset %1").arg(numero);
    if (!item.isObject())
        return qual + QStringLiteral(": must be an object");
    const QJsonObject objeto = item.toObject();
    const QJsonValue nome = objeto.value(QLatin1String("name"));
    if (!nome.isString())
        return qual + QStringLiteral(", \"name\": must be a text of 1 to %1 characters").arg(tamanhoMaximoNome);
    preset.nome = nome.toString();
    // The name is checked before any message quotes it, so a line break or an overlong text never
    // gets into one.
    if (const ProblemaNome problema = problemaNome(preset.nome); problema != ProblemaNome::nenhum)
        return qual + QStringLiteral(", \"name\": ") + regraNome(problema);
    // From here on faults give both number and name, as in: preset 2 ("Warm-up"), "tempo": must be
    // an integer from 30 to 240.
    const QString comNome = QStringLiteral("%1 (\"%2\")").arg(qual, preset.nome);
    // Names are compared exactly: "Warm-up" and "warm-up" are two presets.
    if (const auto anterior = numeros.constFind(preset.nome); anterior != numeros.cend())
        return comNome + QStringLiteral(", \"name\": preset %1 has that name too").arg(*anterior);
    numeros.insert(preset.nome, numero);
    QString falha;
    // lerValores goes on after a fault and may tell several. Only the first is kept, in the order
    // it reads the keys, not the order of the file.
    arquivoEstado::lerValores(objeto, preset.estado, [&](const QString& campo, const QString& regra) {
        if (falha.isEmpty())
            falha = QStringLiteral("%1, %2: %3").arg(comNome, campo, regra);
    });
    return falha;
}

}  // namespace

namespace arquivoRepertorio {

// The checks before opening exist to give each refusal its own reason. QFileInfo follows links, so
// a link whose target is gone counts as no such file.
Leitura ler(const QString& caminho)
{
    const QFileInfo informacao(caminho);
    if (!informacao.exists())
        return recusa(QStringLiteral("there is no such file"));
    if (!informacao.isFile())
        return recusa(QStringLiteral("it is not a regular file"));
    if (informacao.size() > tamanhoMaximo)
        return recusa(QStringLiteral("it is larger than 1 MiB"));
    QFile arquivo(caminho);
    // Checked again on the opened file: a pipe or a larger file put in its place meanwhile is refused too.
    if (!arquivoLimitado::abrir(arquivo, tamanhoMaximo))
        return recusa(QStringLiteral("it cannot be read"));
    return decodificar(arquivo.readAll());
}

// All or nothing: the first bad preset drops those already read. Numbers are not mended as in the
// state file, so 1e400 is an error of the parser, told with its line.
Leitura decodificar(const QByteArray& conteudo)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(conteudo, &erro);
    if (erro.error != QJsonParseError::NoError)
        return recusa(QStringLiteral("line %1: %2").arg(linha(conteudo, erro.offset)).arg(erro.errorString()));
    const QJsonValue lista = documento.object().value(QLatin1String("presets"));
    // object() of an array document is just empty, so looking up the list before this test is
    // harmless. An empty "presets" array is accepted and gives an empty setlist.
    if (!documento.isObject() || !lista.isArray())
        return recusa(QStringLiteral("it must be a JSON object whose \"presets\" is an array"));
    Leitura leitura;
    QHash<QString, int> numeros;
    const QJsonArray itens = lista.toArray();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        // Fresh for each item, so a key left out takes its default and not the value of the preset
        // before.
        Preset preset;
        if (const QString falha = lerPreset(itens.at(i), static_cast<int>(i + 1), numeros, preset);
            !falha.isEmpty())
            return recusa(falha);
        leitura.presets.append(preset);
    }
    return leitura;
}

// The name goes beside the values in the same object, where lerPreset looks for it. The array
// keeps the list's order, and an empty list still writes a "presets" array, which decodificar
// accepts.
QByteArray codificar(const QList<Preset>& presets)
{
    QJsonArray itens;
    for (const Preset& preset : presets) {
        QJsonObject objeto = arquivoEstado::valores(preset.estado);
        objeto.insert(QStringLiteral("name"), preset.nome);
        itens.append(objeto);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("presets"), itens}}).toJson(QJsonDocument::Indented);
}

bool gravar(const QString& caminho, const QList<Preset>& presets)
{
    return gravarAtomicamente(caminho, codificar(presets));
}

}  // namespace arquivoRepertorio
