#include "ui/FachadaGUI.h"

#include "ui/VisorMetronomo.h"

FachadaGUI* FachadaGUI::getInstancia()
{
    static FachadaGUI* instancia = new FachadaGUI();
    return instancia;
}

void FachadaGUI::setVisor(VisorMetronomo* novo)
{
    visor = novo;
}

void FachadaGUI::setAnguloPonteiro(int graus)
{
    if (visor)
        visor->setAnguloPonteiro(graus);
}

void FachadaGUI::setBatidaVisivel(bool visivel)
{
    if (visor)
        visor->setBatidaVisivel(visivel);
}

void FachadaGUI::setCompassoVisivel(bool visivel)
{
    if (visor)
        visor->setCompassoVisivel(visivel);
}
