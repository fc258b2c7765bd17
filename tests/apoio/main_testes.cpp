// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ReprodutorFlash.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a real application object on the offscreen
// platform, so widgets, timers and posted events behave as in the program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepararReprodutorFlash();
    QApplication aplicacao(argc, argv);
    return RUN_ALL_TESTS();
}
