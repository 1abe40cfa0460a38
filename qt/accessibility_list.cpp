#include "qt/accessibility_list.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <map>

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "model/controls.h"
#include "qt/latin1.h"
#include "qt/qt_private/atspi_bridge.h"
#include "qt/list_widget.h"

namespace {

// What a screen reader's libatspi (at-spi2-core 2.46) keeps of an object when the application
// hands it over (org.a11y.atspi.Cache): with the list and its rows there,
// it counts the rows and reads their roles and states without asking us.
struct CacheItem {
    QString service, path, parentPath;
    int index = -1, children = 0;
    QStringList interfaces;
    QString name, description;
    quint32 role = 0;
    QList<quint32> states;
};

const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");

// A reference of (bus name, path); an empty path, as in the item Qt makes
// to learn the type's signature, is the null object.
void Reference(QDBusArgument& a, const QString& service, const QString& path) {
    a.beginStructure();
    a << service << QDBusObjectPath(path.isEmpty() ? kNullPath : path);
    a.endStructure();
}

QDBusArgument& operator<<(QDBusArgument& a, const CacheItem& c) {
    a.beginStructure();
    Reference(a, c.service, c.path);
    Reference(a, c.service, BridgeRootPath());
    Reference(a, c.service, c.parentPath);
    a << c.index << c.children << c.interfaces << c.name << c.role << c.description << c.states;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, CacheItem&) { return a; }

struct CacheRef {
    QString service, path;
};
QDBusArgument& operator<<(QDBusArgument& a, const CacheRef& r) {
    Reference(a, r.service, r.path);
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, CacheRef&) { return a; }

}  // namespace
Q_DECLARE_METATYPE(CacheItem)
Q_DECLARE_METATYPE(CacheRef)

namespace {

void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<CacheItem>();
        qDBusRegisterMetaType<QList<CacheItem>>();
        qDBusRegisterMetaType<CacheRef>();
        return true;
    }();
    (void)registered;
}

CacheItem ItemOf(QAccessibleInterface* iface, const QStringList& interfaces, int index) {
    RegisterTypes();
    CacheItem c;
    c.service = BridgeConnection().baseService();
    c.path = BridgePath(iface);
    QAccessibleInterface* parent = iface->parent();
    c.parentPath = parent ? BridgePath(parent) : kNullPath;
    c.index = index;
    c.children = iface->childCount();
    c.interfaces = interfaces;
    c.name = iface->text(QAccessible::Name);
    c.description = iface->text(QAccessible::Description);
    c.role = BridgeRole(iface->role());
    c.states = BridgeStates(iface->state());
    return c;
}

QDBusMessage CacheSignal(const QString& member, const QString& to) {
    const QString path = QStringLiteral("/org/a11y/atspi/cache"), in = QStringLiteral("org.a11y.atspi.Cache");
    return to.isEmpty() ? QDBusMessage::createSignal(path, in, member)
                        : QDBusMessage::createTargetedSignal(to, path, in, member);
}

void SendItem(const CacheItem& item, const QString& to = {}) {
    QDBusMessage m = CacheSignal(QStringLiteral("AddAccessible"), to);
    m << QVariant::fromValue(item);
    BridgeConnection().send(m);
}

void SendRemoved(QAccessibleInterface* iface) {
    RegisterTypes();
    QDBusMessage m = CacheSignal(QStringLiteral("RemoveAccessible"), {});
    m << QVariant::fromValue(CacheRef{BridgeConnection().baseService(), BridgePath(iface)});
    BridgeConnection().send(m);
}

// A state turned on or off, as the bridge tells its own: every client that
// keeps the object's states keeps them true by it.
void SendState(QAccessibleInterface* iface, const char* state, bool on) {
    RegisterTypes();  // a state may change before any item was sent
    QDBusMessage m = QDBusMessage::createSignal(BridgePath(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
                                                QStringLiteral("StateChanged"));
    m << QString::fromLatin1(state) << int(on) << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
      << QVariant::fromValue(CacheRef{BridgeConnection().baseService(), BridgeRootPath()});
    BridgeConnection().send(m);
}

void TellFocus(QAccessibleInterface* iface) {
    QAccessibleEvent e(iface, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

std::map<const QObject*, const TListBox*>& Lists() {
    static std::map<const QObject*, const TListBox*> lists;
    return lists;
}

// One entry. Its row is its identity: the list renumbers the rows it has
// made when entries before them go. Its place comes from the scroll
// position, never from a layout of the list.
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
        const QRect r = widget_->RowRect(row_);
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
        s.invisible = !widget_->isVisible();
        s.offscreen = !widget_->RowShown(row_);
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

class ListAccessible;

// The list's helpers in Qt's object world: the scroll bar and focus it
// watches, and the rows it is handing to screen readers that asked.
class ListWatch : public QObject {
public:
    ListWatch(ListWidget* w, ListAccessible& list);
    bool eventFilter(QObject* watched, QEvent* e) override;
    QTimer Stream;

private:
    ListAccessible& list_;
};

// The list: its count and selection are the model's. Rows are made as a
// screen reader asks for them, and kept while their entries last. A screen
// reader's cache gets the list and its rows once, when it asks, and then
// every change as it happens: entries made and deleted, the selection,
// the focus, the rows scrolled into and out of view.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ListAccessible(ListWidget* w, const TListBox& list)
        : QAccessibleWidget(w, QAccessible::List), widget_(w), list_(list), watch_(new ListWatch(w, *this)) {
        shownFirst_ = widget_->FirstShownRow();
        shownEnd_ = shownFirst_ + widget_->ShownRows();
        selected_ = list_.ItemIndex();
    }
    ~ListAccessible() override {
        delete watch_.data();  // gone already if the widget went first
        Drop(0, INT_MAX);
    }

    // A client's libatspi (2.46) asks once for what the application has cached:
    // the list at once, then its rows to that client alone, a slice at a
    // time so that the window keeps answering.
    void GetItems(const QDBusMessage& call) {
        RegisterTypes();
        asked_ = true;
        QAccessibleInterface* up = parent();
        const CacheItem self = ItemOf(this, ListInterfaces(), up ? up->indexOfChild(this) : -1);
        BridgeConnection().send(call.createReply(QVariant::fromValue(QList<CacheItem>{self})));
        streams_.push_back({call.service(), 0});
        if (!watch_->Stream.isActive()) watch_->Stream.start(kSliceGapMs);
    }
    // A slice of at most kSliceMs, then kSliceGapMs for everything else.
    static constexpr int kSliceMs = 15, kSliceGapMs = 5;
    void StreamSlice() {
        QElapsedTimer t;
        t.start();
        const QStringList rowInterfaces = RowInterfaces();
        while (!streams_.empty() && t.elapsed() < kSliceMs) {
            auto& [to, next] = streams_.front();
            for (int k = 0; k < 64 && next < Rows(); ++k, ++next) SendItem(ItemOf(child(next), rowInterfaces, next), to);
            if (next >= Rows()) streams_.pop_front();
        }
        if (streams_.empty()) watch_->Stream.stop();
    }

    // An entry made or about to go, after the bridge has told of it.
    void UpdateCachedEntry(int row, bool made) {
        if (!asked_ || !BridgeConnection().isConnected()) return;
        QAccessibleInterface* entry = child(row);
        if (!entry) return;
        if (made) SendItem(ItemOf(entry, RowInterfaces(), row));
        else SendRemoved(entry);
    }

    // The model's selection moved, or the place the list keeps: the rows
    // that gained or lost it, and the focus to the selected row, or to the
    // list itself when none is (a deleted row must not keep it).
    void SelectionChanged() {
        const int now = list_.ItemIndex();
        if (now == selected_) return;
        const int before = selected_;
        selected_ = now;
        if (!BridgeConnection().isConnected()) return;
        // With none selected now, the selected row was deleted.
        if (QAccessibleInterface* old = now >= 0 && before >= 0 ? child(before) : nullptr)
            SendState(old, "selected", false);
        if (QAccessibleInterface* row = child(now)) SendState(row, "selected", true);
        if (widget_->hasFocus()) TellFocus(now >= 0 ? child(now) : this);
    }
    // The list took the focus: the selected row holds it, so that a screen
    // reader names the entry after the list and its count.
    void FocusTaken() {
        if (QAccessibleInterface* row = widget_->hasFocus() ? child(list_.ItemIndex()) : nullptr) TellFocus(row);
    }
    // The rows in view changed: the ones scrolled in are showing, the ones
    // scrolled out no longer.
    void ScrollChanged() {
        const int first = widget_->FirstShownRow(), end = std::min(Rows(), first + widget_->ShownRows());
        const int oldFirst = shownFirst_, oldEnd = shownEnd_;
        shownFirst_ = first;
        shownEnd_ = end;
        if (!asked_ || !BridgeConnection().isConnected()) return;
        for (int r = oldFirst; r < oldEnd && r < Rows(); ++r)
            if (r < first || r >= end) SendState(child(r), "showing", false);
        for (int r = first; r < end; ++r)
            if (r < oldFirst || r >= oldEnd) SendState(child(r), "showing", true);
    }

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
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(c);
        return row && row->isValid() ? row->rowIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(widget_->RowAt(widget_->viewport()->mapFromGlobal(QPoint(x, y))));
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
            for (auto& stream : streams_)  // a row not yet sent moved up
                if (stream.next > e->firstRow()) stream.next -= std::min(stream.next, e->lastRow() + 1) - e->firstRow();
            return;
        case QAccessibleTableModelChangeEvent::ModelReset: Drop(0, INT_MAX); return;
        default: return;
        }
    }

private:
    struct TStream {
        QString to;
        int next;
    };
    int Rows() const { return widget_->model()->rowCount(); }
    static QStringList RowInterfaces() {
        return {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Component")};
    }
    static QStringList ListInterfaces() {
        return {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Component"),
                QStringLiteral("org.a11y.atspi.Table")};
    }
    void Drop(int first, int last) {
        for (auto it = rows_.lower_bound(first); it != rows_.end() && it->first <= last;) {
            const QAccessible::Id id = it->second;
            it = rows_.erase(it);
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
    QPointer<ListWatch> watch_;
    mutable std::map<int, QAccessible::Id> rows_;
    std::deque<TStream> streams_;
    bool asked_ = false;  // some client has the list in its cache
    int selected_ = -1;
    int shownFirst_ = 0, shownEnd_ = 0;
};

ListWatch::ListWatch(ListWidget* w, ListAccessible& list) : QObject(w), list_(list) {
    connect(&Stream, &QTimer::timeout, this, [this] { list_.StreamSlice(); });
    connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { list_.ScrollChanged(); });
    connect(w->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { list_.ScrollChanged(); });
    w->installEventFilter(this);
    w->viewport()->installEventFilter(this);
}

bool ListWatch::eventFilter(QObject* watched, QEvent* e) {
    // After the focus event the widget itself gives, which names the list.
    if (e->type() == QEvent::FocusIn && watched == parent())
        QMetaObject::invokeMethod(this, [this] { list_.FocusTaken(); }, Qt::QueuedConnection);
    if (e->type() == QEvent::Resize && watched != parent()) list_.ScrollChanged();
    return false;
}

ListAccessible* ListOf(QAccessibleInterface* iface) { return dynamic_cast<ListAccessible*>(iface); }

}  // namespace

void AddListAccessible(ListWidget* w, const TListBox& list) {
    Lists()[w] = &list;
    QObject::connect(w, &QObject::destroyed, [w] { Lists().erase(w); });
    GuardBridge([w = QPointer<ListWidget>(w)](const QDBusMessage& call) {
        ListAccessible* l = w ? ListOf(QAccessible::queryAccessibleInterface(w.data())) : nullptr;
        if (l) return l->GetItems(call);
        RegisterTypes();
        BridgeConnection().send(call.createReply(QVariant::fromValue(QList<CacheItem>{})));
    });
}

QAccessibleInterface* MakeListAccessible(QObject* object) {
    const auto it = Lists().find(object);
    if (it == Lists().end()) return nullptr;
    return new ListAccessible(static_cast<ListWidget*>(object), *it->second);
}

bool IsListAccessible(QAccessibleInterface* iface) { return ListOf(iface) != nullptr; }

void UpdateCachedListEntry(QAccessibleInterface* list, int row, bool made) {
    if (ListAccessible* l = ListOf(list)) l->UpdateCachedEntry(row, made);
}

void ListSelectionChanged(QAccessibleInterface* list) {
    if (ListAccessible* l = ListOf(list)) l->SelectionChanged();
}
