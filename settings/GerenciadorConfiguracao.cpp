// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/GerenciadorConfiguracao.h"

#include "common/Dexception.h"
#include "midi/SaidaMIDI.h"
#include "platform/GravacaoAtomica.h"
#include "platform/PaginaCodigo.h"
#include "platform/PastaPrograma.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"
#include "settings/ArquivoEstado.h"

#include <QFileInfo>

GerenciadorConfiguracao* GerenciadorConfiguracao::getInstancia()
{
    static GerenciadorConfiguracao* instancia = new GerenciadorConfiguracao();
    return instancia;
}

GerenciadorConfiguracao::GerenciadorConfiguracao()
    : arquivo(getCaminhoArquivo()), caminhoEstado(getCaminhoEstado()), estado(arquivoEstado::ler(caminhoEstado))
{
    carregar();
}

namespace {

// The executable's file name with the extension, in the settings folder.
QString caminhoNaPasta(const char* extensao)
{
    return PastaPrograma::pastaConfiguracao() + QFileInfo(PastaPrograma::executavel()).fileName()
           + QLatin1String(extensao);
}

}  // namespace

QString GerenciadorConfiguracao::getCaminhoArquivo()
{
    return caminhoNaPasta(".ini");
}

QString GerenciadorConfiguracao::getCaminhoEstado()
{
    return caminhoNaPasta(".json");
}

QString GerenciadorConfiguracao::getCaminhoRepertorio()
{
    return caminhoNaPasta("-setlist.json");
}

const EstadoMusico& GerenciadorConfiguracao::getEstado() const
{
    return estado;
}

void GerenciadorConfiguracao::salvarEstado(const EstadoMusico& novo)
{
    estado = novo;
    if (!arquivoEstado::gravar(caminhoEstado, estado))
        Registro::escrever("estado", QStringLiteral("could not write %1").arg(caminhoEstado));
}

void GerenciadorConfiguracao::carregar()
{
    configuracao.restaurarPadroes();
    const std::vector<QByteArray> valores = perfil::lerTextos(arquivo, "geral", {{"driver", "-1"}, {"idioma", "English"}});
    bool numero = false;
    const int driver = valores[0].toInt(&numero, 10);
    // A damaged driver value discards the whole file, the language included.
    if (!numero)
        return;
    configuracao.driver = driver;
    configuracao.idioma = textoDe1252(valores[1]);
}

QString GerenciadorConfiguracao::getIdioma() const
{
    return configuracao.idioma;
}

int GerenciadorConfiguracao::getDriver() const
{
    return configuracao.driver;
}

void GerenciadorConfiguracao::setDriver(int indice)
{
    try {
        SaidaMIDI::getInstancia()->setDriver(indice);
        configuracao.driver = indice;
    } catch (OutOfBoundsException* erro) {
        delete erro;
        // An index that no longer names a device falls back to the first one;
        // when even that is refused the error goes to the caller.
        SaidaMIDI::getInstancia()->setDriver(0);
        configuracao.driver = 0;
    }
}

void GerenciadorConfiguracao::salvar()
{
    const QByteArray conteudo = "[geral]\r\ndriver=" + QByteArray::number(configuracao.driver)
        + "\r\nidioma=" + textoPara1252(configuracao.idioma) + "\r\n";
    // Failures are not reported.
    gravarAtomicamente(arquivo, conteudo);
}
