// The window's face as fontconfig finds it, measured the classic way.
#pragma once

#include <functional>
#include <memory>

// Starts reading the font configuration on a thread, before QApplication:
// the faces the program draws with are matched in the user's configuration,
// and a configuration with the same rules that sees only those faces' files
// is made current; if anything fails, the user's own stays. Wait() joins it,
// once QApplication is made, before any text is measured.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    // One reading of the configuration, owned once.
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;
    void Wait();
    // Whether the narrowed configuration is the current one.
    bool Narrowed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

#include <string>

#include <QString>

struct TFont;
class QFont;
class QScreen;
class TForm;

// The family a text asked in the desktop's default face ("Sans Serif") draws
// with: itself, or a sans-serif face where that is a typewriter face.
QString SmallFaceFamily(const std::string& family);

// A font the desktop sizes in points (the hint's, the error box's) grown
// or shrunk as the window's layout was: to the density it was laid out for,
// where Qt's differs (text scaling natively on Wayland, Large Text changed
// while running), and bounded as the screen bounded the window.
QFont AtWindowDensity(const QFont& font, const TForm& form, const QScreen* screen);

// The height of a text line in the window's font at a pixel size.
int WindowTextHeight(int px);
// The advance of a single-byte text in a font.
int TextAdvance(const TFont& font, const std::string& text);
// Says on standard error when the face found is not the one the layout was drawn for.
void CheckWindowFace();
