/*
 * Integer arithmetic that takes a screen's density and measured text height to a font size, a
 * scale factor, a window position and control bounds. Factors stay fractions M/D and are compared
 * by cross-multiplying in 64 bits, so rounding happens only where a pixel or point value is
 * produced. Nothing here keeps state; an empty available area leaves factor and position as they
 * came.
 */
#include "app/scaling.h"

#include <algorithm>
#include <cstdint>

int MulDiv(int a, int b, int c) {
    const std::int64_t n = static_cast<std::int64_t>(a) * b;
    // Works on the magnitude and puts the sign back, so halves round away from zero: 5 * 1 / 2
    // gives (10 + 2) / 4 = 3, and -5 gives -3. c must be positive.
    const std::int64_t q = (2 * (n < 0 ? -n : n) + c) / (2 * static_cast<std::int64_t>(c));
    return static_cast<int>(n < 0 ? -q : q);
}

int WindowFontPx(int dpi) {
    if (dpi == kDesignDpi) return kDesignFontPx;
    return std::max(kMinFontPx, MulDiv(kDesignFontPx, std::max(dpi, 1), kDesignDpi));
}

TScale LayoutScale(int measuredTextHeight) {
    return {std::clamp(measuredTextHeight, kMinScale.M, kMaxScale.M), kDesignTextHeight};
}

TScale FitScale(TScale s, int clientW, int clientH, const TRect& available, const TFrameExtents& frame) {
    if (available.Width <= 0 || available.Height <= 0) return s;
    const int roomW = std::max(available.Width - frame.Width(), 1);
    const int roomH = std::max(available.Height - frame.Height(), 1);
    // Compare the ratios M/D, roomW/clientW and roomH/clientH without rounding.
    auto fits = [&](TScale t) {
        return static_cast<std::int64_t>(clientW) * t.M <= static_cast<std::int64_t>(roomW) * t.D &&
               static_cast<std::int64_t>(clientH) * t.M <= static_cast<std::int64_t>(roomH) * t.D;
    };
    if (fits(s)) return s;
    const TScale byWidth{roomW, clientW}, byHeight{roomH, clientH};
    // The side with the smaller room-to-client ratio decides. A 400x300 client in a 200x240 room
    // compares 60000 with 96000, so the width binds and the factor is 200/400.
    const bool widthBinds = static_cast<std::int64_t>(roomW) * clientH <= static_cast<std::int64_t>(roomH) * clientW;
    const TScale fit = widthBinds ? byWidth : byHeight;
    const bool tooSmall = static_cast<std::int64_t>(fit.M) * kMinScale.D < static_cast<std::int64_t>(kMinScale.M) * fit.D;
    return tooSmall ? kMinScale : fit;
}

void PlaceWindow(int& left, int& top, int width, int height, const TRect& available, const TFrameExtents& frame) {
    if (available.Width <= 0 || available.Height <= 0) return;
    const int right = available.Left + available.Width, bottom = available.Top + available.Height;
    if (left + width + frame.Width() > right) left = right - width - frame.Width();
    if (top + height + frame.Height() > bottom) top = bottom - height - frame.Height();
    // Runs after the right and bottom corrections, so a window larger than the area overhangs
    // there and not at the top left.
    left = std::max(left, available.Left);
    top = std::max(top, available.Top);
}

TRect ScaleBounds(const TRect& r, TScale s) {
    // Scaling edges instead of sizes keeps adjoining controls adjoining. At 1/2, left 3 and width
    // 3 become edges 2 and 3, so width 1.
    const int left = MulDiv(r.Left, s.M, s.D), top = MulDiv(r.Top, s.M, s.D);
    const int right = MulDiv(r.Left + r.Width, s.M, s.D), bottom = MulDiv(r.Top + r.Height, s.M, s.D);
    return {left, top, right - left, bottom - top};
}

int ScaleFontPx(int px, int dpi, TScale s) {
    dpi = std::max(dpi, 1);
    // Rounds to whole points twice: 18 pixels at 120 dpi are 11 points, 7 at a factor of 14/21,
    // and so 12 pixels.
    const int points = MulDiv(px, 72, dpi);
    return std::max(kMinFontPx, MulDiv(MulDiv(points, s.M, s.D), dpi, 72));
}

int BoundFontPx(int px, TScale measured, TScale bounded) {
    const std::int64_t m = static_cast<std::int64_t>(bounded.M) * measured.D;
    const std::int64_t d = static_cast<std::int64_t>(bounded.D) * measured.M;
    if (m == d) return px;
    const std::int64_t q = (2 * static_cast<std::int64_t>(px) * m + d) / (2 * d);
    return std::max<int>(kMinFontPx, static_cast<int>(q));
}

int ClassicTextHeight(int px, const TFaceMetrics& m) {
    // A damaged face can say 0 units per em.
    if (m.UnitsPerEm < 16) return ClassicTextHeight(px, TFaceMetrics{});
    auto ceilDiv = [](std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); };
    // With the default metrics 18 pixels give 17 + 4 = 21, the design text height.
    return ceilDiv(static_cast<std::int64_t>(m.WinAscent) * px, m.UnitsPerEm) +
           ceilDiv(static_cast<std::int64_t>(m.WinDescent) * px, m.UnitsPerEm);
}

double DesktopFontFactor(const TForm& form, int qtDpi) {
    if (qtDpi <= 0 || form.BoundD <= 0) return 1;
    return static_cast<double>(form.Dpi) / qtDpi * form.BoundM / form.BoundD;
}

bool NearTheEdges(int clientW, int clientH, const TRect& available) {
    if (available.Width <= 0 || available.Height <= 0) return false;
    // Three times the allowance: a title bar three times the usual height.
    return clientW + 3 * kFrameAllowanceW > available.Width || clientH + 3 * kFrameAllowanceH > available.Height;
}
