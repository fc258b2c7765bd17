#include "platform/Registro.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(categoriaRegistro, "metronomo")

void imprimir(QtMsgType, const QMessageLogContext& contexto, const QString& texto)
{
    const QByteArray linha = (contexto.category && qstrcmp(contexto.category, "default") != 0
                                  ? QByteArray(contexto.category) + ": "
                                  : QByteArray())
        + texto.toLocal8Bit() + '\n';
    std::fwrite(linha.constData(), 1, static_cast<std::size_t>(linha.size()), stderr);
}

void descartar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtFatalMsg)
        imprimir(tipo, contexto, texto);
}

}  // namespace

void Registro::exibir(bool verboso)
{
    qInstallMessageHandler(verboso ? imprimir : descartar);
}

void Registro::escrever(const char* origem, const QString& texto)
{
    qCInfo(categoriaRegistro).noquote().nospace() << origem << ": " << texto.trimmed();
}
