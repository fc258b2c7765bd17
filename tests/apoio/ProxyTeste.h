// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A port on 127.0.0.1 that nothing listens on right now.
int portaLivre();

// A tinyproxy of the test's own on 127.0.0.1, running while the object lives.
class ProxyTeste {
public:
    ProxyTeste();
    ~ProxyTeste();
    int porta() const { return portaProxy; }

private:
    QTemporaryDir pasta;
    QProcess processo;
    int portaProxy;
};
