// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Frepertorio.h"

#include "platform/Aplicacao.h"
#include "engine/Compassos.h"
#include "platform/CaixaMensagem.h"
#include "ui/ErroPadrao.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TextosAcessiveis.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Shows the panel's presets in a list and turns the user's commands into calls on the panel, which
// owns the setlist. A handler reads the chosen row, asks for a name, a file or a confirmation
// where it needs one, calls the panel, and then moves the selection if the rows may have changed.
// painelMudou redraws the list and keeps row numbers equal to preset indices, which the handlers
// rely on. The constructor draws the list before it registers as an observer, and the destructor
// withdraws the registration.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

QString texto(const char* chave)
{
    return textoRepertorio(QLatin1String(chave));
}

// What keeps nome from being the name of the preset at indice (-1 for a new
// one), in the language's words; empty when nothing does.
QString problemaDoNome(const QString& nome, int indice)
{
    // The form of the name is judged first; a name with none of these faults leaves the switch and
    // is then compared with the other presets.
    switch (problemaNome(nome)) {
    case ProblemaNome::vazio: return texto("nomeVazio");
    case ProblemaNome::longo: return texto("nomeLongo").arg(tamanhoMaximoNome);
    case ProblemaNome::controle: return texto("nomeControle");
    case ProblemaNome::nenhum: break;
    }
    const int outro = painel()->getRepertorio().indice(nome);
    // A clash counts only on a rename. With indice -1 an existing name passes, because salvar then
    // asks whether to replace that preset. Renaming preset 2 to a name found at 0 is refused,
    // while one found at 2 itself is accepted.
    return indice >= 0 && outro >= 0 && outro != indice ? texto("nomeRepetido").arg(nome) : QString();
}

}  // namespace

TformRepertorio::TformRepertorio(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lista(new QTreeWidget(this)),
      vazia(new QLabel(texto("lblVazia"), this))
{
    setObjectName(QStringLiteral("formRepertorio"));
    setWindowTitle(texto("titulo"));
    setModal(true);

    auto* legenda = new QLabel(texto("lblLista"), this);
    legenda->setBuddy(lista);
    lista->setObjectName(QStringLiteral("listaPresets"));
    lista->setAccessibleName(legenda->text());
    lista->setHeaderLabels({texto("colNome"), texto("colTempo"), texto("colCompasso")});
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setAllColumnsShowFocus(true);
    // Long names are cut short with an ellipsis; the tooltip has them whole.
    lista->setTextElideMode(Qt::ElideRight);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // By default the last column takes the spare width. Turning that off lets the name column have
    // it, while tempo and time signature stay as wide as their contents.
    lista->header()->setStretchLastSection(false);
    lista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lista->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lista->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lista->setMinimumSize(360, 280);
    vazia->setObjectName(QStringLiteral("lblVazia"));
    vazia->setWordWrap(true);
    auto* esquerda = new QVBoxLayout();
    esquerda->addWidget(legenda);
    esquerda->addWidget(lista, 1);
    esquerda->addWidget(vazia);

    btnRecuperar = criarBotao("btnRecuperar", "teclaRecuperar", {});
    // Enter recalls the preset chosen, wherever the focus is but on another key.
    btnRecuperar->setDefault(true);
    btnSalvar = criarBotao("btnSalvar", "teclaSalvar", QKeySequence(Qt::CTRL | Qt::Key_S));
    btnRenomear = criarBotao("btnRenomear", "teclaRenomear", QKeySequence(Qt::Key_F2));
    btnExcluir = criarBotao("btnExcluir", "teclaExcluir", QKeySequence(Qt::Key_Delete));
    btnSubir = criarBotao("btnSubir", "teclaSubir", QKeySequence(Qt::CTRL | Qt::Key_Up));
    btnDescer = criarBotao("btnDescer", "teclaDescer", QKeySequence(Qt::CTRL | Qt::Key_Down));
    btnImportar = criarBotao("btnImportar", "teclaImportar", QKeySequence(Qt::CTRL | Qt::Key_O));
    btnExportar = criarBotao("btnExportar", "teclaExportar", QKeySequence(Qt::CTRL | Qt::Key_E));
    // Kept in a local variable because its state never changes, unlike the keys that mostrarBotoes
    // enables and disables.
    QPushButton* btnFechar = criarBotao("btnFechar", "teclaFechar", {});
    auto* direita = new QVBoxLayout();
    for (QPushButton* botao : {btnRecuperar, btnSalvar, btnRenomear, btnExcluir, btnSubir, btnDescer})
        direita->addWidget(botao);
    direita->addSpacing(16);
    direita->addWidget(btnImportar);
    direita->addWidget(btnExportar);
    direita->addStretch(1);
    direita->addWidget(btnFechar);

    auto* janela = new QHBoxLayout(this);
    janela->addLayout(esquerda, 1);
    janela->addLayout(direita);

    // Qt does not support exceptions thrown out of a slot, so the handlers that call the panel are
    // wrapped in comErroPadrao.
    connect(btnRecuperar, &QPushButton::clicked, this, comErroPadrao([this] { recuperar(); }));
    connect(lista, &QTreeWidget::itemDoubleClicked, this,
            comErroPadrao([this](QTreeWidgetItem*, int) { recuperar(); }));
    connect(btnSalvar, &QPushButton::clicked, this, comErroPadrao([this] { salvar(); }));
    connect(btnRenomear, &QPushButton::clicked, this, comErroPadrao([this] { renomear(); }));
    connect(btnExcluir, &QPushButton::clicked, this, comErroPadrao([this] { excluir(); }));
    connect(btnSubir, &QPushButton::clicked, this, comErroPadrao([this] { mover(-1); }));
    connect(btnDescer, &QPushButton::clicked, this, comErroPadrao([this] { mover(1); }));
    connect(btnImportar, &QPushButton::clicked, this, comErroPadrao([this] { importar(); }));
    connect(btnExportar, &QPushButton::clicked, this, comErroPadrao([this] { exportar(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lista, &QTreeWidget::currentItemChanged, this, [this] { mostrarBotoes(); });

    // With an empty setlist and an empty current name this finds nothing different from the
    // initial members and returns early. The call to escolher below still reaches mostrarBotoes,
    // which sets the keys and the notice for an empty list.
    painelMudou();
    const int atual = painel()->getRepertorio().indice(painel()->getPreset());
    // With no current preset the index is -1, which becomes the first row.
    escolher(std::max(atual, 0));
    lista->setFocus();
    painel()->observar(this);
}

TformRepertorio::~TformRepertorio()
{
    // Done while the list and the buttons still exist, since the child widgets are destroyed only
    // after this body; a later notice would reach a window that is gone.
    painel()->esquecer(this);
}

int TformRepertorio::exec()
{
    return Aplicacao::executarModal(*this);
}

// nome serves both as the key of the label's text and as the object name; chaveTecla is the key of
// the text that names the shortcut in the tooltip.
QPushButton* TformRepertorio::criarBotao(const char* nome, const char* chaveTecla, const QKeySequence& atalho)
{
    auto* botao = new QPushButton(texto(nome), this);
    botao->setObjectName(QLatin1String(nome));
    // Qt derives a shortcut from an ampersand in the label, and setting one replaces it, so this
    // must come after the text. An empty sequence leaves the button with no shortcut.
    botao->setShortcut(atalho);
    QString rotulo = botao->text();
    // U+2026 is the ellipsis character, dropped so that the tooltip carries the bare command
    // before its key.
    rotulo.remove(QChar(0x2026));
    botao->setToolTip(comTeclas(rotulo, texto(chaveTecla)));
    return botao;
}

// Rebuilds every row when the presets, their order or the current name differ from what was last
// drawn. A notice that changes none of these returns early and leaves the rows and the selection
// untouched.
void TformRepertorio::painelMudou()
{
    const Repertorio& repertorio = painel()->getRepertorio();
    const QString atual = painel()->getPreset();
    if (repertorio.presets() == mostrados && atual == atualMostrado)
        return;
    // Taken before clear destroys the items, and kept as a name because a move or a deletion may
    // give the preset another index.
    const QString antes = lista->currentItem() ? lista->currentItem()->text(0) : QString();
    {
        // Clearing and filling would emit currentItemChanged and run mostrarBotoes on a
        // half-filled list. One call after the block makes up for the signals held back.
        const QSignalBlocker bloqueio(lista);
        lista->clear();
        for (const Preset& preset : repertorio.presets()) {
            // The preset stores its time signature as an index into compassos; at throws if the
            // index is out of range.
            const Compasso& compasso = compassos.at(static_cast<std::size_t>(preset.estado.compasso));
            // Constructing the item with the list as parent appends it, so row n shows preset n.
            auto* item = new QTreeWidgetItem(
                lista, {preset.nome, QString::number(preset.estado.tempo), QLatin1String(compasso.texto)});
            item->setToolTip(0, preset.nome);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            for (int coluna = 0; coluna < lista->columnCount(); ++coluna) {
                QFont fonte = item->font(coluna);
                fonte.setBold(preset.nome == atual);
                item->setFont(coluna, fonte);
            }
        }
        // The one chosen before stays chosen where it went; one gone gives way to the current one.
        const int mesmo = repertorio.indice(antes);
        // In an empty list topLevelItem(0) is null, and setting a null item leaves nothing chosen.
        lista->setCurrentItem(lista->topLevelItem(mesmo >= 0 ? mesmo : std::max(repertorio.indice(atual), 0)));
    }
    // Recorded only once the rows are complete: if drawing throws, the old record stays and the
    // next notice for the same presets draws them again.
    mostrados = repertorio.presets();
    atualMostrado = atual;
    mostrarBotoes();
}

int TformRepertorio::escolhido() const
{
    // With nothing chosen the current item is null, which is found nowhere and gives -1.
    return lista->indexOfTopLevelItem(lista->currentItem());
}

void TformRepertorio::escolher(int indice)
{
    // Clamps to the rows there are. After the last of three presets is deleted, index 2 is asked
    // for with two rows left and becomes 1. With no rows the result is -1, whose item is null, so
    // nothing is chosen.
    lista->setCurrentItem(lista->topLevelItem(std::min(std::max(indice, 0), lista->topLevelItemCount() - 1)));
    // Called directly because the list emits no signal when the current item stays the same,
    // though the number of rows may have changed.
    mostrarBotoes();
}

void TformRepertorio::mostrarBotoes()
{
    const int indice = escolhido();
    const int total = lista->topLevelItemCount();
    const bool algum = indice >= 0 && indice < total;
    // A disabled button ignores its shortcut too, so these handlers can pass the chosen index to
    // at without checking for -1.
    for (QPushButton* botao : {btnRenomear, btnExcluir, btnRecuperar})
        botao->setEnabled(algum);
    // With three presets, row 0 can only go down and row 2 only up. mover does no range check of
    // its own and depends on this.
    btnSubir->setEnabled(algum && indice > 0);
    btnDescer->setEnabled(algum && indice < total - 1);
    btnExportar->setEnabled(total > 0);
    vazia->setVisible(total == 0);
}

void TformRepertorio::salvar()
{
    const QString titulo = texto("tituloSalvar");
    // Offers the current preset's name, so that accepting it as it stands leads to updating that
    // preset.
    const std::optional<QString> nome = pedirNome(titulo, painel()->getPreset(), -1);
    if (!nome)
        return;
    // A preset of that name is the one to update, once asked.
    if (painel()->getRepertorio().indice(*nome) >= 0
        && CaixaMensagem::perguntar(titulo, texto("perguntaSubstituir").arg(*nome),
                                    {texto("btnSubstituir"), texto("btnCancelar")})
               != 0)
        return;
    painel()->salvarPreset(*nome);
    // Looked up after saving, because a new preset has no index before that.
    escolher(painel()->getRepertorio().indice(*nome));
}

void TformRepertorio::renomear()
{
    const int indice = escolhido();
    const QString antigo = painel()->getRepertorio().presets().at(indice).nome;
    const std::optional<QString> nome = pedirNome(texto("tituloRenomear"), antigo, indice);
    // Accepting the unchanged name counts as a cancel and leaves the panel alone.
    if (!nome || *nome == antigo)
        return;
    painel()->renomearPreset(indice, *nome);
    // painelMudou looks for the old name, which is gone after a rename, and may choose another
    // row; this returns to the renamed preset.
    escolher(indice);
}

void TformRepertorio::excluir()
{
    const int indice = escolhido();
    const QString nome = painel()->getRepertorio().presets().at(indice).nome;
    // The answer is the position of the label pressed, so only 0, the delete label, goes on.
    if (CaixaMensagem::perguntar(windowTitle(), texto("perguntaExcluir").arg(nome),
                                 {texto("btnExcluir"), texto("btnCancelar")})
        != 0)
        return;
    painel()->excluirPreset(indice);
    // The following preset has moved into the deleted one's row, so the same index chooses it.
    escolher(indice);
}

void TformRepertorio::mover(int passo)
{
    const int indice = escolhido();
    painel()->moverPreset(indice, passo);
    // Keeps the moved preset chosen, so the key can be pressed again: from row 2 with passo -1 the
    // selection goes to row 1.
    escolher(indice + passo);
}

void TformRepertorio::recuperar()
{
    painel()->recuperarPreset(painel()->getRepertorio().presets().at(escolhido()).nome);
}

void TformRepertorio::importar()
{
    const std::optional<QString> caminho = pedirArquivo(false);
    if (!caminho)
        return;
    painel()->importarPresets(*caminho, [](const QString& nome) {
        // Must stay in the order of the labels below, since the answer indexes this array: 1, the
        // second label, gives manterAmbos.
        static constexpr std::array<Repertorio::Escolha, 3> escolhas
            = {Repertorio::Escolha::substituir, Repertorio::Escolha::manterAmbos, Repertorio::Escolha::pular};
        const int resposta
            = CaixaMensagem::perguntar(texto("tituloImportar"), texto("perguntaImportar").arg(nome),
                                       {texto("btnSubstituir"), texto("btnManterAmbos"), texto("btnPular")});
        return escolhas.at(static_cast<std::size_t>(resposta));
    });
}

void TformRepertorio::exportar()
{
    if (const std::optional<QString> caminho = pedirArquivo(true))
        painel()->exportarPresets(*caminho);
}

// Each round opens a fresh box holding the last text typed, until the name passes or the box is
// dismissed.
std::optional<QString> TformRepertorio::pedirNome(const QString& titulo, const QString& inicial, int indice)
{
    QString nome = inicial;
    for (;;) {
        QInputDialog caixa(this);
        caixa.setObjectName(QStringLiteral("caixaNome"));
        caixa.setWindowTitle(titulo);
        caixa.setLabelText(texto("lblNome"));
        caixa.setTextValue(nome);
        caixa.setOkButtonText(texto("btnOk"));
        caixa.setCancelButtonText(texto("btnCancelar"));
        if (Aplicacao::executarModal(caixa) != QDialog::Accepted)
            return std::nullopt;
        // Trimmed before the check, so surrounding spaces neither count towards the length nor
        // reach the preset's name.
        nome = caixa.textValue().trimmed();
        const QString problema = problemaDoNome(nome, indice);
        if (problema.isEmpty())
            return nome;
        CaixaMensagem::mostrar(titulo, problema);
    }
}

std::optional<QString> TformRepertorio::pedirArquivo(bool gravar)
{
    QFileDialog janela(this, texto(gravar ? "tituloExportar" : "tituloImportar"), QDir::homePath(),
                       texto("filtroArquivos"));
    janela.setObjectName(QStringLiteral("janelaArquivo"));
    janela.setAcceptMode(gravar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a file that does not exist yet; opening takes a single existing one.
    janela.setFileMode(gravar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (gravar) {
        // Added when the name typed has no extension: "ensaio" becomes "ensaio.json".
        janela.setDefaultSuffix(QStringLiteral("json"));
        janela.selectFile(QStringLiteral("setlist.json"));
    }
    // constFirst needs a list that is not empty, hence the second test even after the window was
    // accepted.
    if (Aplicacao::executarModal(janela) != QDialog::Accepted || janela.selectedFiles().isEmpty())
        return std::nullopt;
    return janela.selectedFiles().constFirst();
}
