#include "list/time_list.h"

#include "calc/duration.h"
#include "time/field_text.h"
#include "window/buttons.h"

namespace {
// Characters [pos, pos + 2) of an entry, or as many of them as it has.
std::string_view Part(std::string_view entry, size_t pos) {
    return pos < entry.size() ? entry.substr(pos, 2) : std::string_view();
}
}  // namespace

std::string ListEntry(std::string_view minutes, std::string_view seconds) {
    return " " + NormalizeField(minutes) + ":" + NormalizeField(seconds);
}

std::int32_t EntrySeconds(std::string_view entry) {
    return TextToInteger(Part(entry, 1)) * 60 + TextToInteger(Part(entry, 4));
}

std::int32_t ListTotal(const TListBox& list) {
    std::int32_t total = 0;  // at most 32767 entries of 99:99: well inside 32 bits
    for (int i = 0, n = list.Count(); i < n; ++i) total += EntrySeconds(list.EntryAt(i));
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
