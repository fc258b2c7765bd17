// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <stdexcept>

class PaginaReprodutor;
class QWebEngineProfile;
class QWebEngineView;
class ServidorReprodutor;
class VigiaVisibilidade;
class VistaFilmeSimples;

// Raised when a movie file is refused: unreadable, or not a whole Flash movie.
class FilmeRecusadoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readies the process for the banner strip; call it before the application
// object exists (the scheme must be known to the browser engine from the start).
// The engine's own log reaches the terminal only when verboso.
void prepararReprodutorFlash(bool verboso = false);

// The Flash player control of the banner strip: plays the movie file named by
// Movie while Playing is true. A movie of still shapes and bitmaps moved
// about (see FilmeSimples) is drawn by the strip itself; any other runs in
// Ruffle inside a locked-down browser view, and the previous picture stays
// until its first frame is ready. While its window cannot be seen (hidden, minimised, covered,
// the screen locked) the movie is held still and nothing of it is drawn,
// whatever Playing says; it goes on when the window is seen again.
class ReprodutorFlash : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Playing READ playing WRITE setPlaying)
    Q_PROPERTY(QString Movie READ movie WRITE setMovie)
public:
    explicit ReprodutorFlash(QWidget* parent = nullptr);
    ~ReprodutorFlash() override;

    bool playing() const;
    void setPlaying(bool tocar);
    QString movie() const;
    // Shows the movie at caminho in place of the current one. Throws
    // FilmeRecusadoException, leaving the current movie on screen, when the
    // file cannot be read or is not a whole movie.
    void setMovie(const QString& caminho);

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The runtime's browser view, made for the first movie that needs it: a
    // browser engine started for nothing costs a second and some 50 MiB.
    QWebEngineProfile* perfil = nullptr;
    ServidorReprodutor* servidor = nullptr;
    PaginaReprodutor* pagina = nullptr;
    QWebEngineView* vista = nullptr;
    VistaFilmeSimples* vistaSimples;
    bool tocando = false;
    QString caminhoFilme;
    // The runtime's movie, shown or on its way; empty while the strip draws its own.
    QString enderecoFilme;
    bool paginaPronta = false;
    // Watches the top-level window the strip is shown in.
    QPointer<VigiaVisibilidade> vigia;

    void prepararRuntime();
    bool visivelAoUsuario() const;
    // Hands the wanted movie and play state to the page once it is ready.
    void sincronizar();
    // The page shows the movie at endereco: the strip's own drawing makes way.
    void paginaExibiu(const QString& endereco);
};
