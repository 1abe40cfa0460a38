// Resident memory while the real error box is shown again and again: a
// thousand errors in a row, each box closed with its OK button, must leave
// memory where the first hundred left it.
//
// Usage: error_boxes [BOXES]   (offscreen unless QT_QPA_PLATFORM says; exit 1
// when memory grew). With more than 2,000 boxes it also gives the growth per
// 1,000 boxes after the first 1,000, the slope of a least-squares line
// through the resident memory read every 250 boxes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include "app/scaling.h"
#include "model/delivery.h"
#include "qt/error_box.h"
#include "qt/view.h"
#include "qt/window.h"

namespace {

// Reads this process's resident set from Linux's /proc. The number starts after the six characters
// of "VmRSS:"; strtol skips the blanks and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
// Without such a line the result is -1.
long RssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int boxes = argc > 1 ? std::atoi(argv[1]) : 1000;
    constexpr long kMarginKb = 256;

    TErrorBox box("Tockwise");
    const TForm1* shown = nullptr;
    TStartup startup;
    startup.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    startup.ShowError = [&](const Exception& e) { box.Show(shown ? QtViewOf(*shown).Window() : nullptr, e); };
    auto form = OpenMainWindow(startup);
    shown = form.get();
    if (!QTest::qWaitForWindowActive(QtViewOf(*form).Window())) std::printf("error_boxes: the window is not active\n");

    long after100 = 0;
    std::vector<std::pair<double, double>> samples;  // (thousands of boxes, kB) after the first 1,000
    int opened = 0;
    for (int i = 1; i <= boxes; ++i) {
        QTimer::singleShot(0, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++opened;
                QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        form->Delivery().RunReportingErrors([] { throw Exception(TText("Error", "'%s' is not a valid integer value", {TText::Plain("")})); });
        if (i == 100) after100 = RssKb();
        if (i >= 1000 && i % 250 == 0) samples.emplace_back(i / 1000.0, static_cast<double>(RssKb()));
    }
    const long atEnd = RssKb();
    std::printf("error_boxes: %d boxes shown; VmRSS %ld kB after 100, %ld kB after %d: %+ld kB (margin %ld kB)\n",
                opened, after100, atEnd, boxes, atEnd - after100, kMarginKb);
    std::printf("FIGURE\tresident growth over %d error boxes (after the first 100)\t%+ld kB\t<= %ld kB\t%s\n", boxes,
                atEnd - after100, kMarginKb, atEnd - after100 <= kMarginKb ? "met" : "NOT MET");
    if (boxes > 2000 && samples.size() > 2) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (auto [x, y] : samples) sx += x, sy += y, sxx += x * x, sxy += x * y;
        const double n = static_cast<double>(samples.size());
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        constexpr double kPerThousandKb = 20;
        std::printf("FIGURE\tresident growth per 1,000 error boxes after the first 1,000, %d boxes (%s)\t%+.1f kB\t<= %g kB\t%s\n",
                    boxes, qPrintable(QGuiApplication::platformName()), slope, kPerThousandKb,
                    slope <= kPerThousandKb ? "met" : "NOT MET");
    }
    if (opened != boxes) {
        std::printf("error_boxes: only %d of %d boxes opened\n", opened, boxes);
        return 1;
    }
    return atEnd - after100 <= kMarginKb ? 0 : 1;
}
