// The time list filled to the brim on the real program's window, as a
// screen-reader user meets it. Run it twice under the same X server and
// compare (bench/long_list.sh does): once with Qt's accessibility bridge on
// and a screen reader listening, once with no bridge.
//
//   fill:      32,767 Adds by Alt+A, each a key to the window followed by
//              the event loop until it is idle (every repaint, and every
//              question the screen reader asks meanwhile answered); its
//              time and the program's CPU time
//   stall:     with --ready and --go (below), the longest time the event
//              loop went without running a 2 ms timer while it waited
//   add:       Alt+A at 32,766 entries, the same way, the median of 31 (the
//              entry is deleted again with the clock stopped)
//   alt_l:     with --speech FILE (the screen reader's speech, a line per
//              utterance), Alt+L into the full list until a line naming its
//              32,767 items appears. With --ready FILE and --go FILE it
//              first writes FILE ready and waits, the event loop running,
//              until the other FILE exists (a screen reader is started
//              meanwhile: one that had heard every Add would still be
//              reading them)
//
// Prints "FIGURE<TAB>name<TAB>value" lines. Exit code 0, or 2 when the window
// did not do what the benchmark asked of it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "app/handlers.h"
#include "app/scaling.h"
#include "qt/view.h"
#include "qt/window.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "long_list: %s\n", what.c_str());
    std::exit(2);
}

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Counts the events Qt delivers, to find when the loop has gone idle.
class EventCounter : public QObject {
public:
    EventCounter() { qApp->installEventFilter(this); }
    long delivered = 0;
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};
EventCounter* g_events = nullptr;

void Settle() {
    for (int pass = 0; pass < 100; ++pass) {
        const long before = g_events->delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (g_events->delivered == before) return;
    }
}

// With a screen reader listening, Qt's bridge first offers every key to it
// over the bus and delivers the key once the answer has come back.
template <class Done>
void Alt(QWindow* w, Qt::Key k, Done&& done) {
    QTest::keyClick(w, k, Qt::AltModifier);
    for (const auto t = Clock::now(); !done() && MsSince(t) < 5000;)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    Settle();
}

std::string Figure(const char* name, double value) {
    char line[128];
    std::snprintf(line, sizeof line, "FIGURE\t%s\t%.3f", name, value);
    return line;
}

// Lines of the speech file from the given one on.
std::vector<std::string> SpeechFrom(const std::string& path, size_t from) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (from > lines.size()) return {};
    return {lines.begin() + static_cast<long>(from), lines.end()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string speech, ready, go;
    int entries = TListBox::Capacity;  // fewer with --entries N, to try the benchmark out
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--entries") entries = std::clamp(std::atoi(argv[i + 1]), 2, TListBox::Capacity);
        if (a == "--speech") speech = argv[i + 1];
        if (a == "--ready") ready = argv[i + 1];
        if (a == "--go") go = argv[i + 1];
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    EventCounter events;
    g_events = &events;

    TStartup startup;
    startup.Screen = PrimaryScreenInfo();
    startup.ShowError = [](const Exception& e) { Fail("the window raised an error: " + e.Message()); };
    std::unique_ptr<TForm1> form = OpenMainWindow(startup);
    QWindow* win = WidgetOf(*form)->windowHandle();
    win->requestActivate();
    if (!QTest::qWaitForWindowActive(win)) Fail("the window did not become active");
    QTest::qWait(500);  // a screen reader's first look at the window
    Settle();
    std::printf("bridge %s\n", QAccessible::isActive() ? "on" : "off");

    TListBox& list = *form->ListBox1;
    const auto fillStart = Clock::now();
    const double fillCpuStart = CpuSeconds();
    while (list.Count() < entries) {
        const int before = list.Count();
        Alt(win, Qt::Key_A, [&] { return list.Count() != before; });
        if (list.Count() != before + 1) {
            QWidget* fw = QApplication::focusWidget();
            Fail("Alt+A did not add an entry at " + std::to_string(before) + "; focus in " +
                 (fw ? fw->metaObject()->className() : "nothing") + ", focus window " +
                 (QGuiApplication::focusWindow() == win ? "ours" : "another"));
        }
    }
    const double fillMs = MsSince(fillStart), fillCpu = CpuSeconds() - fillCpuStart;

    std::vector<double> adds;
    for (int i = 0; i < 31; ++i) {
        list.DeleteAt(list.Count() - 1);
        UpdateListTotal(*form);
        Settle();
        const auto t = Clock::now();
        Alt(win, Qt::Key_A, [&] { return list.Count() == entries; });
        adds.push_back(MsSince(t));
        if (list.Count() != entries) Fail("Alt+A did not add the last entry");
    }
    std::sort(adds.begin(), adds.end());

    double altL = -1;
    std::string heard;
    std::printf("%s\n", Figure("fill_32767_s", fillMs / 1000).c_str());
    std::printf("%s\n", Figure("fill_cpu_s", fillCpu).c_str());
    std::printf("%s\n", Figure("add_at_32766_ms", adds[adds.size() / 2]).c_str());
    std::fflush(stdout);
    if (!ready.empty()) {
        // Meanwhile clients register and a screen reader starts: the longest
        // the event loop went without running a 2 ms timer.
        constexpr int kTickMs = 2;
        double longest = 0;
        auto last = Clock::now();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        const auto waitStart = Clock::now();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double stall = MsSince(last) - kTickMs;
            if (stall > 20) std::printf("stall of %.1f ms at %.0f ms\n", stall, MsSince(waitStart));
            longest = std::max(longest, stall);
            last = Clock::now();
        });
        tick.start(kTickMs);
        std::ofstream(ready) << "ready\n";
        for (const auto t = Clock::now(); !std::ifstream(go) && MsSince(t) < 120000;)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        tick.stop();
        std::printf("%s\n", Figure("longest_stall_ms", longest).c_str());
        std::fflush(stdout);
        // A screen reader started after the window was activated learns of
        // it only when it is activated again, as after a switch to another.
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other)) Fail("the other window did not become active");
        QTest::qWait(300);
        other.hide();
        WidgetOf(*form)->activateWindow();
        if (!QTest::qWaitForWindowActive(win)) Fail("the window did not become active again");
        QTest::qWait(2000);  // the screen reader reads the window
        Settle();
    }
    if (!speech.empty() && QAccessible::isActive()) {
        const size_t lines = SpeechFrom(speech, 0).size();
        const auto t = Clock::now();
        QTest::keyClick(win, Qt::Key_L, Qt::AltModifier);
        while (MsSince(t) < 60000 && altL < 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            for (const std::string& l : SpeechFrom(speech, lines))
                if (l.find(std::to_string(entries) + " items") != std::string::npos) altL = MsSince(t);
        }
        for (const std::string& l : SpeechFrom(speech, lines)) heard += l + " | ";
    }

    if (!speech.empty() && QAccessible::isActive()) {
        std::printf("%s\n", Figure("alt_l_speaks_count_ms", altL).c_str());
        std::printf("heard after Alt+L: %s\n", heard.c_str());
    }
    return 0;
}
