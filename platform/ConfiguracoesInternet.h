// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ChaveRegistro.h"

#include <QString>
#include <optional>

// Where the per-user Internet settings come from: the values of the key
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings
// in a registry export (.reg) file in the user's configuration folder, or,
// without that file, a key derived from the http_proxy setting.
namespace configuracoesInternet {

// ~/.config/metronomo/internet.reg (or below $XDG_CONFIG_HOME).
QString caminhoArquivoUsuario();

// The key as a .reg file holds it; none when the file cannot be read or has
// no section for the key (the key cannot be opened). Text, dword:, hex: and
// hex(n): values keep their kinds; malformed values are left out.
std::optional<ChaveRegistro> lerArquivoReg(const QString& caminho);

// ProxyEnable = DWORD 1 and ProxyServer = the host:port of a proxy address
// such as "http://user:password@proxy:3128/"; an empty key for an empty text.
ChaveRegistro deHttpProxy(const QString& httpProxy);

// The user's key: from the .reg file when it exists, else from http_proxy.
std::optional<ChaveRegistro> doUsuario();

}  // namespace configuracoesInternet
