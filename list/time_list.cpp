#include "list/time_list.h"

#include "calc/duration.h"
#include "time/field_text.h"
#include "window/buttons.h"

namespace {
// Characters [pos, pos + 2) of an entry, or as many of them as it has.
std::string_view Part(std::string_view entry, size_t pos) {
    return pos < entry.size() ? entry.substr(pos, 2) : std::string_view();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every entry that Add makes has digits at 1-2 and 4-5: those are read as
// they stand, which is what the full conversion gives for two digits, and
// keeps a pass over a full list cheap.
inline std::int32_t Seconds(std::string_view e) {
    if (e.size() >= 6 && IsDigit(e[1]) && IsDigit(e[2]) && IsDigit(e[4]) && IsDigit(e[5]))
        return ((e[1] - '0') * 10 + (e[2] - '0')) * 60 + (e[4] - '0') * 10 + (e[5] - '0');
    return TextToInteger(Part(e, 1)) * 60 + TextToInteger(Part(e, 4));
}
}  // namespace

std::string ListEntry(std::string_view minutes, std::string_view seconds) {
    return " " + NormalizeField(minutes) + ":" + NormalizeField(seconds);
}

std::int32_t EntrySeconds(std::string_view entry) { return Seconds(entry); }

std::int32_t ListTotal(const TListBox& list) {
    std::int32_t total = 0;  // at most 32767 entries of 99:99: well inside 32 bits
    for (int i = 0, n = list.Count(); i < n; ++i) total += Seconds(list.EntryAt(i));
    return total;
}

void UpdateListTotal(TForm1& form) {
    ShowDuration(ListTotal(*form.ListBox1), *form.Label23, *form.Label24, *form.Memo2);
}

void TForm1::Label17MouseUp(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetReleasedLook(AddButton(*this));
    ListBox1->Append(ListEntry(minedit1->Text(), secedit1->Text()));
    UpdateListTotal(*this);
}

void TForm1::ListBox1Click(TObject*) {
    if (ListBox1->ItemIndex() == -1) return;
    SetReleasedLook(DeleteButton(*this));
}

void TForm1::Label21MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    const int selected = ListBox1->ItemIndex();
    if (selected == -1) return;
    SetPressedLook(DeleteButton(*this));
    ListBox1->DeleteAt(selected);
    UpdateListTotal(*this);
}
