// Runs the window tests on Qt's offscreen platform (unless another one is asked for), with
// the application set up as the program sets it up.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "application.h"

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    orvik::ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
