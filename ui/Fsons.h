// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "ui/JanelaAjustes.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QSlider;

// The sounds window: the kit, the master volume, the loudness of each kind of
// click and the swing amount. Every change is heard at once; Cancel, Esc or
// the close box bring back what was set when it opened, OK keeps it.
class TformSons : public JanelaAjustes {
    Q_OBJECT

public:
    explicit TformSons(QWidget* pai);

    void reject() override;

private:
    // A slider and the text beside it that reads its value.
    struct Percentual {
        QSlider* controle;
        QLabel* valor;
        QString (*texto)(int);
        void mostrar() const;
    };

    // Shows the panel's values; a change from elsewhere (the remote) shows too.
    void painelMudou() override;
    QSlider* adicionarPercentual(const char* chave, int minimo, int maximo, QString (*texto)(int));
    void mudarSonoridade();

    QComboBox* listaKits;
    QSlider* volume;
    // By Som.
    std::array<QSlider*, 4> intensidades;
    QSlider* swing;
    std::vector<Percentual> percentuais;
    Sonoridade sonoridadeInicial;
    int swingInicial;
};
