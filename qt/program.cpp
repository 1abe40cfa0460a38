#include "qt/program.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "app/title.h"
#include "qt/error_box.h"
#include "qt/fonts.h"
#include "qt/latin1.h"
#include "qt/timer.h"
#include "qt/view.h"
#include "qt/window.h"

int RunTockwise(int argc, char** argv) {
    TFontConfigLoad fonts;
    QApplication qapp(argc, argv);
    fonts.Wait();
    UseQtTimers();
    const std::string title =
        ApplicationTitle(ToLatin1(QFileInfo(QCoreApplication::applicationFilePath()).filePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tockwise.Tockwise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tockwise.png")));
    CheckWindowFace();

    TStartup startup;
    startup.Screen = PrimaryScreenInfo();
    startup.Title = title;
    TErrorBox errorBox(title);
    const TForm1* window = nullptr;
    startup.ShowError = [&](const Exception& e) { errorBox.Show(window ? QtViewOf(*window).Window() : nullptr, e); };
    const std::unique_ptr<TForm1> form = OpenMainWindow(startup);
    window = form.get();
    qapp.exec();
    return 0;
}
