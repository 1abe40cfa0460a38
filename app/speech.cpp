/*
 * Builds the spoken texts as translatable templates whose arguments may be texts themselves, and
 * decides when a field is spoken. TFieldSpeech works per input event: Changed and Stepped note
 * what happened to the focused field, the first of them asks for EventOver, and EventOver returns
 * the text to say, if any, and clears the notes. That call must follow, or marked_ stays set and
 * later events do not ask for it.
 */
#include "app/speech.h"

#include "app/buttons.h"
#include "model/delivery.h"

namespace {

constexpr const char* kSpeech = "Speech";

TText Words(const char* source, std::vector<TText> args = {}) { return TText(kSpeech, source, std::move(args)); }

TText Seconds(std::int32_t n) { return TText::Counted(kSpeech, TW_COUNTED("Speech", "%n second(s)"), n); }

// Minutes and seconds as the box's line shows them, the minutes cut toward zero.
TText MinutesAndSeconds(std::int32_t count) {
    // 255 gives 4 minutes and 255 - 240 = 15 seconds. A negative count gives both parts negative
    // or zero: -75 is -1 and -15.
    const std::int32_t minutes = count / 60;
    return Words(TW_TEXT("Speech", "%1 %2"),
                 {TText::Counted(kSpeech, TW_COUNTED("Speech", "%n minute(s)"), minutes), Seconds(count - minutes * 60)});
}

const TEdit* EditOf(const TControl& c) { return dynamic_cast<const TEdit*>(&c); }

}  // namespace

TText FieldName(const TForm1& f, const TControl& field) {
    if (&field == f.minedit1) return Words(TW_TEXT("Speech", "Time 1 minutes"));
    if (&field == f.secedit1) return Words(TW_TEXT("Speech", "Time 1 seconds"));
    if (&field == f.minedit2) return Words(TW_TEXT("Speech", "Time 2 minutes"));
    if (&field == f.secedit2) return Words(TW_TEXT("Speech", "Time 2 seconds"));
    return {};
}

TText DisplayName(const TForm1& f, const TMemo& box) {
    // Any box other than Memo1 is named as the total.
    return &box == f.Memo1 ? Words(TW_TEXT("Speech", "Result")) : Words(TW_TEXT("Speech", "Total"));
}

TText ListName() { return Words(TW_TEXT("Speech", "Time list")); }

TText FieldNameRead(const TText& name, std::string_view text) {
    return text.empty() ? Words(TW_TEXT("Speech", "%1 blank"), {name}) : name;
}

TText DisplayNameRead(const TText& name, std::optional<std::int32_t> seconds) {
    return seconds ? Words(TW_TEXT("Speech", "%1 %2"), {name, SpokenDuration(*seconds)}) : name;
}

TText SpokenDuration(std::int32_t seconds) {
    return Words(TW_TEXT("Speech", "%1, %2"), {Seconds(seconds), MinutesAndSeconds(seconds)});
}

TText SpokenEntry(std::int32_t seconds) { return MinutesAndSeconds(seconds); }

TText SpokenListChange(bool added, std::int32_t seconds) {
    const TText entry = seconds < 0 ? Words(TW_TEXT("Speech", "an entry")) : SpokenEntry(seconds);
    return added ? Words(TW_TEXT("Speech", "Added %1"), {entry}) : Words(TW_TEXT("Speech", "Deleted %1"), {entry});
}

TText SpokenKeys(TForm1& f) {
    TText keys;
    bool any = false;
    const auto add = [&](char key, const char* what) {
        // A button without a shortcut is left out of the sentence.
        if (!key) return;
        const TText one = Words(TW_TEXT("Speech", "Alt+%1 %2"), {TText::Plain(std::string(1, key)), Words(what)});
        // Each new key wraps the text so far as the first argument, so translations control the
        // separator as well.
        keys = any ? Words(TW_TEXT("Speech", "%1, %2"), {keys, one}) : one;
        any = true;
    };
    const auto key = [](const TCaptionButton& b) { return b.Front.Form().Delivery().ShortcutOf(b.Front); };
    add(key(SumButton(f)), TW_TEXT("Speech", "sum"));
    add(key(DifferenceButton(f)), TW_TEXT("Speech", "difference"));
    add(key(AddButton(f)), TW_TEXT("Speech", "add to list"));
    // The list's key is fixed here; the others are asked of the button's front label.
    add('L', TW_TEXT("Speech", "the list"));
    add(key(DeleteButton(f)), TW_TEXT("Speech", "delete"));
    add(key(QuitButton(f)), TW_TEXT("Speech", "quit"));
    return keys;
}

TFieldSpeech::TSaid TFieldSpeech::Changed(const TControl& field) {
    const TEdit* edit = EditOf(field);
    if (!edit) return {};
    // An unfocused field is said at once with its name and takes no part in the marking.
    if (&field != form_.ActiveControl())
        return {TText(kSpeech, TW_TEXT("Speech", "%1 %2"), {FieldName(form_, field), TText::Plain(edit->Text())})};
    return Mark(field, changed_);
}

TFieldSpeech::TSaid TFieldSpeech::Stepped(const TControl& field) {
    if (!EditOf(field) || &field != form_.ActiveControl()) return {};
    return Mark(field, stepped_);
}

TFieldSpeech::TSaid TFieldSpeech::Mark(const TControl& field, bool& flag) {
    flag = true;
    // Only the first mark in an event asks for EventOver; later ones just add their flag, so a
    // step that also changes the text sets both.
    if (marked_) return {};
    marked_ = &field;
    return {{}, true};
}

std::string TFieldSpeech::EventOver() {
    const TEdit* edit = marked_ ? EditOf(*marked_) : nullptr;
    // The text is read now, at the event's end. If changed_ is set the result is empty, because
    // the reader already speaks the new value; saying it here would repeat it.
    std::string said = edit && stepped_ && !changed_ ? edit->Text() : std::string();
    marked_ = nullptr;
    stepped_ = changed_ = false;
    return said;
}

TText TFieldSpeech::Emptied(const TControl& field) const {
    // An empty result means there is nothing to say, as for a field without the focus.
    if (!EditOf(field) || &field != form_.ActiveControl()) return {};
    return FieldNameRead(FieldName(form_, field), "");
}
