// Soak: a long run of random user actions on one real main window under the
// offscreen platform, with simulated timers, checking the window after every
// action (fuzz/actions.cpp, the fuzzer's action vocabulary and checks).
// Errors show the real error box, which gets actions of its own from inside
// its loop (keys, clicks on it and on the window behind it, accessibility)
// until one closes it, so the memory figure covers the box too.
//
//   soak [ACTIONS]     default 1,000,000; the test command runs 20,000
//
// On the way the list is filled to its capacity and emptied again, once
// before the memory baseline and once after it. Resident memory (VmRSS) is
// read after the first 10,000 actions and at the end; the run fails when it
// grew by more than kMarginKb in between.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>

#include "fuzz/actions.h"
#include "tests/support/fake_clock.h"
#include "model/form1.h"

namespace {

// Growth allowed after the baseline. The run's own state is bounded: the
// clipboard holds at most 100,000 characters, the driver keeps the latest
// 1,000 error messages, the list's high-water mark is reached before the
// baseline, and pasted text comes from a fixed repertoire. What still grows
// is Qt's: glyph and font-fallback caches filling up (freetype, fontconfig,
// harfbuzz), and one signal connection per re-activation of the window after
// Quit (about 4,000 times in a million actions). The error box is one box
// for the window, shown again for every error. Measured over a million
// actions it levels off at about 2 MB, most of it in the first 200,000.
// 4 MB is twice that and still catches a leak of 4 bytes an action; any leak
// in a handler (a string, an object, a connection) is far larger than that.
constexpr long kMarginKb = 4096;
constexpr std::uint32_t kSeed = 20261222;

long RssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "soak: FAILED: %s\n", why.c_str());
    std::exit(1);
}

// To the capacity with direct appends and real Adds, one Add too many, then
// empty again with real selections and Deletes and direct deletes between.
void CapacityCycle(TDriver& d) {
    TListBox& list = *d.Form().ListBox1;
    d.TrimDirect(0);
    d.FillDirect(TListBox::Capacity - 3);
    for (int i = 0; i < 3; ++i) d.ClickAdd();
    if (list.Count() != TListBox::Capacity) Fail("the list did not reach its capacity: " + std::to_string(list.Count()));
    d.TakeErrors();
    d.ClickAdd();
    const auto errors = d.TakeErrors();
    if (errors.size() != 1 || errors[0] != "Unable to insert a line") Fail("an Add to a full list did not fail as it should");
    if (list.Count() != TListBox::Capacity) Fail("an Add to a full list changed it");
    for (int i = 0; i < 5; ++i) {
        d.SelectFirst();
        d.ClickDelete();
    }
    if (list.Count() != TListBox::Capacity - 5) Fail("Delete on a full list: " + std::to_string(list.Count()) + " entries");
    d.TrimDirect(3);
    while (list.Count() > 0) {
        const int before = list.Count();
        d.SelectFirst();
        d.ClickDelete();
        if (list.Count() != before - 1) Fail("a Delete did not remove the selected entry");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (total < 1) Fail("the count of actions must be positive");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQuietMessages();
    int qargc = 1;
    QApplication app(qargc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    FakeClock::Instance().Install();
    // No bridge offscreen; active, the window tells its accessible objects of
    // every change, as it does for a screen reader.
    QAccessible::setActive(true);

    TDriverOptions options;
    options.DirectListOps = false;   // the cycles below do it deliberately
    options.RebuildOnClose = false;  // one window: Quit only hides it, and it is shown again
    options.BoundedText = true;      // pasted text from a fixed repertoire (see actions.cpp)
    options.MaxClipboardBytes = 64 << 10;  // big enough to cut, small enough for a million actions
    options.Trace = qEnvironmentVariableIsSet("TOCKWISE_FUZZ_TRACE");
    TDriver d(options);
    d.Build();
    TRandomSource in(kSeed);

    const long baselineAt = std::min(10000L, total);
    const long firstCycle = baselineAt / 2, secondCycle = total / 2;
    long baseline = -1;
    for (long i = 0; i < total; ++i) {
        if (i == firstCycle || (i == secondCycle && secondCycle > baselineAt)) {
            std::printf("soak: list to its capacity and back after %ld actions\n", i);
            std::fflush(stdout);
            CapacityCycle(d);
        }
        d.Step(in);
        if (i + 1 == baselineAt) {
            baseline = RssKb();
            std::printf("soak: VmRSS %ld kB after %ld actions\n", baseline, i + 1);
            std::fflush(stdout);
        } else if ((i + 1) % 100000 == 0) {
            std::printf("soak: VmRSS %ld kB after %ld actions\n", RssKb(), i + 1);
            std::fflush(stdout);
        }
    }
    d.Finish();
    const long end = RssKb();
    const auto& s = d.Stats();
    std::printf("soak: VmRSS %ld kB at the end, %+ld kB since action %ld (margin %ld kB)\n", end,
                end - baseline, baselineAt, kMarginKb);
    std::printf("soak: %ld steps, %ld actions checked, %ld error boxes shown (%ld of a full list) with %ld actions "
                "while open, %ld accessibility actions, %ld times closed and shown again, %ld keys without a focus\n",
                total, s.Actions, s.Errors, s.Full, s.BoxActions, s.A11yActions, s.Reshows, s.SkippedKeys);
    if (baseline < 0 || end < 0) Fail("VmRSS could not be read");
    if (end - baseline > kMarginKb) Fail("resident memory grew by " + std::to_string(end - baseline) + " kB");
    std::printf("soak: passed\n");
    return 0;
}
