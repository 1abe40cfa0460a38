// The program's font configuration, made before QApplication as the program
// makes it: only the faces it draws with are seen, and every character a
// field, a caption, the list or the error box can show draws with a real
// glyph. Run with the machine's configuration, with a user's that gives
// "Arial" a face lacking some of them (TW_EXPECT_OTHER_FACE=1), and as under
// a desktop theme whose application font is another family
// (TW_THEME_FONT=FAMILY), which draws from the user's whole configuration;
// and with fonts-liberation2 as the only fonts (TW_MINIMAL_FONTS=1), as the
// package installed without its recommendations may leave a machine.
#include <gtest/gtest.h>

#include <cstdio>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "qt/fonts.h"

namespace {

bool narrowed = false;

QFont Face(const QString& family, int px, bool bold) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The characters of a text that Qt draws with glyph 0 (a box) in a font.
QString WithoutGlyph(const QFont& font, const QString& text) {
    QString missing;
    for (QChar c : text) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
        if (!drawn) missing += c;
    }
    return missing;
}

TEST(Fonts, TheProgramSeesOnlyTheFacesItDrawsWith) {
    const bool theme = qEnvironmentVariableIsSet("TW_THEME_FONT");
    ASSERT_EQ(narrowed, !theme);
    FcPattern* p = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    FcFontSet* seen = FcFontList(nullptr, p, os);
    ASSERT_NE(seen, nullptr);
    // The window's face and the default one, and what fills in for them;
    // or, under another theme's face, every font.
    EXPECT_GT(seen->nfont, 0);
    if (theme)
        EXPECT_GT(seen->nfont, 20);
    else
        EXPECT_LE(seen->nfont, 6);
    for (int i = 0; i < seen->nfont; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(seen->fonts[i], FC_FILE, 0, &file);
        if (!theme) std::printf("seen: %s\n", reinterpret_cast<const char*>(file));  // for the log
    }
    FcFontSetDestroy(seen);
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
}

TEST(Fonts, EveryShownCharacterHasARealGlyph) {
    QString text;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) text += QChar(c);
    const QFont faces[] = {Face("Arial", 21, true), Face("Arial", 16, true), Face("Arial", 25, true),
                           Face("Arial", 21, false), QApplication::font(), Face("Sans Serif", 11, false)};
    for (const QFont& f : faces)
        EXPECT_EQ(WithoutGlyph(f, text), QString()) << f.family().toStdString() << " " << f.pixelSize() << " px";
}

TEST(Fonts, TheWindowFaceIsTheOneTheUserConfigurationGives) {
    const QString family = QFontInfo(Face("Arial", 21, true)).family();
    if (qEnvironmentVariableIsSet("TW_EXPECT_OTHER_FACE")) {
        EXPECT_NE(family, QStringLiteral("Liberation Sans"));
        // So the superscripts come from another face of the set.
        EXPECT_FALSE(QRawFont::fromFont(Face("Arial", 21, true)).supportsCharacter(QChar(0xB2)));
    } else
        EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
}

// The error box draws in the application's font, the hint in the default
// face; with fonts-liberation2 alone (TW_MINIMAL_FONTS=1) "Sans Serif" is
// Liberation Mono there, and both must still be a sans-serif face.
TEST(Fonts, TheHintAndTheBoxDrawInASansSerifFace) {
    const QFontInfo box(QApplication::font()), hint(QFont(SmallFaceFamily("Sans Serif")));
    EXPECT_FALSE(box.fixedPitch()) << box.family().toStdString();
    EXPECT_FALSE(hint.fixedPitch()) << hint.family().toStdString();
    if (qEnvironmentVariableIsSet("TW_MINIMAL_FONTS")) {
        EXPECT_EQ(box.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(hint.family(), QStringLiteral("Liberation Sans"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TFontConfigLoad fonts;
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TW_THEME_FONT"))
        QApplication::setFont(QFont(qEnvironmentVariable("TW_THEME_FONT"), 10));
    fonts.Wait();
    narrowed = fonts.Narrowed();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
