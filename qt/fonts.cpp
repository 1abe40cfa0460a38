#include "qt/fonts.h"

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include "app/scaling.h"
#include "qt/latin1.h"
#include "qt/style.h"

struct TFontConfigLoad::Impl {
    std::thread thread{[] { FcInit(); }};
};

// Reading the font configuration takes about as long as connecting to the
// display, and the layout needs fonts before the window can show.
TFontConfigLoad::TFontConfigLoad() : impl_(new Impl) {}
TFontConfigLoad::~TFontConfigLoad() {
    Wait();
    delete impl_;
}
void TFontConfigLoad::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

namespace {

QFont WindowFont(int px) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// winAscent and winDescent of the face, as the classic toolkits measured text.
TFaceMetrics FaceMetrics(const QFont& font) {
    TFaceMetrics m;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    if (os2.size() >= 78 && head.size() >= 20) {
        m.UnitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        m.WinAscent = qFromBigEndian<quint16>(os2.constData() + 74);
        m.WinDescent = qFromBigEndian<quint16>(os2.constData() + 76);
    }
    return m;
}

}  // namespace

int WindowTextHeight(int px) { return ClassicTextHeight(px, FaceMetrics(WindowFont(px))); }

int TextAdvance(const TFont& font, const std::string& text) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(FromLatin1(text));
}

// The layout was drawn for Arial's metrics; Liberation Sans has the same.
void CheckWindowFace() {
    const QString family = QFontInfo(WindowFont(kDesignFontPx)).family();
    if (family != QLatin1String("Liberation Sans") && family != QLatin1String("Arial"))
        std::fprintf(stderr,
                     "tockwise: the font found for Arial is \"%s\"; install fonts-liberation2 for the intended look\n",
                     family.toLocal8Bit().constData());
}
