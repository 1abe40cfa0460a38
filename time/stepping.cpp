#include "time/stepping.h"

#include <string>

#include "time/field_text.h"
#include "window/form1.h"

namespace {

std::int16_t Read(const TEdit& field) {
    // Only the low 16 bits count; the wrap is the documented narrowing.
    return static_cast<std::int16_t>(TextToInteger(field.Text()));
}

void Write(TEdit& field, int v) { field.SetText(NormalizeField(std::to_string(v))); }

}  // namespace

void StepMinutes(TEdit& field, bool up) {
    int v = Read(field) + (up ? 1 : -1);
    if (up && v > 59) v -= 60;
    if (!up && v < 0) v = 0;
    Write(field, v);
}

void StepSeconds(TEdit& field, bool up, const std::function<void()>& carry) {
    int v = Read(field) + (up ? 1 : -1);
    bool wrapped = false;
    if (up && v > 59) {
        v -= 60;
        wrapped = true;
    } else if (!up && v < 0) {
        v += 60;
        wrapped = true;
    }
    if (wrapped) carry();
    Write(field, v);
}

void StepByKey(std::uint16_t key, const std::function<void()>& down, const std::function<void()>& up) {
    if (key == VK_DOWN) down();
    if (key == VK_UP) up();
    if (key == VK_NEXT)
        for (int i = 0; i < 10; ++i) down();
    if (key == VK_PRIOR)
        for (int i = 0; i < 10; ++i) up();
}

void TForm1::minspin1UpClick(TObject*) { StepMinutes(*minedit1, true); }
void TForm1::minspin1DownClick(TObject*) { StepMinutes(*minedit1, false); }
void TForm1::minspin2UpClick(TObject*) { StepMinutes(*minedit2, true); }
void TForm1::minspin2DownClick(TObject*) { StepMinutes(*minedit2, false); }

void TForm1::secspin1UpClick(TObject* Sender) {
    StepSeconds(*secedit1, true, [&] { minspin1UpClick(Sender); });
}
void TForm1::secspin1DownClick(TObject* Sender) {
    StepSeconds(*secedit1, false, [&] { minspin1DownClick(Sender); });
}
void TForm1::secspin2UpClick(TObject* Sender) {
    StepSeconds(*secedit2, true, [&] { minspin2UpClick(Sender); });
}
void TForm1::secspin2DownClick(TObject* Sender) {
    StepSeconds(*secedit2, false, [&] { minspin2DownClick(Sender); });
}

void TForm1::minedit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState) {
    StepByKey(Key, [&] { minspin1DownClick(Sender); }, [&] { minspin1UpClick(Sender); });
}
void TForm1::secedit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState) {
    StepByKey(Key, [&] { secspin1DownClick(Sender); }, [&] { secspin1UpClick(Sender); });
}
void TForm1::minedit2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState) {
    StepByKey(Key, [&] { minspin2DownClick(Sender); }, [&] { minspin2UpClick(Sender); });
}
void TForm1::secedit2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState) {
    StepByKey(Key, [&] { secspin2DownClick(Sender); }, [&] { secspin2UpClick(Sender); });
}
