// The time list on screen: Qt's view over the model's entries. It draws
// the entries, the selection and the focus cue, and hands keys and the
// mouse to the delivery rules; the model decides what they do.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include "model/controls.h"
#include "model/delivery.h"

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
