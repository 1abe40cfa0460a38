#include <QByteArray>
#include <QtGlobal>

#include "qt/program.h"

int main(int argc, char** argv) {
    // The window lays itself out in device pixels for the screen's density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return RunTockwise(argc, argv);
}
