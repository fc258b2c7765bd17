// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gtick.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

// Must run before gtick starts, since the file is read only then. Opening with WriteOnly
// truncates, so settings left in casa are replaced whole. bpm is written as given, without a check
// against the 30 to 250 range set beside it.
bool configurarGtick(const QString& casa, int bpm)
{
    QFile arquivo(casa + QStringLiteral("/.gtickrc"));
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    const QByteArray texto = "SampleFilename = <default>\n"
                             "SoundDevice = <pulseaudio>\n"
                             "MinBPM = 30\n"
                             "MaxBPM = 250\n"
                             "Speed = "
                             + QByteArray::number(bpm)
                             + "\n"
                               "Volume = 100\n"
                               "Meter = 4\n"
                               "Accents = 1000\n"
                               "VisualTick = 0\n";
    // A failed write returns -1, which differs from the size just as a short one does.
    return arquivo.write(texto) == texto.size();
}

// One xdotool run does three steps in order: find the visible window, focus it, send the key. It
// blocks the caller until they are done, for up to 20 s.
bool iniciarGtick(const QString& tela)
{
    QProcess xdotool;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), tela);
    xdotool.setProcessEnvironment(ambiente);
    xdotool.setStandardErrorFile(QProcess::nullDevice());
    // With no window manager, focus is given by hand; gtick's second,
    // hidden window has the same name.
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^GTick"), QStringLiteral("windowfocus"),
                   QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("ctrl+s")});
    // Also false when xdotool could not be started. The kill and second wait leave no running
    // child for the QProcess destructor.
    if (!xdotool.waitForFinished(20000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}
