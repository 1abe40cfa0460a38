// Qt widgets behind the controls. Private to the window layer.
#pragma once

#include <QAbstractListModel>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QWidget>

#include "window/controls.h"

QColor ToQColor(TColor c, const QPalette& palette);
const QFont& ToQFont(const TFont& f);

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form);

protected:
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Kept by reference, as in the other widgets, so the form must outlive this widget's use of
    // it.
    TForm& form_;
};

class PanelWidget : public QWidget {
public:
    PanelWidget(TPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Qt sends the second press of a double click here, not to mousePressEvent, so both are needed
    // to see fast clicks.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TPanel& panel_;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit& edit, QWidget* parent);

protected:
    // QWidget::event uses up Tab and Backtab for focus changes before keyPressEvent, so this
    // override is where they can be caught.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Key(QKeyEvent* e);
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

// Stores no rows, only a reference to the list; a change to its items must sit between the
// matching Begin and End calls, or attached views keep a stale row count.
class TListBox::Model : public QAbstractListModel {
public:
    Model(const TListBox& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Call before the item is added: with three items the new row is 3, announced as the range 3
    // to 3.
    void BeginAppend(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndAppend() { endInsertRows(); }
    // The row must still exist here; erase the item before EndRemove.
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }

private:
    const TListBox& list_;
};

class ListWidget : public QListView {
public:
    ListWidget(TListBox& list, QWidget* parent);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Qt asks this how a selection should change; e may be null when no input event caused it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e) const override;

private:
    // Runs Qt's own handling, then raises OnClick if the user changed the selection.
    template <class F>
    void Selecting(F&& qtHandling, bool always);
    TListBox& list_;
};

class MemoWidget : public QFrame {
public:
    MemoWidget(TMemo& memo, QWidget* parent);

protected:
    // QFrame draws its border in paintEvent, so an override that neither calls it nor draws one
    // loses the border.
    void paintEvent(QPaintEvent* e) override;

private:
    TMemo& memo_;
};
