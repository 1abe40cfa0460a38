// The window tests' main, with the program's translations loaded for the
// language the environment names, before the application, as the program
// loads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>

#include "qt/translation.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fixture.h"

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    LoadTranslations();
    QApplication app(argc, argv);
    InstallTranslations();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(TestPalette());
    FakeClock::Instance().Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
