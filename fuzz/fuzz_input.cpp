// libFuzzer target: the input's bytes are a stream of user actions on one
// real main window under Qt's offscreen platform, with simulated timers.
// After every action the window's invariants are checked (fuzz/actions.cpp);
// a broken one aborts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>

#include "fuzz/actions.h"
#include "tests/support/fake_clock.h"

namespace {
TDriver* driver = nullptr;
long inputs = 0;
long rebuildEvery = 1;
// Where every input since the window was built is kept, in order, so that a
// finding on a window that lived through many inputs replays from them.
std::string history;

void Remember(const std::uint8_t* data, std::size_t size, bool fresh) {
    namespace fs = std::filesystem;
    if (fresh) {
        std::error_code ec;
        fs::remove_all(history, ec);
        fs::create_directories(history, ec);
    }
    char name[32];
    std::snprintf(name, sizeof name, "/%06ld", inputs % rebuildEvery);
    if (FILE* f = std::fopen((history + name).c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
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
    if (const char* h = std::getenv("TOCKWISE_FUZZ_HISTORY")) history = h;
    TDriverOptions options;
    options.Trace = qEnvironmentVariableIsSet("TOCKWISE_FUZZ_TRACE");
    options.SixteenBitTotal = qgetenv("TOCKWISE_FUZZ_TOTAL") == "16";
    driver = new TDriver(options);
    // For the speed of the whole run: libFuzzer counts inputs, this the actions in them.
    std::atexit([] { std::fprintf(stderr, "stat::actions: %ld\n", driver->Stats().Actions); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh window for every input (by default) keeps a finding reproducible
    // from its input alone; one kept for many inputs reaches further, and
    // its finding replays from the history.
    const bool fresh = inputs % rebuildEvery == 0;
    if (!history.empty() && rebuildEvery > 1) Remember(data, size, fresh);
    ++inputs;
    if (fresh) driver->Build();
    TByteSource in(data, size);
    while (!in.AtEnd()) driver->Step(in);
    driver->Finish();
    return 0;
}
