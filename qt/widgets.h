// The widgets of the main window. Each draws its control's state and hands
// raw input to the delivery rules; none decides anything itself.
#pragma once

#include <functional>

#include <QFrame>
#include <QLineEdit>
#include <QWidget>

#include "app/window_size.h"
#include "model/controls.h"
#include "model/delivery.h"

class FormWidget : public QWidget {
public:
    FormWidget(TForm& form, std::function<QWidget*()> focused);
    // Maximised, the window fills the screen; otherwise it keeps this size,
    // which the user cannot drag to another.
    void SetDesignedSize(QSize size);
    void ShowAt(int left, int top);
    // Laid out anew at another size: its frame's corner stays where it is
    // while the screen's free area holds it, and a maximised window stays so.
    void TakeDesignedSize(QSize size);
    const TForm& Form() const { return form_; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TWindowSizes Sizes() const;
    TForm& form_;
    std::function<QWidget*()> focused_;  // the widget of the control that holds the focus
    QSize designed_;
};

class PanelWidget : public QWidget {
public:
    PanelWidget(TPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TPanel& panel_;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit& edit, QWidget* parent);
    // The model's text on screen; a field whose whole text was selected
    // keeps it selected, so the next digit typed still replaces it.
    void ShowText();
    // A text put in as a paste puts it: single-byte, then as much as fits.
    void PasteText(const QString& text);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Key(QKeyEvent* e);
    void Committed(const QString& text);
    void ApplyOutcome(const TKeyOutcome& out, QKeyEvent* e, char typed);
    void Paste();
    // Hands a mouse event to the rules, then does what they say with it.
    template <class Own>
    void Mouse(QMouseEvent* e, TMouseAct act, Own&& own);
    TEdit& edit_;
};

class SpinWidget : public QWidget {
public:
    SpinWidget(TSpinButton& spin, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    TSpinButton& spin_;
};

class MemoWidget : public QFrame {
public:
    MemoWidget(TMemo& memo, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont FittingFont(const QString& line, int width) const;
    TMemo& memo_;
};
