// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Lacuna.h"
#include "engine/Treinador.h"
#include "ui/JanelaAjustes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The practice window: the count-in, the speed trainer and the gap trainer.
// Every change is heard from the next beat 1; Cancel, Esc or the close box
// bring back what was set when it opened, OK keeps it. Only the values that
// apply to the kind of trainer chosen can be changed, each within its range.
class TformPratica : public JanelaAjustes {
    Q_OBJECT

public:
    explicit TformPratica(QWidget* pai);

    void reject() override;

private:
    // Shows the panel's values; a trainer that is off leaves the values last
    // shown for it, ready for when it is turned on.
    void painelMudou() override;
    QComboBox* adicionarLista(const char* chave, const QStringList& itens);
    QSpinBox* adicionarNumero(const char* chave, int minimo, int maximo);
    void mudarTreinador();
    void mudarLacuna();
    // What applies enabled, the units and the trainer's summary as the values read.
    void mostrarAplicaveis();

    QComboBox* listaContagem;
    QComboBox* listaTreinador;
    QComboBox* listaSentido;
    QSpinBox* passo;
    QSpinBox* cadaCompassos;
    QSpinBox* porMinuto;
    QSpinBox* alvo;
    QCheckBox* repetir;
    QLabel* resumo;
    QComboBox* listaLacuna;
    QSpinBox* tocar;
    QSpinBox* calar;
    QSpinBox* probabilidade;
    int contagemInicial;
    Treinador treinadorInicial;
    Lacuna lacunaInicial;
};
