#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads INI files with the Windows profile-string rules: section and key names
// compared without regard to ASCII case, blanks around names and values dropped,
// one pair of matching quotes removed, lines starting with ";" ignored, values cut
// at 2047 bytes, and the default for a missing file, section or key. Of two
// sections or keys with the same name the first wins. Values are raw bytes in the
// file's own single-byte code page.
namespace perfil {

constexpr int tamanhoMaximoValor = 2047;

QByteArray lerTexto(const QString& arquivo, QByteArrayView secao, QByteArrayView chave,
                    QByteArrayView padrao);

}  // namespace perfil
