#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

// CPU time (user and system) a running process has used so far, in seconds.
double segundosCpu(qint64 pid);
// The most resident memory the running process has had, in MiB.
double picoMemoriaMiB(qint64 pid);
// CPU seconds each live thread of the process has used so far, by thread id.
// A thread is named by its own name, or "main" for the main thread and
// "unnamed" for one that kept the process's name (audio and JACK threads).
struct LinhaCpu {
    QString nome;
    double segundos = 0;
};
QMap<qint64, LinhaCpu> segundosCpuPorLinha(qint64 pid);
