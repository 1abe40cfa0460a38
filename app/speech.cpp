#include "app/speech.h"

#include "app/buttons.h"
#include "model/delivery.h"

namespace {

std::string Count(std::int32_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// Minutes and seconds as the box's line shows them, the minutes cut toward zero.
std::string MinutesAndSeconds(std::int32_t count) {
    const std::int32_t minutes = count / 60;
    return Count(minutes, "minute") + " " + Count(count - minutes * 60, "second");
}

const TEdit* EditOf(const TControl& c) { return dynamic_cast<const TEdit*>(&c); }

}  // namespace

std::string FieldName(const TForm1& f, const TControl& field) {
    if (&field == f.minedit1) return "Time 1 minutes";
    if (&field == f.secedit1) return "Time 1 seconds";
    if (&field == f.minedit2) return "Time 2 minutes";
    if (&field == f.secedit2) return "Time 2 seconds";
    return {};
}

std::string DisplayName(const TForm1& f, const TMemo& box) { return &box == f.Memo1 ? "Result" : "Total"; }

std::string ListName() { return "Time list"; }

std::string FieldNameRead(std::string_view name, std::string_view text) {
    return text.empty() ? std::string(name) + " blank" : std::string(name);
}

std::string DisplayNameRead(std::string_view name, std::optional<std::int32_t> seconds) {
    return seconds ? std::string(name) + " " + SpokenDuration(*seconds) : std::string(name);
}

std::string SpokenDuration(std::int32_t seconds) {
    return Count(seconds, "second") + ", " + MinutesAndSeconds(seconds);
}

std::string SpokenEntry(std::int32_t seconds) { return MinutesAndSeconds(seconds); }

std::string SpokenListChange(bool added, std::int32_t seconds) {
    return std::string(added ? "Added " : "Deleted ") + (seconds < 0 ? "an entry" : SpokenEntry(seconds));
}

std::string SpokenKeys(TForm1& f) {
    std::string keys;
    const auto add = [&keys](char key, const char* what) {
        if (!key) return;
        if (!keys.empty()) keys += ", ";
        keys += std::string("Alt+") + key + " " + what;
    };
    const auto key = [](const TCaptionButton& b) { return b.Front.Form().Delivery().ShortcutOf(b.Front); };
    add(key(SumButton(f)), "sum");
    add(key(DifferenceButton(f)), "difference");
    add(key(AddButton(f)), "add to list");
    add('L', "the list");
    add(key(DeleteButton(f)), "delete");
    add(key(QuitButton(f)), "quit");
    return keys;
}

TFieldSpeech::TSaid TFieldSpeech::Changed(const TControl& field) {
    const TEdit* edit = EditOf(field);
    if (!edit) return {};
    if (&field != form_.ActiveControl()) return {FieldName(form_, field) + " " + edit->Text()};
    return Mark(field, changed_);
}

TFieldSpeech::TSaid TFieldSpeech::Stepped(const TControl& field) {
    if (!EditOf(field) || &field != form_.ActiveControl()) return {};
    return Mark(field, stepped_);
}

TFieldSpeech::TSaid TFieldSpeech::Mark(const TControl& field, bool& flag) {
    flag = true;
    if (marked_) return {};
    marked_ = &field;
    return {{}, true};
}

std::string TFieldSpeech::EventOver() {
    const TEdit* edit = marked_ ? EditOf(*marked_) : nullptr;
    std::string said = edit && stepped_ && !changed_ ? edit->Text() : std::string();
    marked_ = nullptr;
    stepped_ = changed_ = false;
    return said;
}

std::string TFieldSpeech::Emptied(const TControl& field) const {
    if (!EditOf(field) || &field != form_.ActiveControl()) return {};
    return FieldNameRead(FieldName(form_, field), "");
}
