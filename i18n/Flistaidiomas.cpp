// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/Flistaidiomas.h"

#include "controls/FiguraPrograma.h"
#include "platform/Aplicacao.h"

#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

// Shows a small modal dialog in which one language is picked from a list. The names and the row to
// start on come in through definirIdiomas, which has to run before exec for there to be something
// to pick; afterwards idiomaSelecionado gives the row. The OK button and a double-click in the
// list both end in accept, so the caller sees one result for either. Languages are known here only
// as names and row numbers.
TformListaIdiomas* formListaIdiomas = nullptr;

namespace {

constexpr int ladoGlifo = 16;

// The button's picture as the artwork draws it, enabled and disabled.
QIcon iconeBotao(const QString& desenho)
{
    QIcon icone;
    icone.addPixmap(QPixmap::fromImage(figuraPrograma(desenho)), QIcon::Normal);
    // The disabled picture is a drawing of its own, named like the normal one with a suffix;
    // without it Qt would derive a greyed one from the normal picture.
    icone.addPixmap(QPixmap::fromImage(figuraPrograma(desenho + QStringLiteral("-desativado"))), QIcon::Disabled);
    return icone;
}

// The area is in the coordinates of pai, as no layout places the buttons. pai also owns the button
// and deletes it.
QPushButton* criarBotao(QWidget* pai, const char* nome, const QRect& area, const QIcon& icone)
{
    auto* botao = new QPushButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setGeometry(area);
    botao->setIcon(icone);
    botao->setIconSize(QSize(ladoGlifo, ladoGlifo));
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

}  // namespace

TformListaIdiomas::TformListaIdiomas(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("formListaIdiomas"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    setFixedSize(236, 252);
    setModal(true);

    listaIdiomas = new QListWidget(this);
    listaIdiomas->setObjectName(QStringLiteral("listaIdiomas"));
    listaIdiomas->setGeometry(13, 15, 210, 185);
    // Holds because definirIdiomas gives every row the same size hint; rows of differing heights
    // would need this off.
    listaIdiomas->setUniformItemSizes(true);
    // An item view gets its mouse events on the viewport, so a filter on the list itself would not
    // see the double-click.
    listaIdiomas->viewport()->installEventFilter(this);

    btnOk = criarBotao(this, "btnOk", QRect(95, 214, 75, 25), iconeBotao(QStringLiteral("idiomas-ok")));
    btnCancelar = criarBotao(this, "btnCancelar", QRect(175, 214, 48, 25),
                             iconeBotao(QStringLiteral("idiomas-cancelar")));
    btnOk->setDefault(true);
    // Shown before any language is active: the names and key hints are in
    // English, like the manager's own messages.
    listaIdiomas->setAccessibleName(QStringLiteral("Language"));
    btnOk->setAccessibleName(QStringLiteral("OK"));
    btnOk->setToolTip(QStringLiteral("OK (Enter)"));
    btnCancelar->setAccessibleName(QStringLiteral("Cancel"));
    btnCancelar->setToolTip(QStringLiteral("Cancel (Esc)"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TformListaIdiomas::definirIdiomas(const QStringList& nomes, int selecionado)
{
    listaIdiomas->clear();
    for (const QString& nome : nomes) {
        // Giving the list as parent both appends the item and hands it over: clear deletes it at
        // the next call.
        auto* item = new QListWidgetItem(nome, listaIdiomas);
        item->setSizeHint(QSize(listaIdiomas->viewport()->width(), 13));
    }
    // A row outside the list, such as -1, leaves nothing selected, and idiomaSelecionado then
    // returns -1.
    listaIdiomas->clearSelection();
    listaIdiomas->setCurrentRow(selecionado);
}

int TformListaIdiomas::idiomaSelecionado() const
{
    // The selection is asked, not the current row, because a list can have a current row with
    // nothing selected.
    const QList<QListWidgetItem*> selecionados = listaIdiomas->selectedItems();
    return selecionados.isEmpty() ? -1 : listaIdiomas->row(selecionados.first());
}

int TformListaIdiomas::exec()
{
    return Aplicacao::executarModal(*this);
}

void TformListaIdiomas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FormShow();
}

void TformListaIdiomas::FormShow()
{
    // Done at each showing, since the focus may have stayed on a button the last time: the arrow
    // keys move through the list at once and Enter means OK.
    btnOk->setDefault(true);
    listaIdiomas->setFocus();
}

bool TformListaIdiomas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == listaIdiomas->viewport() && evento->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        listaIdiomasDblClick();
        // The event stops here, so the list does not handle the same double-click after the dialog
        // has been accepted.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TformListaIdiomas::listaIdiomasDblClick()
{
    accept();
}
