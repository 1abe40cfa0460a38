// "Sum" and "Difference": a two-way selector that computes on the press.
#include <cstdint>

#include "calc/duration.h"
#include "time/field_text.h"
#include "window/buttons.h"

namespace {

struct Times {
    std::int32_t m1, s1, m2, s2;  // minutes already in seconds
};

// Arithmetic in 32 bits that wraps instead of overflowing.
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The low 16 bits of a 32-bit result, as the display's signed count.
std::int16_t Count16(std::uint32_t v) { return static_cast<std::int16_t>(v); }

std::int32_t Minutes(const TEdit& e) { return static_cast<std::int32_t>(U(TextToInteger(e.Text())) * 60u); }

// The fields in their fixed order; the first that does not convert raises.
Times ReadTimes(const TForm1& f) {
    Times t{};
    t.s2 = TextToInteger(f.secedit2->Text());
    t.s1 = TextToInteger(f.secedit1->Text());
    t.m2 = Minutes(*f.minedit2);
    t.m1 = Minutes(*f.minedit1);
    return t;
}

}  // namespace

void TForm1::Label13MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(SumButton(*this));
    SetReleasedLook(DifferenceButton(*this));
    const Times t = ReadTimes(*this);
    ShowDuration(Count16(U(t.m1) + U(t.m2) + U(t.s1) + U(t.s2)), *Label19, *Label20, *Memo1);
}

void TForm1::Label15MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(DifferenceButton(*this));
    SetReleasedLook(SumButton(*this));
    const Times t = ReadTimes(*this);
    std::uint32_t d = U(t.m1) - U(t.m2) + U(t.s1) - U(t.s2);
    if (static_cast<std::int32_t>(d) < 0) d = 0u - d;
    ShowDuration(Count16(d), *Label19, *Label20, *Memo1);
}
