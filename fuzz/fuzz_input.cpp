// libFuzzer target: the input's bytes are a stream of user actions on one
// real main window under Qt's offscreen platform, with simulated timers.
// After every action the window's invariants are checked (fuzz/actions.cpp);
// a broken one aborts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>

#include "fuzz/actions.h"
#include "tests/support/fake_clock.h"

namespace {
TDriver* driver = nullptr;
long inputs = 0;
long rebuildEvery = 1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQuietMessages();
    static int argc = 1;
    static char name[] = "fuzz_input";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    FakeClock::Instance().Install();
    // No bridge offscreen; active, the window tells its accessible objects of
    // every change, as it does for a screen reader.
    QAccessible::setActive(true);
    if (const char* n = std::getenv("TOCKWISE_FUZZ_REBUILD_EVERY")) rebuildEvery = std::max(1L, std::atol(n));
    TDriverOptions options;
    options.Trace = qEnvironmentVariableIsSet("TOCKWISE_FUZZ_TRACE");
    options.SixteenBitTotal = qgetenv("TOCKWISE_FUZZ_TOTAL") == "16";
    StepAroundKnownFaults(options);
    driver = new TDriver(options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh window for every input (by default) keeps a finding reproducible
    // from its input alone.
    if (inputs++ % rebuildEvery == 0) driver->Build();
    TByteSource in(data, size);
    while (!in.AtEnd()) driver->Step(in);
    driver->Finish();
    return 0;
}
