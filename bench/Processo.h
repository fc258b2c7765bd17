#pragma once

#include <QtGlobal>

// CPU time (user and system) a running process has used so far, in seconds.
double segundosCpu(qint64 pid);
// The most resident memory the running process has had, in MiB.
double picoMemoriaMiB(qint64 pid);
