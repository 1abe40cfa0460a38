// What a screen reader hears of the window besides what it reads of the
// focused control itself: the names it reads, the words for what a handler
// computed, and when a field's change is said aloud. The view only hands
// these texts to the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/text.h"

class TControl;
class TEdit;
class TForm1;
class TMemo;

// "Time 1 minutes" and so on; "" for a control that is none of the four fields.
TText FieldName(const TForm1& f, const TControl& field);
// "Result" for the sum and difference box, "Total" for the list's.
TText DisplayName(const TForm1& f, const TMemo& box);
TText ListName();
// A field's name as it is read: an empty field is "blank" after its name.
TText FieldNameRead(const TText& name, std::string_view text);
// A box's name as it is read: after the first result, the seconds it shows.
TText DisplayNameRead(const TText& name, std::optional<std::int32_t> seconds);
// A count of seconds in words, as the box and its caption show it:
// 255 is "255 seconds, 4 minutes 15 seconds".
TText SpokenDuration(std::int32_t seconds);
// An entry's value in words: "2 minutes 30 seconds".
TText SpokenEntry(std::int32_t seconds);
// An entry added to the list or deleted from it; a negative count stands
// for an entry whose value was no number ("an entry").
TText SpokenListChange(bool added, std::int32_t seconds);
// The words are in English; the view translates them.
// The window's keys, said once after its name: the captions carry no
// accelerator to show them.
TText SpokenKeys(TForm1& f);

// When a field is said. A screen reader reads the focused field's value
// as it changes; everything else about the fields is said here.
class TFieldSpeech {
public:
    explicit TFieldSpeech(const TForm1& f) : form_(f) {}
    struct TSaid {
        TText Now;              // to say at once (empty: nothing)
        bool AwaitEnd = false;  // call EventOver once the event being delivered is over
    };
    // The program changed a field's text. One other than the focused field
    // (a carry into the minutes) is said by name, as its value is heard
    // only while it is focused.
    TSaid Changed(const TControl& field);
    // A handler stepped a field, changed or not.
    TSaid Stepped(const TControl& field);
    // The event is over: a step of the focused field that changed nothing
    // (at a limit) is heard from no value change, so its text is said.
    std::string EventOver();
    // A field's text on screen became empty, by the user or the program.
    // The focused field's name changes, in a form Orca 43.1 cannot speak, so
    // it is said.
    TText Emptied(const TControl& field) const;

private:
    TSaid Mark(const TControl& field, bool& flag);
    const TForm1& form_;
    const TControl* marked_ = nullptr;
    bool stepped_ = false, changed_ = false;
};
