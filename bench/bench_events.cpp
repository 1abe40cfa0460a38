// Speed of the event paths of a real main window, with Google Benchmark:
// one QApplication on the offscreen platform without high-DPI scaling, one
// TForm1 built for 120 dpi and shown, its list filled to the brim.
//
//   list total:  UpdateListTotal over 32,767 entries, beside two plain loops
//                that parse the same texts into the same total: one with
//                std::from_chars, one reading the four digits by hand
//   add:         "Add to list >>" released at 32,766 entries, through the
//                window's mouse input, the handler, the list and the repaint
//   page up:     Page Up in the seconds field with a carry into the minutes,
//                as a key event to the window, until the fields are repainted
//
// After the Google Benchmark output, one line per figure:
//   FIGURE<TAB>what<TAB>measured<TAB>target<TAB>met|NOT MET|info
// which bench/run.sh gathers into its table. Exit code 0 when every figure
// was measured (met or not), 2 when a check of the window's state failed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWindow>
#include <QtTest/QTest>

#include "app/handlers.h"
#include "app/scaling.h"
#include "list/list_total.h"
#include "model/delivery.h"
#include "qt/hint.h"
#include "qt/view.h"
#include "qt/window.h"

namespace {

// The classic button colours, as the window tests use them.
QPalette BenchPalette() {
    const QColor face(192, 192, 192), shadow(128, 128, 128), light(255, 255, 255);
    QPalette p(Qt::black, face);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::Dark, shadow);
        p.setColor(group, QPalette::Light, light);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
    }
    return p;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_events: %s\n", what.c_str());
    std::exit(2);
}

// Counts every event Qt delivers, and the paint events of each widget.
class EventCounter : public QObject {
public:
    EventCounter() { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    long delivered = 0;
    std::map<QObject*, int> paints;
    bool trace = false;  // print every event delivered (TW_BENCH_TRACE=1, first iteration)
    bool eventFilter(QObject* o, QEvent* e) override {
        ++delivered;
        if (e->type() == QEvent::Paint) ++paints[o];
        if (trace)
            std::fprintf(stderr, "  event %d to %s %p\n", static_cast<int>(e->type()), o->metaObject()->className(),
                         static_cast<void*>(o));
        return false;
    }
};

std::unique_ptr<TForm1> g_form;
EventCounter* g_events = nullptr;
std::vector<std::string> g_texts;  // the list's entries, in order

TForm1& F() { return *g_form; }
QWindow* Win() { return WidgetOf(F())->windowHandle(); }

// Runs the event loop until one whole pass delivers no event at all: every
// posted update, delayed layout and repaint has happened.
void Settle() {
    for (int pass = 0; pass < 100; ++pass) {
        const long before = g_events->delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (g_events->delivered == before) return;
    }
}

bool TraceWanted() {
    static const bool wanted = qEnvironmentVariableIntValue("TW_BENCH_TRACE") != 0;
    return wanted;
}

// Runs an input action and then the event loop until it is idle, and checks
// that each of these widgets was painted on the way.
template <class Action>
void ThenPainted(Action&& action, std::initializer_list<QWidget*> widgets) {
    std::vector<int> before;
    for (QWidget* w : widgets) before.push_back(g_events->paints[w]);
    action();
    Settle();
    g_events->trace = false;
    size_t i = 0;
    for (QWidget* w : widgets) {
        if (g_events->paints[w] == before[i])
            Fail("widget " + std::to_string(i) + " of those that had to be repainted was not (" +
                 w->metaObject()->className() + ")");
        ++i;
    }
}

QPoint FormCentre(const TControl& c) {
    int x = 0, y = 0;
    c.FormOrigin(x, y);
    return {x + c.Bounds().Width / 2, y + c.Bounds().Height / 2};
}

void SetUpWindow() {
    TStartup startup;
    startup.Screen.Dpi = 120;
    startup.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    startup.ShowError = [](const Exception& e) { Fail("the window raised an error: " + e.Message()); };
    g_form = OpenMainWindow(startup);
    if (!QTest::qWaitForWindowActive(WidgetOf(*g_form))) Fail("the window did not become active");
    if (WidgetOf(*g_form)->width() != 353 || WidgetOf(*g_form)->height() != 465)
        std::fprintf(stderr, "bench_events: note: the window is %dx%d, not 353x465\n",
                     WidgetOf(*g_form)->width(), WidgetOf(*g_form)->height());

    // Varied entries, each as "Add to list >>" makes it from two field texts.
    g_texts.reserve(TListBox::Capacity);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < TListBox::Capacity; ++i) {
        const unsigned m = next() % 100, s = next() % 100;
        const char mm[3] = {char('0' + m / 10), char('0' + m % 10), 0};
        const char ss[3] = {char('0' + s / 10), char('0' + s % 10), 0};
        g_texts.push_back(ListEntry(mm, ss));
        F().ListBox1->Append(g_texts.back());
    }
    UpdateListTotal(F());
    Settle();
}

// ---- the list total

std::int32_t PlainTotal(const std::vector<std::string>& texts) {
    std::int32_t total = 0;
    for (const std::string& e : texts) {
        int minutes = 0, seconds = 0;
        std::from_chars(e.data() + 1, e.data() + 3, minutes);
        std::from_chars(e.data() + 4, e.data() + 6, seconds);
        total += minutes * 60 + seconds;
    }
    return total;
}

// The same with the two digits of each field read by hand, for comparison.
std::int32_t DigitTotal(const std::vector<std::string>& texts) {
    std::int32_t total = 0;
    for (const std::string& e : texts)
        total += ((e[1] - '0') * 10 + (e[2] - '0')) * 60 + (e[4] - '0') * 10 + (e[5] - '0');
    return total;
}

void BM_ListTotalUpdate(benchmark::State& state) {
    if (F().ListBox1->Count() != TListBox::Capacity) Fail("the list is not full");
    const std::int32_t expected = PlainTotal(g_texts);
    if (ListTotal(F().ListBox1->Entries()) != expected) Fail("ListTotal differs from the plain loop");
    if (DigitTotal(g_texts) != expected) Fail("the digit loop differs from the plain loop");
    for (auto _ : state) UpdateListTotal(F());
    Settle();
}

void BM_ListTotalPlainLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::int32_t total = PlainTotal(g_texts);
        benchmark::DoNotOptimize(total);
    }
}

void BM_ListTotalDigitLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::int32_t total = DigitTotal(g_texts);
        benchmark::DoNotOptimize(total);
    }
}

// ---- "Add to list >>" at 32,766 entries

void BM_AddAt32766(benchmark::State& state) {
    TListBox& list = *F().ListBox1;
    while (list.Count() > TListBox::Capacity - 1) list.DeleteAt(list.Count() - 1);
    UpdateListTotal(F());
    F().minedit1->SetText("12");
    F().secedit1->SetText("34");
    Settle();
    const QPoint at = FormCentre(*F().Label17);
    if (F().Delivery().LabelAtFormPoint(at.x(), at.y()) != F().Label17) Fail("Label17 is not at its centre");
    const std::string before = F().Label23->Caption();
    QWidget* panel15 = WidgetOf(*F().Panel15);
    QWidget* panel18 = WidgetOf(*F().Panel18);
    QWidget* memo2 = WidgetOf(*F().Memo2);

    for (auto _ : state) {
        state.PauseTiming();
        QTest::mousePress(Win(), Qt::LeftButton, {}, at);
        Settle();
        state.ResumeTiming();

        g_events->trace = TraceWanted() && state.iterations() == 0;
        ThenPainted([&] { QTest::mouseRelease(Win(), Qt::LeftButton, {}, at); }, {panel15, panel18, memo2});

        state.PauseTiming();
        if (list.Count() != TListBox::Capacity || F().Label23->Caption() == before)
            Fail("the release did not add the entry and show the new total");
        list.DeleteAt(TListBox::Capacity - 1);
        UpdateListTotal(F());
        Settle();
        state.ResumeTiming();
    }
}

// ---- Page Up in the seconds field

void BM_PageUpWithCarry(benchmark::State& state) {
    TEdit& sec = *F().secedit1;
    TEdit& min = *F().minedit1;
    F().Delivery().MoveFocus(&sec, false);
    Settle();
    if (QApplication::focusWidget() != WidgetOf(sec)) Fail("secedit1 does not hold the keyboard focus");

    for (auto _ : state) {
        state.PauseTiming();
        sec.SetText("55");
        min.SetText("10");
        Settle();
        state.ResumeTiming();

        g_events->trace = TraceWanted() && state.iterations() == 0;
        ThenPainted([&] { QTest::keyPress(Win(), Qt::Key_PageUp); }, {WidgetOf(sec), WidgetOf(min)});

        state.PauseTiming();
        if (sec.Text() != "05" || min.Text() != "11")
            Fail("Page Up gave " + min.Text() + ":" + sec.Text() + ", not 11:05");
        QTest::keyRelease(Win(), Qt::Key_PageUp);
        Settle();
        state.ResumeTiming();
    }
}

// ---- figures

// Keeps the median of each benchmark's repetitions, in microseconds.
class Collector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    Collector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> medianUs;
    std::map<std::string, double> cv;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            if (r.aggregate_name == "median")
                medianUs[name] = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.aggregate_name == "cv") cv[name] = r.GetAdjustedRealTime();
        }
    }
};

void Figure(const std::string& what, const std::string& measured, const std::string& target, const char* met) {
    std::printf("FIGURE\t%s\t%s\t%s\t%s\n", what.c_str(), measured.c_str(), target.c_str(), met);
}

std::string Ms(double us) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f ms", us / 1000.0);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(BenchPalette());
    EventCounter events;
    g_events = &events;
    SetUpWindow();

    const int reps = 9;
    auto reg = [&](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(reps)
            ->ReportAggregatesOnly(true);
    };
    reg("list_total/UpdateListTotal_32767", BM_ListTotalUpdate)->MinTime(0.2);
    reg("list_total/plain_loop_32767", BM_ListTotalPlainLoop)->MinTime(0.2);
    reg("list_total/digit_loop_32767", BM_ListTotalDigitLoop)->MinTime(0.2);
    reg("add/release_at_32766_to_repaint", BM_AddAt32766)->MinTime(0.2);
    reg("page_up/seconds_55_to_05_carry_to_repaint", BM_PageUpWithCarry)->MinTime(0.1);

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const auto& m = collector.medianUs;
    auto get = [&](const char* name) {
        auto it = m.find(name);
        return it == m.end() ? -1.0 : it->second;
    };
    std::printf("\n");
    const double total = get("list_total/UpdateListTotal_32767");
    const double plain = get("list_total/plain_loop_32767");
    const double digits = get("list_total/digit_loop_32767");
    const double add = get("add/release_at_32766_to_repaint");
    const double page = get("page_up/seconds_55_to_05_carry_to_repaint");
    auto ratio = [](double a, double b) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f x", a / b);
        return std::string(buf);
    };
    if (total >= 0) Figure("UpdateListTotal, 32,767 entries (median)", Ms(total), "< 0.5 ms", total < 500 ? "met" : "NOT MET");
    if (plain >= 0) Figure("plain loop, std::from_chars, same texts (median)", Ms(plain), "-", "info");
    if (digits >= 0) Figure("plain loop, digits by hand, same texts (median)", Ms(digits), "-", "info");
    if (total >= 0 && plain > 0)
        Figure("UpdateListTotal / plain loop (std::from_chars)", ratio(total, plain), "<= 2 x", total / plain <= 2.0 ? "met" : "NOT MET");
    if (total >= 0 && digits > 0)
        Figure("UpdateListTotal / plain loop (digits by hand)", ratio(total, digits), "<= 2 x", total / digits <= 2.0 ? "met" : "NOT MET");
    if (add >= 0) Figure("Add at 32,766 entries, release to repaint (median)", Ms(add), "< 5 ms", add < 5000 ? "met" : "NOT MET");
    if (page >= 0) Figure("Page Up with carry, key press to repaint (median)", Ms(page), "< 1 ms", page < 1000 ? "met" : "NOT MET");
    QtViewOf(*g_form).Hints().Cancel();
    g_form.reset();
    return 0;
}
