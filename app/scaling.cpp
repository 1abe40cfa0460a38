#include "app/scaling.h"

#include <cstdint>

int MulDiv(int a, int b, int c) {
    const std::int64_t n = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = (2 * (n < 0 ? -n : n) + c) / (2 * static_cast<std::int64_t>(c));
    return static_cast<int>(n < 0 ? -q : q);
}

int WindowFontPx(int dpi) {
    return dpi == kDesignDpi ? kDesignFontPx : MulDiv(kDesignFontPx, dpi, kDesignDpi);
}

TScale LayoutScale(int measuredTextHeight) { return {measuredTextHeight, kDesignTextHeight}; }

TRect ScaleBounds(const TRect& r, TScale s) {
    const int left = MulDiv(r.Left, s.M, s.D), top = MulDiv(r.Top, s.M, s.D);
    const int right = MulDiv(r.Left + r.Width, s.M, s.D), bottom = MulDiv(r.Top + r.Height, s.M, s.D);
    return {left, top, right - left, bottom - top};
}

int ScaleFontPx(int px, int dpi, TScale s) {
    const int points = MulDiv(px, 72, dpi);
    return MulDiv(MulDiv(points, s.M, s.D), dpi, 72);
}

int ClassicTextHeight(int px, const TFaceMetrics& m) {
    auto ceilDiv = [](std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); };
    return ceilDiv(static_cast<std::int64_t>(m.WinAscent) * px, m.UnitsPerEm) +
           ceilDiv(static_cast<std::int64_t>(m.WinDescent) * px, m.UnitsPerEm);
}
