// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Utilgui.h"

#include "common/Dexception.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/CaixaMensagem.h"
#include "platform/ErroArquivo.h"
#include "ui/Fachada.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Shows errors in a message box and starts programs or opens documents. abrirDocumento tries the
// name as an executable first, then as an existing file, and throws when neither starts.
void mostrarErro(DException* erro)
{
    CaixaMensagem::mostrar(Fachada::getInstancia()->getTexto(QStringLiteral("geral"), QStringLiteral("nomeAplicacao")),
                           erro->getMensagem());
}

void abrirDocumento(const QString& arquivo, const QString& parametros)
{
    bool iniciado = false;
    const QString programa = arquivo.isEmpty() ? QString() : QStandardPaths::findExecutable(arquivo);
    // Only a program receives the parameters. splitCommand breaks them at spaces outside double
    // quotes.
    if (!programa.isEmpty())
        iniciado = QProcess::startDetached(programa, QProcess::splitCommand(parametros));
    else if (QFileInfo(arquivo).isFile())
        iniciado = QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(arquivo).absoluteFilePath()});
    if (iniciado)
        return;
    QCoreApplication::processEvents();
    // Thrown as an object, so a handler for DException* does not catch it.
    throw ErroArquivo(
        GerenciadorIdiomas::getInstancia()->getTexto(QStringLiteral("exception"), QStringLiteral("arquivoNaoEncontrado"))
        + arquivo + QLatin1Char('\''));
}
