// The 34 handlers of the main window, in the order of the event table. Each
// reads controls, calls the plain routines of time/, calc/ and list/, and
// writes controls; an error it raises ends it where it stands.
#include "app/handlers.h"

#include "app/buttons.h"
#include "calc/duration.h"
#include "calc/sum_difference.h"
#include "list/list_total.h"
#include "model/delivery.h"
#include "time/field_text.h"
#include "time/stepping.h"

namespace {

// Rewrites a field from its own text. Only the exit handlers call it, so a half-typed number is
// left alone while the focus stays.
void Normalize(TEdit& field) { field.SetText(NormalizeField(field.Text())); }

// Gives the view the number behind a step. Both callers do this after SetText, so the field
// already shows the value when the view hears of it.
void Stepped(TEdit& field, int value) { field.Form().View().Computed(field, TComputed::Stepped, value); }

// One minute step: text to number, number to its neighbour, and back to text. Unlike the seconds,
// minutes carry into no other field.
void StepMinutes(TEdit& field, bool up) {
    const int value = NextMinute(StepValue(field.Text()), up);
    field.SetText(StepText(value));
    Stepped(field, value);
}

// The carry runs the minute step of the same time to its end before the
// seconds are written.
template <class Carry>
void StepSeconds(TEdit& field, bool up, Carry carry) {
    // The seconds are read before the carry and written after it, so an error in the minute step
    // leaves their text as it was. On a carry the view hears of the minutes first, then of the
    // seconds.
    const TSecondStep s = NextSecond(StepValue(field.Text()), up);
    if (s.Carry) carry();
    field.SetText(StepText(s.Value));
    Stepped(field, s.Value);
}

// An entry's seconds for the view, or -1 for a text that Add never makes
// (only the total may raise on it).
std::int32_t SecondsOfEntry(const std::string& e) {
    // Counting from 0, characters 1 and 2 are the minutes and 4 and 5 the seconds. The entry is
    // rebuilt from them, and only an exact match goes on to EntrySeconds. The size is tested first
    // because substr throws when its start lies past the end.
    return e.size() == 6 && ListEntry(e.substr(1, 2), e.substr(4, 2)) == e ? EntrySeconds(e) : -1;
}

template <class Down, class Up>
void StepByKey(std::uint16_t key, Down down, Up up) {
    const TKeySteps steps = StepsForKey(key);
    // Every step is a complete click, not one larger jump, so a carry happens at the step that
    // crosses the boundary. A Count of 0 runs neither function, and the key changes nothing.
    for (int i = 0; i < steps.Count; ++i) steps.Up ? up() : down();
}

// The fields in their fixed order; the first that does not convert raises.
TTimes ReadTimes(const TForm1& f) {
    // Separate statements fix the order, and with it which error is raised: if secedit2 and
    // minedit1 are both unreadable, the one in secedit2 is. All four are read before Sum or
    // Difference shows anything, so a failed reading leaves the old result on display.
    TTimes t{};
    t.Seconds2 = TextToInteger(f.secedit2->Text());
    t.Seconds1 = TextToInteger(f.secedit1->Text());
    t.Minutes2 = TextToInteger(f.minedit2->Text());
    t.Minutes1 = TextToInteger(f.minedit1->Text());
    return t;
}

}  // namespace

// Both labels get the same caption object, since the back one is the fringe of the front one and
// must carry the same text. The view is told last, when labels and box already agree on the count.
void ShowDuration(std::int32_t count, TLabel& front, TLabel& back, TMemo& box) {
    const TText caption = SecondsCaptionText(count);
    front.SetCaption(caption);
    back.SetCaption(caption);
    box.ReplaceLine(1, DurationLine(count));
    box.Form().View().Computed(box, TComputed::Shown, count);
}

// Goes over all entries again instead of adjusting the old total, so it has to run after the list
// has changed. If an entry makes ListTotal raise, the change to the list stands and the old total
// remains displayed.
void UpdateListTotal(TForm1& f) { ShowDuration(ListTotal(f.ListBox1->Entries()), *f.Label23, *f.Label24, *f.Memo2); }

// Gives all fourteen caption pairs their first look. The captions of the times and fields start
// engraved and are raised while they have the focus. Delete also starts engraved, matching the
// lowered inner bevel its panel has in the layout; the other buttons start raised.
void TForm1::FormCreate(TObject*) {
    SetEngraved(*Label1, *Label2);
    SetEngraved(*Label3, *Label4);
    SetEngraved(*Label5, *Label6);
    SetEngraved(*Label7, *Label8);
    SetEngraved(*Label9, *Label10);
    SetEngraved(*Label11, *Label12);
    SetRaised(*Label17, *Label18);
    SetRaised(*Label13, *Label14);
    SetRaised(*Label15, *Label16);
    SetEngraved(*Label21, *Label22);
    SetRaised(*Label25, *Label26);
    SetRaised(*Label19, *Label20);
    SetRaised(*Label27, *Label28);
    SetRaised(*Label23, *Label24);
}

void TForm1::Panel3Enter(TObject*) { SetRaised(*Label1, *Label2); }
void TForm1::Panel3Exit(TObject*) { SetEngraved(*Label1, *Label2); }

void TForm1::Panel4Enter(TObject*) { SetRaised(*Label3, *Label4); }
// The caption is changed before the text is normalized, so it loses its raised look even if the
// normalizing raises. The other three field panels do it in the same order.
void TForm1::Panel4Exit(TObject*) {
    SetEngraved(*Label3, *Label4);
    Normalize(*minedit1);
}

void TForm1::Panel5Enter(TObject*) { SetRaised(*Label5, *Label6); }
void TForm1::Panel5Exit(TObject*) {
    SetEngraved(*Label5, *Label6);
    Normalize(*secedit1);
}

void TForm1::Panel6Enter(TObject*) { SetRaised(*Label7, *Label8); }
void TForm1::Panel6Exit(TObject*) { SetEngraved(*Label7, *Label8); }

void TForm1::Panel7Enter(TObject*) { SetRaised(*Label9, *Label10); }
void TForm1::Panel7Exit(TObject*) {
    SetEngraved(*Label9, *Label10);
    Normalize(*minedit2);
}

void TForm1::Panel8Enter(TObject*) { SetRaised(*Label11, *Label12); }
void TForm1::Panel8Exit(TObject*) {
    SetEngraved(*Label11, *Label12);
    Normalize(*secedit2);
}

// Key is a reference, so the replacement reaches whoever delivers the key. BindEvents gives this
// one filter to all four fields, not just minedit1.
void TForm1::minedit1KeyPress(TObject*, char& Key) {
    // A line feed is a character a one-line edit never inserts.
    if (Key < '0' || Key > '9') Key = '\n';
}

// The key handlers call the spin button handlers, so a key and a click share the same stepping,
// carry and report to the view. Key itself is only read.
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

void TForm1::minspin1UpClick(TObject*) { StepMinutes(*minedit1, true); }
void TForm1::minspin1DownClick(TObject*) { StepMinutes(*minedit1, false); }
// The carry goes through the minute handler of the same time, so the minute field is rewritten and
// reported just as if its own button had been clicked.
void TForm1::secspin1UpClick(TObject* Sender) {
    StepSeconds(*secedit1, true, [&] { minspin1UpClick(Sender); });
}
void TForm1::secspin1DownClick(TObject* Sender) {
    StepSeconds(*secedit1, false, [&] { minspin1DownClick(Sender); });
}
void TForm1::minspin2UpClick(TObject*) { StepMinutes(*minedit2, true); }
void TForm1::minspin2DownClick(TObject*) { StepMinutes(*minedit2, false); }
void TForm1::secspin2UpClick(TObject* Sender) {
    StepSeconds(*secedit2, true, [&] { minspin2UpClick(Sender); });
}
void TForm1::secspin2DownClick(TObject* Sender) {
    StepSeconds(*secedit2, false, [&] { minspin2DownClick(Sender); });
}

void TForm1::Label17MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(AddButton(*this));
}
// Adding happens on release, while Sum, Difference and Delete act on the press. The view is told
// of the new entry before the total is computed, so it still hears of it if the total raises.
void TForm1::Label17MouseUp(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetReleasedLook(AddButton(*this));
    const std::string entry = ListEntry(minedit1->Text(), secedit1->Text());
    ListBox1->Append(entry);
    View().Computed(*ListBox1, TComputed::Added, SecondsOfEntry(entry));
    UpdateListTotal(*this);
}

// Sum and Difference work as a pair of latches: neither has a release handler, and each stays down
// until the other is pressed. The looks change before the fields are read, so after an unreadable
// field Sum is down beside the previous result.
void TForm1::Label13MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(SumButton(*this));
    SetReleasedLook(DifferenceButton(*this));
    ShowDuration(SumCount(ReadTimes(*this)), *Label19, *Label20, *Memo1);
}

void TForm1::Label15MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(DifferenceButton(*this));
    SetReleasedLook(SumButton(*this));
    ShowDuration(DifferenceCount(ReadTimes(*this)), *Label19, *Label20, *Memo1);
}

// A click that selects nothing leaves Delete looking pressed. Selecting an entry brings the button
// up, which shows that there is something to delete.
void TForm1::ListBox1Click(TObject*) {
    if (ListBox1->ItemIndex() == -1) return;
    SetReleasedLook(DeleteButton(*this));
}

// Without a selection the press does nothing, not even to the look. After a deletion the button
// stays down until ListBox1Click releases it.
void TForm1::Label21MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    const int selected = ListBox1->ItemIndex();
    if (selected == -1) return;
    SetPressedLook(DeleteButton(*this));
    // Taken before DeleteAt, because the report to the view needs the seconds of an entry that is
    // no longer in the list.
    const std::string entry = ListBox1->EntryAt(selected);
    ListBox1->DeleteAt(selected);
    View().Computed(*ListBox1, TComputed::Deleted, SecondsOfEntry(entry));
    UpdateListTotal(*this);
}

void TForm1::Label25MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(QuitButton(*this));
}
void TForm1::Label25MouseUp(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetReleasedLook(QuitButton(*this));
    Close();
}

namespace {

// A method of TForm1 as an event of one of its controls.
template <class... Args>
auto On(TForm1& f, void (TForm1::*handler)(TObject*, Args...)) {
    // The arguments keep the handler's own types, so a char& or uint16_t& stays a reference and a
    // changed Key gets back to the caller. The form is held by reference and has to outlive every
    // use of the event.
    return [&f, handler](TObject* sender, Args... args) { (f.*handler)(sender, std::forward<Args>(args)...); };
}

}  // namespace

// Follows the control pointers without testing them, so BuildForm1 must have filled them first.
void BindEvents(TForm1& f) {
    f.OnCreate = On(f, &TForm1::FormCreate);
    f.Panel3->OnEnter = On(f, &TForm1::Panel3Enter);
    f.Panel3->OnExit = On(f, &TForm1::Panel3Exit);
    // A field's panel and its edit share their enter and exit handlers, which ignore the sender.
    // Panel3 and Panel6 surround a whole time and have handlers of their own for its title.
    f.Panel4->OnEnter = f.minedit1->OnEnter = On(f, &TForm1::Panel4Enter);
    f.Panel4->OnExit = f.minedit1->OnExit = On(f, &TForm1::Panel4Exit);
    f.Panel5->OnEnter = f.secedit1->OnEnter = On(f, &TForm1::Panel5Enter);
    f.Panel5->OnExit = f.secedit1->OnExit = On(f, &TForm1::Panel5Exit);
    f.Panel6->OnEnter = On(f, &TForm1::Panel6Enter);
    f.Panel6->OnExit = On(f, &TForm1::Panel6Exit);
    f.Panel7->OnEnter = f.minedit2->OnEnter = On(f, &TForm1::Panel7Enter);
    f.Panel7->OnExit = f.minedit2->OnExit = On(f, &TForm1::Panel7Exit);
    f.Panel8->OnEnter = f.secedit2->OnEnter = On(f, &TForm1::Panel8Enter);
    f.Panel8->OnExit = f.secedit2->OnExit = On(f, &TForm1::Panel8Exit);
    f.minedit1->OnKeyPress = f.secedit1->OnKeyPress = f.minedit2->OnKeyPress = f.secedit2->OnKeyPress =
        On(f, &TForm1::minedit1KeyPress);
    f.minedit1->OnKeyDown = On(f, &TForm1::minedit1KeyDown);
    f.secedit1->OnKeyDown = On(f, &TForm1::secedit1KeyDown);
    f.minedit2->OnKeyDown = On(f, &TForm1::minedit2KeyDown);
    f.secedit2->OnKeyDown = On(f, &TForm1::secedit2KeyDown);
    f.minspin1->OnUpClick = On(f, &TForm1::minspin1UpClick);
    f.minspin1->OnDownClick = On(f, &TForm1::minspin1DownClick);
    f.secspin1->OnUpClick = On(f, &TForm1::secspin1UpClick);
    f.secspin1->OnDownClick = On(f, &TForm1::secspin1DownClick);
    f.minspin2->OnUpClick = On(f, &TForm1::minspin2UpClick);
    f.minspin2->OnDownClick = On(f, &TForm1::minspin2DownClick);
    f.secspin2->OnUpClick = On(f, &TForm1::secspin2UpClick);
    f.secspin2->OnDownClick = On(f, &TForm1::secspin2DownClick);
    // Only front labels get mouse handlers; a back label is just the fringe behind its front.
    f.Label17->OnMouseDown = On(f, &TForm1::Label17MouseDown);
    f.Label17->OnMouseUp = On(f, &TForm1::Label17MouseUp);
    f.Label13->OnMouseDown = On(f, &TForm1::Label13MouseDown);
    f.Label15->OnMouseDown = On(f, &TForm1::Label15MouseDown);
    f.ListBox1->OnClick = On(f, &TForm1::ListBox1Click);
    f.Label21->OnMouseDown = On(f, &TForm1::Label21MouseDown);
    f.Label25->OnMouseDown = On(f, &TForm1::Label25MouseDown);
    f.Label25->OnMouseUp = On(f, &TForm1::Label25MouseUp);
}

void BindKeys(TForm1& f) {
    // The delivery has to be attached already, as BuildForm1 does right after making the form.
    // Taking the labels from the button functions ties each key to the same label the mouse uses.
    TEventDelivery& d = f.Delivery();
    d.SetShortcut('S', SumButton(f).Front);
    d.SetShortcut('D', DifferenceButton(f).Front);
    d.SetShortcut('A', AddButton(f).Front);
    d.SetShortcut('E', DeleteButton(f).Front);
    d.SetShortcut('Q', QuitButton(f).Front);
    d.SetFocusKey('L', *f.ListBox1);
}
