// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ProtecaoReprodutor.h"

#include "banners/ServidorReprodutor.h"
#include "platform/Registro.h"

#include <QWebEngineUrlRequestInfo>

// Confines the strip's browser in two steps: the filter judges requests by scheme alone, and the
// page judges navigations by their whole address, kind and frame. Script console messages end up
// in the program's register.
void FiltroRequisicoesReprodutor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QString esquema = info.requestUrl().scheme();
    // Exact comparison is enough, because QUrl keeps schemes in lower case.
    const bool permitido = esquema == QLatin1String(esquemaReprodutor) || esquema == QLatin1String("data")
        || esquema == QLatin1String("blob");
    info.block(!permitido);
}

PaginaReprodutor::PaginaReprodutor(QWebEngineProfile* perfil, const QUrl& enderecoProprio, QObject* parent)
    : QWebEnginePage(perfil, parent), enderecoProprio(enderecoProprio)
{
}

bool PaginaReprodutor::acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool quadroPrincipal)
{
    // Only the load that the strip itself starts; links, redirects, reloads
    // and anything a script tries are refused.
    return quadroPrincipal && tipo == NavigationTypeTyped && url == enderecoProprio;
}

// The level is dropped, so errors and plain messages look alike in the register, each as
// source:line: text.
void PaginaReprodutor::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& mensagem, int linha,
                                                const QString& origem)
{
    Registro::escrever("js", QStringLiteral("%1:%2: %3").arg(origem).arg(linha).arg(mensagem));
}
