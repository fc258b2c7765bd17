// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ArquivoEstado.h"

#include "platform/ArquivoLimitado.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace {

// Far above any state file the program writes (under a kilobyte).
constexpr qint64 tamanhoMaximo = 64 * 1024;

constexpr std::array<const char*, 4> chavesIntensidade = {"strong", "normal", "soft", "subdivision"};

// The state holds seven numbers; a file with more that the parser refuses is none of ours.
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
    for (int vez = 0; erro.error == QJsonParseError::IllegalNumber && vez < numerosRecusadosMaximos; ++vez) {
        // The parser stops just past the number it refuses.
        qsizetype inicio = erro.offset;
        while (inicio > 0 && QByteArrayView("+-.0123456789eE").contains(texto.at(inicio - 1)))
            --inicio;
        texto.replace(inicio, erro.offset - inicio, "null");
        documento = QJsonDocument::fromJson(texto, &erro);
    }
    return documento.object();
}

std::optional<int> inteiro(const QJsonValue& valor, int minimo, int maximo)
{
    if (!valor.isDouble())
        return std::nullopt;
    const double numero = valor.toDouble();
    if (numero != std::floor(numero) || numero < minimo || numero > maximo)
        return std::nullopt;
    return static_cast<int>(numero);
}

template <typename Aplicar>
void seInteiro(const QJsonValue& valor, int minimo, int maximo, Aplicar aplicar)
{
    if (const std::optional<int> numero = inteiro(valor, minimo, maximo))
        aplicar(*numero);
}

void lerAcentos(const QJsonValue& valor, EstadoMusico& estado)
{
    const QJsonObject porCompasso = valor.toObject();
    for (std::size_t i = 0; i < compassos.size(); ++i) {
        const QJsonValue texto = porCompasso.value(QLatin1String(compassos[i].texto));
        const std::optional<Acentos> acentos = Acentos::deTexto(texto.toString());
        if (texto.isString() && acentos && acentos->batidas() == compassos[i].batidas)
            estado.acentos[i] = *acentos;
    }
}

void lerSubdivisao(const QJsonObject& raiz, EstadoMusico& estado)
{
    int swing = Subdivisao::swingPadrao;
    seInteiro(raiz.value(QLatin1String("swing")), Subdivisao::swingReto, Subdivisao::swingMaximo,
              [&](int valor) { swing = valor; });
    Subdivisao::Tipo tipo = Subdivisao::Tipo::nenhuma;
    const QJsonValue texto = raiz.value(QLatin1String("subdivision"));
    const std::optional<Subdivisao::Tipo> lido = Subdivisao::deTexto(texto.toString());
    const int pulsos = pulsosPorBatidaDe(compassos[static_cast<std::size_t>(estado.compasso)].unidade);
    if (texto.isString() && lido && Subdivisao::permitida(*lido, pulsos))
        tipo = *lido;
    estado.subdivisao = Subdivisao(tipo, swing);
}

void lerSonoridade(const QJsonObject& raiz, EstadoMusico& estado)
{
    Sonoridade& sonoridade = estado.sonoridade;
    const QJsonValue kit = raiz.value(QLatin1String("kit"));
    if (kit.isString())
        sonoridade.setKit(indiceKit(kit.toString()));
    seInteiro(raiz.value(QLatin1String("volume")), 0, 100, [&](int valor) { sonoridade.setVolume(valor); });
    const QJsonObject intensidades = raiz.value(QLatin1String("loudness")).toObject();
    for (std::size_t i = 0; i < chavesIntensidade.size(); ++i) {
        seInteiro(intensidades.value(QLatin1String(chavesIntensidade[i])), 0, 100,
                  [&](int valor) { sonoridade.setIntensidade(static_cast<Som>(i), valor); });
    }
}

}  // namespace

namespace arquivoEstado {

EstadoMusico ler(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivoLimitado::abrir(arquivo, tamanhoMaximo))
        return {};
    return decodificar(arquivo.readAll());
}

EstadoMusico decodificar(const QByteArray& conteudo)
{
    EstadoMusico estado;
    const QJsonObject raiz = raizDe(conteudo);
    seInteiro(raiz.value(QLatin1String("tempo")), EstadoMusico::tempoMinimo, EstadoMusico::tempoMaximo,
              [&](int valor) { estado.tempo = valor; });
    const QJsonValue compasso = raiz.value(QLatin1String("signature"));
    if (const int indice = indiceCompasso(compasso.toString()); compasso.isString() && indice >= 0)
        estado.compasso = indice;
    lerAcentos(raiz.value(QLatin1String("accents")), estado);
    lerSubdivisao(raiz, estado);
    lerSonoridade(raiz, estado);
    return estado;
}

QByteArray codificar(const EstadoMusico& estado)
{
    QJsonObject acentos;
    for (std::size_t i = 0; i < compassos.size(); ++i)
        acentos.insert(QLatin1String(compassos[i].texto), estado.acentos[i].texto());
    QJsonObject intensidades;
    for (std::size_t i = 0; i < chavesIntensidade.size(); ++i)
        intensidades.insert(QLatin1String(chavesIntensidade[i]),
                            estado.sonoridade.getIntensidade(static_cast<Som>(i)));
    const QJsonObject raiz{
        {QStringLiteral("tempo"), estado.tempo},
        {QStringLiteral("signature"), QLatin1String(compassos[static_cast<std::size_t>(estado.compasso)].texto)},
        {QStringLiteral("accents"), acentos},
        {QStringLiteral("subdivision"), Subdivisao::texto(estado.subdivisao.tipo())},
        {QStringLiteral("swing"), estado.subdivisao.swing()},
        {QStringLiteral("kit"), QLatin1String(kits[static_cast<std::size_t>(estado.sonoridade.getKit())].nome)},
        {QStringLiteral("volume"), estado.sonoridade.getVolume()},
        {QStringLiteral("loudness"), intensidades},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

bool gravar(const QString& caminho, const EstadoMusico& estado)
{
    const QByteArray conteudo = codificar(estado);
    // The user's configuration folder may not exist before the first save.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile gravacao(caminho);
    return gravacao.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && gravacao.write(conteudo) == conteudo.size()
           && gravacao.commit();
}

}  // namespace arquivoEstado
