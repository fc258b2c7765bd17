#include "Processo.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace {

QByteArray lerProc(qint64 pid, const QString& arquivo)
{
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(arquivo));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

// The user and system time of one stat line, of a process or of one thread.
double segundosDe(const QByteArray& stat)
{
    // The command name may hold blanks; the fields after it are plain.
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    // Fields 14 and 15 of the line, utime and stime, counted after the name (field 2).
    const double tiques = campos[11].toDouble() + campos[12].toDouble();
    return tiques / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double segundosCpu(qint64 pid)
{
    return segundosDe(lerProc(pid, QStringLiteral("stat")));
}

QMap<qint64, LinhaCpu> segundosCpuPorLinha(qint64 pid)
{
    QMap<qint64, LinhaCpu> linhas;
    const QString processo = QString::fromUtf8(lerProc(pid, QStringLiteral("comm")).trimmed());
    const QStringList tarefas =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tarefa : tarefas) {
        const QString nome = QString::fromUtf8(lerProc(pid, QStringLiteral("task/%1/comm").arg(tarefa)).trimmed());
        const qint64 id = tarefa.toLongLong();
        linhas.insert(id, {id == pid ? QStringLiteral("main") : nome == processo ? QStringLiteral("unnamed") : nome,
                           segundosDe(lerProc(pid, QStringLiteral("task/%1/stat").arg(tarefa)))});
    }
    return linhas;
}

double picoMemoriaMiB(qint64 pid)
{
    for (const QByteArray& linha : lerProc(pid, QStringLiteral("status")).split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QList<qint64> arvoreProcessos(qint64 raiz)
{
    QMultiMap<qint64, qint64> filhos;
    for (const QString& nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = nome.toLongLong(&numero);
        if (!numero)
            continue;
        const QByteArray stat = lerProc(pid, QStringLiteral("stat"));
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1)
            filhos.insert(campos[1].toLongLong(), pid);
    }
    QList<qint64> arvore{raiz};
    for (qsizetype i = 0; i < arvore.size(); ++i)
        arvore << filhos.values(arvore[i]);
    return arvore;
}

double pssMiB(qint64 pid)
{
    for (const QByteArray& linha : lerProc(pid, QStringLiteral("smaps_rollup")).split('\n')) {
        if (linha.startsWith("Pss:"))
            return linha.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QString papelProcesso(qint64 pid)
{
    const auto tipo = [](qint64 processo) {
        for (const QByteArray& argumento : lerProc(processo, QStringLiteral("cmdline")).split('\0')) {
            if (argumento.startsWith("--type="))
                return QString::fromUtf8(argumento.mid(7));
        }
        return QString();
    };
    const QString proprio = tipo(pid);
    if (proprio.isEmpty())
        return QString::fromUtf8(lerProc(pid, QStringLiteral("comm")).trimmed());
    // Renderers are forked by the zygote and keep its command line.
    const QByteArray stat = lerProc(pid, QStringLiteral("stat"));
    const qint64 pai = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    return proprio == QLatin1String("zygote") && tipo(pai) == proprio ? QStringLiteral("renderer") : proprio;
}
