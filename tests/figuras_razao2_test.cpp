// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControleImagem.h"
#include "controls/FiguraPrograma.h"
#include "controls/Orvelbutton3d.h"
#include "platform/ImagemJpeg.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Every test of this program runs on screens of device pixel ratio 2. Qt reads
// the factor when the application object is made, which is after this.
const bool telaRazao2 = qputenv("QT_SCALE_FACTOR", "2");

// A file that can't be opened gives an empty array and no test failure here, so a missing picture
// only shows in what the caller decodes from it.
QByteArray ler(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

TEST(FigurasRazao2, figurasDoProgramaGuardamSeuTamanhoNaDisposicao)
{
    // The variable has to be set before the application object exists. This assertion tells a
    // failed qputenv apart from a ratio that Qt did not take up, which the next one catches.
    ASSERT_TRUE(telaRazao2);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
    for (const char* nome : {"iniciar-solto", "modo-tap-selecionado", "fechar-pressionado", "visor", "botao-tempo",
                             "ponteiro", "batida", "compasso", "assistente"}) {
        const QImage razao1(QStringLiteral(":/arte/%1.png").arg(QLatin1String(nome)));
        const QImage figura = figuraPrograma(QLatin1String(nome));
        ASSERT_FALSE(figura.isNull()) << nome;
        EXPECT_EQ(figura.devicePixelRatio(), 2.0) << nome;
        // Twice the pixels at ratio 2 keep the layout size: a 24 x 25 picture comes back as 48 x
        // 50 pixels, and 48 / 2 by 50 / 2 is 24 x 25 again.
        EXPECT_EQ(figura.size(), razao1.size() * 2) << nome;
        EXPECT_EQ(figura.deviceIndependentSize().toSize(), razao1.size()) << nome;
    }
}

TEST(FigurasRazao2, faceEscolhidaPelaFaceDoIdioma)
{
    for (const char* idioma : {"English", "Portugues", "Espanol"}) {
        // The very picture the build packed into the language's .dat.
        const QImage face =
            decodificarJpeg(ler(QStringLiteral(ARTE_CONSTRUIDA "/face-%1.jpg").arg(QLatin1String(idioma))));
        ASSERT_FALSE(face.isNull()) << idioma;
        const QImage escalada = faceEscalada(face);
        EXPECT_EQ(escalada.devicePixelRatio(), 2.0) << idioma;
        EXPECT_EQ(escalada.deviceIndependentSize().toSize(), face.size()) << idioma;
        // Size and ratio would also fit a face enlarged from the small one, so the pixels are
        // compared with the decoded ratio-2 picture of the same language.
        EXPECT_EQ(escalada, decodificarJpeg(ler(QStringLiteral(":/arte/face-%1@2x.jpg").arg(QLatin1String(idioma)))))
            << idioma;
    }
}

TEST(FigurasRazao2, faceDesconhecidaFicaComoOIdiomaADa)
{
    QImage face = decodificarJpeg(ler(QStringLiteral(ARTE_CONSTRUIDA "/face-English.jpg")));
    // One changed pixel is enough to make the face an unknown one. It must then come back as it
    // went in, at ratio 1, and not be replaced by the program's own ratio-2 English face.
    face.setPixel(250, 10, qRgb(255, 0, 255));
    const QImage escalada = faceEscalada(face);
    EXPECT_EQ(escalada.devicePixelRatio(), 1.0);
    EXPECT_EQ(escalada, face);
}

// Shown on the screen, a control's pixels are its ratio-2 picture's own: none
// is enlarged from a smaller one, and the control keeps its size.
TEST(FigurasRazao2, controlesMostramAFiguraPixelAPixel)
{
    TOrvelButton3D botao;
    botao.SetImagemPressionada(figuraPrograma(QStringLiteral("fechar-pressionado")));
    botao.SetImagemSolta(figuraPrograma(QStringLiteral("fechar-solto")));
    // The size is in layout units, half the pixels of the pictures set above.
    EXPECT_EQ(botao.size(), QSize(24, 25));

    ControleImagem visor;
    // The picture must fill the control exactly: 33 x 17 at ratio 2 is grabbed as 66 x 34 pixels,
    // the size the ratio-2 picture must have below.
    visor.setGeometry(0, 0, 33, 17);
    visor.setImagem(figuraPrograma(QStringLiteral("visor")));

    const std::pair<QWidget*, const char*> casos[] = {{&botao, "fechar-solto"}, {&visor, "visor"}};
    for (const auto& [controle, nome] : casos) {
        // QImage's comparison also takes the pixel format into account, so the grabbed picture and
        // the file's are both brought to the same one.
        const QImage tela = controle->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage figura = QImage(QStringLiteral(":/arte/%1@2x.png").arg(QLatin1String(nome)))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(tela.devicePixelRatio(), 2.0) << nome;
        ASSERT_EQ(tela.size(), figura.size()) << nome;
        QImage semRazao = tela;
        semRazao.setDevicePixelRatio(1.0);
        EXPECT_EQ(semRazao, figura) << nome;
    }
}

}  // namespace
