#include "qt/accessibility.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "app/buttons.h"
#include "model/delivery.h"
#include "qt/latin1.h"
#include "qt/view.h"
#include "qt/widgets.h"

namespace {

// While the error box is open it takes every input, an assistive
// technology's too.
bool Refused(const TForm& form) { return form.Delivery().ErrorShowing(); }

// A piece of a widget that has no widget of its own: a label drawn by its
// panel, or one half of a spin button.
struct TPart {
    QAccessible::Role Role = QAccessible::StaticText;
    std::function<QString()> Name;
    QString Description;
    QString KeyBinding;                          // Orca's form: "mnemonic;sequence;accelerator"
    std::function<QRect()> Rect;                 // in the owning widget's coordinates
    std::function<void(QAccessible::State&)> States;  // empty: the part has no state of its own
    std::function<void()> Press;                 // empty: the part has no action
    const TForm* Form = nullptr;
};

// What accessibility adds to one of the window's widgets.
struct TExtra {
    QAccessible::Role Role = QAccessible::Client;
    std::function<QString()> Name;  // empty: the widget's own accessible name
    bool Display = false;           // a read-only text (disabled only to keep the mouse out)
    std::vector<TPart> Parts;       // listed before the child widgets
};

std::map<const QObject*, TExtra>& Extras() {
    static std::map<const QObject*, TExtra> extras;
    return extras;
}

// The four fields: their widgets and their controls.
std::map<const QObject*, const TEdit*>& Fields() {
    static std::map<const QObject*, const TEdit*> fields;
    return fields;
}

template <class Map>
void Forget(Map& map, QWidget* w) {
    QObject::connect(w, &QObject::destroyed, [&map, w] { map.erase(w); });
}

TExtra& ExtraFor(QWidget* w, QAccessible::Role role) {
    auto [it, added] = Extras().try_emplace(w);
    if (added) {
        it->second.Role = role;
        Forget(Extras(), w);
    }
    return it->second;
}

class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(QWidget* owner, const TPart& part) : owner_(owner), part_(part) {}

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return part_.Name();
        if (t == QAccessible::Description) return part_.Description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = part_.Rect();
        return {owner_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return part_.Role; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !isValid() || !owner_->isVisible();
        if (part_.States) part_.States(s);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface && part_.Press) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // No action while the error box is open: the caller is told that it failed.
    QStringList actionNames() const override {
        if (!part_.Press || (part_.Form && Refused(*part_.Form))) return {};
        return {pressAction()};
    }
    // Later, from the event loop, as a click would come: the caller gets its
    // answer at once even when the action opens the error box. A press that
    // an error box came before is dropped, not kept for afterwards.
    void doAction(const QString& name) override {
        if (name != pressAction() || actionNames().isEmpty() || !isValid() || !part_.Form) return;
        const unsigned boxes = part_.Form->Delivery().ErrorsShown();
        QMetaObject::invokeMethod(
            owner_.data(),
            [owner = owner_, press = part_.Press, form = part_.Form, boxes] {
                if (owner && !Refused(*form) && form->Delivery().ErrorsShown() == boxes) press();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() || part_.KeyBinding.isEmpty()) return {};
        return {part_.KeyBinding};
    }

private:
    QPointer<QWidget> owner_;
    const TPart part_;
};

class WidgetAccessible : public QAccessibleWidget {
public:
    WidgetAccessible(QWidget* w, const TExtra& extra) : QAccessibleWidget(w, extra.Role), extra_(extra) {
        for (const TPart& p : extra_.Parts)
            parts_.push_back(QAccessible::registerAccessibleInterface(new PartAccessible(w, p)));
    }
    ~WidgetAccessible() override {
        for (QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Parts() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int i) const override {
        if (i >= 0 && i < Parts()) return QAccessible::accessibleInterface(parts_[static_cast<size_t>(i)]);
        return QAccessibleWidget::child(i - Parts());
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < Parts(); ++i)
            if (child(i) == c) return i;
        const int k = QAccessibleWidget::indexOfChild(c);
        return k < 0 ? -1 : k + Parts();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && extra_.Name) return extra_.Name();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (extra_.Display) {
            s.disabled = false;
            s.readOnly = true;
        }
        return s;
    }

private:
    int Parts() const { return static_cast<int>(parts_.size()); }
    const TExtra extra_;
    std::vector<QAccessible::Id> parts_;
};

// A field as a spin button: its number as the value, and a text interface
// of its own. Qt's own text code for a line edit loops for ever on a word
// query at the end of the text and reports attribute runs of no length;
// two characters need none of it. Text put in from outside follows the
// rules of a paste.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleValueInterface {
public:
    FieldAccessible(EditWidget* w, const TEdit& edit)
        : QAccessibleWidget(w, QAccessible::SpinBox), edit_(edit), widget_(w) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) replaceText(0, characterCount(), text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // ---- value
    QVariant currentValue() const override { return Number(); }
    void setCurrentValue(const QVariant& v) override {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (ok) replaceText(0, characterCount(), QStringLiteral("%1").arg(std::clamp(n, 0, 99), 2, 10, QChar('0')));
    }
    QVariant maximumValue() const override { return 99; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // ---- text: at most two characters and no blank, so every boundary but
    // a character's is the whole text.
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QString text(int start, int end) const override {
        const QString t = Text();
        start = std::clamp(start, 0, static_cast<int>(t.size()));
        end = end < 0 ? static_cast<int>(t.size()) : std::clamp(end, start, static_cast<int>(t.size()));
        return t.mid(start, end - start);
    }
    int cursorPosition() const override { return widget_->cursorPosition(); }
    void setCursorPosition(int p) override { widget_->setCursorPosition(p); }
    int selectionCount() const override { return widget_->hasSelectedText() ? 1 : 0; }
    void selection(int i, int* s, int* e) const override {
        *s = *e = 0;
        if (i == 0 && widget_->hasSelectedText()) {
            *s = widget_->selectionStart();
            *e = *s + static_cast<int>(widget_->selectedText().size());
        }
    }
    void addSelection(int s, int e) override { setSelection(0, s, e); }
    void removeSelection(int) override { widget_->deselect(); }
    void setSelection(int, int s, int e) override { widget_->setSelection(s, e - s); }
    // One run of default attributes over the whole text: a run of no length
    // makes a screen reader read "45" as "4".
    QString attributes(int offset, int* s, int* e) const override {
        const int n = characterCount();
        *s = 0;
        *e = n;
        if (offset < 0 || offset > n) *s = *e = -1;
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType b, int* s, int* e) const override {
        const int n = characterCount();
        *s = *e = -1;
        if (offset < 0 || offset > n) return {};
        if (b == QAccessible::CharBoundary) {
            if (offset == n) {
                *s = *e = n;
                return {};
            }
            *s = offset;
            *e = offset + 1;
            return text(*s, *e);
        }
        *s = 0;
        *e = n;
        return text(0, n);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType b, int* s, int* e) const override {
        const int n = characterCount();
        *s = *e = -1;
        if (offset < 0 || offset > n) return {};
        if (b == QAccessible::CharBoundary && offset > 0) {
            *s = offset - 1;
            *e = offset;
            return text(*s, *e);
        }
        *s = *e = 0;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType b, int* s, int* e) const override {
        const int n = characterCount();
        *s = *e = -1;
        if (offset < 0 || offset > n) return {};
        if (b == QAccessible::CharBoundary && offset + 1 < n) {
            *s = offset + 1;
            *e = offset + 2;
            return text(*s, *e);
        }
        *s = *e = n;
        return {};
    }
    QRect characterRect(int offset) const override {
        const QFontMetrics fm(widget_->font());
        const QString t = Text();
        const QRect cr = widget_->contentsRect();
        offset = std::clamp(offset, 0, static_cast<int>(t.size()));
        const int x = fm.horizontalAdvance(t.left(offset));
        const int w = offset < t.size() ? fm.horizontalAdvance(t.at(offset)) : 1;
        return {widget_->mapToGlobal(QPoint(cr.left() + 2 + x, cr.top())), QSize(w, cr.height())};
    }
    int offsetAtPoint(const QPoint& p) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(p)) return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}

    // ---- editable text: as a paste over the range, refused while the error box is open
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Refused(edit_.Form())) return;
        const int n = characterCount();
        start = std::clamp(start, 0, n);
        end = std::clamp(end, start, n);
        widget_->setSelection(start, end - start);
        if (text.isEmpty()) {
            if (end > start) widget_->del();
        } else {
            widget_->PasteText(text);
        }
    }

private:
    QString Text() const { return widget_->text(); }
    QVariant Number() const {
        bool ok = false;
        const int n = Text().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    const TEdit& edit_;
    EditWidget* widget_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (const auto f = Fields().find(object); f != Fields().end())
        return new FieldAccessible(static_cast<EditWidget*>(object), *f->second);
    const auto it = Extras().find(object);
    if (it == Extras().end()) return nullptr;
    return new WidgetAccessible(static_cast<QWidget*>(object), it->second);
}

QRect RectOf(const TControl& c) {
    const TRect& r = c.Bounds();
    return {r.Left, r.Top, r.Width, r.Height};
}

TPart Text(const TLabel& label) {
    TPart p;
    p.Name = [&label] { return FromLatin1(label.Caption()); };
    p.Rect = [&label] { return RectOf(label); };
    p.Form = &label.Form();
    return p;
}

enum class TButtonKind {
    Momentary,  // pressed while held
    Choice,     // Sum or Difference: the pressed one is the one shown
    Delete,     // pressed when there is nothing to delete
};

// A left press and release at the middle of the front label. The name is
// the caption without the arrows, which would be read out as punctuation.
TPart Button(const TCaptionButton& b, TButtonKind kind) {
    TPart p = Text(b.Front);
    p.Role = QAccessible::Button;
    p.Name = [&label = b.Front] { return FromLatin1(label.Caption()).remove(QStringLiteral(">>")).trimmed(); };
    p.Description = FromLatin1(b.Front.Hint);
    if (const char key = b.Front.Form().Delivery().ShortcutOf(b.Front))
        p.KeyBinding = QStringLiteral(";;Alt+") + QChar(key);
    p.States = [b, kind](QAccessible::State& s) {
        switch (kind) {
        case TButtonKind::Momentary: s.pressed = b.Pressed(); return;
        case TButtonKind::Choice: s.checkable = true; s.checked = b.Pressed(); return;
        case TButtonKind::Delete: s.disabled = b.Pressed(); return;
        }
    };
    p.Press = [&label = b.Front] { label.Form().Delivery().ClickLabel(label); };
    return p;
}

// One half of a spin button; the row the halves share belongs to the lower one.
TPart Half(TSpinButton& spin, const QString& field, bool up) {
    TPart p;
    p.Role = QAccessible::Button;
    p.Name = [name = field + (up ? " up" : " down")] { return name; };
    p.Rect = [&spin, up] {
        const int w = spin.Bounds().Width, h = spin.Bounds().Height, shared = h / 2 - 1;
        return up ? QRect(0, 0, w, shared) : QRect(0, shared, w, h - shared);
    };
    p.Press = [&spin, up] { spin.Form().Delivery().SpinClick(spin, up); };
    p.Form = &spin.Form();
    return p;
}

QString Count(int n, const char* unit) { return QStringLiteral("%1 %2%3").arg(n).arg(unit).arg(n == 1 ? "" : "s"); }

// The seconds caption and the box's line in words: "255 sec." and
// " 4 : 15" become "255 seconds, 4 minutes 15 seconds".
QString SpokenDuration(const TLabel& seconds, const TMemo& box) {
    const QString caption = FromLatin1(seconds.Caption()).trimmed();
    const auto& lines = box.Lines();
    const auto k = static_cast<size_t>(box.ShownLine());
    const QString line = k < lines.size() ? FromLatin1(lines[k]).trimmed() : QString();
    QStringList spoken;
    bool ok = false;
    if (caption.endsWith(QStringLiteral(" sec."))) {
        const int n = caption.chopped(5).toInt(&ok);
        spoken << (ok ? Count(n, "second") : caption);
    } else if (!caption.isEmpty()) {
        spoken << caption;
    }
    const QStringList parts = line.split(QLatin1Char(':'));
    bool okMinutes = false, okSeconds = false;
    const int minutes = parts.value(0).trimmed().toInt(&okMinutes);
    const int secs = parts.value(1).trimmed().toInt(&okSeconds);
    if (parts.size() == 2 && okMinutes && okSeconds)
        spoken << Count(minutes, "minute") + " " + Count(secs, "second");
    else if (!line.isEmpty())
        spoken << line;
    return spoken.join(QStringLiteral(", "));
}

QString DisplayName(const QString& what, const TLabel& seconds, const TMemo& box) {
    const QString spoken = SpokenDuration(seconds, box);
    return spoken.isEmpty() ? what : what + ": " + spoken;
}

void AddField(const TQtView& view, TEdit& edit, TSpinButton& spin, const QString& name) {
    QWidget* w = view.WidgetOf(edit);
    Fields()[w] = &edit;
    Forget(Fields(), w);
    w->setAccessibleName(name);
    TExtra& e = ExtraFor(view.WidgetOf(spin), QAccessible::Client);
    e.Parts.push_back(Half(spin, name, true));
    e.Parts.push_back(Half(spin, name, false));
}

void AddDisplay(const TQtView& view, TMemo& box, const TLabel& seconds, const QString& what) {
    TExtra& e = ExtraFor(view.WidgetOf(box), QAccessible::StaticText);
    e.Name = [&box, &seconds, what] { return DisplayName(what, seconds, box); };
    e.Display = true;
}

void AddPart(const TQtView& view, const TLabel& label, TPart part) {
    ExtraFor(view.WidgetOf(*label.Parent()), QAccessible::Client).Parts.push_back(std::move(part));
}

void NameChanged(QWidget* w) {
    if (!Extras().count(w) || !QAccessible::isActive()) return;
    QAccessibleEvent changed(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void StateChanged(QWidget* w) {
    const auto it = Extras().find(w);
    if (it == Extras().end() || !QAccessible::isActive()) return;
    auto* iface = dynamic_cast<WidgetAccessible*>(QAccessible::queryAccessibleInterface(w));
    if (!iface) return;
    QAccessible::State changed;
    changed.checked = changed.pressed = changed.disabled = true;
    for (size_t i = 0; i < it->second.Parts.size(); ++i) {
        if (!it->second.Parts[i].States) continue;
        QAccessibleStateChangeEvent event(iface->child(static_cast<int>(i)), changed);
        QAccessible::updateAccessibility(&event);
    }
}

// An entry of the list made or about to go, as its parent's children changed.
void EntryEvent(QWidget* list, int row, QAccessible::Event type) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* entry = iface ? iface->child(row) : nullptr;
    if (!entry) return;
    QAccessibleEvent event(entry, type);
    QAccessible::updateAccessibility(&event);
}

// What a screen reader is to say of itself: a result, the list's new total,
// a field that a carry changed. Shown once the event that caused it is
// over, so that each gives one notification, which a screen reader reads
// out when it appears: hidden and shown again for every message.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window) : widget_(new QWidget(window)) {
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget_->setGeometry(0, 0, 1, 1);
        ExtraFor(widget_, QAccessible::Notification).Name = [this] { return message_; };
        widget_->hide();
    }
    void Say(const QString& text) {
        if (pending_.isEmpty())
            QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
        pending_ << text;
    }

private:
    void Flush() {
        widget_->hide();
        message_ = pending_.join(QStringLiteral(". "));
        pending_.clear();
        widget_->show();
    }
    QWidget* widget_;  // the window owns it
    QString message_;
    QStringList pending_;
};

}  // namespace

void MakeAccessible(TForm1& f, TQtView& view) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;

    const struct {
        TEdit* edit;
        TSpinButton* spin;
        const char* name;
    } fields[] = {
        {f.minedit1, f.minspin1, "Time 1 minutes"},
        {f.secedit1, f.secspin1, "Time 1 seconds"},
        {f.minedit2, f.minspin2, "Time 2 minutes"},
        {f.secedit2, f.secspin2, "Time 2 seconds"},
    };
    for (const auto& field : fields) AddField(view, *field.edit, *field.spin, QString::fromLatin1(field.name));

    // The front labels of the other caption pairs; the seconds captions
    // under the boxes are read as part of their display.
    for (const TLabel* l : {f.Label1, f.Label3, f.Label5, f.Label7, f.Label9, f.Label11, f.Label27})
        AddPart(view, *l, Text(*l));
    AddPart(view, AddButton(f).Front, Button(AddButton(f), TButtonKind::Momentary));
    AddPart(view, SumButton(f).Front, Button(SumButton(f), TButtonKind::Choice));
    AddPart(view, DifferenceButton(f).Front, Button(DifferenceButton(f), TButtonKind::Choice));
    AddPart(view, DeleteButton(f).Front, Button(DeleteButton(f), TButtonKind::Delete));
    AddPart(view, QuitButton(f).Front, Button(QuitButton(f), TButtonKind::Momentary));

    AddDisplay(view, *f.Memo1, *f.Label19, QStringLiteral("Result"));
    AddDisplay(view, *f.Memo2, *f.Label23, QStringLiteral("Total"));
    view.WidgetOf(*f.ListBox1)->setAccessibleName(QStringLiteral("Time list"));
    ExtraFor(view.WidgetOf(f), QAccessible::Window);
    auto announcer = std::make_shared<TAnnouncer>(view.Window());

    // Qt makes a plain interface for a widget as soon as it tells of a change
    // (a box is disabled while it is built); drop those, so that the next
    // query of each widget comes to the factory.
    std::vector<const QObject*> ours;
    for (const auto& entry : Extras()) ours.push_back(entry.first);
    for (const auto& entry : Fields()) ours.push_back(entry.first);
    for (const QObject* o : ours) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(const_cast<QObject*>(o));
        if (made && !dynamic_cast<WidgetAccessible*>(made) && !dynamic_cast<FieldAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }

    auto added = std::make_shared<QString>();  // the entry an Add put in, until its total is told
    // Qt's list view tells the bridge's cache of entries itself; the bridge
    // tells a screen reader only of objects made and destroyed.
    view.OnEntry = [&view, added](const TListBox& list, int row, bool inserted) {
        if (inserted) *added = FromLatin1(list.EntryAt(row)).trimmed();
        if (inserted) EntryEvent(view.WidgetOf(list), row, QAccessible::ObjectCreated);
    };
    QObject::connect(static_cast<QAbstractItemView*>(view.WidgetOf(*f.ListBox1))->model(),
                     &QAbstractItemModel::rowsAboutToBeRemoved, view.Window(),
                     [w = view.WidgetOf(*f.ListBox1)](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) EntryEvent(w, row, QAccessible::ObjectDestroyed);
                     });
    view.OnChanged = [&f, &view, announcer, added](const TControl& c, TChange what) {
        QWidget* w = view.WidgetOf(c);
        if (what == TChange::Lines) {
            NameChanged(w);
            if (&c == f.Memo1) announcer->Say(DisplayName(QStringLiteral("Result"), *f.Label19, *f.Memo1));
            if (&c == f.Memo2) {
                const QString total = DisplayName(QStringLiteral("Total"), *f.Label23, *f.Memo2);
                announcer->Say(added->isEmpty() ? total : QStringLiteral("Added %1. %2").arg(*added, total));
                added->clear();
            }
        }
        if (what == TChange::Looks && dynamic_cast<const TPanel*>(&c)) StateChanged(w);
        if (what == TChange::Text) {
            if (QAccessible::isActive()) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
                QAccessibleValueInterface* value = iface ? iface->valueInterface() : nullptr;
                QAccessibleValueChangeEvent changed(w, value ? value->currentValue() : QVariant());
                QAccessible::updateAccessibility(&changed);
            }
            // A field that changes while another holds the focus (a carry
            // into the minutes) is told by name, as its own value is heard
            // only while it is focused.
            if (&c != f.ActiveControl())
                announcer->Say(w->accessibleName() + " " + static_cast<QLineEdit*>(w)->text());
        }
    };
}
