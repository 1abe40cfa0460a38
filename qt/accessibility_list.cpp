#include "qt/accessibility_list.h"

#include <climits>
#include <map>

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>

#include "model/controls.h"
#include "qt/latin1.h"
#include "qt/widgets.h"

namespace {

// What a screen reader's libatspi keeps of an object when the application
// sends it (org.a11y.atspi.Cache): with the list and its rows there, it
// counts the rows and reads their roles and states without asking us.
// Qt's bridge sends none, and a screen reader asks three questions a row.
struct CacheItem {
    QString service, path, parent, parentPath;
    int index = -1, children = 0;
    QStringList interfaces;
    QString name, description;
    quint32 role = 0;
    QList<quint32> states;
};

void Reference(QDBusArgument& a, const QString& service, const QString& path) {
    a.beginStructure();
    a << service << QDBusObjectPath(path);
    a.endStructure();
}

QDBusArgument& operator<<(QDBusArgument& a, const CacheItem& c) {
    a.beginStructure();
    Reference(a, c.service, c.path);
    Reference(a, c.service, QStringLiteral("/org/a11y/atspi/accessible/root"));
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

// Qt's bridge talks to the accessibility bus on a connection of this name.
QDBusConnection Bridge() { return QDBusConnection(QStringLiteral("a11y")); }

QString PathOf(QAccessibleInterface* iface) {
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

// AT-SPI's state bits (atspi-constants.h), as Qt's bridge gives them,
// except "manages descendants": the rows are all there to be kept.
QList<quint32> States(const QAccessible::State& s) {
    quint64 bits = 0;
    const auto set = [&bits](int bit) { bits |= quint64{1} << bit; };
    if (s.active) set(1);
    if (!s.disabled) set(8), set(24);
    if (s.focusable) set(11);
    if (s.focused) set(12);
    if (s.selectable) set(22);
    if (s.selected) set(23);
    if (!s.invisible) {
        set(30);
        if (!s.offscreen) set(25);
    }
    return {quint32(bits), quint32(bits >> 32)};
}

CacheItem ItemOf(QAccessibleInterface* iface, const QStringList& interfaces) {
    static const bool registered = [] {
        qDBusRegisterMetaType<CacheItem>();
        qDBusRegisterMetaType<CacheRef>();
        return true;
    }();
    (void)registered;
    CacheItem c;
    c.service = Bridge().baseService();
    c.path = PathOf(iface);
    QAccessibleInterface* parent = iface->parent();
    c.parentPath = parent ? PathOf(parent) : QStringLiteral("/org/a11y/atspi/null");
    c.index = parent ? parent->indexOfChild(iface) : -1;
    c.children = iface->childCount();
    c.interfaces = interfaces;
    c.name = iface->text(QAccessible::Name);
    c.description = iface->text(QAccessible::Description);
    c.role = iface->role() == QAccessible::List ? 31 : 32;  // ATSPI_ROLE_LIST, ATSPI_ROLE_LIST_ITEM
    c.states = States(iface->state());
    return c;
}

void Send(const CacheItem& item) {
    QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/cache"),
                                                QStringLiteral("org.a11y.atspi.Cache"), QStringLiteral("AddAccessible"));
    m << QVariant::fromValue(item);
    Bridge().send(m);
}

void SendRemoved(QAccessibleInterface* iface) {
    QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/cache"),
                                                QStringLiteral("org.a11y.atspi.Cache"), QStringLiteral("RemoveAccessible"));
    m << QVariant::fromValue(CacheRef{Bridge().baseService(), PathOf(iface)});
    Bridge().send(m);
}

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
// screen reader asks for them, and kept while their entries last.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ListAccessible(ListWidget* w, const TListBox& list)
        : QAccessibleWidget(w, QAccessible::List), widget_(w), list_(list) {
        // A screen reader that starts listening gets the whole list; the
        // registry tells of each event it asks for, so wait for the last.
        sendAll_ = new QTimer(w);
        sendAll_->setSingleShot(true);
        sendAll_->setInterval(200);
        QObject::connect(sendAll_, &QTimer::timeout, w, [this] { SendAll(); });
        sendAll_->start();
    }
    ~ListAccessible() override {
        delete sendAll_.data();  // gone already if the widget went first
        Drop(0, INT_MAX);
    }

    // An entry made or about to go, after the bridge has told of it.
    void UpdateCachedEntry(int row, bool made) {
        if (!sent_ || !Bridge().isConnected()) return;
        QAccessibleInterface* entry = child(row);
        if (!entry) return;
        if (made) Send(ItemOf(entry, RowInterfaces()));
        else SendRemoved(entry);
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
    int Rows() const { return widget_->model()->rowCount(); }
    static QStringList RowInterfaces() {
        return {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Component")};
    }
    void SendAll() {
        if (!QAccessible::isActive() || !Bridge().isConnected()) {
            if (++tries_ < 50) sendAll_->start();
            return;
        }
        if (!watching_) {
            watching_ = Bridge().connect(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                         QStringLiteral("org.a11y.atspi.Registry"),
                                         QStringLiteral("EventListenerRegistered"), sendAll_, SLOT(start()));
        }
        sent_ = true;
        Send(ItemOf(this, {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Component"),
                           QStringLiteral("org.a11y.atspi.Table")}));
        const QStringList rowInterfaces = RowInterfaces();
        for (int i = 0, n = Rows(); i < n; ++i) Send(ItemOf(child(i), rowInterfaces));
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
    mutable std::map<int, QAccessible::Id> rows_;
    QPointer<QTimer> sendAll_;
    int tries_ = 0;
    bool watching_ = false;
    bool sent_ = false;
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

void UpdateCachedListEntry(QAccessibleInterface* list, int row, bool made) {
    if (auto* l = dynamic_cast<ListAccessible*>(list)) l->UpdateCachedEntry(row, made);
}
