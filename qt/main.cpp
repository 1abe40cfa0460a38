#include <QByteArray>
#include <QtGlobal>

#include "qt/program.h"

int main(int argc, char** argv) {
    // The window lays itself out in device pixels for the screen's density,
    // which only the desktop's setting decides.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) qunsetenv(v);
    return RunTockwise(argc, argv);
}
