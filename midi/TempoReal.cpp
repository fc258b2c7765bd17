// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/TempoReal.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariant>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Tries to give the calling thread real-time scheduling by two routes in turn: the kernel
// directly, then RealtimeKit over D-Bus. An empty string means success in both functions, and the
// two failure texts are joined only when both routes refuse. The scheduling change touches one
// thread, but the CPU-time limit set on the way to RealtimeKit applies to the whole process.
std::string pedirAoRealtimeKit(int prioridade)
{
    QDBusInterface realtimeKit(QStringLiteral("org.freedesktop.RealtimeKit1"),
                               QStringLiteral("/org/freedesktop/RealtimeKit1"),
                               QStringLiteral("org.freedesktop.RealtimeKit1"), QDBusConnection::systemBus());
    if (!realtimeKit.isValid())
        return "RealtimeKit: " + realtimeKit.lastError().message().toStdString();
    // RealtimeKit grants only to a thread whose CPU time in real time is
    // limited, so a runaway thread cannot freeze the machine.
    const qlonglong limite = realtimeKit.property("RTTimeUSecMax").toLongLong();
    const int maxima = realtimeKit.property("MaxRealtimePriority").toInt();
    if (limite > 0) {
        const rlimit tempo{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
        if (setrlimit(RLIMIT_RTTIME, &tempo) != 0)
            return std::string("setrlimit(RLIMIT_RTTIME): ") + std::strerror(errno);
    }
    // RealtimeKit wants the kernel's thread id, not a pthread_t. With a ceiling of 20, a request
    // for 50 becomes 20; an unreadable ceiling converts to 0, and the inner max keeps clamp's
    // bounds in order, so 1 is asked.
    const QDBusReply<void> resposta =
        realtimeKit.call(QStringLiteral("MakeThreadRealtime"), static_cast<qulonglong>(gettid()),
                         static_cast<uint>(std::clamp(prioridade, 1, std::max(1, maxima))));
    if (!resposta.isValid())
        return "RealtimeKit MakeThreadRealtime: " + resposta.error().message().toStdString();
    return {};
}

}  // namespace

std::string pedirTempoReal(int prioridade)
{
    sched_param parametro{};
    parametro.sched_priority = prioridade;
    // The error comes back as the return value, not through errno.
    const int erro = pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &parametro);
    if (erro == 0)
        return {};
    const std::string direto = std::string("pthread_setschedparam(SCHED_RR): ") + std::strerror(erro);
    const std::string realtimeKit = pedirAoRealtimeKit(prioridade);
    if (realtimeKit.empty())
        return {};
    return direto + "; " + realtimeKit;
}
