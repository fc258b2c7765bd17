// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/Fassistenteconfiguracaodriver.h"

#include "common/Util.h"
#include "common/Dexception.h"
#include "common/Utilgui.h"
#include "controls/FiguraPrograma.h"
#include "platform/CaixaMensagem.h"
#include "ui/Fachada.h"
#include "ui/TextosAcessiveis.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <chrono>
#include <thread>

// Leads the user through the output drivers one by one until a test scale is heard. The button
// handlers set passo, and for a new driver indiceDriver, and then call atualizarPasso, which
// derives the texts and visible buttons from these two. Continue applies the driver and plays the
// scale; a yes ends the search with that driver's index, a no moves on to the next. Each time the
// dialog is shown it starts again at the first driver. The outcome is kept in resultado, apart
// from the dialog's own result code, and executar returns it after the dialog closes.
TformAssistenteConfiguracaoDriver* formAssistenteConfiguracaoDriver = nullptr;

namespace {

const QString secao = QStringLiteral("fmAssistenteConfiguracaoDriver");
// The usual height of lblExplicacao2. The step for a device that did not open enlarges the label,
// and atualizarPasso sets it back to this.
constexpr int alturaExplicacao2 = 41;

// The parent owns the label. Its area is fixed, so longer translations wrap inside it instead of
// widening it.
QLabel* criarRotulo(QWidget* pai, const char* nome, const QRect& area, const QString& texto)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QLatin1String(nome));
    rotulo->setGeometry(area);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return rotulo;
}

// Buttons share places: three are created at left 411 and two at 531, so at most one of each group
// may be visible at a time. nome matters beyond identification, because the constructor uses the
// object name as the key of the button's caption.
QPushButton* criarBotao(QWidget* pai, const char* nome, int esquerda, const QString& texto)
{
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setGeometry(esquerda, 11, 105, 25);
    // Enter presses the step's default button, wherever the focus is.
    botao->setAutoDefault(false);
    return botao;
}

// Sizes are in pixels because the whole layout is placed at fixed pixel positions.
QFont fonteEmPixels(int pixels, bool negrito = false)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// When pavucontrol is missing, the first other graphical mixer installed; the
// name of a common one when there is none, so the failure names a real program.
QString misturadorAlternativo()
{
    const QStringList misturadores = {
        QStringLiteral("pavucontrol-qt"), QStringLiteral("kmix"), QStringLiteral("mate-volume-control"),
        QStringLiteral("xfce4-mixer"), QStringLiteral("qasmixer"), QStringLiteral("gnome-control-center"),
    };
    for (const QString& programa : misturadores) {
        // findExecutable searches the PATH and returns an empty string when the program is not
        // there.
        if (!QStandardPaths::findExecutable(programa).isEmpty())
            return programa;
    }
    return misturadores.front();
}

}  // namespace

TformAssistenteConfiguracaoDriver::TformAssistenteConfiguracaoDriver(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("formAssistenteConfiguracaoDriver"));
    // The height is the sum of the two panels: 210 for the page and 45 for the button bar.
    setFixedSize(643, 255);
    setFont(fonteEmPixels(11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 210, 643, 45);
    btnEscutando = criarBotao(Panel1, "btnEscutando", 411, QStringLiteral("Sim"));
    btnNaoEscutando = criarBotao(Panel1, "btnNaoEscutando", 531, QStringLiteral("Não"));
    btnProsseguir = criarBotao(Panel1, "btnProsseguir", 411, QStringLiteral("Prosseguir"));
    btnCancelar = criarBotao(Panel1, "btnCancelar", 531, QStringLiteral("Cancelar"));
    btnFinalizar = criarBotao(Panel1, "btnFinalizar", 411, QStringLiteral("Finalizar"));
    // mostrarBotoes does not handle this button. It is hidden here and in FormClose, and shown by
    // mostrarFinal alone.
    btnFinalizar->hide();

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, 643, 210);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the panel would not paint the white Window colour set below.
    Panel2->setAutoFillBackground(true);
    QPalette branco = Panel2->palette();
    branco.setColor(QPalette::Window, Qt::white);
    branco.setColor(QPalette::WindowText, Qt::black);
    Panel2->setPalette(branco);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 139, 208);
    Image1->setPixmap(QPixmap::fromImage(figuraPrograma(QStringLiteral("assistente"))));

    // The captions given at creation are replaced: the fixed ones further down in this
    // constructor, those of lblTitulo2 and lblExplicacao2 by atualizarPasso.
    lblTitulo1 = criarRotulo(Panel2, "lblTitulo1", {152, 11, 481, 21}, QStringLiteral("Testando a Placa de Som"));
    lblTitulo1->setFont(fonteEmPixels(16, true));
    lblExplicacao1 = criarRotulo(Panel2, "lblExplicacao1", {155, 43, 478, 52}, QStringLiteral("lblExplicacao1"));
    lblLinkVolumeWindows = new QLabel(QStringLiteral("Volume do Windows"), Panel2);
    lblLinkVolumeWindows->setObjectName(QStringLiteral("lblLinkVolumeWindows"));
    lblLinkVolumeWindows->move(155, 97);
    QFont fonteLink = fonteEmPixels(9);
    fonteLink.setUnderline(true);
    lblLinkVolumeWindows->setFont(fonteLink);
    QPalette azul = lblLinkVolumeWindows->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    lblLinkVolumeWindows->setPalette(azul);
    lblLinkVolumeWindows->setCursor(Qt::PointingHandCursor);
    lblTitulo2 = criarRotulo(Panel2, "lblTitulo2", {155, 132, 478, 17}, QStringLiteral("Passo 1:"));
    QFont negrito = font();
    negrito.setBold(true);
    lblTitulo2->setFont(negrito);
    lblExplicacao2 =
        criarRotulo(Panel2, "lblExplicacao2", {155, 156, 478, alturaExplicacao2}, QStringLiteral("lblExplicacao2"));

    connect(btnProsseguir, &QPushButton::clicked, this, &TformAssistenteConfiguracaoDriver::btnProsseguirClick);
    connect(btnEscutando, &QPushButton::clicked, this, &TformAssistenteConfiguracaoDriver::btnEscutandoClick);
    connect(btnNaoEscutando, &QPushButton::clicked, this,
            &TformAssistenteConfiguracaoDriver::btnNaoEscutandoClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TformAssistenteConfiguracaoDriver::btnCancelarClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TformAssistenteConfiguracaoDriver::btnFinalizarClick);
    connect(lblLinkVolumeWindows, &QLabel::linkActivated, this,
            &TformAssistenteConfiguracaoDriver::lblLinkVolumeWindowsClick);

    Fachada* fachada = Fachada::getInstancia();
    setWindowTitle(fachada->getTexto(QStringLiteral("geral"), QStringLiteral("nomeAplicacao"))
                   + QStringLiteral(" - ") + texto(QStringLiteral("titulo")));
    lblTitulo1->setText(texto(QStringLiteral("lblTitulo1-A")));
    lblExplicacao1->setText(texto(QStringLiteral("lblExplicacao1-A")));
    for (QPushButton* botao : {btnEscutando, btnNaoEscutando, btnProsseguir, btnCancelar, btnFinalizar})
        botao->setText(texto(botao->objectName()));
    // Rich text makes the label report clicks on its whole caption.
    lblLinkVolumeWindows->setText(QStringLiteral("<a href=\"#\" style=\"color: blue;\">%1</a>")
                                      .arg(texto(QStringLiteral("lblLinkVolumeWindows")).toHtmlEscaped()));
    // The label was only moved, never given a size, so it is fitted once the translated caption is
    // in place.
    lblLinkVolumeWindows->adjustSize();
    lblLinkVolumeWindows->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Each step's left button is its default one.
    for (QPushButton* botao : {btnProsseguir, btnEscutando, btnFinalizar})
        botao->setToolTip(comTeclas(botao->text(), textoTecla(QStringLiteral("enter"))));
    btnCancelar->setToolTip(comTeclas(btnCancelar->text(), textoTecla(QStringLiteral("esc"))));
    // Read once, at construction. A position in this list is the number given to aplicarDriver and
    // returned by executar.
    listaDrivers = fachada->getListaDrivers();
}

QString TformAssistenteConfiguracaoDriver::texto(const QString& chave) const
{
    return Fachada::getInstancia()->getTexto(secao, chave);
}

QString TformAssistenteConfiguracaoDriver::texto(const QString& chave, const QString& padrao) const
{
    return Fachada::getInstancia()->getTexto(secao, chave, padrao);
}

// Returns the index of the driver the user heard, or -1 after the Cancel button. When the drivers
// run out it returns the 0 set by FormShow.
int TformAssistenteConfiguracaoDriver::executar()
{
    passo = testar;
    exec();
    return resultado;
}

void TformAssistenteConfiguracaoDriver::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Resetting on those would throw the user back to the first driver.
    if (!evento->spontaneous())
        FormShow();
}

void TformAssistenteConfiguracaoDriver::FormShow()
{
    passo = testar;
    indiceDriver = 0;
    resultado = 0;
    atualizarPasso();
}

// accept() and reject() both end here, so the buttons are reset however the dialog is closed.
void TformAssistenteConfiguracaoDriver::done(int resultadoDialogo)
{
    FormClose();
    QDialog::done(resultadoDialogo);
}

// Undoes mostrarFinal. Otherwise the next run would open with Finish still covering Continue and
// with Cancel disabled.
void TformAssistenteConfiguracaoDriver::FormClose()
{
    btnFinalizar->hide();
    btnCancelar->setEnabled(true);
}

// Shows just the given ones of the four step buttons and makes the left one the default, so Enter
// presses it. With nullptr on the left the default is unchanged, and the caller must set it.
void TformAssistenteConfiguracaoDriver::mostrarBotoes(QPushButton* esquerda, QPushButton* direita)
{
    for (QPushButton* botao : {btnEscutando, btnNaoEscutando, btnProsseguir, btnCancelar})
        botao->setVisible(botao == esquerda || botao == direita);
    if (esquerda)
        esquerda->setDefault(true);
}

void TformAssistenteConfiguracaoDriver::keyPressEvent(QKeyEvent* evento)
{
    // Goes through the button so that resultado becomes -1; a plain reject() would leave it as it
    // is. While the question is shown Cancel is hidden, and on the last page it is disabled, so
    // there the key goes on to QDialog.
    if (evento->matches(QKeySequence::Cancel) && btnCancelar->isVisible() && btnCancelar->isEnabled()) {
        btnCancelar->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TformAssistenteConfiguracaoDriver::mostrarFinal()
{
    // Cancel stays visible but greyed out, and Finish takes the left place, where mostrarBotoes
    // has just hidden the others.
    mostrarBotoes(nullptr, btnCancelar);
    btnCancelar->setEnabled(false);
    btnFinalizar->show();
    btnFinalizar->setDefault(true);
}

void TformAssistenteConfiguracaoDriver::atualizarPasso()
{
    lblExplicacao2->resize(lblExplicacao2->width(), alturaExplicacao2);
    // Tested before passo, because listaDrivers.at() below needs a valid index. It covers both a
    // no to the last driver and an empty list, which shows this closing page at once.
    if (indiceDriver >= listaDrivers.size()) {
        lblTitulo2->setText(texto(QStringLiteral("lblTitulo2-D")));
        lblExplicacao2->setText(texto(QStringLiteral("lblExplicacao2-D")));
        mostrarFinal();
        return;
    }
    switch (passo) {
    case testar:
        // Counted from 1 for the user: indiceDriver 0 is shown as "1:".
        lblTitulo2->setText(texto(QStringLiteral("lblTitulo2-A")) + QLatin1Char(' ')
                            + QString::number(indiceDriver + 1) + QLatin1Char(':'));
        lblExplicacao2->setText(texto(QStringLiteral("lblExplicacao2-A1")) + QStringLiteral(" \"")
                                + listaDrivers.at(indiceDriver) + QStringLiteral("\". \n\n")
                                + texto(QStringLiteral("lblExplicacao2-A2")));
        mostrarBotoes(btnProsseguir, btnCancelar);
        break;
    case perguntar:
        lblTitulo2->setText(texto(QStringLiteral("lblTitulo2-B")));
        lblExplicacao2->setText(texto(QStringLiteral("lblExplicacao2-B")));
        mostrarBotoes(btnEscutando, btnNaoEscutando);
        break;
    case cancelar:
        // Set before reject(), since executar reads it as soon as exec() returns.
        resultado = -1;
        reject();
        break;
    case naoAbriu:
        // Instead of asking about a scale that could not sound: which device,
        // and why, down to the panel's edge, since every call that failed is named.
        lblTitulo2->setText(texto(QStringLiteral("lblTitulo2-E"),
                                  QStringLiteral("This output could not be opened: Continue tries the next one")));
        lblExplicacao2->setText(falhaDispositivo);
        // QRect::bottom() is the last row inside, hence the + 1. With a frame one pixel wide, the
        // 210 pixel panel has its last inner row at 208, so the label at 156 becomes 209 - 156 =
        // 53 pixels high.
        lblExplicacao2->resize(lblExplicacao2->width(), Panel2->contentsRect().bottom() + 1 - lblExplicacao2->y());
        mostrarBotoes(btnProsseguir, btnCancelar);
        break;
    case escutado:
        // Recorded as soon as the user says yes, so closing the last page in any way keeps it.
        resultado = indiceDriver;
        lblTitulo2->setText(texto(QStringLiteral("lblTitulo2-C")));
        lblExplicacao2->setText(texto(QStringLiteral("lblExplicacao2-C")));
        mostrarFinal();
        break;
    default:
        break;
    }
}

void TformAssistenteConfiguracaoDriver::btnProsseguirClick()
{
    // After a device that could not be opened, Continue goes on to the next.
    if (passo == naoAbriu) {
        btnNaoEscutandoClick();
        return;
    }
    // A device that cannot be opened says why; any other failure still leads
    // to the question, where the user answers that nothing was heard.
    falhaDispositivo.clear();
    try {
        // If this throws, the scale is skipped.
        Fachada::getInstancia()->aplicarDriver(indiceDriver);
        tocarEscalaTeste();
    } catch (DException* erro) {
        // The exception is thrown as a pointer, so this handler must delete it, after taking the
        // message.
        falhaDispositivo = erro->getMensagem();
        delete erro;
    } catch (...) {
    }
    // The message text alone decides: a DException with an empty message leads to the question,
    // like the failures swallowed above.
    passo = falhaDispositivo.isEmpty() ? perguntar : naoAbriu;
    atualizarPasso();
}

void TformAssistenteConfiguracaoDriver::btnEscutandoClick()
{
    passo = escutado;
    atualizarPasso();
}

// Serves both the No button and Continue after a failed opening. With two drivers, a no to the
// second makes the index 2, equal to the list size, and atualizarPasso shows the closing page.
void TformAssistenteConfiguracaoDriver::btnNaoEscutandoClick()
{
    ++indiceDriver;
    passo = testar;
    atualizarPasso();
}

void TformAssistenteConfiguracaoDriver::btnCancelarClick()
{
    passo = cancelar;
    atualizarPasso();
}

void TformAssistenteConfiguracaoDriver::btnFinalizarClick()
{
    // The outcome is already in resultado; this only closes the dialog.
    accept();
}

void TformAssistenteConfiguracaoDriver::tocarEscalaTeste()
{
    Fachada* fachada = Fachada::getInstancia();
    // Notes 60 to 83, two octaves in semitones. At 80 ms each this takes about 1.9 seconds, during
    // which the calling thread, here the one handling the click, processes no events.
    for (int nota = 60; nota < 60 + 24; ++nota) {
        // An exception from here ends the scale and is handled in btnProsseguirClick.
        fachada->tocarNota(1, 127, nota);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        fachada->pararNota(1, nota);
    }
}

void TformAssistenteConfiguracaoDriver::lblLinkVolumeWindowsClick()
{
    try {
        if (windowsVistaOuPosterior()) {
            abrirDocumento(QStringLiteral("pavucontrol"), QString());
        } else {
            // Lets pending events, such as repaints, be handled before the program is started.
            QCoreApplication::processEvents();
            abrirDocumento(misturadorAlternativo(), QString());
        }
    } catch (...) {
        // Any failure to start the mixer ends in this message, and the test can go on without it.
        CaixaMensagem::mostrar(texto(QStringLiteral("titulo")), texto(QStringLiteral("erroAbrirVolumeWindows")));
    }
}
