// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Repertorio.h"

#include "settings/ArquivoRepertorio.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Bounded: a folder full of damaged setlists keeps the file where it is.
constexpr int guardadosMaximos = 100;

// exists() follows links and is false for one whose target is gone, yet the name is taken all the
// same.
bool ocupado(const QString& caminho)
{
    const QFileInfo informacao(caminho);
    return informacao.exists() || informacao.isSymLink();
}

// Where the damaged file went, or empty.
QString guardar(const QString& caminho)
{
    // Tries .damaged, then .damaged-2 up to .damaged-100, so earlier damaged files are kept. Only
    // the first free name is tried: if that rename fails, the result is empty.
    for (int numero = 1; numero <= guardadosMaximos; ++numero) {
        const QString destino
            = caminho + QStringLiteral(".damaged") + (numero > 1 ? QStringLiteral("-%1").arg(numero) : QString());
        if (!ocupado(destino))
            return QDir().rename(caminho, destino) ? destino : QString();
    }
    return {};
}

int indiceEm(const QList<Preset>& lista, const QString& nome)
{
    const auto achado = std::find_if(lista.cbegin(), lista.cend(), [&](const Preset& preset) { return preset.nome == nome; });
    return achado == lista.cend() ? -1 : static_cast<int>(achado - lista.cbegin());
}

// Numbers from 2: "Warm-up" gives "Warm-up (2)", or "Warm-up (3)" if that is taken too. A name of
// 64 characters keeps its first 60 before " (2)" and 59 before " (10)". The list is finite, so a
// free number turns up.
QString nomeLivre(const QList<Preset>& lista, const QString& nome)
{
    const QList<uint> caracteres = nome.toUcs4();
    for (int numero = 2;; ++numero) {
        const QString sufixo = QStringLiteral(" (%1)").arg(numero);
        // Shortened to fit, a whole character at a time.
        const qsizetype cabem = std::min(caracteres.size(), tamanhoMaximoNome - sufixo.size());
        const QString candidato
            = QString::fromUcs4(reinterpret_cast<const char32_t*>(caracteres.constData()), cabem) + sufixo;
        if (indiceEm(lista, candidato) < 0)
            return candidato;
    }
}

}  // namespace

Repertorio::Repertorio(const QString& caminho) : caminho(caminho)
{
    // With nothing at the path the list starts empty and there is no damage. A broken link does
    // not pass for that: it goes on to be read, is refused and is moved aside.
    if (!ocupado(caminho))
        return;
    const arquivoRepertorio::Leitura leitura = arquivoRepertorio::ler(caminho);
    if (leitura.falha.isEmpty())
        lista = leitura.presets;
    else
        dano = Dano{leitura.falha, guardar(caminho)};
}

const QString& Repertorio::getCaminho() const
{
    return caminho;
}

const std::optional<Repertorio::Dano>& Repertorio::getDano() const
{
    return dano;
}

const QList<Preset>& Repertorio::presets() const
{
    return lista;
}

QStringList Repertorio::nomes() const
{
    QStringList nomes;
    for (const Preset& preset : lista)
        nomes << preset.nome;
    return nomes;
}

int Repertorio::indice(const QString& nome) const
{
    return indiceEm(lista, nome);
}

// A preset of that name is replaced in its place, else the new one goes to the end. The name is
// not checked here: it must already satisfy problemaNome, or the next read refuses the whole file.
bool Repertorio::salvar(const QString& nome, const EstadoMusico& estado)
{
    QList<Preset> nova = lista;
    Preset preset{nome, estado};
    preset.estado.preset.clear();
    if (const int existente = indiceEm(nova, nome); existente >= 0)
        nova[existente] = preset;
    else
        nova.append(preset);
    return trocar(nova);
}

// indice must be in range, and nome valid and not another preset's, since a file with one name
// twice is refused when read.
bool Repertorio::renomear(int indice, const QString& nome)
{
    QList<Preset> nova = lista;
    nova[indice].nome = nome;
    return trocar(nova);
}

bool Repertorio::excluir(int indice)
{
    QList<Preset> nova = lista;
    nova.removeAt(indice);
    return trocar(nova);
}

bool Repertorio::mover(int indice, int passo)
{
    // Stops at the ends: in a list of three, index 2 moved by 1 stays at 2, which counts as
    // success without a write. indice must name a preset, as an empty list would put the clamp's
    // upper bound below the lower.
    const int destino = std::clamp(indice + passo, 0, static_cast<int>(lista.size()) - 1);
    if (destino == indice)
        return true;
    QList<Preset> nova = lista;
    nova.move(indice, destino);
    return trocar(nova);
}

// Works on a copy and writes once at the end, so a failed write leaves no half-done import. Names
// are looked up in the copy, so two new presets with the same name also reach decidir.
bool Repertorio::importar(const QList<Preset>& novos, const Decisao& decidir)
{
    QList<Preset> nova = lista;
    for (Preset preset : novos) {
        const int existente = indiceEm(nova, preset.nome);
        if (existente < 0) {
            nova.append(preset);
            continue;
        }
        switch (decidir(preset.nome)) {
        case Escolha::substituir: nova[existente] = preset; break;
        case Escolha::manterAmbos:
            preset.nome = nomeLivre(nova, preset.nome);
            nova.append(preset);
            break;
        case Escolha::pular: break;
        }
    }
    // When nothing changed, as when every clash was skipped, it succeeds without touching the
    // file.
    return nova == lista || trocar(nova);
}

// Every change to the list ends here. The file is written first and the list replaced only after
// that, so on failure memory still holds what it held before the change.
bool Repertorio::trocar(const QList<Preset>& nova)
{
    // A damaged file that could not be moved aside is never written over.
    if ((dano && dano->guardado.isEmpty()) || !arquivoRepertorio::gravar(caminho, nova))
        return false;
    lista = nova;
    return true;
}
