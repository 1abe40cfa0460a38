// User actions on one real main window, chosen by a stream of bytes, and the
// checks that must hold after every one of them. Shared by the fuzzer
// (bytes from libFuzzer) and the soak (bytes from a seeded generator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QPoint>
#include <QtCore/qnamespace.h>

class TForm1;
class TControl;
class QWidget;
class QWindow;
class QString;
class QTimer;
class Exception;

// Drops Qt's warnings (a mouse event outside the window is one), unless
// TOCKWISE_FUZZ_VERBOSE is set; critical and fatal messages are printed.
void InstallQuietMessages();

// Where the bytes that choose the actions come from.
class TActionSource {
public:
    virtual ~TActionSource() = default;
    virtual bool AtEnd() const = 0;
    // The next byte; 0 once the source is exhausted.
    virtual std::uint8_t Byte() = 0;
    std::uint16_t Word() {
        const unsigned hi = Byte();
        return static_cast<std::uint16_t>((hi << 8) | Byte());
    }
};

// The bytes of one fuzzer input.
class TByteSource final : public TActionSource {
public:
    TByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const override { return pos_ >= size_; }
    std::uint8_t Byte() override { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// An endless stream from a fixed seed.
class TRandomSource final : public TActionSource {
public:
    explicit TRandomSource(std::uint32_t seed) : gen_(seed) {}
    bool AtEnd() const override { return false; }
    std::uint8_t Byte() override { return static_cast<std::uint8_t>(gen_() >> 24); }

private:
    std::mt19937 gen_;
};

// The first byte of an action, modulo kOpCount. The seed corpus writer
// (fuzz/make_corpus.py) uses the same numbers.
enum TOp : std::uint8_t {
    opTab,          // flags: bit0 Shift, bit1 Ctrl, bit2 Alt, bit3 auto-repeat, bit4 Backtab key
    opKey,          // key index, modifiers, flags (bit0-1 text variant, bit2 auto-repeat, bit3 press only)
    opRawKey,       // key code (4 bytes), modifiers, code point (3 bytes), flags
    opType,         // count, then that many characters from a small alphabet
    opPaste,        // mode, length, payload, combination
    opPress,        // point, button, modifiers
    opRelease,      // point, button, modifiers
    opMove,         // point
    opClick,        // point, button, modifiers
    opDoubleClick,  // point, button, modifiers
    opListClick,    // visible row, button, flags
    opAdvance,      // amount
    opHoldSpin,     // spin and half, ticks, flags
    opButton,       // which caption button, button, flags
    opFill,         // 0xFB-0xFF: 4-0 short of the capacity, else 8 x (b % 64) more (direct appends)
    opTrim,         // below 128: that many entries fewer, else 4 x (b - 128) left (direct deletes)
    opA11yPress,    // which action of which accessible object of the window
    opA11yText,     // which field, how (set, insert, delete, replace), where, length, text
    opA11ySelect,   // how (select, unselect, clear, toggle, current), row
    opClipboard,    // format, size, repeats, payload, how to paste
    kOpCount
};

// What an open error box gets; the first byte of each, modulo kBoxOpCount.
enum TBoxOp : std::uint8_t {
    boxKey,          // key, modifiers: at the box's focus
    boxWindowKey,    // key, modifiers: at the window behind it, as the window system sends it
    boxWindowClick,  // point, button: on the window behind it
    boxClick,        // where (its button, anywhere in it, outside), button
    boxA11yPress,    // which action of the window's accessible objects
    boxA11yOk,       // the box's button pressed through accessibility
    boxA11yText,     // as opA11yText, on the window's fields
    boxA11ySelect,   // as opA11ySelect
    boxAdvance,      // amount
    boxCloseRequest, // the window manager's close
    kBoxOpCount
};

struct TDriverOptions {
    // The fuzzer may fill and trim the list directly; the soak drives that itself.
    bool DirectListOps = true;
    // When the window has closed (Quit): build a new one (true) or show the same one again.
    bool RebuildOnClose = true;
    // The total display's rule: the sum of the entries in full, 0 once the list
    // is emptied (false); or the sum modulo 65,536, and an emptied list leaving
    // the display as it was (true).
    bool SixteenBitTotal = false;
    // Pasted text from a fixed repertoire of characters instead of any code
    // point (the soak: see kPasteBytes in actions.cpp).
    bool BoundedText = false;
    // Print every action (for replaying a finding).
    bool Trace = false;
    // The largest clipboard an action sets (the soak keeps it small).
    int MaxClipboardBytes = 4 << 20;
};

class TErrorBox;
class QAccessibleInterface;

class TDriver {
public:
    explicit TDriver(TDriverOptions options);
    ~TDriver();
    TDriver(const TDriver&) = delete;
    TDriver& operator=(const TDriver&) = delete;

    // Builds, binds and shows a fresh main window (the old one, if any, goes).
    void Build();
    TForm1& Form() { return *form_; }

    // Decodes one action from the source, performs it and checks the window.
    void Step(TActionSource& in);
    // Lets go of every mouse button still held, then checks everything.
    void Finish();

    // Deliberate actions for the soak, each checked like the decoded ones.
    void ClickAdd();
    void ClickDelete();
    bool SelectEntry(int row);  // a click on a visible row; false when it is not visible
    void SelectFirst();         // a click in the list, then Home
    void FillDirect(int count);  // appends " 00:01" until the list has count entries
    void TrimDirect(int count);  // deletes entries from the end until count remain

    // Messages of the errors shown since the last call (the latest 1,000 at most).
    std::vector<std::string> TakeErrors();

    struct TStats {
        long Actions = 0, Errors = 0, Builds = 0, Reshows = 0, SkippedKeys = 0, Fills = 0, Full = 0;
        long BoxActions = 0, A11yActions = 0;
    };
    // The most actions an open error box gets before the driver closes it.
    static constexpr int kBoxActionLimit = 24;
    const TStats& Stats() const { return stats_; }

private:
    // The actions, one for each kind of input: kActions lists them.
    struct TAction {
        const char* Name;
        void (TDriver::*Run)(TActionSource& in, int op, const char* name);
    };
    static const TAction kActions[];
    void ActTab(TActionSource& in, int op, const char* name);
    void ActKey(TActionSource& in, int op, const char* name);
    void ActRawKey(TActionSource& in, int op, const char* name);
    void ActType(TActionSource& in, int op, const char* name);
    void ActPaste(TActionSource& in, int op, const char* name);
    void ActMouse(TActionSource& in, int op, const char* name);
    void ActMove(TActionSource& in, int op, const char* name);
    void ActListClick(TActionSource& in, int op, const char* name);
    void ActAdvance(TActionSource& in, int op, const char* name);
    void ActHoldSpin(TActionSource& in, int op, const char* name);
    void ActButton(TActionSource& in, int op, const char* name);
    void ActFill(TActionSource& in, int op, const char* name);
    void ActTrim(TActionSource& in, int op, const char* name);
    void ActA11yPress(TActionSource& in, int op, const char* name);
    void ActA11yText(TActionSource& in, int op, const char* name);
    void ActA11ySelect(TActionSource& in, int op, const char* name);
    void ActClipboard(TActionSource& in, int op, const char* name);
    struct TSnapshot {
        int Count = 0;
        std::string Seconds, SecondsBack, Line;
    };
    TSnapshot Snap() const;
    // Runs one action, catching what must not escape, and checks the window.
    template <class F>
    void Act(const char* what, bool direct, F&& action);
    void Check(const TSnapshot& before, bool direct, const char* what);
    void CheckEntries(const char* what) const;
    void OnError(const Exception& e);
    // The error box: shown for real, fed actions from inside its own loop.
    struct TFormState {
        std::string Fields, List, Displays;
        int Selected = -1;
        const TControl* Focus = nullptr;
        bool operator==(const TFormState&) const = default;
    };
    TFormState FormState() const;
    void ShowBox(const Exception& e);
    void BoxTick();
    void BoxStep(TActionSource& in);
    void CloseBox(int how);
    void CheckBoxOpen(const char* what);
    // Accessibility: the window's objects, as a screen reader finds them.
    std::vector<QAccessibleInterface*> Accessibles() const;
    void A11yPress(TActionSource& in);
    void A11yText(TActionSource& in);
    void A11ySelect(TActionSource& in);
    void SetClipboard(TActionSource& in);
    [[noreturn]] void Fail(const char* what, const std::string& why) const;

    QWindow* Window() const;
    void WaitActive(const char* what);
    QWidget* KeyTarget();
    void SendKey(int key, unsigned modifiers, const QString& text, bool autoRepeat, bool pressOnly);
    void Paste(TActionSource& in);
    void AfterAction();
    void ReleaseButtons();
    bool ReadPoint(TActionSource& in, int& x, int& y);
    bool RowPoint(int row, int& x, int& y) const;
    void LabelClick(const TControl& label, int button, unsigned modifiers);
    bool LetGo(Qt::MouseButton b, Qt::KeyboardModifiers mods, QPoint p);

    TDriverOptions options_;
    std::unique_ptr<TForm1> form_;
    std::vector<std::string> errors_;
    std::vector<std::string> pending_;  // errors of the action running now
    std::vector<char> shortValid_;
    TStats stats_;
    std::unique_ptr<QTimer> watch_;  // closes a menu or modal box that opens during an action
    std::unique_ptr<TErrorBox> box_;
    TActionSource* in_ = nullptr;  // the bytes of the step running now; the box reads on from them
    bool boxOpen_ = false;
    bool boxClosed_ = false;
    int boxActions_ = 0;
    int boxWaits_ = 0;
    int boxCloses_ = 0;       // how the driver closes the next box it must close
    TFormState boxState_;     // the window as the box found it
    const char* boxWhat_ = "";
    std::string popup_;              // what it closed
    int heldButtons_ = 0;  // Qt::MouseButtons pressed through the driver
    static constexpr int kFillsPerWindow = 3;  // fills to the capacity
    int fillsLeft_ = kFillsPerWindow;
};
