#include "qt/fonts.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>

#include "app/scaling.h"
#include "model/controls.h"
#include "qt/latin1.h"
#include "qt/style.h"

namespace {

// The faces the program draws with: the window's face, whose name and
// weight are the model's font, and the desktop's default face, which the
// error box and the hint draw with in regular.
struct TFace {
    std::string Family;
    int Weight;
};
// The application font's family that the default face stands for.
const char* const kDefaultFamily = "Sans Serif";
// Where the default face is a typewriter face (fonts-liberation2 alone
// gives Liberation Mono for it), the hint and the box draw with this one.
const char* const kSansFallback = "Liberation Sans";
std::string smallFamily = kDefaultFamily;  // as chosen once at start

std::vector<TFace> FacesDrawnWith(const std::string& small) {
    return {{TFont{}.Name, TFont{}.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR}, {small, FC_WEIGHT_REGULAR}};
}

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

// The files the faces draw with in the user's configuration: the file
// fontconfig matches for each face and, for a character that file lacks, the
// first font in fontconfig's fallback order that has it. Empty when
// something is not as expected.
std::set<std::string> FilesDrawnWith(FcConfig* config, const std::vector<TFace>& faces,
                                     std::vector<std::string>& matched) {
    std::set<std::string> files;
    for (const TFace& face : faces) {
        FcPattern* p = FacePattern(config, face.Family.c_str(), face.Weight);
        FcResult result;
        FcPattern* m = FcFontMatch(config, p, &result);
        if (!m) {
            FcPatternDestroy(p);
            return {};
        }
        matched.push_back(StringOf(m, FC_FILE));
        files.insert(matched.back());
        FcCharSet* has = nullptr;
        FcPatternGetCharSet(m, FC_CHARSET, 0, &has);
        std::set<FcChar32> lacking;
        for (FcChar32 c = 0x20; c <= 0xFF; ++c)
            if (ShownCharacter(c) && !(has && FcCharSetHasChar(has, c))) lacking.insert(c);
        FcPatternDestroy(m);
        if (!lacking.empty()) {
            FcFontSet* sorted = FcFontSort(config, p, FcFalse, nullptr, &result);
            for (int i = 0; sorted && i < sorted->nfont && !lacking.empty(); ++i) {
                FcCharSet* other = nullptr;
                if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &other) != FcResultMatch) continue;
                bool used = false;
                for (auto c = lacking.begin(); c != lacking.end();) {
                    if (FcCharSetHasChar(other, *c)) {
                        used = true;
                        c = lacking.erase(c);
                    } else {
                        ++c;
                    }
                }
                if (used) files.insert(StringOf(sorted->fonts[i], FC_FILE));
            }
            if (sorted) FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(p);
    }
    if (files.count("")) return {};
    return files;
}

// The family the default face is drawn with: its own, or the sans-serif
// fallback where fontconfig gives a monospaced face for it and the
// fallback is there under its own name.
std::string SmallFamily(FcConfig* config) {
    FcPattern* p = FacePattern(config, kDefaultFamily, FC_WEIGHT_REGULAR);
    FcResult result;
    FcPattern* m = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    int spacing = FC_PROPORTIONAL;
    if (m) FcPatternGetInteger(m, FC_SPACING, 0, &spacing);
    if (m) FcPatternDestroy(m);
    if (spacing != FC_MONO) return kDefaultFamily;
    FcPattern* q = FacePattern(config, kSansFallback, FC_WEIGHT_REGULAR);
    FcPattern* f = FcFontMatch(config, q, &result);
    FcPatternDestroy(q);
    const bool there = f && StringOf(f, FC_FAMILY) == kSansFallback;
    if (f) FcPatternDestroy(f);
    return there ? kSansFallback : kDefaultFamily;
}

// The user's configuration again, every rule of it, with its font folders
// taken out (<reset-dirs/>), so that nothing is read from them.
FcConfig* ConfigWithoutFolders() {
    static const char kNoFolders[] = "<?xml version=\"1.0\"?>\n<fontconfig><reset-dirs/></fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    // Messages about the user's files come once, from the full reading.
    if (!FcConfigParseAndLoad(config, nullptr, FcFalse) ||
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kNoFolders), FcFalse) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

}  // namespace

struct TFontConfigLoad::Impl {
    bool narrowed = false;
    std::string small = kDefaultFamily;
    FcConfig* narrow = nullptr;
    // The two readings of the user's configuration at once: the full one to
    // match in, and the one without folders that the matched files go into.
    std::thread parse{[this] { narrow = ConfigWithoutFolders(); }};
    std::thread thread{[this] { Narrow(); }};

    void Narrow() {
        const bool loaded = FcInit();
        parse.join();
        if (loaded) small = SmallFamily(nullptr);
        if (!narrow) return;
        // Held by a reference of its own: Qt destroys the current
        // configuration when a platform it tried first does not start.
        FcConfig* full = FcConfigReference(nullptr);
        if (!full) {
            FcConfigDestroy(narrow);
            return;
        }
        const FcChar8* sysroot = FcConfigGetSysRoot(full);
        const std::vector<TFace> faces = FacesDrawnWith(small);
        std::vector<std::string> matched;
        const std::set<std::string> files =
            loaded && !(sysroot && *sysroot) ? FilesDrawnWith(full, faces, matched) : std::set<std::string>();
        // As application fonts: read from the file itself, under the same
        // scan rules a cache is made with. Qt clears a configuration's
        // application fonts only when a program removes one of its own,
        // which this one never does.
        bool ok = !files.empty();
        for (const std::string& f : files)
            ok = ok && FcConfigAppFontAddFile(narrow, reinterpret_cast<const FcChar8*>(f.c_str()));
        // Every face must match the same file in both.
        for (size_t i = 0; ok && i < faces.size(); ++i)
            ok = FileMatched(narrow, faces[i].Family.c_str(), faces[i].Weight) == matched[i];
        // The full configuration goes with this and the next line, its memory too.
        narrowed = ok && FcConfigSetCurrent(narrow);
        FcConfigDestroy(narrow);
        narrow = nullptr;
        FcConfigDestroy(full);
        // What the full reading used goes back to the system before the window maps.
        malloc_trim(0);
    }
};

// Reading the font configuration takes about as long as connecting to the
// display, and the layout needs fonts before the window can show. Qt lists
// every font the configuration sees, and matches against all of them again
// later, so the program sees only the faces it draws with, matched before in
// the user's full configuration under the same rendering rules.
namespace {

// Qt destroys the current font configuration when a platform it tries first
// does not start; that must not meet the thread, so then the work is done
// before Qt starts (and Qt may read the user's whole configuration again).
bool SeveralPlatforms() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen && *chosen) return std::strchr(chosen, ';') != nullptr;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return (wayland && *wayland) || (session && std::strcmp(session, "wayland") == 0);
}

}  // namespace

TFontConfigLoad::TFontConfigLoad() : impl_(new Impl) {
    if (SeveralPlatforms()) impl_->thread.join();
}
TFontConfigLoad::~TFontConfigLoad() {
    Wait();
    delete impl_;
}
void TFontConfigLoad::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
    // A desktop theme may give the application another face than the
    // default one: then it draws from the user's full configuration.
    if (impl_->narrowed && qApp && QGuiApplication::font().family() != QLatin1String(kDefaultFamily)) {
        FcConfig* full = FcInitLoadConfigAndFonts();
        if (full) {
            FcConfigSetCurrent(full);
            FcConfigDestroy(full);
        }
        impl_->narrowed = false;
    }
    // The hint and the box draw in a sans-serif face, not a typewriter one.
    if (qApp && impl_->small != kDefaultFamily && QGuiApplication::font().family() == QLatin1String(kDefaultFamily)) {
        smallFamily = impl_->small;
        QFont f = QGuiApplication::font();
        f.setFamily(QString::fromStdString(smallFamily));
        QGuiApplication::setFont(f);
    }
}
bool TFontConfigLoad::Narrowed() const { return impl_->narrowed; }

QString SmallFaceFamily(const std::string& family) {
    return QString::fromStdString(family == kDefaultFamily ? smallFamily : family);
}

namespace {

// The window's own font (its face and weight are the model's) at a pixel size.
QFont WindowFont(int px) {
    TFont f;
    f.Height = -px;
    return ToQFont(f);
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

QFont AtWindowDensity(const QFont& font, const TForm& form, const QScreen* screen) {
    const double factor = DesktopFontFactor(form, screen ? qRound(screen->logicalDotsPerInch()) : form.Dpi);
    if (factor == 1 || font.pointSizeF() <= 0) return font;
    QFont scaled = font;
    scaled.setPointSizeF(std::max(font.pointSizeF() * factor, kMinFontPx * 72.0 / std::max(form.Dpi, 1)));
    return scaled;
}

int WindowTextHeight(int px) { return ClassicTextHeight(px, FaceMetrics(WindowFont(px))); }

int TextAdvance(const TFont& font, const std::string& text) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(FromLatin1(text));
}

// The layout was drawn for Arial's metrics; Liberation Sans has the same.
void CheckWindowFace() {
    const QString family = QFontInfo(WindowFont(kDesignFontPx)).family();
    const std::string designed = TFont{}.Name;
    if (family != QLatin1String("Liberation Sans") && family != QString::fromStdString(designed))
        std::fprintf(stderr,
                     "tockwise: the font found for %s is \"%s\"; install fonts-liberation2 for the intended look\n",
                     designed.c_str(), family.toLocal8Bit().constData());
}
