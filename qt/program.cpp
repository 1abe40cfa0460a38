#include "qt/program.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "app/command_line.h"
#include "app/title.h"
#include "qt/density.h"
#include "qt/display.h"
#include "qt/error_box.h"
#include "qt/fonts.h"
#include "qt/latin1.h"
#include "qt/qt_private/shm_buffers.h"
#include "qt/style.h"
#include "qt/text_scaling.h"
#include "qt/timer.h"
#include "qt/translation.h"
#include "qt/view.h"
#include "qt/window.h"

namespace {

// The bytes of the executable's path as the system reports them.
std::string ExecutablePath(int argc, char** argv) {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the whole
    // buffer counts as a failure and argv[0] is used.
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    return argc > 0 && argv[0] ? argv[0] : "";
}

// --help and --version: printed before anything touches a display. A
// failed write (a full disk, a closed pipe) ends with 1, as a lost help would.
int Print(TCommand command) {
    const QByteArray text = command == TCommand::PrintUsage ? Translated("Usage", kUsage).toLocal8Bit()
                                                           : QByteArray::fromStdString(VersionLine());
    const bool written = std::fputs(text.constData(), stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int RunTockwise(int argc, char** argv) {
    LoadTranslations();
    if (const TCommand command = CommandOf(argc, argv); command != TCommand::OpenWindow) return Print(command);
    CheckLimits();
    GuardDisplayConnection(argc, argv);
    UseShmBuffers();
    // The threads start once the environment is settled: both above may set
    // variables, and the portal's and fontconfig's threads read it (glibc's
    // setenv beside a getenv on another thread can crash it).
    // Answered while Qt connects, if the portal answers at all.
    AskTextScaling();
    TFontConfigLoad fonts;
    QApplication qapp(argc, argv);
    DisplayConnected();
    InstallTranslations();
    CheckScreen();
    fonts.Wait();
    UseQtTimers();
    const std::string title = ApplicationTitle(ExecutablePath(argc, argv));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tockwise.Tockwise"));
    {
        // Known to be a PNG: trying the other image plugins first costs more than the decoding.
        QImageReader icon(QStringLiteral(":/tockwise.png"), "png");
        icon.setAutoDetectImageFormat(false);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    }
    CheckWindowFace();

    TStartup startup;
    startup.Screen = PrimaryScreenInfo();
    startup.Title = title;
    TErrorBox errorBox(title);
    const TForm1* window = nullptr;
    startup.ShowError = [&](const Exception& e) {
        if (window) errorBox.Show(QtViewOf(*window).Window(), e, BoxPaletteOf(window->Look()));
        else errorBox.Show(nullptr, e);
    };
    const std::unique_ptr<TForm1> form = OpenMainWindow(startup);
    window = form.get();
    FollowDesktopDensity(*form);
    AskTextScalingIfLate();
    qapp.exec();
    return 0;
}
