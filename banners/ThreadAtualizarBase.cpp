// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ThreadAtualizarBase.h"

#include "banners/GerenciadorPublicidade.h"
#include "common/Dexception.h"

TThreadAtualizarBase::TThreadAtualizarBase(bool criarSuspensa)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (!criarSuspensa)
        start();
}

void TThreadAtualizarBase::run()
{
    // A failed update changes nothing the user needs to hear about: the banners
    // already on disk stay in use.
    try {
        GerenciadorPublicidade::getInstancia()->atualizarBanners();
    } catch (DException* erro) {
        delete erro;
    } catch (...) {
    }
}
