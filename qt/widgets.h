// The widgets of the main window. Each draws its control's state and hands
// raw input to the delivery rules; none decides anything itself.
#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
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

// The list's entries for Qt's view. It counts its own rows, so that Qt sees
// each insertion and removal between its begin and its end.
class ListModel : public QAbstractListModel {
public:
    ListModel(const TListBox& list, QObject* parent);
    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Inserted(int row);
    void Removed(int row);
    void Relaid();

private:
    const TListBox& list_;
    int rows_ = 0;
};

class ListWidget : public QListView {
public:
    ListWidget(TListBox& list, QWidget* parent);
    // An entry inserted or removed in the model, now in Qt's view.
    void Inserted(int row);
    void Removed(int row);
    // The model's selection on screen.
    void ShowSelection();
    // The entries' height changed.
    void Relaid();
    // Where the rows stand, from the scroll position alone: every row is
    // ItemHeight high and the view scrolls by whole rows, so no layout of
    // the list is needed. Viewport coordinates; RowAt gives -1 off the rows.
    int FirstShownRow() const;
    int ShownRows() const;  // rows at least partly in view
    bool RowShown(int row) const;
    QRect RowRect(int row) const;
    int RowAt(QPoint p) const;

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Runs Qt's own handling, then hands the selection it made to the rules.
    template <class F>
    void Selecting(F&& qtHandling, bool pressOnEntry);
    int ShownRow() const;
    void DrawKey(char key);
    int PageRows() const;
    void ShowCurrent();
    TMouseUse Use(QMouseEvent* e, TMouseAct act);
    // A selection made by someone other than the user's keys and mouse (an
    // assistive technology) is taken as the user's.
    void SelectionMoved(int row);
    TListBox& list_;
    ListModel* model_;
    bool movingSelection_ = false;      // the selection is being moved here
    bool currentPending_ = false;  // Qt's current row is put back after removals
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
