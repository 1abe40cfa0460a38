// Every rule by which input becomes events of the program's handlers: the
// focus walk and its exit and enter sequences, keys in an edit and in the
// list, the keys that paste and an input method's text, label mouse holds,
// the buttons the window knows and its double clicks, spin halves and their
// repeat, the list's click, and the error path. The view forwards raw input
// here and holds no rule of its own.
//
// Left to the platform, on purpose:
// - Where an edit's caret stands and what it selects, with its undo: the
//   edit's own handling of a bare key (moves, Delete, Backspace, Ctrl+X,
//   Shift+Delete and Ctrl+C, which cut or copy its selection) and of a left
//   press, drag or double click. No rule reads them (model/view.h).
// - The list's own moves of its selection on Up, Down, Home, End, Page Up
//   and Page Down, and under a left press or drag; the rules then take
//   the row it chose (ListSelected).
// - Reading the clipboard, and turning a platform's key or button into the
//   virtual-key code or TButtonIn it is (qt/keys.cpp): translation, not a
//   choice. A key another desktop pastes with besides Ctrl+V and
//   Shift+Insert (F18 on some keyboards) does nothing: the edit's own paste
//   would go round the paste rules.
// - Composing accents with their letters in text from outside (Unicode's
//   tables), before the rule of model/characters.h takes each character.
// - Which widget the window system's pointer is over, and the row of the
//   list under it.
// Text written by an assistive technology over a range of a field is a
// paste over that range (PastedText, model/characters.h), through
// AssistiveInput below.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/types.h"

class TControl;
class TWinControl;
class TForm;
class TEdit;
class TLabel;
class TListBox;
class TPanel;
class TSpinButton;
class TTimer;
class THints;

// A key as the rules see it: its virtual-key code, and for a key that
// types, the single-byte character.
struct TKeyInput {
    std::uint16_t Vk = 0;
    bool Typed = false;
    char Char = 0;
};

// What the edit is to do with a key once the handlers have seen it.
struct TKeyOutcome {
    enum What {
        Nothing,      // taken: the edit does nothing
        AsTyped,      // the edit handles the key as it came
        AsBareKey,    // the edit handles the key without its text: move, delete, cut, paste
        InsertChar,   // the handler replaced the character: the edit inserts Char
        Backspace,    // the handler replaced it by Backspace
        Paste,        // a paste key: the edit pastes the clipboard by the paste rules
    } Do = Nothing;
    char Char = 0;
};

// The button of a press or release as the window system reports it; none
// for one the window does not know (back, forward, a tilt of the wheel),
// which works nothing: a press of it is dropped, a release goes on as far
// as the panel, which drops it too. A move carries no button of its own:
// the buttons held are in its shift state.
using TButtonIn = std::optional<TMouseButton>;

// A mouse event on an edit or the list, which have handling of their own in
// the view (the caret, the selection of text, the row under the pointer).
enum class TMouseAct { Press, DoubleClick, Move, Release };
// What the widget is to do with it once the rules have seen it.
enum class TMouseUse {
    Drop,    // nothing
    Own,     // its own handling, run through RunReportingErrors
    PassOn,  // on to the panel below, where a label may take it
};

// Taken when input from outside is asked for; it may run later only if no
// error box opened in between.
struct TAssistiveAsk {
    unsigned Boxes = 0;
};

class TEventDelivery {
public:
    explicit TEventDelivery(TForm& form);
    ~TEventDelivery();

    // Runs one handler call. Whatever it throws ends it: the mouse hold is
    // ended, the error is shown, and false is returned. Nothing escapes.
    bool RunReportingErrors(const std::function<void()>& call);
    // Shows an error to the user (the application's error box).
    std::function<void(const Exception&)> ShowError;
    // Whether the error box is open, and how many times it has opened.
    bool ErrorShowing() const { return errorShowing_; }
    unsigned ErrorsShown() const { return errorsShown_; }

    // The one gate of input from outside the window's keys and mouse (an
    // assistive technology's presses, text, values and selections). While
    // the error box is open it takes every input, so this is refused; what
    // was asked before a box opened and had not run yet is dropped, not kept
    // for afterwards. True when the input ran.
    bool AdmitsAssistive() const { return !errorShowing_; }
    TAssistiveAsk AskAssistive() const { return {errorsShown_}; }
    bool AssistiveInput(const TAssistiveAsk& asked, const std::function<void()>& input);
    bool AssistiveInput(const std::function<void()>& input) { return AssistiveInput(AskAssistive(), input); }

    // The hints of the labels, fed by the pointer, keys and presses.
    THints& Hints() const { return *hints_; }

    void Create();      // OnCreate of the form
    void FirstFocus();  // the first tab stop, entered from the form

    // Focus. The form itself stands for "no control" before the first focus.
    TWinControl* Focused() const;
    void MoveFocus(TWinControl* to, bool byMouse);
    void Tab(bool forward);
    std::vector<TWinControl*> TabStops() const;

    // Alt with a letter: a left press and release at the middle of a front
    // label, or the focus to a control, as a click there would move it. The
    // letter is the key's, in capitals.
    void SetShortcut(char letter, TLabel& front);
    void SetFocusKey(char letter, TWinControl& to);
    char ShortcutOf(const TLabel& front) const;  // 0: none
    // A left press and release at the middle of a label, as a click gives them.
    void ClickLabel(TLabel& label);

    // The keys on screen, as desktops show them in menus: while Alt is held
    // in the active window, each caption with a key has its letter
    // underlined and the list shows its letter. The view hands in every key
    // pressed or released in the window and its activation; a change is
    // told as the form's looks. The window made active while the error box
    // is open is told to the view (BoxPassedBy): the box is to come back.
    void KeyHeld(std::uint16_t vk, bool down);
    void WindowActive(bool active);
    bool KeysShown() const { return keysShown_; }
    // Where in a label's caption its key's letter stands while the keys are
    // shown (a back label takes its front label's), or -1.
    int UnderlinedAt(const TLabel& label) const;
    // The same in the caption as shown in the user's language; -1 where
    // that has no such letter.
    int UnderlinedAt(const TLabel& label, std::string_view caption) const;
    // A caption in the user's language that lacks its key's letter shows the
    // key after it in brackets, "Beenden (Q)", as desktops show the keys of
    // translated menus: the letter while the keys are shown, else 0.
    char KeyAfter(const TLabel& label, std::string_view caption) const;
    // The letter that moves the focus to a control while the keys are shown, or 0.
    char ShownFocusKey(const TWinControl& c) const;

    // Keys in the focused edit, and in the focused list, where the view
    // hands in how many whole rows it shows (a page). A list key selects an
    // entry: from a selected entry Down and Right go one on, Up and Left one
    // back, Page Down and Page Up a page less one row, so the last row of
    // one page is the first of the next; Home and End go to the first and
    // the last entry, Space selects the one it starts from. With none
    // selected the keys start from the place the list kept (Current), where
    // Down and Space select the entry that stands there. Other keys do nothing.
    TKeyOutcome EditKey(TEdit& edit, const TKeyInput& key, TShiftState shift);
    // Text an input method committed, each character as the key that types
    // it (apply does what the rules made of it, before the next is asked).
    // Once an error box has opened the rest is dropped: it was asked before
    // the box.
    void EditCommit(TEdit& edit, const std::vector<TKeyInput>& keys,
                    const std::function<void(const TKeyOutcome&, char typed)>& apply);
    void ListKey(TListBox& list, const TKeyInput& key, TShiftState shift, int pageRows);

    // The mouse on an edit or the list. Only the left button works them: a
    // press gives the focus, and the widget's own handling places the caret
    // or moves the selection; another button's release goes on to the panel.
    TMouseUse EditMouse(TEdit& edit, TMouseAct act, TButtonIn button, TShiftState shift);
    TMouseUse ListMouse(TListBox& list, TMouseAct act, TButtonIn button, TShiftState shift);
    // A press on the list's scroll bar, which is part of the list.
    void ListPressed(TListBox& list, TButtonIn button);
    // After the view has moved the selection for the user with the mouse
    // or from outside (-1: it shows none), and after a list key: OnClick
    // follows when it changed, or on any press on an entry. The user moves
    // the one selection but never removes it.
    void ListSelected(TListBox& list, int row, bool pressOnEntry);

    // Mouse on labels, in the panel's coordinates.
    void MousePress(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y);
    // A double click is passed on as a press with ssDouble.
    void MouseDoubleClick(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y);
    void MouseRelease(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y);
    TLabel* LabelHoldingMouse() const { return labelHold_; }
    // A release that reached no control (the window system can lose it
    // after a modal box); in the form's coordinates. A left one ends a hold
    // as a release on its control would.
    void ReleaseUndelivered(TButtonIn button, int fx, int fy, TShiftState shift);
    // The topmost label at a point of the form's client area, or nullptr.
    TLabel* LabelAtFormPoint(int x, int y) const;

    // Spin buttons, in the spin button's coordinates. Only the left button
    // works them; a hold repeats the click after 400 ms and then every 100 ms.
    // Another button's release goes on to the panel, as in an edit.
    void SpinPress(TSpinButton& spin, TButtonIn button, int x, int y);
    // A spin button has no double click: the second press is a press.
    void SpinDoubleClick(TSpinButton& spin, TButtonIn button, int x, int y) { SpinPress(spin, button, x, y); }
    void SpinMove(TSpinButton& spin, int x, int y);
    TMouseUse SpinRelease(TSpinButton& spin, TButtonIn button, int x, int y);
    // One click of a half, as an assistive technology's press gives it.
    void SpinClick(TSpinButton& spin, bool up);

    // Ends any hold of the mouse: a held label is released outside itself,
    // a held spin half springs back with no click.
    void EndMouseHold();

private:
    bool AltKey(const TKeyInput& key, TShiftState shift);
    void RunLabelMouse(TLabel* label, bool down, TMouseButton button, TShiftState shift, int fx, int fy);
    void SpinTick();
    void EndSpinHold();
    void ShowKeys(bool shown);
    TForm& form_;
    bool keysShown_ = false;
    TLabel* labelHold_ = nullptr;
    TSpinButton* spinHold_ = nullptr;
    std::unique_ptr<TTimer> repeat_;
    bool errorShowing_ = false;
    unsigned errorsShown_ = 0;
    std::map<char, TLabel*> shortcuts_;
    std::map<char, TWinControl*> focusKeys_;
    std::unique_ptr<THints> hints_;
};
