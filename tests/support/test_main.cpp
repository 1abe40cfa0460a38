// Runs a test binary's GoogleTest cases inside a QApplication on Qt's
// offscreen platform, with a fixed palette and simulated timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "tests/support/fake_clock.h"
#include "tests/support/fixture.h"

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(TestPalette());
    FakeClock::Instance().Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
