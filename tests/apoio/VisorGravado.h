// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/VisorMetronomo.h"

#include <functional>
#include <vector>

// Records what the engine shows, in order, instead of showing it.
class VisorGravado : public VisorMetronomo {
public:
    enum class Tipo { angulo, batida, compasso, batidaAtual, contagem, tempo };
    struct Notificacao {
        Tipo tipo;
        int valor;  // degrees, 1 for shown and 0 for hidden, the beat of the bar or count, or the tempo
        bool operator==(const Notificacao&) const = default;
    };

    // Registers itself with FachadaGUI for as long as it exists.
    VisorGravado();
    ~VisorGravado() override;

    void setAnguloPonteiro(int graus) override;
    void setBatidaVisivel(bool visivel) override;
    void setCompassoVisivel(bool visivel) override;
    void setBatidaAtual(int batida) override;
    void setContagem(int batida) override;
    void setTempoTocado(int bpm) override;

    // The needle angles only, in order.
    std::vector<int> angulos() const;

    std::vector<Notificacao> notificacoes;
    // Called after every notification is recorded.
    std::function<void(const Notificacao&)> aoNotificar;

private:
    void gravar(Tipo tipo, int valor);
};
