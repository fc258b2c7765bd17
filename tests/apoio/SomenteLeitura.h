// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Makes a folder read-only for this test process, as an installed program
// folder is. Root, whom permissions do not stop, gets a read-only bind mount in
// a mount namespace of the process's own (gone when the process ends); anyone
// else loses the write permission. Undone at destruction, so the temporary
// folder can be removed.
class SomenteLeitura {
public:
    explicit SomenteLeitura(const QString& pasta);
    ~SomenteLeitura();
    SomenteLeitura(const SomenteLeitura&) = delete;
    SomenteLeitura& operator=(const SomenteLeitura&) = delete;

    // Why the folder could not be made read-only; empty when it is.
    QString motivo() const;

private:
    QString pasta;
    QString falha;
    bool montada = false;
};
