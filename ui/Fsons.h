// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "ui/ObservadorPainel.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;

// The sounds window: the kit, the master volume, the loudness of each kind of
// click and the swing amount. Every change is heard at once; Cancel, Esc or
// the close box bring back what was set when it opened, OK keeps it.
class TformSons : public QDialog, private ObservadorPainel {
    Q_OBJECT

public:
    explicit TformSons(QWidget* pai);
    ~TformSons() override;

    // Closes at once with Cancel while the application is shutting down.
    int exec() override;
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
    // A row of the window: the text of the language's key, the control and its value.
    void adicionarLinha(const QString& chave, QWidget* controle, QLabel* valor);
    QSlider* adicionarPercentual(const char* chave, int minimo, int maximo, QString (*texto)(int));
    void mudarSonoridade();

    QGridLayout* grade;
    QComboBox* listaKits;
    QSlider* volume;
    // By Som.
    std::array<QSlider*, 4> intensidades;
    QSlider* swing;
    std::vector<Percentual> percentuais;
    Sonoridade sonoridadeInicial;
    int swingInicial;
};
