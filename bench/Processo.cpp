// SPDX-License-Identifier: GPL-3.0-or-later
#include "Processo.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {

// Empty when the file cannot be opened, as when the process or thread ended after it was listed;
// the parsers below then come to 0 or skip it.
QByteArray lerProc(qint64 pid, const QString& arquivo)
{
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(arquivo));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

// The time one thread has run, to the nanosecond, as the scheduler counts
// it. The user and system times of its stat line count whole clock ticks
// (10 ms), charged to whichever thread a tick finds running: a thread that
// wakes briefly and often, as an audio thread does, is charged by chance.
double segundosDe(const QByteArray& schedstat)
{
    // The first field is the run time in nanoseconds: "2500000000 ..." gives 2.5. Empty input
    // gives 0.
    return schedstat.left(schedstat.indexOf(' ')).toDouble() / 1e9;
}

// Matching from the start of the line keeps out nonvoluntary_ctxt_switches, which ends in the same
// words.
double esperasDe(const QByteArray& status)
{
    for (const QByteArray& linha : status.split('\n')) {
        if (linha.startsWith("voluntary_ctxt_switches:"))
            return linha.mid(linha.indexOf(':') + 1).trimmed().toDouble();
    }
    return 0;
}

// The entries are thread ids, the main thread's being the pid itself. The list is empty once the
// process is gone.
QStringList tarefasDe(qint64 pid)
{
    return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

// The sum can fall between readings: threads at 2 s and 1 s read 3, then 2 once the second has
// ended.
double segundosCpu(qint64 pid)
{
    double segundos = 0;
    for (const QString& tarefa : tarefasDe(pid))
        segundos += segundosDe(lerProc(pid, QStringLiteral("task/%1/schedstat").arg(tarefa)));
    return segundos;
}

QMap<qint64, LinhaCpu> segundosCpuPorLinha(qint64 pid)
{
    QMap<qint64, LinhaCpu> linhas;
    const QString processo = QString::fromUtf8(lerProc(pid, QStringLiteral("comm")).trimmed());
    for (const QString& tarefa : tarefasDe(pid)) {
        const QString nome = QString::fromUtf8(lerProc(pid, QStringLiteral("task/%1/comm").arg(tarefa)).trimmed());
        const qint64 id = tarefa.toLongLong();
        // The id is tested first because the main thread usually carries the process's name too
        // and would otherwise come out as "unnamed".
        linhas.insert(id, {id == pid ? QStringLiteral("main") : nome == processo ? QStringLiteral("unnamed") : nome,
                           segundosDe(lerProc(pid, QStringLiteral("task/%1/schedstat").arg(tarefa))),
                           esperasDe(lerProc(pid, QStringLiteral("task/%1/status").arg(tarefa)))});
    }
    return linhas;
}

// The kernel gives the figure in kB: "VmHWM: 20480 kB" becomes 20 MiB. 0 when the line cannot be
// read.
double picoMemoriaMiB(qint64 pid)
{
    for (const QByteArray& linha : lerProc(pid, QStringLiteral("status")).split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Reads every process's parent once, then walks down from raiz level by level. The reading is not
// atomic, so a process started meanwhile can be missed; raiz is in the result even if it has
// ended.
QList<qint64> arvoreProcessos(qint64 raiz)
{
    QMultiMap<qint64, qint64> filhos;
    for (const QString& nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = nome.toLongLong(&numero);
        if (!numero)
            continue;
        const QByteArray stat = lerProc(pid, QStringLiteral("stat"));
        // The name in parentheses may itself hold spaces or ')', so fields are counted after the
        // last ')': "12 (a b) S 7 ..." leaves "S 7 ...", with the parent, 7, at index 1. An empty
        // stat yields a single field and is skipped.
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1)
            filhos.insert(campos[1].toLongLong(), pid);
    }
    QList<qint64> arvore{raiz};
    // By index, since the list grows while it is walked and iterators would not survive the
    // appends.
    for (qsizetype i = 0; i < arvore.size(); ++i)
        arvore << filhos.values(arvore[i]);
    return arvore;
}

double pssMiB(qint64 pid)
{
    for (const QByteArray& linha : lerProc(pid, QStringLiteral("smaps_rollup")).split('\n')) {
        // The colon keeps out the Pss_ lines that break the total down.
        if (linha.startsWith("Pss:"))
            return linha.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QString papelProcesso(qint64 pid)
{
    const auto tipo = [](qint64 processo) {
        // The kernel separates the arguments in cmdline with NUL bytes.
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
    // A zygote whose parent is a zygote too is taken for a renderer; one started by any other
    // process stays "zygote".
    return proprio == QLatin1String("zygote") && tipo(pai) == proprio ? QStringLiteral("renderer") : proprio;
}
