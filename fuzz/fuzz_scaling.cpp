// libFuzzer target: the main window built for any screen. The input picks a
// density (1 to 1000 dpi), the face's metrics as a font file gives them
// (units per em, winAscent, winDescent: any 16-bit values), a text-width
// function, and the screen's available area (tiny, huge, empty, offset).
// No Qt: BuildForm1 and the scaling rules alone.
//
// After every build:
// - every font, the window's and each label's, is at least kMinFontPx;
// - every back label lies exactly one pixel right of and below its front label;
// - no control has a negative width or height;
// - the window fits: when the area holds the window at the smallest factor,
//   kMinScale (118 by 155 pixels, with the frame allowance 126 by 187), the
//   client area plus the frame allowance lies within it, and PlaceWindow
//   puts the window inside it. On a smaller area the window does not shrink
//   further (its text could not follow, kMinFontPx being the floor); it is
//   put with its top left corner on the area.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/build.h"
#include "app/layout.h"
#include "app/scaling.h"

namespace {

[[noreturn]] void Fail(const std::string& why, const TScreenInfo& s, const TFaceMetrics& m) {
    std::fprintf(stderr,
                 "\n*** tockwise fuzz_scaling: %s\n    dpi %d, face %d/%d/%d units per em/ascent/descent, "
                 "available %d,%d %dx%d\n",
                 why.c_str(), s.Dpi, m.UnitsPerEm, m.WinAscent, m.WinDescent, s.Available.Left, s.Available.Top,
                 s.Available.Width, s.Available.Height);
    std::fflush(stderr);
    std::abort();
}

std::string Str(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

int FontPx(const TFont& f) { return f.Height < 0 ? -f.Height : f.Height; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TScreenInfo screen;
    screen.Dpi = in.ConsumeIntegralInRange<int>(1, 1000);

    // As qt/fonts.cpp reads them from the face's head and OS/2 tables.
    TFaceMetrics face;
    face.UnitsPerEm = in.ConsumeIntegral<std::uint16_t>();
    face.WinAscent = in.ConsumeIntegral<std::uint16_t>();
    face.WinDescent = in.ConsumeIntegral<std::uint16_t>();
    screen.TextHeight = [face](int px) { return ClassicTextHeight(px, face); };

    // Advances in 64ths of the pixel size, per character class; a bold face
    // a little wider. No function: labels keep their table sizes.
    if (in.ConsumeBool()) {
        std::uint8_t advance[16];
        for (auto& a : advance) a = in.ConsumeIntegral<std::uint8_t>();
        const int boldExtra = in.ConsumeIntegralInRange<int>(0, 8);
        screen.TextWidth = [advance, boldExtra](const TFont& font, const std::string& text) {
            const std::int64_t px = FontPx(font);
            std::int64_t w = 0;
            for (unsigned char c : text) w += (advance[c % 16] + (font.Bold ? boldExtra : 0)) * px / 64;
            return static_cast<int>(std::min<std::int64_t>(w, 1 << 24));
        };
    }

    // Offsets of a screen to the left of or above the primary one; sizes
    // from nothing to a wall of monitors, tiny ones often.
    TRect& a = screen.Available;
    a.Left = in.ConsumeIntegralInRange<int>(-32768, 32767);
    a.Top = in.ConsumeIntegralInRange<int>(-32768, 32767);
    const bool tiny = in.ConsumeBool();
    a.Width = tiny ? in.ConsumeIntegralInRange<int>(-2, 200) : in.ConsumeIntegralInRange<int>(0, 65535);
    a.Height = tiny ? in.ConsumeIntegralInRange<int>(-2, 240) : in.ConsumeIntegralInRange<int>(0, 65535);

    const TFormLayout& layout = MainWindowLayout();
    const auto form = BuildForm1(layout, screen);

    if (FontPx(form->Font()) < kMinFontPx) Fail("the window's font is " + std::to_string(FontPx(form->Font())) + " px", screen, face);
    std::vector<const TWinControl*> todo{form.get()};
    while (!todo.empty()) {
        const TWinControl* c = todo.back();
        todo.pop_back();
        for (const TControl* k : c->Controls()) {
            const TRect& b = k->Bounds();
            if (b.Width < 0 || b.Height < 0) Fail(k->Name + " has bounds " + Str(b), screen, face);
            if (auto* l = dynamic_cast<const TLabel*>(k); l && FontPx(l->Font()) < kMinFontPx)
                Fail(k->Name + "'s font is " + std::to_string(FontPx(l->Font())) + " px", screen, face);
            if (auto* w = dynamic_cast<const TWinControl*>(k)) todo.push_back(w);
        }
    }
    for (const TCaptionPair& pair : layout.Pairs) {
        const TLabel& front = *((*form).*pair.Front);
        const TLabel& back = *((*form).*pair.Back);
        if (back.Bounds().Left != front.Bounds().Left + 1 || back.Bounds().Top != front.Bounds().Top + 1)
            Fail(back.Name + " at " + Str(back.Bounds()) + " is not one pixel off " + front.Name + " at " +
                     Str(front.Bounds()),
                 screen, face);
    }

    const int w = form->Bounds().Width, h = form->Bounds().Height;
    if (w < 0 || h < 0) Fail("the client area is " + Str(form->Bounds()), screen, face);
    int left = layout.Left, top = layout.Top;
    PlaceWindow(left, top, w, h, a);
    if (a.Width > 0 && a.Height > 0) {
        const std::int64_t right = std::int64_t(a.Left) + a.Width, bottom = std::int64_t(a.Top) + a.Height;
        if (left < a.Left || top < a.Top)
            Fail("placed at " + std::to_string(left) + "," + std::to_string(top) + ", outside the area", screen, face);
        const TRect smallest = ScaleBounds({0, 0, layout.ClientWidth, layout.ClientHeight}, kMinScale);
        if (a.Width >= smallest.Width + kFrameAllowanceW && a.Height >= smallest.Height + kFrameAllowanceH) {
            if (w + kFrameAllowanceW > a.Width || h + kFrameAllowanceH > a.Height)
                Fail("a client area of " + Str(form->Bounds()) + " does not fit", screen, face);
            if (std::int64_t(left) + w + kFrameAllowanceW > right || std::int64_t(top) + h + kFrameAllowanceH > bottom)
                Fail("placed at " + std::to_string(left) + "," + std::to_string(top) + " it reaches past the area",
                     screen, face);
        }
    } else if (left != layout.Left || top != layout.Top) {
        Fail("an empty area moved the window", screen, face);
    }
    return 0;
}
