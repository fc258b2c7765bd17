// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registro.h"

#include <QByteArrayList>
#include <QLoggingCategory>
#include <QMutex>
#include <QtGlobal>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(categoriaRegistro, "metronomo")

QByteArray formatar(const QMessageLogContext& contexto, const QString& texto)
{
    return (contexto.category && qstrcmp(contexto.category, "default") != 0 ? QByteArray(contexto.category) + ": "
                                                                            : QByteArray())
        + texto.toLocal8Bit() + '\n';
}

void escreverLinha(const QByteArray& linha)
{
    std::fwrite(linha.constData(), 1, static_cast<std::size_t>(linha.size()), stderr);
}

void imprimir(QtMsgType, const QMessageLogContext& contexto, const QString& texto)
{
    escreverLinha(formatar(contexto, texto));
}

// The last few messages held back, for a fatal one to show what led to it:
// Qt, for one, names the display it could not reach only in a warning before
// its fatal message. Qt's message handler is one function for the whole
// process, so what it keeps lives as long.
struct Retidas {
    static constexpr qsizetype limite = 8;
    QMutex trava;
    QByteArrayList linhas;
};

Retidas& retidas()
{
    static Retidas instancia;
    return instancia;
}

void reter(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    Retidas& guardadas = retidas();
    const QMutexLocker trava(&guardadas.trava);
    if (tipo != QtFatalMsg) {
        if (guardadas.linhas.size() == Retidas::limite)
            guardadas.linhas.removeFirst();
        guardadas.linhas.append(formatar(contexto, texto));
        return;
    }
    for (const QByteArray& linha : std::as_const(guardadas.linhas))
        escreverLinha(linha);
    escreverLinha(formatar(contexto, texto));
}

}  // namespace

void Registro::exibir(bool verboso)
{
    qInstallMessageHandler(verboso ? imprimir : reter);
}

void Registro::escrever(const char* origem, const QString& texto)
{
    qCInfo(categoriaRegistro).noquote().nospace() << origem << ": " << texto.trimmed();
}
