// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

// Lets the banner strip's browser load only from our own scheme and from
// data: and blob: addresses; everything else is blocked before it leaves.
class FiltroRequisicoesReprodutor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// The strip's page: it goes nowhere but its own address, opens no window and
// writes no console log.
class PaginaReprodutor : public QWebEnginePage {
    Q_OBJECT
public:
    PaginaReprodutor(QWebEngineProfile* perfil, const QUrl& enderecoProprio, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool quadroPrincipal) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel nivel, const QString& mensagem, int linha,
                                  const QString& origem) override;

private:
    QUrl enderecoProprio;
};
