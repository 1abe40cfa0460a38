#include "qt/list_widget.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "qt/keys.h"
#include "qt/latin1.h"
#include "qt/widget_parts.h"

ListModel::ListModel(const TListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(list.Count()) {}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.Count()) return {};
    if (role == Qt::DisplayRole) return FromLatin1(list_.EntryAt(index.row()));
    if (role == Qt::SizeHintRole) return QSize(1, list_.ItemHeight);
    return {};
}

void ListModel::Relaid() {
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void ListModel::Inserted(int row) {
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
}

void ListModel::Removed(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    --rows_;
    endRemoveRows();
}

namespace {
// The list draws its own focus rectangle, on the program's row.
class NoFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};
}  // namespace

ListWidget::ListWidget(TListBox& list, QWidget* parent)
    : QListView(parent), list_(list), model_(new ListModel(list, this)) {
    setModel(model_);
    setItemDelegate(new NoFocusDelegate(this));
    // Focusable for assistive technology; Tab, clicks and activation still
    // go through the window's own rules, which take every key and press.
    setFocusPolicy(Qt::TabFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // the rows' places rest on it
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar's own menu (Scroll here, Top, Bottom...) would open on a right click.
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAcceptDrops(false);
    setDragEnabled(false);
    verticalScrollBar()->installEventFilter(this);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& added) {
        if (!movingSelection_) SelectionMoved(added.indexes().isEmpty() ? ShownRow() : added.indexes().first().row());
    });
    Place(*this, list);
}

namespace {
struct TScopedFlag {
    explicit TScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~TScopedFlag() { flag_ = before_; }
    bool& flag_;
    const bool before_;
};
}  // namespace

void ListWidget::Inserted(int row) {
    TScopedFlag moving(movingSelection_);
    model_->Inserted(row);
}

void ListWidget::Removed(int row) {
    TScopedFlag moving(movingSelection_);
    model_->Removed(row);
    // Qt's view moves its current row by its own rule; it is put back once
    // the removals in hand are done, as each move lays out every row again.
    if (currentPending_) return;
    currentPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            currentPending_ = false;
            TScopedFlag moving(movingSelection_);
            ShowCurrent();
        },
        Qt::QueuedConnection);
}

// A selection made from outside (an assistive technology) may add a row to
// the one shown: the row it added is the one the user chose.
void ListWidget::SelectionMoved(int row) {
    TEventDelivery& d = DeliveryOf(list_);
    d.AssistiveInput([&] { d.ListSelected(list_, row, false); });
    ShowSelection();
}

// The scroll bar is part of the list.
bool ListWidget::eventFilter(QObject* watched, QEvent* e) {
    if (watched == verticalScrollBar() && e->type() == QEvent::MouseButtonPress)
        DeliveryOf(list_).ListPressed(list_, ButtonOf(static_cast<QMouseEvent*>(e)->button()));
    return QListView::eventFilter(watched, e);
}

int ListWidget::ShownRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ListWidget::PageRows() const { return std::max(1, viewport()->height() / std::max(1, list_.ItemHeight)); }

// The model's current row is Qt's, and shown: a key may have moved it off
// the page.
void ListWidget::ShowCurrent() {
    const int current = list_.CurrentRow();
    if (currentPending_ || current < 0 || currentIndex().row() == current) return;
    const QModelIndex index = model_->index(current, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

void ListWidget::Relaid() {
    model_->Relaid();
    doItemsLayout();
    viewport()->update();
}

void ListWidget::ShowSelection() {
    TScopedFlag moving(movingSelection_);
    viewport()->update();  // the focus rectangle goes with the selection
    ShowCurrent();
    const int row = list_.ItemIndex();
    const qsizetype shown = selectionModel()->selectedIndexes().size();
    if (row == ShownRow() && shown == (row < 0 ? 0 : 1)) return;  // one row at most, the program's
    if (row < 0)
        selectionModel()->clearSelection();  // nothing may look selected
    else
        selectionModel()->select(model_->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

template <class F>
void ListWidget::Selecting(F&& qtHandling, bool pressOnEntry) {
    {
        TScopedFlag moving(movingSelection_);
        if (!DeliveryOf(list_).RunReportingErrors(qtHandling)) return;
    }
    DeliveryOf(list_).ListSelected(list_, ShownRow(), pressOnEntry);
    ShowSelection();
}

// Every key goes to the rules, which move the selection; none to Qt's view.
bool ListWidget::event(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QListView::event(e);
    auto* k = static_cast<QKeyEvent*>(e);
    DeliveryOf(list_).ListKey(list_, TranslateKey(*k), KeyShift(*k), PageRows());
    return true;
}

// Qt 6.4.2 makes the first entry current when the focus comes by keyboard; the
// current row stays the model's.
void ListWidget::focusInEvent(QFocusEvent* e) {
    {
        TScopedFlag moving(movingSelection_);
        QListView::focusInEvent(e);
    }
    ShowSelection();
}

void ListWidget::focusOutEvent(QFocusEvent* e) {
    QListView::focusOutEvent(e);
    viewport()->update();
}

// With the focus, a dotted rectangle in the classic style around the
// current entry, selected or not, or where the first entry would be in an
// empty list: a keyboard user sees where Up and Down start. It is drawn in
// the entry's text colour, so it shows on the selection's highlight too.
void ListWidget::paintEvent(QPaintEvent* e) {
    QListView::paintEvent(e);
    if (const char key = DeliveryOf(list_).ShownFocusKey(list_)) DrawKey(key);
    if (!hasFocus()) return;
    const int row = std::max(list_.CurrentRow(), 0);
    QRect r = row < list_.Count() ? visualRect(model_->index(row, 0))
                                  : QRect(0, 0, viewport()->width(), list_.ItemHeight);
    if (!r.isValid()) return;
    r.setWidth(std::min(r.width(), viewport()->width()));
    const bool selected = list_.ItemIndex() >= 0;
    QPainter p(viewport());
    QPen dots(palette().color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    dots.setDashPattern({1.0, 1.0});
    dots.setWidth(0);
    p.setPen(dots);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The list's key while the keys are shown: its letter underlined in a small
// framed box at the top right, where the entries' text never reaches.
void ListWidget::DrawKey(char key) {
    QPainter p(viewport());
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString letter = FromLatin1(std::string(1, key));
    const QPalette& pal = palette();
    QRect box(0, 0, fm.horizontalAdvance(letter) + 6, fm.height() + 2);
    box.moveTopRight(QPoint(viewport()->width() - 3, 2));
    p.fillRect(box, pal.color(QPalette::Active, QPalette::Button));
    p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, letter);
}

// A screen reader hears the rows as the model has them (the list's
// accessible tells their focus and selection): Qt's own events for its
// current row and selection, which lay the list out, are left out.
void ListWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
}

void ListWidget::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
}

int ListWidget::FirstShownRow() const { return verticalScrollBar()->value(); }

int ListWidget::ShownRows() const {
    const int h = std::max(1, list_.ItemHeight);
    return (viewport()->height() + h - 1) / h;
}

bool ListWidget::RowShown(int row) const {
    const int first = FirstShownRow();
    return row >= first && row < first + ShownRows() && row < list_.Count();
}

QRect ListWidget::RowRect(int row) const {
    return {0, (row - FirstShownRow()) * list_.ItemHeight, viewport()->width(), list_.ItemHeight};
}

int ListWidget::RowAt(QPoint p) const {
    if (!viewport()->rect().contains(p)) return -1;
    const int row = FirstShownRow() + p.y() / std::max(1, list_.ItemHeight);
    return row < list_.Count() ? row : -1;
}

TMouseUse ListWidget::Use(QMouseEvent* e, TMouseAct act) {
    return DeliveryOf(list_).ListMouse(list_, act, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()));
}

void ListWidget::mousePressEvent(QMouseEvent* e) {
    if (Use(e, TMouseAct::Press) != TMouseUse::Own) return;
    const bool onEntry = indexAt(e->position().toPoint()).isValid();
    Selecting([&] { QListView::mousePressEvent(e); }, onEntry);
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (Use(e, TMouseAct::DoubleClick) != TMouseUse::Own) return;
    Selecting([&] { QListView::mouseDoubleClickEvent(e); }, false);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* e) {
    const TMouseUse use = Use(e, TMouseAct::Release);
    if (use == TMouseUse::Own) DeliveryOf(list_).RunReportingErrors([&] { QListView::mouseReleaseEvent(e); });
    if (use == TMouseUse::PassOn) e->ignore();  // on to the panel, as in an edit
}

void ListWidget::mouseMoveEvent(QMouseEvent* e) {
    if (Use(e, TMouseAct::Move) == TMouseUse::Own) Selecting([&] { QListView::mouseMoveEvent(e); }, false);
}
