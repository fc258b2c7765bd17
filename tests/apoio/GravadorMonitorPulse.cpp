// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/GravadorMonitorPulse.h"

#include "apoio/Esperar.h"
#include "apoio/ServidorSom.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// The one path that the recording, the wait and the final read share.
QString arquivo(const QTemporaryDir& pasta)
{
    return pasta.filePath(QStringLiteral("monitor.raw"));
}

}  // namespace

GravadorMonitorPulse::GravadorMonitorPulse(const ServidorSom& servidor)
{
    // Small fragments: the samples reach the file soon after they are played.
    parec = std::make_unique<ProcessoFilho>(
        QStringLiteral("parec"),
        QStringList{QStringLiteral("--server=") + servidor.endereco(), QStringLiteral("--device=") + servidor.monitor(),
                    QStringLiteral("--format=float32le"), QStringLiteral("--channels=1"),
                    QStringLiteral("--rate=%1").arg(ServidorSom::taxa), QStringLiteral("--latency-msec=20"),
                    QStringLiteral("--raw")},
        QStringList{}, arquivo(pasta));
}

GravadorMonitorPulse::~GravadorMonitorPulse() = default;

bool GravadorMonitorPulse::gravando()
{
    // Each check builds a new QFileInfo, which avoids a cached size; after ten seconds without a
    // byte the answer is false.
    return esperarAte([this] { return QFileInfo(arquivo(pasta)).size() > 0; }, 10000);
}

std::vector<float> GravadorMonitorPulse::parar()
{
    // Must come before the read, since the file can still grow while parec is recording.
    parec.reset();
    QFile gravado(arquivo(pasta));
    // A file that cannot be opened gives an empty recording, not an error.
    if (!gravado.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bruto = gravado.readAll();
    // The division drops an incomplete last sample: 4098 bytes give 1024 floats and leave 2 bytes
    // out.
    std::vector<float> amostras(static_cast<std::size_t>(bruto.size()) / sizeof(float));
    std::memcpy(amostras.data(), bruto.constData(), amostras.size() * sizeof(float));
    return amostras;
}
