// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/SomenteLeitura.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes write access to a folder away in the constructor and gives it back in the destructor, by
// file mode for an ordinary user and by a bind mount for root. A failing step leaves its text in
// falha, and montada tells the destructor whether there is a mount to detach. The text is built
// right after the failing call, because errno lasts only until another call changes it.
QString erroSistema(const char* chamada)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(chamada), QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

SomenteLeitura::SomenteLeitura(const QString& caminho) : pasta(caminho)
{
    const QByteArray nativo = QFile::encodeName(pasta);
    if (::geteuid() != 0) {
        if (::chmod(nativo.constData(), 0555) != 0)
            falha = erroSistema("chmod");
        return;
    }
    // The mounts stay private to this process: the machine's other processes
    // keep seeing the folder writable.
    if (::unshare(CLONE_NEWNS) != 0) {
        falha = erroSistema("unshare(CLONE_NEWNS)");
        return;
    }
    // A new namespace may still share mount changes with the old one; this stops that before
    // anything is mounted.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        falha = erroSistema("mount(MS_PRIVATE)");
        return;
    }
    // Bound onto itself, the folder becomes a mount of its own, which can turn read-only without
    // the rest of its file system.
    if (::mount(nativo.constData(), nativo.constData(), nullptr, MS_BIND, nullptr) != 0) {
        falha = erroSistema("mount(MS_BIND)");
        return;
    }
    // Set before the remount, so that the bind is detached even if the remount fails.
    montada = true;
    if (::mount(nullptr, nativo.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        falha = erroSistema("mount(MS_REMOUNT | MS_RDONLY)");
}

SomenteLeitura::~SomenteLeitura()
{
    const QByteArray nativo = QFile::encodeName(pasta);
    if (montada)
        ::umount2(nativo.constData(), MNT_DETACH);
    else if (::geteuid() != 0)
        ::chmod(nativo.constData(), 0755);
}

QString SomenteLeitura::motivo() const
{
    return falha;
}
