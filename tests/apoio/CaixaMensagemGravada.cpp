// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"

// Installs itself on construction and keeps what definir returned, which the destructor hands
// back, so nested instances must end in reverse order.
CaixaMensagemGravada::CaixaMensagemGravada()
    : anterior(CaixaMensagem::definir(this))
{
}

CaixaMensagemGravada::~CaixaMensagemGravada()
{
    CaixaMensagem::definir(anterior);
}

void CaixaMensagemGravada::exibir(const QString& titulo, const QString& texto)
{
    mensagens.append({titulo, texto});
}

int CaixaMensagemGravada::escolher(const QString& titulo, const QString& texto, const QStringList& respostas)
{
    exibir(titulo, texto);
    // Three answers give 2; an empty list gives -1.
    return static_cast<int>(respostas.size()) - 1;
}
