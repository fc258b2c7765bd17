// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/VisorGravado.h"

#include "ui/FachadaGUI.h"

// Keeps the display calls it receives as pairs of kind and integer, in order of arrival. The
// setters all pass through gravar, which appends to notificacoes and then calls aoNotificar if one
// is set, and angulos picks the needle angles out of that same list.
VisorGravado::VisorGravado()
{
    FachadaGUI::getInstancia()->setVisor(this);
}

VisorGravado::~VisorGravado()
{
    FachadaGUI::getInstancia()->setVisor(nullptr);
}

void VisorGravado::setAnguloPonteiro(int graus)
{
    gravar(Tipo::angulo, graus);
}

void VisorGravado::setBatidaVisivel(bool visivel)
{
    gravar(Tipo::batida, visivel);
}

void VisorGravado::setCompassoVisivel(bool visivel)
{
    gravar(Tipo::compasso, visivel);
}

void VisorGravado::setBatidaAtual(int batida)
{
    gravar(Tipo::batidaAtual, batida);
}

void VisorGravado::setContagem(int batida)
{
    gravar(Tipo::contagem, batida);
}

void VisorGravado::setTempoTocado(int bpm)
{
    gravar(Tipo::tempo, bpm);
}

std::vector<int> VisorGravado::angulos() const
{
    std::vector<int> lista;
    for (const Notificacao& notificacao : notificacoes) {
        if (notificacao.tipo == Tipo::angulo)
            lista.push_back(notificacao.valor);
    }
    return lista;
}

void VisorGravado::gravar(Tipo tipo, int valor)
{
    notificacoes.push_back({tipo, valor});
    // The callback gets a reference into the vector, good only until another notification is
    // appended.
    if (aoNotificar)
        aoNotificar(notificacoes.back());
}
