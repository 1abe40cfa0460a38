#include "qt/fonts.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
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

// A face as the configuration's rules make it, for matching; the caller
// destroys it. Each face is substituted once and copied after that: running
// the rules is most of what matching costs, and the narrowing asks for the
// same faces in the full set, for the fallback family, and again to check
// the narrowed one, under the same rules. Only the font thread asks.
std::map<std::tuple<FcConfig*, std::string, int>, FcPattern*> substituted;

FcPattern* FacePattern(FcConfig* config, const char* family, int weight) {
    FcPattern*& known = substituted[{config, family, weight}];
    if (!known) {
        known = FcPatternCreate();
        FcPatternAddString(known, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(known, FC_WEIGHT, weight);
        FcConfigSubstitute(config, known, FcMatchPattern);
        FcDefaultSubstitute(known);
    }
    return FcPatternDuplicate(known);
}

void ForgetFacePatterns() {
    for (auto& [face, p] : substituted) FcPatternDestroy(p);
    substituted.clear();
}

std::string StringOf(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, object, 0, &s) == FcResultMatch && s ? reinterpret_cast<const char*>(s) : "";
}

// What the user's configuration would see: its rules, and the fonts of its
// folders as their caches hold them, read without making them the
// configuration's own (which would take a second reading of the rules to
// undo). Fonts the rules reject (<selectfont>) are among them; a face
// matched to one of those is caught when the narrowed configuration, which
// applies the rules, matches it to another file.
struct TFontSource {
    FcConfig* Config = nullptr;
    std::vector<FcFontSet*> Sets;
    std::vector<FcCache*> Caches;

    TFontSource() = default;
    TFontSource(const TFontSource&) = delete;
    TFontSource& operator=(const TFontSource&) = delete;
    ~TFontSource() {
        for (FcFontSet* s : Sets) FcFontSetDestroy(s);
        for (FcCache* c : Caches) FcDirCacheUnload(c);
    }
    // A folder and the folders below it, in the order fontconfig reads them.
    void Read(const FcChar8* folder, int depth = 0) {
        constexpr int kDeepest = 64;
        FcCache* cache = depth < kDeepest ? FcDirCacheRead(folder, FcFalse, Config) : nullptr;
        if (!cache) return;
        Caches.push_back(cache);
        if (FcFontSet* set = FcCacheCopySet(cache)) Sets.push_back(set);
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i) Read(FcCacheSubdir(cache, i), depth + 1);
    }
    FcPattern* Match(FcPattern* p) {
        FcResult result;
        return FcFontSetMatch(Config, Sets.data(), static_cast<int>(Sets.size()), p, &result);
    }
    FcFontSet* Sort(FcPattern* p) {
        FcResult result;
        return FcFontSetSort(Config, Sets.data(), static_cast<int>(Sets.size()), p, FcFalse, nullptr, &result);
    }
};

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
std::set<std::string> FilesDrawnWith(TFontSource& source, const std::vector<TFace>& faces,
                                     std::vector<std::string>& matched) {
    std::set<std::string> files;
    for (const TFace& face : faces) {
        FcPattern* p = FacePattern(source.Config, face.Family.c_str(), face.Weight);
        FcPattern* m = source.Match(p);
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
            FcFontSet* sorted = source.Sort(p);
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
std::string SmallFamily(TFontSource& source) {
    FcPattern* p = FacePattern(source.Config, kDefaultFamily, FC_WEIGHT_REGULAR);
    FcPattern* m = source.Match(p);
    FcPatternDestroy(p);
    int spacing = FC_PROPORTIONAL;
    if (m) FcPatternGetInteger(m, FC_SPACING, 0, &spacing);
    if (m) FcPatternDestroy(m);
    if (spacing != FC_MONO) return kDefaultFamily;
    FcPattern* q = FacePattern(source.Config, kSansFallback, FC_WEIGHT_REGULAR);
    FcPattern* f = source.Match(q);
    FcPatternDestroy(q);
    const bool there = f && StringOf(f, FC_FAMILY) == kSansFallback;
    if (f) FcPatternDestroy(f);
    return there ? kSansFallback : kDefaultFamily;
}

// The user's configuration, read once: its font folders are noted and then
// taken out (<reset-dirs/>), so that building its fonts reads none of them.
FcConfig* ConfigWithoutFolders(std::vector<std::string>& folders) {
    static const char kNoFolders[] = "<?xml version=\"1.0\"?>\n<fontconfig><reset-dirs/></fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    bool ok = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (ok) {
        FcStrList* dirs = FcConfigGetFontDirs(config);
        while (const FcChar8* d = dirs ? FcStrListNext(dirs) : nullptr) folders.emplace_back(reinterpret_cast<const char*>(d));
        if (dirs) FcStrListDone(dirs);
    }
    ok = ok && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kNoFolders), FcFalse) &&
         FcConfigBuildFonts(config);
    if (!ok) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

}  // namespace

struct TFontConfigLoad::Impl {
    bool narrowed = false;
    std::string small = kDefaultFamily;
    FcConfig* narrow = nullptr;  // made current by Wait, on the main thread
    std::thread thread{[this] { Narrow(); }};

    ~Impl() {
        if (thread.joinable()) thread.join();
        if (narrow) FcConfigDestroy(narrow);
    }

    void Narrow() {
        std::vector<std::string> folders;
        FcConfig* config = ConfigWithoutFolders(folders);
        if (!config) return;
        const FcChar8* sysroot = FcConfigGetSysRoot(config);
        bool ok = !(sysroot && *sysroot);
        std::vector<TFace> faces;
        std::vector<std::string> matched;
        std::set<std::string> files;
        {
            TFontSource all;
            all.Config = config;
            for (const std::string& f : folders) all.Read(reinterpret_cast<const FcChar8*>(f.c_str()));
            small = SmallFamily(all);
            faces = FacesDrawnWith(small);
            if (ok) files = FilesDrawnWith(all, faces, matched);
        }
        // As application fonts: read from the file itself, under the same
        // scan rules a cache is made with. Qt 6.4.2 clears a configuration's
        // application fonts only when a program removes one of its own,
        // which this one never does.
        ok = ok && !files.empty();
        for (const std::string& f : files)
            ok = ok && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str()));
        // Every face must match the same file with the rules applied.
        for (size_t i = 0; ok && i < faces.size(); ++i)
            ok = FileMatched(config, faces[i].Family.c_str(), faces[i].Weight) == matched[i];
        ForgetFacePatterns();
        if (ok) narrow = config;
        else FcConfigDestroy(config);
        // What the reading of the caches used goes back to the system before the window maps.
        malloc_trim(0);
    }
};

// Reading the font configuration takes about as long as connecting to the
// display, and the layout needs fonts before the window can show. Qt 6.4.2 lists
// every font the configuration sees, and matches against all of them again
// later, so the program sees only the faces it draws with, matched before in
// the user's full configuration under the same rendering rules.
TFontConfigLoad::TFontConfigLoad() : impl_(std::make_unique<Impl>()) {}
TFontConfigLoad::~TFontConfigLoad() { Wait(); }
void TFontConfigLoad::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
    // Made current only now, with Qt started: Qt 6.4.2 destroys the current
    // configuration when a platform it tries first does not start. A
    // desktop theme may give the application another face than the default
    // one: then it draws from the user's full configuration, which Qt reads.
    if (impl_->narrow) {
        if (!qApp || QGuiApplication::font().family() == QLatin1String(kDefaultFamily))
            impl_->narrowed = FcConfigSetCurrent(impl_->narrow);
        FcConfigDestroy(impl_->narrow);
        impl_->narrow = nullptr;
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
