#include "fuzz/actions.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <tuple>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "app/scaling.h"
#include "calc/duration.h"
#include "fuzz/invariants.h"
#include "fuzz/quote.h"
#include "tests/support/fake_clock.h"
#include "model/delivery.h"
#include "model/form1.h"
#include "qt/error_box.h"
#include "qt/hint.h"
#include "qt/latin1.h"
#include "qt/view.h"
#include "qt/window.h"

namespace QTestPrivate {
extern Q_TESTLIB_EXPORT Qt::MouseButtons qtestMouseButtons;
}

namespace {

// Keys a user can press; opKey picks one by index.
const int kKeys[] = {
    Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7,
    Qt::Key_8, Qt::Key_9, Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_E, Qt::Key_F, Qt::Key_V,
    Qt::Key_X, Qt::Key_Z, Qt::Key_Space, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Dollar,
    Qt::Key_Apostrophe, Qt::Key_Period, Qt::Key_Exclam, Qt::Key_ParenRight, Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab,
    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Home, Qt::Key_End, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F10, Qt::Key_Shift,
    Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_Menu, Qt::Key_Clear, Qt::Key_CapsLock,
    Qt::Key_Paste, Qt::Key_Cut, Qt::Key_Copy, Qt::Key_Undo, Qt::Key_unknown,
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// What opType types: digits mostly, and the characters a conversion trips on.
const char kAlphabet[] = "0123456789012345678901234567890123456789 -+$aF'";

Qt::KeyboardModifiers Modifiers(std::uint8_t b) {
    Qt::KeyboardModifiers m;
    if (b & 1) m |= Qt::ShiftModifier;
    if (b & 2) m |= Qt::ControlModifier;
    if (b & 4) m |= Qt::AltModifier;
    if (b & 8) m |= Qt::MetaModifier;
    if (b & 16) m |= Qt::KeypadModifier;
    return m;
}

Qt::MouseButton Button(std::uint8_t b) {
    switch (b % 8) {
    case 4: return Qt::RightButton;
    case 5: return Qt::MiddleButton;
    case 6: return Qt::BackButton;
    case 7: return Qt::ForwardButton;
    default: return Qt::LeftButton;
    }
}

// The text a key event carries: as X11 sends it, as QTest sends it, none,
// or any code point at all.
QString KeyText(int key, Qt::KeyboardModifiers m, int variant, char32_t extra) {
    if (variant == 2) return QString();
    if (variant == 3) return QString::fromUcs4(&extra, 1);
    const bool x11 = variant == 0;
    const bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (x11 && ctrl) return QString(QChar(key - Qt::Key_A + 1));
        return QString(QChar(shift && x11 ? key : key + 32));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(key));
    switch (key) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Delete: return x11 ? QStringLiteral("\x7f") : QString();
    default: return QString();
    }
}

QListView* ViewOf(const TListBox& list) { return static_cast<QListView*>(WidgetOf(list)); }


const char* const kBoxOpNames[] = {"box: key", "box: key at the window", "box: click on the window",
                                   "box: click", "box: a11y press", "box: a11y press OK", "box: a11y text",
                                   "box: a11y select", "box: advance", "box: close request"};
static_assert(sizeof kBoxOpNames / sizeof kBoxOpNames[0] == kBoxOpCount);

// Keys a user presses at an error box: the ones that close it most.
const int kBoxKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab,
                        Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                        Qt::Key_O, Qt::Key_C, Qt::Key_1, Qt::Key_F1, Qt::Key_Delete, Qt::Key_Menu,
                        Qt::Key_Alt, Qt::Key_F4, Qt::Key_Home, Qt::Key_Insert};
constexpr int kBoxKeyCount = sizeof kBoxKeys / sizeof kBoxKeys[0];

// What the fuzzer types through accessibility: digits mostly, then the rest.
const char kA11yAlphabet[] = "0123456789012345678901234567890123456789 -+$aF'\n\t";

}  // namespace

namespace {
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    static const bool verbose = qEnvironmentVariableIsSet("TOCKWISE_FUZZ_VERBOSE");
    if (type == QtFatalMsg || type == QtCriticalMsg || verbose) {
        std::fprintf(stderr, "qt: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (type == QtFatalMsg) std::abort();
}
}  // namespace

void InstallQuietMessages() { qInstallMessageHandler(QuietMessages); }

TDriver::TDriver(TDriverOptions options) : options_(options), watch_(std::make_unique<QTimer>()) {
    // A menu or a modal box that opens during an action runs its own loop and
    // would wait for a user forever: this timer, running only during actions,
    // closes it and notes it as a finding.
    watch_->setInterval(0);
    QObject::connect(watch_.get(), &QTimer::timeout, [this] {
        for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            if (!w || (box_ && w == box_->Box())) continue;
            // A menu over the open box (its text's own) blocks nothing.
            if (popup_.empty() && !(boxOpen_ && w == QApplication::activePopupWidget()))
                popup_ = w->metaObject()->className();
            w->close();
        }
    });
}

TDriver::~TDriver() {
    if (form_) QtViewOf(*form_).Hints().Cancel();
    box_.reset();
}

QWindow* TDriver::Window() const { return WidgetOf(*form_)->windowHandle(); }

void TDriver::Build() {
    if (form_) {
        const auto held = QTestPrivate::qtestMouseButtons;
        for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
            if (held & b) QTest::mouseRelease(Window(), b, {}, QPoint(-30, -30));
        QtViewOf(*form_).Hints().Cancel();
        box_.reset();
        form_.reset();
    }
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    heldButtons_ = 0;
    fillsLeft_ = kFillsPerWindow;
    boxCloses_ = 0;  // an input closes its boxes the same way whatever ran before it
    TStartup startup;
    startup.Screen.Dpi = 120;
    startup.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    // The real box, one for the window as the program has it.
    box_ = std::make_unique<TErrorBox>("Tockwise");
    startup.ShowError = [this](const Exception& e) {
        OnError(e);
        ShowBox(e);
    };
    form_ = OpenMainWindow(startup);
    WaitActive("build");
    ++stats_.Builds;
    if (options_.Trace) std::fprintf(stderr, "    a new window (%ld)\n", stats_.Builds);
    Check(Snap(), true, "build");
}

// The offscreen platform activates a shown window within an event or two;
// QTest::qWaitForWindowActive would sleep 10 ms first.
void TDriver::WaitActive(const char* what) {
    for (int i = 0; i < 100 && !WidgetOf(*form_)->isActiveWindow(); ++i) QCoreApplication::processEvents();
    if (!WidgetOf(*form_)->isActiveWindow() && !QTest::qWaitForWindowActive(WidgetOf(*form_)))
        Fail(what, "the window did not become active");
}

std::vector<std::string> TDriver::TakeErrors() { return std::exchange(errors_, {}); }

TDriver::TSnapshot TDriver::Snap() const {
    return {form_->ListBox1->Count(), form_->Label23->Caption(), form_->Label24->Caption(),
            form_->Memo2->Lines().size() > 1 ? form_->Memo2->Lines()[1] : std::string()};
}

void TDriver::Fail(const char* what, const std::string& why) const {
    std::fprintf(stderr, "\n*** tockwise fuzz: invariant broken after action '%s': %s\n", what, why.c_str());
    if (form_) {
        const TForm1& f = *form_;
        std::fprintf(stderr, "    fields %s %s %s %s; entries %d; focus %s; active %d\n",
                     Quote(f.minedit1->Text()).c_str(), Quote(f.secedit1->Text()).c_str(),
                     Quote(f.minedit2->Text()).c_str(), Quote(f.secedit2->Text()).c_str(),
                     f.ListBox1->Count(), f.ActiveControl() ? f.ActiveControl()->Name.c_str() : "(none)",
                     WidgetOf(f)->isActiveWindow());
        std::fprintf(stderr, "    total %s / %s, result %s / %s\n", Quote(f.Label23->Caption()).c_str(),
                     Quote(f.Memo2->Lines().size() > 1 ? f.Memo2->Lines()[1] : "").c_str(),
                     Quote(f.Label19->Caption()).c_str(),
                     Quote(f.Memo1->Lines().size() > 1 ? f.Memo1->Lines()[1] : "").c_str());
    }
    for (const std::string& e : pending_) std::fprintf(stderr, "    error shown: %s\n", Quote(e).c_str());
    std::fflush(stderr);
    std::abort();
}

void TDriver::OnError(const Exception& e) {
    const std::string& m = e.Message();
    pending_.push_back(m);
    if (errors_.size() >= 1000) errors_.erase(errors_.begin(), errors_.begin() + 500);  // a long run keeps the latest
    errors_.push_back(m);
    if (options_.Trace) std::fprintf(stderr, "    error shown: %s\n", Quote(m).c_str());
    ++stats_.Errors;
    static const std::string suffix = "' is not a valid integer value";
    bool known = m == "List index out of bounds";
    if (m == "Unable to insert a line") {
        known = form_->ListBox1->Count() == TListBox::Capacity;
        ++stats_.Full;
    }
    if (m.size() >= suffix.size() + 1 && m.size() <= suffix.size() + 3 && m[0] == '\'' &&
        m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0)
        known = true;
    if (!known) Fail("error box", "an error that is none of the program's: " + Quote(m));
}

template <class F>
void TDriver::Act(const char* what, bool direct, F&& action) {
    if (options_.Trace) std::fprintf(stderr, "[%ld] %s\n", stats_.Actions, what);
    const TSnapshot before = Snap();
    pending_.clear();
    popup_.clear();
    boxClosed_ = false;
    boxWhat_ = what;
    watch_->start();
    const std::string escaped = EscapeProblem([&] {
        action();
        QCoreApplication::processEvents();
        watch_->stop();
    });
    if (!escaped.empty()) Fail(what, escaped);
    ++stats_.Actions;
    if (!popup_.empty()) Fail(what, "a " + popup_ + " opened and waited for the user");
    Check(before, direct, what);
    if (options_.Trace) {
        TForm1& f = *form_;
        std::fprintf(stderr, "    fields %s %s %s %s, %d entries, total %s, result %s, focus %s%s%s%s%s\n",
                     Quote(f.minedit1->Text()).c_str(), Quote(f.secedit1->Text()).c_str(),
                     Quote(f.minedit2->Text()).c_str(), Quote(f.secedit2->Text()).c_str(),
                     f.ListBox1->Count(), Quote(f.Label23->Caption()).c_str(),
                     Quote(f.Label19->Caption()).c_str(), f.ActiveControl()->Name.c_str(),
                     WidgetOf(f)->isVisible() ? "" : ", hidden", WidgetOf(f)->isActiveWindow() ? "" : ", inactive",
                     f.Delivery().LabelHoldingMouse() ? ", held by " : "",
                     f.Delivery().LabelHoldingMouse() ? f.Delivery().LabelHoldingMouse()->Name.c_str() : "");
    }
    if (!WidgetOf(*form_)->isVisible()) {
        if (options_.RebuildOnClose) {
            Build();
        } else {
            // The program ends at Quit; to show the window again, the user first
            // lets go of every button, as a fresh window would have it.
            const auto held = QTestPrivate::qtestMouseButtons;
            for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
                if (held & b) QTest::mouseRelease(Window(), b, {}, QPoint(-30, -30));
            QTestPrivate::qtestMouseButtons = Qt::NoButton;
            heldButtons_ = 0;
            form_->Delivery().EndMouseHold();
            form_->Show(277, 157);
            form_->Delivery().FirstFocus();
            WaitActive(what);
            ++stats_.Reshows;
            Check(Snap(), true, "show again");
        }
    }
}

void TDriver::CheckEntries(const char* what) const {
    if (const std::string p = EntriesProblem(*form_->ListBox1); !p.empty()) Fail(what, p);
}

void TDriver::Check(const TSnapshot& before, bool direct, const char* what) {
    TForm1& f = *form_;
    for (const std::string& p : {FieldsProblem(f), BoxesProblem(f), DisplaysProblem(f)})
        if (!p.empty()) Fail(what, p);
    for (const TEdit* e : {f.minedit1, f.secedit1, f.minedit2, f.secedit2}) {
        const QString shown = static_cast<QLineEdit*>(WidgetOf(*e))->text();
        if (shown.size() > 2) Fail(what, e->Name + " holds more than two characters");
        // What the field shows is what a calculation reads.
        if (shown != FromLatin1(e->Text()))
            Fail(what, e->Name + " shows " + Quote(shown.toStdString()) + " but holds " + Quote(e->Text()));
    }

    // The list: entries of " mm:ss", at most the capacity; they change only by Add and Delete.
    const TSnapshot now = Snap();
    if (now.Count != before.Count) CheckEntries(what);
    // An action can hold several Adds and Deletes (a double click; a held button
    // let go before a click elsewhere), each ending with the total recomputed:
    // whenever the list or the display changed, the display shows the entries' total.
    if (!direct && (now.Count != before.Count || now.Seconds != before.Seconds || now.Line != before.Line)) {
        if (now.Count == 0 && options_.SixteenBitTotal) {
            // An emptied list leaves the display as it was.
            if (now.Seconds != before.Seconds || now.Line != before.Line)
                Fail(what, "emptying the list changed the total display from " + Quote(before.Seconds) + " to " +
                               Quote(now.Seconds));
        } else if (const std::string p = TotalProblem(f, options_.SixteenBitTotal); !p.empty()) {
            Fail(what, p + " (" + std::to_string(before.Count) + " before)");
        }
    }

    // The selection the list shows is the one the program holds.
    {
        const QModelIndexList shown = ViewOf(*f.ListBox1)->selectionModel()->selectedIndexes();
        const int row = shown.size() == 1 ? shown[0].row() : -1;
        if (shown.size() > 1 || row != f.ListBox1->ItemIndex())
            Fail(what, "the list shows " + std::to_string(shown.size()) + " rows selected (" + std::to_string(row) +
                           ") while the program holds entry " + std::to_string(f.ListBox1->ItemIndex()));
    }

    // After an error box, the window is active again (the platform activates
    // it within a few turns of the loop).
    if (boxClosed_ && WidgetOf(f)->isVisible()) {
        for (int i = 0; i < 100 && !WidgetOf(f)->isActiveWindow(); ++i) QCoreApplication::processEvents();
        if (!WidgetOf(f)->isActiveWindow()) Fail(what, "the window is not active after the error box closed");
    }

    // The focus: one of the four edits or the list, and Qt agrees while the window is active.
    TWinControl* focus = f.ActiveControl();
    if (focus != f.minedit1 && focus != f.secedit1 && focus != f.minedit2 && focus != f.secedit2 &&
        focus != f.ListBox1)
        Fail(what, std::string("the focus is on ") + (focus ? focus->Name : "nothing"));
    if (WidgetOf(f)->isVisible() && WidgetOf(f)->isActiveWindow() && QApplication::focusWidget() != WidgetOf(*focus))
        Fail(what, "Qt's focus widget is not " + focus->Name + "'s");

    // No hold outlives the left button.
    if (!(heldButtons_ & Qt::LeftButton)) {
        if (f.Delivery().LabelHoldingMouse())
            Fail(what, f.Delivery().LabelHoldingMouse()->Name + " holds the mouse with no button down");
        for (const TSpinButton* s : {f.minspin1, f.secspin1, f.minspin2, f.secspin2})
            if (s->PressedHalf() != TSpinButton::None) Fail(what, s->Name + " is held with no button down");
    }
}

// The soak's repertoire for pasted text. Any code point at all makes Qt load
// fallback fonts and cache glyph metrics for every script it meets, memory
// that grows for as long as new characters come; a fixed repertoire that
// still has the edge cases keeps those caches to one size.
const char kPasteBytes[] = {'0', '1', '5', '9', '-', '+', '$', ' ', 'a', 'F', '\0', '\n', '\r', '\t',
                            '\x7f', '\xc3', '\xa9', '\xe2', '\x82', '\xac', '\xf0', '\x9f', '\x98',
                            '\x80', '\xff', '\xed', '\xa0'};
const char32_t kPastePoints[] = {U'0', U'7', U'9', U'-', U'$', U' ', 0, U'\n', U'\r', 0xE9, 0xFF, 0x20AC,
                                 0x1F600, 0x10FFFF, 0x110000, 0xD800, 0xDFFF, 0xFFFE, 0x0301, 0x4E00};
const char16_t kPasteUnits[] = {u'0', u'3', u'-', u' ', 0, u'\n', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xD800,
                                0xDC00, 0xFFFF, 0x0301};

QWidget* TDriver::KeyTarget() { return QApplication::focusWidget(); }

TDriver::TFormState TDriver::FormState() const {
    const TForm1& f = *form_;
    TFormState s;
    for (const TEdit* e : {f.minedit1, f.secedit1, f.minedit2, f.secedit2})
        s.Fields += e->Text() + "|" + static_cast<QLineEdit*>(WidgetOf(*e))->text().toStdString() + "|";
    s.List = std::to_string(f.ListBox1->Count());
    if (f.ListBox1->Count() > 0) s.List += f.ListBox1->EntryAt(f.ListBox1->Count() - 1);
    for (const TLabel* l : {f.Label19, f.Label23}) s.Displays += l->Caption() + "|";
    for (const TMemo* m : {f.Memo1, f.Memo2}) s.Displays += m->Lines()[1] + "|";
    s.Selected = f.ListBox1->ItemIndex();
    for (const QModelIndex& i : ViewOf(*f.ListBox1)->selectionModel()->selectedIndexes())
        s.List += " " + std::to_string(i.row());
    s.Focus = f.ActiveControl();
    return s;
}

// The box runs its own loop until it closes. The actions for it come from
// that loop, one per turn, from the same bytes; after kBoxActionLimit of
// them, or when the bytes end, the driver closes it the way a user would.
void TDriver::ShowBox(const Exception& e) {
    if (boxOpen_) Fail(boxWhat_, "a second error box opened while one was open: " + Quote(e.Message()));
    boxOpen_ = true;
    boxActions_ = 0;
    boxWaits_ = 0;
    boxState_ = FormState();
    if (options_.Trace) std::fprintf(stderr, "    the error box opens\n");
    QTimer::singleShot(0, watch_.get(), [this] { BoxTick(); });
    box_->Show(QtViewOf(*form_).Window(), e);
    boxOpen_ = false;
    boxClosed_ = true;
    if (options_.Trace) std::fprintf(stderr, "    the error box closed after %d actions\n", boxActions_);
    if (box_->Box() && box_->Box()->isVisible()) Fail(boxWhat_, "the error box is still shown after its loop ended");
    if (!(FormState() == boxState_)) Fail(boxWhat_, "the window changed while the error box was open");
}

void TDriver::CheckBoxOpen(const char* what) {
    QMessageBox* box = box_->Box();
    if (!box || !box->isVisible()) return;
    if (QApplication::activeModalWidget() != box) Fail(what, "the open error box is not the active modal window");
    if (!(FormState() == boxState_)) Fail(what, "the window changed while the error box was open");
}

void TDriver::BoxTick() {
    QMessageBox* box = box_ ? box_->Box() : nullptr;
    if (!boxOpen_ || !box || !box->isVisible()) return;
    // The platform activates the box within a turn or two of its loop.
    if (!box->isActiveWindow()) {
        if (++boxWaits_ > 100) Fail(boxWhat_, "the error box did not become active");
        QTimer::singleShot(0, watch_.get(), [this] { BoxTick(); });
        return;
    }
    if (boxActions_ >= kBoxActionLimit || !in_ || in_->AtEnd()) {
        CloseBox(boxCloses_++ % 4);
        return;
    }
    BoxStep(*in_);
    ++boxActions_;
    ++stats_.BoxActions;
    if (!boxOpen_ || !box_->Box() || !box_->Box()->isVisible()) return;
    QTimer::singleShot(0, watch_.get(), [this] { BoxTick(); });
}

// Return, Escape, Space at the focus, or a click on the button; Return at
// the box when that did not close it.
void TDriver::CloseBox(int how) {
    QMessageBox* box = box_->Box();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    static const char* const kHow[] = {"Return", "Escape", "Space", "a click on OK"};
    if (options_.Trace) std::fprintf(stderr, "    closing the box: %s\n", kHow[how]);
    QWidget* focus = QApplication::focusWidget();
    if (how < 3 && !focus) how = 3;
    switch (how) {
    case 0: QTest::keyClick(focus, Qt::Key_Return); break;
    case 1: QTest::keyClick(focus, Qt::Key_Escape); break;
    case 2: QTest::keyClick(focus, Qt::Key_Space); break;
    default:
        if (ok) QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        break;
    }
    // Escape while the button is held down (Space, or an accessible press
    // still animating) only lets it go; a second key closes the box.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        if (!box->isVisible()) break;
        if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key(key));
    }
    if (box->isVisible()) Fail(boxWhat_, std::string("the error box did not close on ") + kHow[how] + ", Escape or Return");
}

void TDriver::BoxStep(TActionSource& in) {
    const int op = in.Byte() % kBoxOpCount;
    QMessageBox* box = box_->Box();
    if (options_.Trace) std::fprintf(stderr, "  [%ld] %s\n", stats_.BoxActions, kBoxOpNames[op]);
    switch (op) {
    case boxKey: {
        const int key = kBoxKeys[in.Byte() % kBoxKeyCount];
        const auto mods = Modifiers(in.Byte() & 15);
        SendKey(key, mods, KeyText(key, mods, 0, 0), false, false);
        break;
    }
    case boxWindowKey: {
        const int key = kKeys[in.Byte() % kKeyCount];
        const auto mods = Modifiers(in.Byte() & 15);
        // Through the window system, which holds it back from a blocked window.
        const QString text = KeyText(key, mods, 0, 0);
        QTest::simulateEvent(Window(), true, key, mods, text, false);
        QTest::simulateEvent(Window(), false, key, mods, text, false);
        break;
    }
    case boxWindowClick: {
        int x = 0, y = 0;
        ReadPoint(in, x, y);
        const Qt::MouseButton b = Button(in.Byte());
        if (heldButtons_ & b) break;  // a button goes down only once
        QTest::mousePress(Window(), b, {}, QPoint(x, y));
        QTest::mouseRelease(Window(), b, {}, QPoint(x, y));
        break;
    }
    case boxClick: {
        const std::uint8_t where = in.Byte(), bx = in.Byte(), by = in.Byte();
        const Qt::MouseButton b = Button(in.Byte());
        if (heldButtons_ & b) break;
        QPoint p;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        switch (where % 4) {
        case 0: if (ok) p = ok->mapTo(box, ok->rect().center()); break;
        case 1: p = QPoint(bx * box->width() / 256, by * box->height() / 256); break;
        case 2: p = QPoint(static_cast<std::int8_t>(bx) * 4, static_cast<std::int8_t>(by) * 4); break;
        default:
            if (ok) p = ok->mapTo(box, QPoint(bx % std::max(1, ok->width()), by % std::max(1, ok->height())));
            break;
        }
        QTest::mousePress(box->windowHandle(), b, {}, p);
        if (box->isVisible()) QTest::mouseRelease(box->windowHandle(), b, {}, p);
        break;
    }
    case boxA11yPress:
        A11yPress(in);
        break;
    case boxA11yOk: {
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QAccessibleInterface* iface = ok ? QAccessible::queryAccessibleInterface(ok) : nullptr;
        if (QAccessibleActionInterface* a = iface ? iface->actionInterface() : nullptr) {
            const QStringList names = a->actionNames();
            if (!names.isEmpty()) a->doAction(names[in.Byte() % names.size()]);
        }
        break;
    }
    case boxA11yText:
        A11yText(in);
        break;
    case boxA11ySelect:
        A11ySelect(in);
        break;
    case boxAdvance: {
        const std::uint8_t b = in.Byte();
        FakeClock::Instance().Advance(b < 200 ? b * 5 : (b - 200) * 250);
        break;
    }
    default: {
        // As a window manager asks a window to close.
        QCloseEvent close;
        QCoreApplication::sendEvent(box->windowHandle(), &close);
        break;
    }
    }
    ++stats_.Actions;
    CheckBoxOpen(kBoxOpNames[op]);
}

// The window's accessible objects, depth first, as a screen reader walks
// them; of a list, the first rows only.
std::vector<QAccessibleInterface*> TDriver::Accessibles() const {
    std::vector<QAccessibleInterface*> out;
    std::vector<QAccessibleInterface*> todo;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(QtViewOf(*form_).Window()))
        todo.push_back(root);
    while (!todo.empty() && out.size() < 400) {
        QAccessibleInterface* i = todo.back();
        todo.pop_back();
        if (!i || !i->isValid()) continue;
        out.push_back(i);
        const int n = std::min(i->childCount(), 24);
        for (int k = n - 1; k >= 0; --k)
            if (QAccessibleInterface* c = i->child(k)) todo.push_back(c);
    }
    return out;
}

void TDriver::A11yPress(TActionSource& in) {
    std::vector<std::tuple<QAccessibleActionInterface*, QStringList, QAccessibleInterface*>> actions;
    for (QAccessibleInterface* i : Accessibles()) {
        // While the error box is open the window offers no action; a screen
        // reader may still send one, which must be refused.
        if (QAccessibleActionInterface* a = i->actionInterface()) {
            QStringList names = a->actionNames();
            if (names.isEmpty() && QApplication::activeModalWidget()) names = {QAccessibleActionInterface::pressAction()};
            if (!names.isEmpty()) actions.emplace_back(a, names, i);
        }
    }
    const std::uint8_t which = in.Byte(), name = in.Byte();
    ++stats_.A11yActions;
    if (actions.empty()) Fail("a11y press", "no accessible object offers an action");
    auto& [a, names, object] = actions[which % actions.size()];
    const QString action = names[name % names.size()];
    if (options_.Trace)
        std::fprintf(stderr, "    %s on %s (action object %d of %zu)\n", action.toLocal8Bit().constData(),
                     Quote(object->text(QAccessible::Name).toStdString()).c_str(), int(which % actions.size()),
                     actions.size());
    a->doAction(action);
}

void TDriver::A11yText(TActionSource& in) {
    const std::uint8_t which = in.Byte(), how = in.Byte(), at = in.Byte(), len = in.Byte();
    TEdit* edits[] = {form_->minedit1, form_->secedit1, form_->minedit2, form_->secedit2};
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(WidgetOf(*edits[which % 4]));
    if (!iface) Fail("a11y text", edits[which % 4]->Name + " has no accessible object");
    QString text;
    for (int i = 0, n = len % 6; i < n; ++i) {
        const std::uint8_t c = in.Byte();
        if (c < 0xF0 || options_.BoundedText) {
            text += QChar(kA11yAlphabet[c % (sizeof kA11yAlphabet - 1)]);
        } else {
            const char32_t cp = (char32_t(in.Byte()) << 8) | in.Byte();
            text += QString::fromUcs4(&cp, 1);
        }
    }
    ++stats_.A11yActions;
    QAccessibleTextInterface* t = iface->textInterface();
    QAccessibleEditableTextInterface* e = iface->editableTextInterface();
    const int length = t ? t->characterCount() : 0;
    const int a = at % (length + 3) - 1, b = (at >> 4) % (length + 3) - 1;  // -1 and past the end too
    if (options_.Trace)
        std::fprintf(stderr, "    text %d on %s at %d..%d: %s\n", how % 6, edits[which % 4]->Name.c_str(), a, b,
                     Quote(text.toStdString()).c_str());
    switch (how % 6) {
    case 0: iface->setText(QAccessible::Value, text); break;
    case 1: if (e) e->insertText(a, text); break;
    case 2: if (e) e->deleteText(a, b); break;
    case 3: if (e) e->replaceText(a, b, text); break;
    case 4: if (t) t->setCursorPosition(a); break;
    default: if (t) t->setSelection(0, a, b); break;
    }
}

void TDriver::A11ySelect(TActionSource& in) {
    const std::uint8_t how = in.Byte(), row = in.Byte();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(WidgetOf(*form_->ListBox1));
    if (!list) Fail("a11y select", "the list has no accessible object");
    ++stats_.A11yActions;
    auto* view = static_cast<QListView*>(WidgetOf(*form_->ListBox1));
    const int first = std::max(0, view->indexAt(QPoint(2, 2)).row());
    const int r = first + row % 12 - 1;  // -1 and past the end too
    if (options_.Trace) std::fprintf(stderr, "    selection %d, row %d\n", how % 5, r);
    QAccessibleTableInterface* table = list->tableInterface();
    switch (how % 5) {
    case 0: if (table) table->selectRow(r); break;
    case 1: if (table) table->unselectRow(r); break;
    case 2:
        if (table)
            for (QAccessibleInterface* c : table->selectedCells())
                if (QAccessibleTableCellInterface* cell = c ? c->tableCellInterface() : nullptr)
                    table->unselectRow(cell->rowIndex());
        break;
    default: {
        // A row's own actions (select, focus, toggle), as a screen reader finds them.
        QAccessibleInterface* cell = table ? table->cellAt(r, 0) : nullptr;
        if (QAccessibleActionInterface* a = cell ? cell->actionInterface() : nullptr) {
            const QStringList names = a->actionNames();
            if (!names.isEmpty()) a->doAction(names[(how / 5) % names.size()]);
        }
        break;
    }
    }
}

// Any bytes, up to a few megabytes, as text or as raw data in several
// formats, then pasted as a user pastes.
void TDriver::SetClipboard(TActionSource& in) {
    const std::uint8_t format = in.Byte(), size = in.Byte(), combo = in.Byte();
    const int seed = in.Byte() % 65;
    QByteArray payload;
    for (int i = 0; i < seed; ++i) {
        const std::uint8_t b = in.Byte();
        payload.append(options_.BoundedText ? kPasteBytes[b % sizeof kPasteBytes] : static_cast<char>(b));
    }
    if (payload.isEmpty()) payload = QByteArray(1, '\0');
    // Short mostly; a quarter of them from a kilobyte up to 4 MB.
    qsizetype n = size < 192 ? size % 64 : qsizetype(1) << (10 + (size - 192) % 13);
    n = std::min<qsizetype>(n, options_.MaxClipboardBytes);
    QByteArray bytes;
    bytes.reserve(n);
    while (bytes.size() < n) bytes.append(payload.left(n - bytes.size()));
    auto* mime = new QMimeData;
    switch (format % 6) {
    case 0: mime->setText(QString::fromUtf8(bytes)); break;
    case 1: mime->setData(QStringLiteral("text/plain"), bytes); break;
    case 2: mime->setData(QStringLiteral("text/plain;charset=utf-8"), bytes); break;
    case 3: mime->setText(QString::fromLatin1(bytes)); break;
    case 4: mime->setData(QStringLiteral("text/plain;charset=utf-16"), bytes); break;
    default: mime->setData(QStringLiteral("application/octet-stream"), bytes); break;  // no text at all
    }
    if (options_.Trace)
        std::fprintf(stderr, "    clipboard of %lld bytes, format %d, combination %d\n", static_cast<long long>(n),
                     format % 6, combo % 4);
    QApplication::clipboard()->setMimeData(mime);
    switch (combo % 4) {
    case 0: SendKey(Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"), false, false); break;
    case 1: SendKey(Qt::Key_Insert, Qt::ShiftModifier, QString(), false, false); break;
    case 2: SendKey(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), false, false); break;
    default: break;  // only the clipboard changes; a later key may paste it
    }
}

void TDriver::SendKey(int key, unsigned modifiers, const QString& text, bool autoRepeat, bool pressOnly) {
    QWidget* w = KeyTarget();
    if (!w) {
        ++stats_.SkippedKeys;
        return;
    }
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QPointer<QWidget> guard(w);
    if (autoRepeat) {
        QTest::simulateEvent(w, true, key, mods, text, true);
        if (guard && !pressOnly) QTest::simulateEvent(w, false, key, mods, text, true);
        return;
    }
    // As QTest::keyClick does it, but for any key code: the modifier keys
    // go down first and come up last.
    static const struct {
        Qt::KeyboardModifier Mod;
        int Key;
    } kModKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                    {Qt::ControlModifier, Qt::Key_Control},
                    {Qt::AltModifier, Qt::Key_Alt},
                    {Qt::MetaModifier, Qt::Key_Meta}};
    Qt::KeyboardModifiers down;
    for (const auto& m : kModKeys) {
        if (!(mods & m.Mod) || !guard) continue;
        QTest::simulateEvent(w, true, m.Key, down, QString(), false);
        down |= m.Mod;
    }
    if (guard) QTest::simulateEvent(w, true, key, mods, text, false);
    if (pressOnly) return;
    if (guard) QTest::simulateEvent(w, false, key, mods, text, false);
    for (int i = 3; i >= 0; --i) {
        if (!(mods & kModKeys[i].Mod) || !guard) continue;
        QTest::simulateEvent(w, false, kModKeys[i].Key, down, QString(), false);
        down &= ~kModKeys[i].Mod;
    }
}

void TDriver::Paste(TActionSource& in) {
    const std::uint8_t mode = in.Byte();
    int length = in.Byte();
    if (mode & 0x80) length *= 16;
    const bool bounded = options_.BoundedText;
    QString text;
    switch (mode & 3) {
    case 0: {
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = in.Byte();
            bytes.append(bounded ? kPasteBytes[b % sizeof kPasteBytes] : static_cast<char>(b));
        }
        text = QString::fromUtf8(bytes);
        break;
    }
    case 1: {
        std::vector<char32_t> points;
        for (int i = 0; i < length; ++i) {
            const char32_t hi = in.Byte(), mid = in.Byte(), lo = in.Byte();
            const char32_t cp = (hi << 16) | (mid << 8) | lo;
            points.push_back(bounded ? kPastePoints[cp % (sizeof kPastePoints / sizeof kPastePoints[0])] : cp);
        }
        text = QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size()));
        break;
    }
    case 2: {
        QByteArray bytes;
        for (int i = 0; i < length; ++i) bytes.append(static_cast<char>(in.Byte()));
        text = QString::fromLatin1(bytes);
        break;
    }
    default: {
        std::vector<char16_t> units;
        for (int i = 0; i < length; ++i) {
            const char16_t u = in.Word();
            units.push_back(bounded ? kPasteUnits[u % (sizeof kPasteUnits / sizeof kPasteUnits[0])] : u);
        }
        text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
        break;
    }
    }
    static const int kRepeats[] = {1, 3, 50, 500};
    const QString once = text;
    for (int r = 1; r < kRepeats[(mode >> 2) & 3] && text.size() < 100000; ++r) text += once;
    const int combo = (mode >> 4) & 3;
    if (options_.Trace) std::fprintf(stderr, "    paste %lld characters, combination %d\n",
                                     static_cast<long long>(text.size()), combo);
    QApplication::clipboard()->setText(text);
    switch (combo) {
    case 0: SendKey(Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"), false, false); break;
    case 1: SendKey(Qt::Key_Insert, Qt::ShiftModifier, QString(), false, false); break;
    case 2: SendKey(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), false, false); break;
    default: break;  // only the clipboard changes; a later key may paste it
    }
}

bool TDriver::ReadPoint(TActionSource& in, int& x, int& y) {
    const std::uint8_t mode = in.Byte();
    if (mode % 8 < 6) {
        const auto targets = form_->AllControls();
        const TControl* c = targets[in.Byte() % targets.size()];
        int ox = 0, oy = 0;
        c->FormOrigin(ox, oy);
        const int w = c->Bounds().Width + 4, h = c->Bounds().Height + 4;
        x = ox - 2 + in.Byte() * w / 256;
        y = oy - 2 + in.Byte() * h / 256;
    } else if (mode % 8 == 6) {
        x = static_cast<std::int16_t>(in.Word());
        y = static_cast<std::int16_t>(in.Word());
    } else {
        const int w = form_->Bounds().Width, h = form_->Bounds().Height;
        const std::uint8_t bx = in.Byte(), by = in.Byte();
        x = static_cast<std::int8_t>(bx) + ((mode & 0x10) ? w : 0);
        y = static_cast<std::int8_t>(by) + ((mode & 0x20) ? h : 0);
    }
    return true;
}

bool TDriver::RowPoint(int row, int& x, int& y) const {
    auto* view = static_cast<QListView*>(WidgetOf(*form_->ListBox1));
    if (row < 0 || row >= form_->ListBox1->Count()) return false;
    const QRect r = view->visualRect(view->model()->index(row, 0));
    if (!view->viewport()->rect().contains(r.center())) return false;
    const QPoint p = view->viewport()->mapTo(WidgetOf(*form_), r.center());
    x = p.x();
    y = p.y();
    return true;
}

// Lets go of a held button first (a button goes down only once); false when
// that closed the window.
bool TDriver::LetGo(Qt::MouseButton b, Qt::KeyboardModifiers mods, QPoint p) {
    if (!(heldButtons_ & b)) return true;
    heldButtons_ &= ~b;
    QTest::mouseRelease(Window(), b, mods, p);
    return WidgetOf(*form_)->isVisible();
}

void TDriver::LabelClick(const TControl& label, int button, unsigned modifiers) {
    int x = 0, y = 0;
    label.FormOrigin(x, y);
    const QPoint p(x + label.Bounds().Width / 2, y + label.Bounds().Height / 2);
    const auto b = Qt::MouseButton(button);
    if (!LetGo(b, Qt::KeyboardModifiers(modifiers), p)) return;
    QTest::mousePress(Window(), b, Qt::KeyboardModifiers(modifiers), p);
    if (WidgetOf(*form_)->isVisible()) QTest::mouseRelease(Window(), b, Qt::KeyboardModifiers(modifiers), p);
}

// One input of each kind, in the order of TOp: its name in a trace and
// in a report, and what reads its bytes and delivers it.
const TDriver::TAction TDriver::kActions[] = {
    {"tab", &TDriver::ActTab},
    {"key", &TDriver::ActKey},
    {"rawkey", &TDriver::ActRawKey},
    {"type", &TDriver::ActType},
    {"paste", &TDriver::ActPaste},
    {"press", &TDriver::ActMouse},
    {"release", &TDriver::ActMouse},
    {"move", &TDriver::ActMove},
    {"click", &TDriver::ActMouse},
    {"dclick", &TDriver::ActMouse},
    {"listclick", &TDriver::ActListClick},
    {"advance", &TDriver::ActAdvance},
    {"holdspin", &TDriver::ActHoldSpin},
    {"button", &TDriver::ActButton},
    {"fill", &TDriver::ActFill},
    {"trim", &TDriver::ActTrim},
    {"a11y press", &TDriver::ActA11yPress},
    {"a11y text", &TDriver::ActA11yText},
    {"a11y select", &TDriver::ActA11ySelect},
    {"clipboard", &TDriver::ActClipboard},
};
void TDriver::Step(TActionSource& in) {
    static_assert(std::size(kActions) == kOpCount);
    in_ = &in;
    const int op = in.Byte() % kOpCount;
    (this->*kActions[op].Run)(in, op, kActions[op].Name);
}

void TDriver::ActTab(TActionSource& in, int, const char* name) {
    const std::uint8_t flags = in.Byte();
    const int key = (flags & 16) ? Qt::Key_Backtab : Qt::Key_Tab;
    Act(name, false, [&] { SendKey(key, Modifiers(flags & 7), QStringLiteral("\t"), flags & 8, false); });
}

void TDriver::ActKey(TActionSource& in, int, const char* name) {
    const int key = kKeys[in.Byte() % kKeyCount];
    const auto mods = Modifiers(in.Byte());
    const std::uint8_t flags = in.Byte();
    char32_t extra = 0;
    if ((flags & 3) == 3) extra = (char32_t(in.Byte()) << 16) | (char32_t(in.Byte()) << 8) | in.Byte();
    const QString text = KeyText(key, mods, flags & 3, extra);
    Act(name, false, [&] { SendKey(key, mods, text, flags & 4, flags & 8); });
}

void TDriver::ActRawKey(TActionSource& in, int, const char* name) {
    const int key = static_cast<int>((std::uint32_t(in.Word()) << 16) | in.Word());
    const auto mods = Modifiers(in.Byte());
    const char32_t cp = (char32_t(in.Byte()) << 16) | (char32_t(in.Byte()) << 8) | in.Byte();
    const std::uint8_t flags = in.Byte();
    const QString text = (flags & 1) ? QString() : QString::fromUcs4(&cp, 1);
    Act(name, false, [&] { SendKey(key, mods, text, flags & 2, flags & 4); });
}

void TDriver::ActType(TActionSource& in, int, const char* name) {
    const int n = in.Byte() % 9;
    std::string chars;
    for (int i = 0; i < n; ++i) chars += kAlphabet[in.Byte() % (sizeof kAlphabet - 1)];
    Act(name, false, [&] {
        for (char c : chars) {
            const int key = c >= 'a' && c <= 'z' ? c - 32 : c;
            SendKey(key, {}, QString(QChar(c)), false, false);
        }
    });
}

void TDriver::ActPaste(TActionSource& in, int, const char* name) {
    Act(name, false, [&] { Paste(in); });
}

void TDriver::ActMouse(TActionSource& in, int op, const char* name) {
    int x = 0, y = 0;
    ReadPoint(in, x, y);
    const Qt::MouseButton b = Button(in.Byte());
    const auto mods = Modifiers(in.Byte() & 15);
    const QPoint p(x, y);
    Act(name, false, [&] {
        if (op == opRelease) {
            if (!(heldButtons_ & b)) return;  // only a held button comes up
            heldButtons_ &= ~b;
            QTest::mouseRelease(Window(), b, mods, p);
            return;
        }
        if (!LetGo(b, mods, p)) return;  // a button goes down only once
        if (op == opPress) {
            heldButtons_ |= b;
            QTest::mousePress(Window(), b, mods, p);
        } else if (op == opClick) {
            QTest::mousePress(Window(), b, mods, p);
            if (WidgetOf(*form_)->isVisible()) QTest::mouseRelease(Window(), b, mods, p);
        } else {
            QTest::mouseDClick(Window(), b, mods, p);  // press, release, press, release
        }
    });
}

void TDriver::ActMove(TActionSource& in, int, const char* name) {
    int x = 0, y = 0;
    ReadPoint(in, x, y);
    Act(name, false, [&] { QTest::mouseMove(Window(), QPoint(x, y)); });
}

void TDriver::ActListClick(TActionSource& in, int, const char* name) {
    TForm1& f = *form_;
    auto* view = static_cast<QListView*>(WidgetOf(*f.ListBox1));
    const int first = view->indexAt(QPoint(2, 2)).row();
    const int row = (first < 0 ? 0 : first) + in.Byte() % 10;
    const Qt::MouseButton b = Button(in.Byte());
    const std::uint8_t flags = in.Byte();
    int x = 0, y = 0;
    if (!RowPoint(row, x, y)) {
        int ox = 0, oy = 0;
        f.ListBox1->FormOrigin(ox, oy);
        x = ox + f.ListBox1->Bounds().Width / 2;
        y = oy + f.ListBox1->Bounds().Height - 8;
    }
    Act(name, false, [&] {
        const QPoint p(x, y);
        if (!LetGo(b, {}, p)) return;  // a button goes down only once
        if (flags & 1) {
            QTest::mouseDClick(Window(), b, {}, p);
        } else {
            QTest::mousePress(Window(), b, {}, p);
            QTest::mouseRelease(Window(), b, {}, p);
        }
    });
}

void TDriver::ActAdvance(TActionSource& in, int, const char* name) {
    const std::uint8_t b = in.Byte();
    const int ms = b < 200 ? b * 5 : (b - 200) * 250;
    Act(name, false, [&] { FakeClock::Instance().Advance(ms); });
}

void TDriver::ActHoldSpin(TActionSource& in, int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t which = in.Byte();
    const int ticks = in.Byte() % 40;
    const std::uint8_t flags = in.Byte();
    TSpinButton* spins[] = {f.minspin1, f.secspin1, f.minspin2, f.secspin2};
    TSpinButton* spin = spins[which % 4];
    const bool up = which & 4;
    int ox = 0, oy = 0;
    spin->FormOrigin(ox, oy);
    const int h = spin->Bounds().Height;
    const QPoint on(ox + spin->Bounds().Width / 2, oy + (up ? h / 4 : (3 * h) / 4));
    const QPoint off(ox - 40, oy + h / 2);
    Act(name, false, [&] {
        if (!LetGo(Qt::LeftButton, {}, on)) return;  // a button goes down only once
        QTest::mousePress(Window(), Qt::LeftButton, {}, on);
        const int total = 400 + ticks * 100 - (flags & 0x40 ? 1 : 0);
        if (flags & 1) {
            FakeClock::Instance().Advance(total / 2);
            QTest::mouseMove(Window(), off);
            FakeClock::Instance().Advance(250);
            QTest::mouseMove(Window(), on);
            FakeClock::Instance().Advance(total - total / 2);
        } else {
            FakeClock::Instance().Advance(total);
        }
        if (flags & 2) QTest::mouseMove(Window(), off);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, (flags & 2) ? off : on);
        if (flags & 4) FakeClock::Instance().Advance(500);
    });
}

void TDriver::ActButton(TActionSource& in, int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t which = in.Byte();
    const Qt::MouseButton b = Button(in.Byte());
    const TControl* label = nullptr;
    switch (which % 8) {
    case 0: case 1: case 6: label = f.Label17; break;  // Add to list
    case 2: label = f.Label13; break;                   // Sum
    case 3: label = f.Label15; break;                   // Difference
    case 4: case 5: label = f.Label21; break;           // Delete
    default: label = which >= 0xF0 ? f.Label25 : f.Label13; break;  // Quit, rarely
    }
    Act(name, false, [&] {
        LabelClick(*label, b, {});
        if (which % 8 == 6 && WidgetOf(*form_)->isVisible()) LabelClick(*label, b, {});
    });
}

void TDriver::ActFill(TActionSource& in, int, const char*) {
    TForm1& f = *form_;
    const std::uint8_t b = in.Byte();
    // A fill to the capacity costs a tenth of a second: a few per window keep an
    // input well within the timeout.
    if (!options_.DirectListOps || fillsLeft_ <= 0) return;
    if (b >= 0xFB) --fillsLeft_;
    // Up to four short of the capacity, or a few hundred entries more.
    const int n = f.ListBox1->Count();
    FillDirect(b >= 0xFB ? TListBox::Capacity - (b - 0xFB) : n + (b % 64) * 8);
}

void TDriver::ActTrim(TActionSource& in, int, const char*) {
    TForm1& f = *form_;
    const std::uint8_t b = in.Byte();
    if (!options_.DirectListOps) return;
    const int n = f.ListBox1->Count();
    TrimDirect(b < 128 ? std::max(0, n - b) : (b - 128) * 4);
}

void TDriver::ActA11yPress(TActionSource& in, int, const char* name) {
    Act(name, false, [&] { A11yPress(in); });
}

void TDriver::ActA11yText(TActionSource& in, int, const char* name) {
    Act(name, false, [&] { A11yText(in); });
}

void TDriver::ActA11ySelect(TActionSource& in, int, const char* name) {
    Act(name, false, [&] { A11ySelect(in); });
}

void TDriver::ActClipboard(TActionSource& in, int, const char* name) {
    Act(name, false, [&] { SetClipboard(in); });
}

void TDriver::ReleaseButtons() {
    for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (!(heldButtons_ & b)) continue;
        Act("let go", false, [&] {
            heldButtons_ &= ~b;
            QTest::mouseRelease(Window(), b, {}, QPoint(-20, -20));
        });
    }
}

void TDriver::Finish() {
    ReleaseButtons();
    CheckEntries("finish");
    in_ = nullptr;
}

// The deliberate actions first let go of every button: while one is down, Qt
// hands every mouse event to the widget that took its press.
void TDriver::ClickAdd() {
    in_ = nullptr;  // a box this opens closes at once
    ReleaseButtons();
    Act("add", false, [&] { LabelClick(*form_->Label17, Qt::LeftButton, {}); });
}

void TDriver::ClickDelete() {
    in_ = nullptr;  // a box this opens closes at once
    ReleaseButtons();
    Act("delete", false, [&] { LabelClick(*form_->Label21, Qt::LeftButton, {}); });
}

bool TDriver::SelectEntry(int row) {
    in_ = nullptr;  // a box this opens closes at once
    int x = 0, y = 0;
    if (!RowPoint(row, x, y)) return false;
    ReleaseButtons();
    Act("select", false, [&] {
        if (!LetGo(Qt::LeftButton, {}, QPoint(x, y))) return;  // a button goes down only once
        QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(x, y));
    });
    return true;
}

void TDriver::SelectFirst() {
    in_ = nullptr;  // a box this opens closes at once
    ReleaseButtons();
    int x = 0, y = 0;
    if (!RowPoint(0, x, y)) {
        // Scrolled away: a click in the list gives it the focus, Home brings the first entry into view.
        form_->ListBox1->FormOrigin(x, y);
        const QPoint p(x + form_->ListBox1->Bounds().Width / 2, y + form_->ListBox1->Bounds().Height / 2);
        Act("scroll to the first entry", false, [&] {
            if (!LetGo(Qt::LeftButton, {}, p)) return;  // a button goes down only once
            QTest::mousePress(Window(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, p);
            SendKey(Qt::Key_Home, {}, QString(), false, false);
        });
    }
    if (form_->ListBox1->ItemIndex() != 0 && !SelectEntry(0)) Fail("select first", "the first entry is not in view");
}

void TDriver::FillDirect(int count) {
    count = std::min(count, static_cast<int>(TListBox::Capacity));
    ++stats_.Fills;
    Act("fill", true, [&] {
        while (form_->ListBox1->Count() < count) form_->ListBox1->Append(" 00:01");
    });
}

void TDriver::TrimDirect(int count) {
    Act("trim", true, [&] {
        TListBox& list = *form_->ListBox1;
        const int keep = std::max(count, 0);
        // Qt moves the current row, and the selection with it, on to the row
        // beside a removed one; removing rows one by one from the end through
        // the current row would lay out the whole list for every row (minutes
        // for a full list). So the current row is moved to a row that stays,
        // or, when the selected entry goes too, cleared with the selection,
        // which is where the program's own Delete leaves it.
        auto* view = static_cast<QListView*>(WidgetOf(list));
        if (view->currentIndex().row() >= keep) {
            const int selected = list.ItemIndex();
            if (selected >= 0 && selected < keep)
                view->selectionModel()->setCurrentIndex(view->model()->index(selected, 0), QItemSelectionModel::NoUpdate);
            else
                view->selectionModel()->clear();
        }
        while (list.Count() > keep) list.DeleteAt(list.Count() - 1);
    });
}
