#include "apoio/JanelaModal.h"

#include <QApplication>
#include <QTimer>

void quandoAbrirJanelaModal(std::function<void(QWidget*)> acao)
{
    auto* espera = new QTimer();
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, [espera, acao] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        acao(janela);
    });
    espera->start();
}
