#include "qt/program.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>

#include "app/title.h"
#include "qt/error_box.h"
#include "qt/fonts.h"
#include "qt/latin1.h"
#include "qt/timer.h"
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
    if (QScreen* s = QGuiApplication::primaryScreen()) startup.Screen.Dpi = qRound(s->logicalDotsPerInch());
    startup.Screen.TextHeight = WindowTextHeight;
    startup.Title = title;
    startup.ShowError = [title](const Exception& e) { ShowErrorBox(title, e); };
    const std::unique_ptr<TForm1> form = OpenMainWindow(startup);
    qapp.exec();
    return 0;
}
