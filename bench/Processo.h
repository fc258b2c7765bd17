// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// CPU time a running process has used so far, in seconds: the run time of its
// live threads (one that has ended no longer counts).
double segundosCpu(qint64 pid);
// The most resident memory the running process has had, in MiB.
double picoMemoriaMiB(qint64 pid);
// CPU seconds each live thread of the process has used so far, and how often
// it has slept, by thread id.
// A thread is named by its own name, or "main" for the main thread and
// "unnamed" for one that kept the process's name (audio and JACK threads).
struct LinhaCpu {
    QString nome;
    double segundos = 0;
    double despertares = 0;  // times it went to sleep of its own accord, and so woke again
};
QMap<qint64, LinhaCpu> segundosCpuPorLinha(qint64 pid);

// The process and all its descendants, by process id.
QList<qint64> arvoreProcessos(qint64 pid);
// Proportional resident memory of one process, in MiB (shared pages divided
// among the processes that share them).
double pssMiB(qint64 pid);
// What a process of the tree is: its name, or for a browser-engine helper the
// kind it was started as ("renderer", "zygote", "gpu-process", ...).
QString papelProcesso(qint64 pid);
