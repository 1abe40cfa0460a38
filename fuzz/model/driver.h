// User input on the main window's model alone, chosen by a stream of bytes,
// and the checks a user relies on after every input. No Qt: a recording view
// stands in for the widgets and does the little they do of their own (an
// edit's caret, selection and paste; the list's current row and scrolling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/delivery.h"
#include "model/form1.h"

// The first byte of an input, modulo kModelOpCount; fuzz/model/make_corpus.py
// writes seeds with the same numbers.
enum TModelOp : std::uint8_t {
    moKey,         // key index (>= 0xF0: a raw code follows), shift, how it types [, char]
    moType,        // count, then that many characters, digits mostly
    moTab,         // flags: bit0 Shift, bit1 Ctrl, bit2 Alt
    moAlt,         // letter index, extra shift bits
    moClipboard,   // length, bytes: what a later paste brings
    moPress,       // point, button, shift
    moRelease,     // point, button, shift (only a held button comes up)
    moMove,        // point
    moClick,       // point, button, shift
    moDoubleClick, // point, button, shift
    moListClick,   // visible row, flags
    moAdvance,     // amount of simulated time
    moHoldSpin,    // spin and half, ticks, flags
    moButton,      // which caption button, button
    moAssistive,     // what an assistive technology asks, and its parameters
    moFill,        // direct appends: a few, or (0xFF, then 0-4 short, once an input) to the capacity
    moTrim,        // direct deletes from the end
    moResize,      // maximised or restored: the new client size
    moScroll,      // the list scrolled by its wheel
    kModelOpCount
};

// What reaches the model while the error box is open, modulo kBoxOpCount.
enum TModelBoxOp : std::uint8_t {
    mbClose,     // the user closes it
    mbAdvance,   // time passes: the model's timers tick
    mbAssistive,   // an assistive technology asks, as moAssistive
    kModelBoxOpCount
};

class TRecordingView;

class TModelDriver {
public:
    struct TOptions {
        bool Trace = false;  // print every input and the window after it
    };
    explicit TModelDriver(TOptions options);
    ~TModelDriver();
    TModelDriver(const TModelDriver&) = delete;
    TModelDriver& operator=(const TModelDriver&) = delete;

    // A fresh window, as StartMainWindow builds it, with the recording view.
    void Build();
    // Decodes and delivers one input, then checks the window.
    void Step();
    // Feeds a whole input: every action in it, then every button let go.
    void Run(const std::uint8_t* data, std::size_t size);

    struct TStats {
        long Inputs = 0, Errors = 0, Builds = 0, BoxInputs = 0, Handlers = 0;
    };
    const TStats& Stats() const { return stats_; }

private:
    // The actions, one for each kind of input: kActions lists them.
    struct TAction {
        const char* Name;
        void (TModelDriver::*Run)(int op, const char* name);
    };
    static const TAction kActions[];
    void ActKey(int op, const char* name);
    void ActType(int op, const char* name);
    void ActTab(int op, const char* name);
    void ActAlt(int op, const char* name);
    void ActClipboard(int op, const char* name);
    void ActMouse(int op, const char* name);
    void ActMove(int op, const char* name);
    void ActListClick(int op, const char* name);
    void ActAdvance(int op, const char* name);
    void ActHoldSpin(int op, const char* name);
    void ActButton(int op, const char* name);
    void ActAssistive(int op, const char* name);
    void ActFill(int op, const char* name);
    void ActTrim(int op, const char* name);
    void ActResize(int op, const char* name);
    void ActScroll(int op, const char* name);
    friend class TRecordingView;
    // The bytes.
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t Word() {
        const unsigned hi = Byte();
        return static_cast<std::uint16_t>((hi << 8) | Byte());
    }

    // The inputs, as the widgets hand them to the delivery.
    void Key(std::uint16_t vk, bool typed, char ch, TShiftState shift);
    void EditKey(TEdit& edit, std::uint16_t vk, bool typed, char ch, TShiftState shift);
    void ListKey(std::uint16_t vk, bool typed, char ch, TShiftState shift);
    void Press(int fx, int fy, TMouseButton b, TShiftState shift, bool dbl);
    void Release(int fx, int fy, TMouseButton b, TShiftState shift);
    void Move(int fx, int fy);
    void AssistiveInput(std::uint8_t what);

    // The view's own behaviour of a line edit and of a list view.
    void EditInsert(TEdit& edit, const std::string& s);
    void EditErase(TEdit& edit, int from, int to);
    bool EditBareKey(TEdit& edit, std::uint16_t vk, TShiftState shift);
    void ClampCaret(TEdit& edit);
    void ListShow(int row);
    int ListRowAt(int lx, int ly) const;
    int ListVisibleRows() const;

    void Deliver(const char* what, bool direct, const std::function<void()>& input);
    void ReadPoint(int& fx, int& fy);
    TWinControl* ControlAt(int fx, int fy) const;
    void ShowBox(const Exception& e);
    void HintChanged();
    void WrapHandlers();
    void Called(const TControl* control, const char* event);
    void Check(const char* what, bool direct);
    void CheckEnteredChain(const char* what);
    [[noreturn]] void Fail(const char* what, const std::string& why) const;
    void ReleaseAll();

    TOptions options_;
    std::unique_ptr<TForm1> form_;
    TRecordingView* view_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0, pos_ = 0;
    TStats stats_;
    std::string clipboard_ = "12";
    int fullFills_ = 0;  // fills to the capacity in this input

    // Mouse: the buttons down and the control that took the first of them
    // (it gets every mouse event until the last comes up, as the window system grabs).
    unsigned buttons_ = 0;  // ssLeft | ssRight | ssMiddle
    TWinControl* grab_ = nullptr;
    int pointerX_ = -50, pointerY_ = -50;
    // The hints: the label under the pointer and since when; whether a move is
    // being told, and whether a hint showed just before it.
    const TLabel* pointerLabel_ = nullptr;
    long overSince_ = 0;
    bool moving_ = false, hintBefore_ = false;
    // AssistiveInput presses asked and not run yet.
    std::vector<std::pair<TAssistiveAsk, std::function<void()>>> queued_;

    // What the handlers were told: calls since the input began, the controls
    // entered and not left yet, and the box.
    long calls_ = 0;
    long enterExitCalls_ = 0, listClicks_ = 0, spinClicks_ = 0;
    std::vector<const TControl*> entered_;
    bool boxOpen_ = false;
    std::string boxState_;
    std::vector<std::string> errors_;  // of the input running now
    const char* what_ = "";
    std::string State() const;
    std::string Fields() const;
};
