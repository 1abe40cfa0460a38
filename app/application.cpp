/*
 * Starts the program and joins the application object to the window. RunTockwise brings up the
 * fonts and the display, collects the screen's figures, has the window built from the layout
 * table, then attaches title, hints and error box and binds the handlers. The creation event is
 * raised only after that, and the window shows last, just before the event loop takes over.
 */
#include "app/application.h"

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QMessageBox>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>

#include "app/build.h"
#include "app/scaling.h"
#include "app/title.h"
#include "window/accessibility.h"
#include "window/delivery.h"
#include "window/latin1.h"

void TApplication::ShowException(const Exception& e) const {
    QMessageBox box(QMessageBox::Critical, FromLatin1(Title.substr(0, 63)),
                    FromLatin1(e.Message() + "."), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::Attach(TForm& form) const {
    form.Hints().Settings = Hints;
    form.SetIconText(Title);
    // The callback keeps this object's address, so the object must outlive the form; RunTockwise
    // declares app before form, which destroys form first.
    form.Delivery().ShowError = [this](const Exception& e) { ShowException(e); };
}

namespace {

// winAscent and winDescent of the face, as the classic toolkits measured text.
TFaceMetrics FaceMetrics(const QFont& font) {
    TFaceMetrics m;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    // The sizes cover the last field read from each table: bytes 76 and 77 of OS/2, 18 and 19 of
    // head. A missing or short table leaves m at its defaults.
    if (os2.size() >= 78 && head.size() >= 20) {
        m.UnitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        m.WinAscent = qFromBigEndian<quint16>(os2.constData() + 74);
        m.WinDescent = qFromBigEndian<quint16>(os2.constData() + 76);
    }
    return m;
}

QFont WindowFont(int px) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// The layout was drawn for Arial's metrics; Liberation Sans has the same.
void CheckFace() {
    const QString family = QFontInfo(WindowFont(kDesignFontPx)).family();
    if (family != QLatin1String("Liberation Sans") && family != QLatin1String("Arial"))
        std::fprintf(stderr, "tockwise: the font found for Arial is \"%s\"; install fonts-liberation2 for the intended look\n",
                     family.toLocal8Bit().constData());
}

}  // namespace

int RunTockwise(int argc, char** argv) {
    // Reading the font configuration takes about as long as connecting to
    // the display, and the layout needs fonts before the window can show.
    std::thread fonts([] { FcInit(); });
    QApplication qapp(argc, argv);
    // A std::thread still joinable at its destruction ends the process, and CheckFace looks up a
    // font further down.
    fonts.join();
    const TApplication app(ApplicationTitle(ToLatin1(QFileInfo(QCoreApplication::applicationFilePath()).filePath())));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tockwise.Tockwise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tockwise.png")));
    CheckFace();

    TScreenInfo screen;
    if (QScreen* s = QGuiApplication::primaryScreen()) screen.Dpi = qRound(s->logicalDotsPerInch());
    // TextWidth and Available stay unset, so labels keep their scaled table sizes and FitScale
    // returns the measured factor.
    screen.TextHeight = [](int px) { return ClassicTextHeight(px, FaceMetrics(WindowFont(px))); };

    const TFormLayout& layout = MainWindowLayout();
    std::unique_ptr<TForm1> form = BuildForm1(layout, screen);
    MakeAccessible(*form);
    app.Attach(*form);
    BindEvents(*form);
    form->Delivery().Raise([&] {
        if (form->OnCreate) form->OnCreate(form.get());
    });
    form->Show(layout.Left, layout.Top);
    qapp.exec();
    return 0;
}
