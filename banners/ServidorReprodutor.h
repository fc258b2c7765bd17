// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// The custom URL scheme that the banner strip's page is served from.
inline constexpr char esquemaReprodutor[] = "metronomo-banner";

// Serves the banner strip's page, the Flash runtime's files from pastaRuffle
// and the one movie being shown; every other address is refused, so nothing
// the page asks for can reach any other file.
class ServidorReprodutor : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    ServidorReprodutor(const QString& pastaRuffle, QObject* parent);

    static QUrl enderecoPagina();
    // Makes filme the only movie served and returns its address, new for every
    // call so that no earlier movie is ever served again.
    QUrl publicarFilme(const QByteArray& filme);

    void requestStarted(QWebEngineUrlRequestJob* pedido) override;

private:
    QString pastaRuffle;
    // Taken once: the runtime's files are fixed for the run.
    QSet<QString> arquivosRuffle;
    QByteArray filme;
    QString caminhoFilme;
    int serieFilme = 0;
};
