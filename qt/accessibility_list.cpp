#include "qt/accessibility_list.h"

#include <climits>
#include <deque>
#include <map>

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>

#include "model/controls.h"
#include "qt/latin1.h"
#include "qt/widgets.h"

namespace {

std::map<const QObject*, const TListBox*>& Lists() {
    static std::map<const QObject*, const TListBox*> lists;
    return lists;
}

class ListAccessible;

// One entry. Its row is its identity: the list renumbers the rows it has
// made when entries before them go.
class RowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    RowAccessible(ListWidget* w, const TListBox& list, int row) : widget_(w), list_(list), row_(row) {}
    void Renumber(int row) { row_ = row; }

    // Qt's view counts the rows: an entry the model has just lost is still
    // a row until the view has it gone.
    bool isValid() const override { return !widget_.isNull() && row_ >= 0 && row_ < widget_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid() || row_ >= list_.Count()) return {};
        return FromLatin1(list_.EntryAt(row_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = widget_->visualRect(widget_->model()->index(row_, 0));
        if (!r.isValid()) return {};
        return {widget_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Selected and focused as the program has it, whatever Qt's view holds
    // for a moment (the row that moves into a deleted one's place).
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect shown = widget_->viewport()->rect();
        const QRect r = widget_->visualRect(widget_->model()->index(row_, 0));
        s.invisible = !widget_->isVisible();
        s.offscreen = !r.intersects(shown);
        s.selectable = s.focusable = true;
        s.selected = list_.ItemIndex() == row_;
        s.focused = s.selected && widget_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && list_.ItemIndex() == row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ListWidget> widget_;
    const TListBox& list_;
    int row_;
};

// The list: its count and selection are the model's. Rows are made as a
// screen reader asks for them, and the most recent few hundred are kept.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ListAccessible(ListWidget* w, const TListBox& list)
        : QAccessibleWidget(w, QAccessible::List), widget_(w), list_(list) {}
    ~ListAccessible() override { Drop(0, INT_MAX); }

    // No action: the focus comes to the list by the window's rules only
    // (a click or Alt+L), not by a "set focus" from outside.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        if (t == QAccessible::ActionInterface) return nullptr;
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return Rows(); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= Rows()) return nullptr;
        if (const auto it = rows_.find(i); it != rows_.end()) return QAccessible::accessibleInterface(it->second);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new RowAccessible(widget_, list_, i));
        rows_.emplace(i, id);
        made_.push_back(id);
        Trim();
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(c);
        return row && row->isValid() ? row->rowIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = widget_->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = widget_->indexAt(p);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int row = list_.ItemIndex();
        return widget_->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

    // ---- table: one column, the rows of the model
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int selectedCellCount() const override { return list_.ItemIndex() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (QAccessibleInterface* c = child(list_.ItemIndex())) cells << c;
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        if (list_.ItemIndex() < 0) return {};
        return {list_.ItemIndex()};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && row == list_.ItemIndex(); }
    // Through Qt's view, as a selection made from outside: the list's own
    // rules decide what becomes of it.
    bool selectRow(int row) override {
        if (row < 0 || row >= Rows()) return false;
        widget_->selectionModel()->select(widget_->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
        return list_.ItemIndex() == row;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }  // the user never removes the selection
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* e) override {
        switch (e->modelChangeType()) {
        case QAccessibleTableModelChangeEvent::RowsInserted: Shift(e->firstRow(), e->lastRow() - e->firstRow() + 1); return;
        case QAccessibleTableModelChangeEvent::RowsRemoved:
            Drop(e->firstRow(), e->lastRow());
            Shift(e->lastRow() + 1, e->firstRow() - e->lastRow() - 1);
            return;
        case QAccessibleTableModelChangeEvent::ModelReset: Drop(0, INT_MAX); return;
        default: return;
        }
    }

private:
    static constexpr size_t kKept = 512;
    int Rows() const { return widget_->model()->rowCount(); }
    // The oldest rows made go once more than kKept are held.
    void Trim() const {
        while (made_.size() > kKept) {
            const QAccessible::Id id = made_.front();
            made_.pop_front();
            for (auto it = rows_.begin(); it != rows_.end(); ++it)
                if (it->second == id) {
                    rows_.erase(it);
                    QAccessible::deleteAccessibleInterface(id);
                    break;
                }
        }
    }
    void Drop(int first, int last) {
        for (auto it = rows_.lower_bound(first); it != rows_.end() && it->first <= last;) {
            const QAccessible::Id id = it->second;
            it = rows_.erase(it);
            std::erase(made_, id);
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    // The rows from first on move by delta.
    void Shift(int first, int delta) {
        if (delta == 0) return;
        std::map<int, QAccessible::Id> moved;
        for (auto it = rows_.lower_bound(first); it != rows_.end();) {
            moved.emplace(it->first + delta, it->second);
            if (auto* row = static_cast<RowAccessible*>(QAccessible::accessibleInterface(it->second)))
                row->Renumber(it->first + delta);
            it = rows_.erase(it);
        }
        rows_.merge(moved);
    }

    ListWidget* widget_;
    const TListBox& list_;
    mutable std::map<int, QAccessible::Id> rows_;
    mutable std::deque<QAccessible::Id> made_;  // in the order made
};

}  // namespace

void AddListAccessible(ListWidget* w, const TListBox& list) {
    Lists()[w] = &list;
    QObject::connect(w, &QObject::destroyed, [w] { Lists().erase(w); });
}

QAccessibleInterface* MakeListAccessible(QObject* object) {
    const auto it = Lists().find(object);
    if (it == Lists().end()) return nullptr;
    return new ListAccessible(static_cast<ListWidget*>(object), *it->second);
}

bool IsListAccessible(QAccessibleInterface* iface) { return dynamic_cast<ListAccessible*>(iface) != nullptr; }
