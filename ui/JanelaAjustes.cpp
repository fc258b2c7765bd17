// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/JanelaAjustes.h"

#include "platform/Aplicacao.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Gives the settings windows their common frame: a grid of three columns, the OK and Cancel keys
// and the link to the panel. A derived constructor adds its rows and headings and then calls
// concluir once, at the end. That step shows the panel's values and starts observing it, and the
// destructor ends the observation.
JanelaAjustes::JanelaAjustes(QWidget* pai, const QString& nome, QString (*textos)(const QString&))
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      grade(new QGridLayout(this)),
      textos(textos)
{
    setObjectName(nome);
    setWindowTitle(textos(QStringLiteral("titulo")));
    setModal(true);
}

JanelaAjustes::~JanelaAjustes()
{
    ProcessadorAbaMetronomo::getInstancia()->esquecer(this);
}

int JanelaAjustes::exec()
{
    return Aplicacao::executarModal(*this);
}

void JanelaAjustes::adicionarLinha(const QString& chave, QWidget* controle, QLabel* valor)
{
    // rowCount is one past the last row, so rows and headings stack in the order of the calls.
    const int linha = grade->rowCount();
    auto* legenda = new QLabel(textos(chave), this);
    legenda->setBuddy(controle);
    controle->setAccessibleName(legenda->text());
    grade->addWidget(legenda, linha, 0);
    // Without a value label the control spans the second and third columns.
    grade->addWidget(controle, linha, 1, 1, valor ? 1 : 2);
    if (valor)
        grade->addWidget(valor, linha, 2);
}

void JanelaAjustes::adicionarTitulo(const QString& chave)
{
    auto* titulo = new QLabel(textos(chave), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    // Half a line above it sets its rows apart from the ones before.
    titulo->setContentsMargins(0, titulo->fontMetrics().height() / 2, 0, 0);
    grade->addWidget(titulo, grade->rowCount(), 0, 1, 3);
}

void JanelaAjustes::concluir()
{
    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton(textos(QStringLiteral("btnOk")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Enter keeps what is set, whichever control has the focus.
    ok->setDefault(true);
    botoes->addButton(textos(QStringLiteral("btnCancelar")), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // reject is virtual, so Cancel runs the derived window's version, which can restore the
    // opening values.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grade->addWidget(botoes, grade->rowCount(), 0, 1, 3);

    // Reaches the derived window's painelMudou even during its constructor, because this base is
    // already built; the controls it fills must exist by now.
    painelMudou();
    ProcessadorAbaMetronomo::getInstancia()->observar(this);
}
