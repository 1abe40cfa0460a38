// A real main window under the offscreen platform, driven as a user would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QPalette>
#include <QPoint>
#include <QtTest/QTest>

#include "app/startup.h"
#include "qt/view.h"
#include "tests/support/fake_clock.h"

// The classic button colours, so that looks can be checked pixel by pixel.
QPalette TestPalette();
QColor Face();       // clBtnFace
QColor Shadow();     // clBtnShadow
QColor Highlight();  // clBtnHighlight

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& F() { return *form_; }
    TQtView& QtView() { return QtViewOf(*form_); }
    FakeClock& Clock() { return FakeClock::Instance(); }

    // Every OnEnter and OnExit raised, as "Enter Panel3" or "Exit minedit1".
    std::vector<std::string> trace;
    // The message of every error the window would have shown, in order.
    std::vector<std::string> errors;
    void StartTrace();

    // The window as assistive technology sees it, and the first object below
    // `in` with that name and role.
    QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(WidgetOf(F())); }
    static QAccessibleInterface* FindAccessible(QAccessibleInterface* in, const QString& name, QAccessible::Role role);

    // A control's place in the form's client area, and the point at its centre.
    QPoint Origin(const TControl& c) const;
    QPoint Centre(const TControl& c) const;

    // Mouse input as the X server sends it: to the window, with Qt's implicit grab.
    void Press(QPoint formPos, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
    void Release(QPoint formPos, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
    void Move(QPoint formPos);
    void DoubleClick(QPoint formPos, Qt::MouseButton b = Qt::LeftButton);
    void Click(QPoint formPos, Qt::MouseButton b = Qt::LeftButton) {
        Press(formPos, b);
        Release(formPos, b);
    }
    void Click(const TControl& c, Qt::MouseButton b = Qt::LeftButton) { Click(Centre(c), b); }

    // Keys to whichever widget holds Qt's keyboard focus.
    void Key(Qt::Key k, Qt::KeyboardModifiers m = {}, bool autoRepeat = false);
    void Type(const char* text);
    void Paste(const QString& text);
    // Puts a text into a field as a user does: a click into it and Ctrl+A,
    // then Delete for the empty text, typing for digits, a paste otherwise.
    // The focus stays in the field, which is therefore not normalised.
    void Fill(const TEdit& field, const QString& text);

    std::string Memo(const TMemo& m) const { return m.Lines().at(1); }
    bool Raised(const TLabel& front, const TLabel& back) const;
    bool Engraved(const TLabel& front, const TLabel& back) const;
    QWidget* FocusWidget() const;

    // The centre of entry i of a list, in form coordinates.
    QPoint EntryCentre(const TListBox& list, int i) const;

private:
    std::unique_ptr<TForm1> form_;
};
