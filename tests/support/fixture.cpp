/*
 * Opens a real main window for each test and turns form coordinates and key codes into Qt input
 * events for it. SetUp fixes the screen figures and collects error messages in `errors`;
 * everything else needs the form it opens. Mouse input goes to the native window and Qt picks the
 * widget under the point, while keys go straight to the focused widget, so an earlier click or Tab
 * decides where they land. Fill relies on both.
 */
#include "tests/support/fixture.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QWindow>

#include "app/scaling.h"
#include "model/delivery.h"
#include "qt/hint.h"
#include "qt/translation.h"
#include "qt/window.h"
#include "tests/support/focus_trace.h"

QColor Face() { return QColor(192, 192, 192); }
QColor Shadow() { return QColor(128, 128, 128); }
QColor Highlight() { return QColor(255, 255, 255); }

QPalette TestPalette() {
    QPalette p(Qt::black, Face());
    // The two-colour constructor derives shades of its own, so the roles are set again in all
    // three groups; a pixel then has the same colour whether or not the window is active.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Button, Face());
        p.setColor(group, QPalette::Window, Face());
        p.setColor(group, QPalette::Dark, Shadow());
        p.setColor(group, QPalette::Light, Highlight());
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
    }
    return p;
}

void WindowTest::SetUp() {
    TStartup startup;
    startup.Screen.Dpi = 120;
    startup.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    // In another language than English (only where a test loads one) the
    // captions are measured as the program measures them.
    if (Translating()) {
        startup.Screen.TextWidth = CaptionWidth;
        startup.Screen.Translated = true;
    }
    startup.ShowError = [this](const Exception& e) { errors.push_back(e.Message()); };
    form_ = OpenMainWindow(startup);
    // Until the window is active focusWidget() may be null and Key and Type would fail. A failed
    // assertion here also keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form_)));
}

void WindowTest::TearDown() {
    // Hints are reached through the form, so they are cancelled while it still exists.
    QtView().Hints().Cancel();
    form_.reset();
}

void WindowTest::StartTrace() { TraceFocusOf(*form_, trace); }

QPoint WindowTest::Origin(const TControl& c) const {
    int x = 0, y = 0;
    c.FormOrigin(x, y);
    return {x, y};
}

QPoint WindowTest::Centre(const TControl& c) const {
    // Halves are rounded down: a 20 by 24 spin button gives the offset (10, 12), so clicking its
    // centre works the lower half.
    return Origin(c) + QPoint(c.Bounds().Width / 2, c.Bounds().Height / 2);
}

namespace {
// windowHandle() is null for a widget without a native window, so this needs the shown form that
// SetUp leaves.
QWindow* Win(TForm& f) { return WidgetOf(f)->windowHandle(); }
}  // namespace

void WindowTest::Press(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    QTest::mousePress(Win(*form_), b, m, p);
}
void WindowTest::Release(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    QTest::mouseRelease(Win(*form_), b, m, p);
}
void WindowTest::Move(QPoint p) { QTest::mouseMove(Win(*form_), p); }
void WindowTest::DoubleClick(QPoint p, Qt::MouseButton b) { QTest::mouseDClick(Win(*form_), b, {}, p); }

QWidget* WindowTest::FocusWidget() const { return QApplication::focusWidget(); }

QPoint WindowTest::EntryCentre(const TListBox& list, int i) const {
    auto* view = static_cast<QListView*>(WidgetOf(list));
    // visualRect answers in viewport coordinates with scrolling applied, hence the mapping from
    // the viewport and not from the view. An entry scrolled out of sight gives a point outside the
    // list.
    const QRect r = view->visualRect(view->model()->index(i, 0));
    return view->viewport()->mapTo(WidgetOf(*form_), r.center());
}

void WindowTest::Key(Qt::Key k, Qt::KeyboardModifiers m, bool autoRepeat) {
    QWidget* w = FocusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the keyboard focus";
    // keyClick cannot mark its events as repeats. These two carry an empty text, so they suit keys
    // that act by their code, not typed characters.
    if (autoRepeat) {
        QTest::simulateEvent(w, true, k, m, QString(), true);
        QTest::simulateEvent(w, false, k, m, QString(), true);
    } else {
        QTest::keyClick(w, k, m);
    }
}

void WindowTest::Type(const char* text) {
    QWidget* w = FocusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the keyboard focus";
    QTest::keyClicks(w, QString::fromLatin1(text));
}

void WindowTest::Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

void WindowTest::Fill(const TEdit& field, const QString& text) {
    Click(field);
    Key(Qt::Key_A, Qt::ControlModifier);
    // all_of is true for an empty text, so isEmpty() has to be asked first; typing nothing would
    // leave the old text selected but still there.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (text.isEmpty())
        Key(Qt::Key_Delete);
    else if (digits)
        QTest::keyClicks(FocusWidget(), text);
    else
        Paste(text);
}

bool WindowTest::Raised(const TLabel& front, const TLabel& back) const {
    return front.FontColor() == clBtnHighlight && back.FontColor() == clBtnShadow;
}

bool WindowTest::Engraved(const TLabel& front, const TLabel& back) const {
    return front.FontColor() == clBtnShadow && back.FontColor() == clBtnHighlight;
}

// Searches depth first, testing a child before its own descendants. `in` itself is never tested,
// and a null `in` gives null.
QAccessibleInterface* WindowTest::FindAccessible(QAccessibleInterface* in, const QString& name, QAccessible::Role role) {
    for (int i = 0; in && i < in->childCount(); ++i) {
        QAccessibleInterface* c = in->child(i);
        if (!c) continue;
        if (c->role() == role && c->text(QAccessible::Name) == name) return c;
        if (QAccessibleInterface* found = FindAccessible(c, name, role)) return found;
    }
    return nullptr;
}
