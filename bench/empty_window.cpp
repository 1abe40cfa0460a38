// The yardstick for start-up time and memory: a minimal Qt 6 Widgets
// program with one empty window the size of the main window, laid out in
// device pixels as Tockwise is.
//
// With --label the window holds one line of text in the main window's font
// (Arial bold, 18 pixels), sized to its text before the window is shown, as
// a layout would: what measuring the first text costs any Qt program before
// its window maps (fontconfig, Qt's font database, the first text layout).
#include <cstring>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(353, 465);
    if (label) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(18);
        font.setBold(true);
        auto* text = new QLabel(QStringLiteral("Add to list >>"), &window);
        text->setFont(font);
        text->move(20, 120);
        text->adjustSize();
    }
    window.show();
    return app.exec();
}
