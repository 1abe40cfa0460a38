#include "qt/fonts.h"

#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include "app/scaling.h"
#include "qt/latin1.h"
#include "qt/style.h"

namespace {

// The faces the program draws with: the window's face, bold and regular, and
// the desktop's default face, which the error box and the hint draw with.
const char* const kFamilies[] = {"Arial", "Sans Serif"};
const int kWeights[] = {FC_WEIGHT_BOLD, FC_WEIGHT_REGULAR};
// The application font's family that the default face above stands for.
const char* const kDefaultFamily = "Sans Serif";

// The single-byte texts show these characters: Latin-1 less the controls.
bool ShownCharacter(FcChar32 c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

FcPattern* FacePattern(FcConfig* config, const char* family, int weight) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(p, FC_WEIGHT, weight);
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

std::string StringOf(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, object, 0, &s) == FcResultMatch && s ? reinterpret_cast<const char*>(s) : "";
}

std::string FileMatched(FcConfig* config, const char* family, int weight) {
    FcPattern* p = FacePattern(config, family, weight);
    FcResult result;
    FcPattern* m = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    const std::string file = m ? StringOf(m, FC_FILE) : "";
    if (m) FcPatternDestroy(m);
    return file;
}

std::string XmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// What the faces draw with in the user's configuration: for each face the
// files of the family fontconfig matches, and, for a character the matched
// file lacks, the family of the first font in fontconfig's fallback order
// that has it. Empty when something is not as expected.
std::set<std::string> FilesDrawnWith(FcConfig* config) {
    std::set<std::string> families, files;
    for (const char* family : kFamilies) {
        for (int weight : kWeights) {
            FcPattern* p = FacePattern(config, family, weight);
            FcResult result;
            FcFontSet* sorted = FcFontSort(config, p, FcFalse, nullptr, &result);
            FcPatternDestroy(p);
            if (!sorted || sorted->nfont == 0) {
                if (sorted) FcFontSetDestroy(sorted);
                return {};
            }
            FcPattern* first = sorted->fonts[0];
            families.insert(StringOf(first, FC_FAMILY));
            FcCharSet* has = nullptr;
            FcPatternGetCharSet(first, FC_CHARSET, 0, &has);
            for (FcChar32 c = 0x20; c <= 0xFF; ++c) {
                if (!ShownCharacter(c) || (has && FcCharSetHasChar(has, c))) continue;
                for (int i = 1; i < sorted->nfont; ++i) {
                    FcCharSet* other = nullptr;
                    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &other) == FcResultMatch &&
                        FcCharSetHasChar(other, c)) {
                        families.insert(StringOf(sorted->fonts[i], FC_FAMILY));
                        break;
                    }
                }
            }
            FcFontSetDestroy(sorted);
        }
    }
    for (const std::string& family : families) {
        if (family.empty()) return {};
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* list = FcFontList(config, p, os);
        FcObjectSetDestroy(os);
        FcPatternDestroy(p);
        if (list)
            for (int i = 0; i < list->nfont; ++i) files.insert(StringOf(list->fonts[i], FC_FILE));
        if (list) FcFontSetDestroy(list);
    }
    files.erase("");
    return files;
}

// The user's configuration again, every rule of it, but accepting only the
// given files: fontconfig's own <selectfont> on top. Rejected directories are
// not even read, so the folders on the way to each file are accepted too.
FcConfig* ConfigSeeingOnly(const std::set<std::string>& files) {
    std::set<std::string> accepted;
    for (const std::string& f : files) {
        if (f.empty() || f[0] != '/') return nullptr;
        accepted.insert(f);
        for (size_t slash = f.find('/', 1); slash != std::string::npos; slash = f.find('/', slash + 1))
            accepted.insert(f.substr(0, slash));
    }
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig><selectfont><acceptfont>\n";
    for (const std::string& a : accepted) xml += "<glob>" + XmlText(a) + "</glob>\n";
    xml += "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont></fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    // Messages about the user's files came once already, from the first reading.
    if (!FcConfigParseAndLoad(config, nullptr, FcFalse) ||
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

}  // namespace

struct TFontConfigLoad::Impl {
    FcConfig* full = nullptr;  // the user's configuration, held until the application font is known
    bool narrowed = false;
    std::thread thread{[this] { Narrow(); }};

    void Narrow() {
        if (!FcInit()) return;
        FcConfig* current = FcConfigGetCurrent();
        const FcChar8* sysroot = FcConfigGetSysRoot(current);
        if (sysroot && *sysroot) return;
        const std::set<std::string> files = FilesDrawnWith(current);
        if (files.empty()) return;
        FcConfig* narrow = ConfigSeeingOnly(files);
        if (!narrow) return;
        // The narrow set must match every face to the file the full one does.
        bool same = true;
        for (const char* family : kFamilies)
            for (int weight : kWeights)
                same = same && FileMatched(narrow, family, weight) == FileMatched(current, family, weight);
        if (same) {
            full = FcConfigReference(current);
            narrowed = FcConfigSetCurrent(narrow);
            if (!narrowed) {
                FcConfigDestroy(full);
                full = nullptr;
            }
        }
        FcConfigDestroy(narrow);
    }
};

// Reading the font configuration takes about as long as connecting to the
// display, and the layout needs fonts before the window can show. Qt lists
// every font the configuration sees, and matches against all of them again
// later, so the program sees only the faces it draws with, matched before in
// the user's full configuration under the same rendering rules.
TFontConfigLoad::TFontConfigLoad() : impl_(new Impl) {}
TFontConfigLoad::~TFontConfigLoad() {
    Wait();
    delete impl_;
}
void TFontConfigLoad::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
    if (!impl_->full) return;
    // A desktop theme may give the application another face than the
    // default one: then it draws from the user's full configuration.
    if (qApp && QGuiApplication::font().family() != QLatin1String(kDefaultFamily)) {
        FcConfigSetCurrent(impl_->full);
        impl_->narrowed = false;
    }
    FcConfigDestroy(impl_->full);
    impl_->full = nullptr;
}
bool TFontConfigLoad::Narrowed() const { return impl_->narrowed; }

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
