#include "Processo.h"

#include <QFile>
#include <QList>
#include <unistd.h>

namespace {

QByteArray lerProc(qint64 pid, const char* arquivo)
{
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(arquivo)));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

}  // namespace

double segundosCpu(qint64 pid)
{
    const QByteArray stat = lerProc(pid, "stat");
    // The command name may hold blanks; the fields after it are plain.
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    // Fields 14 and 15 of the line, utime and stime, counted after the name (field 2).
    const double tiques = campos[11].toDouble() + campos[12].toDouble();
    return tiques / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double picoMemoriaMiB(qint64 pid)
{
    for (const QByteArray& linha : lerProc(pid, "status").split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}
