/*
 * Answers assistive technology about pieces of a widget that are painted, giving each a name, a
 * place, states and perhaps an action. What is to be told of a widget gathers in one map keyed by
 * the widget. An interface made for the widget copies that entry and registers a child interface
 * for each part, so the parts must be in place before the interface is made. Questions are
 * answered at once by the functions stored in a part, while a press is queued and goes through the
 * form's delivery when the event loop runs it.
 */
#include "qt/accessibility_parts.h"

#include <map>

#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "app/buttons.h"
#include "model/delivery.h"
#include "qt/latin1.h"
#include "qt/translation.h"

bool Refused(const TForm& form) { return !form.Delivery().AdmitsAssistive(); }

namespace {

std::map<const QObject*, TExtra>& Extras() {
    static std::map<const QObject*, TExtra> extras;
    return extras;
}

// Holds its own copy of the part and a guarded pointer to the widget, so it can still be asked
// after the widget is gone: it then reports itself invalid, with an empty rectangle.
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
        // The cast matters: the action interface is the second base, so a plain `this` turned into
        // void* would point at the wrong one.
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
        const TAssistiveAsk asked = part_.Form->Delivery().AskAssistive();
        // The owner is the context, so Qt drops the call if the widget dies first. The lambda
        // copies what it needs instead of capturing `this`, as this interface may be deleted
        // before it runs.
        QMetaObject::invokeMethod(
            owner_.data(),
            [owner = owner_, press = part_.Press, form = part_.Form, asked] {
                if (owner) form->Delivery().AssistiveInput(asked, press);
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

// Joins the parts and the child widgets into one row of children. With 3 parts and 2 child
// widgets, the parts are 0 to 2 and the widgets 3 and 4; with PartsLast the widgets are 0 and 1
// and the parts 2 to 4.
class WidgetAccessible : public QAccessibleWidget {
public:
    WidgetAccessible(QWidget* w, const TExtra& extra) : QAccessibleWidget(w, extra.Role), extra_(extra) {
        for (const TPart& p : extra_.Parts)
            parts_.push_back(QAccessible::registerAccessibleInterface(new PartAccessible(w, p)));
    }
    ~WidgetAccessible() override {
        // Registering gave the parts to Qt's cache, which keeps them by id, so they are deleted
        // through it and not directly.
        for (QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Parts() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int i) const override {
        // With 3 parts before 2 widgets, i = 4 gives 4, which is no part, and the base is asked
        // for child 4 - 3 = 1.
        const int part = i - FirstPart();
        if (part >= 0 && part < Parts()) return QAccessible::accessibleInterface(parts_[static_cast<size_t>(part)]);
        return QAccessibleWidget::child(extra_.PartsLast ? i : i - Parts());
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < Parts(); ++i)
            if (PartChild(i) == c) return FirstPart() + i;
        const int k = QAccessibleWidget::indexOfChild(c);
        // A child not found stays -1; shifted by 3 parts it would become 2, the index of a real
        // part.
        return k < 0 || extra_.PartsLast ? k : k + Parts();
    }
    QAccessibleInterface* PartChild(int part) const { return child(FirstPart() + part); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && extra_.Name) return extra_.Name();
        if (t == QAccessible::Description && extra_.Description) return extra_.Description();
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
    // Asks the base class by name: this class's own childCount() includes the parts and would put
    // the first one too far along.
    int FirstPart() const { return extra_.PartsLast ? QAccessibleWidget::childCount() : 0; }
    const TExtra extra_;
    std::vector<QAccessible::Id> parts_;
};

QRect RectOf(const TControl& c) {
    const TRect& r = c.Bounds();
    return {r.Left, r.Top, r.Width, r.Height};
}

}  // namespace

// The role counts only on the first call for a widget; later calls return the entry as it is. The
// reference stays good while other widgets are added, until this widget is destroyed.
TExtra& ExtraFor(QWidget* w, QAccessible::Role role) {
    auto [it, added] = Extras().try_emplace(w);
    if (added) {
        it->second.Role = role;
        // Without this, a new widget at the same address would inherit the old one's entry. The
        // pointer serves just as a key here and is not followed.
        QObject::connect(w, &QObject::destroyed, [w] { Extras().erase(w); });
    }
    return it->second;
}

QAccessibleInterface* MakePartsAccessible(QObject* object) {
    const auto it = Extras().find(object);
    if (it == Extras().end()) return nullptr;
    // The downcast holds because entries are added by ExtraFor alone, which takes a QWidget.
    return new WidgetAccessible(static_cast<QWidget*>(object), it->second);
}

bool IsPartsAccessible(QAccessibleInterface* iface) { return dynamic_cast<WidgetAccessible*>(iface) != nullptr; }

std::vector<const QObject*> WidgetsWithExtras() {
    std::vector<const QObject*> widgets;
    for (const auto& entry : Extras()) widgets.push_back(entry.first);
    return widgets;
}

// Name and place are read from the label at each question, so a changed caption needs no new part.
// The label must outlive the part.
TPart TextPart(const TLabel& label) {
    TPart p;
    p.Name = [&label] { return Translated(label.CaptionText()); };
    p.Rect = [&label] { return RectOf(label); };
    p.Form = &label.Form();
    return p;
}

// A left press and release at the middle of the front label. The name is
// the caption without the arrows, which would be read out as punctuation.
TPart ButtonPart(const TCaptionButton& b, TButtonKind kind) {
    TPart p = TextPart(b.Front);
    p.Role = QAccessible::Button;
    p.Name = [&label = b.Front] { return Translated(label.CaptionText()).remove(QStringLiteral(">>")).trimmed(); };
    // Taken once, when the part is built, as is the key binding below, unlike the name, which is
    // worked out at each question.
    p.Description = Translated("Hint", b.Front.Hint);
    // A zero key means no shortcut. For 'S' the binding is ";;Alt+S", with the first two fields
    // left empty.
    if (const char key = b.Front.Form().Delivery().ShortcutOf(b.Front))
        p.KeyBinding = QStringLiteral(";;Alt+") + QChar(key);
    p.States = [b, kind](QAccessible::State& s) {
        // What Pressed() means depends on the kind: a pressed Choice reads as checked, a pressed
        // Delete as unavailable.
        switch (kind) {
        case TButtonKind::Momentary: s.pressed = b.Pressed(); return;
        case TButtonKind::Choice: s.checkable = true; s.checked = b.Pressed(); return;
        case TButtonKind::Delete: s.disabled = b.Pressed(); return;
        }
    };
    p.Press = [&label = b.Front] { label.Form().Delivery().ClickLabel(label); };
    return p;
}

TPart HalfPart(TSpinButton& spin, const QString& field, bool up) {
    TPart p;
    p.Role = QAccessible::Button;
    p.Name = [name = field + (up ? " up" : " down")] { return name; };
    p.Rect = [&spin, up] {
        // The halves meet without gap or overlap. At a height of 20, shared is 9: the upper half
        // has rows 0 to 8 and the lower one rows 9 to 19.
        const int w = spin.Bounds().Width, h = spin.Bounds().Height, shared = h / 2 - 1;
        return up ? QRect(0, 0, w, shared) : QRect(0, shared, w, h - shared);
    };
    p.Press = [&spin, up] { spin.Form().Delivery().SpinClick(spin, up); };
    // Needed for the press to work: doAction drops one whose part has no form.
    p.Form = &spin.Form();
    return p;
}

void TellNameChanged(QWidget* w) {
    if (!Extras().count(w) || !QAccessible::isActive()) return;
    QAccessibleEvent changed(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TellStatesChanged(QWidget* w) {
    const auto it = Extras().find(w);
    if (it == Extras().end() || !QAccessible::isActive()) return;
    auto* iface = dynamic_cast<WidgetAccessible*>(QAccessible::queryAccessibleInterface(w));
    if (!iface) return;
    QAccessible::State changed;
    // These flags say which states may have changed, not their new values; a listener asks state()
    // for those.
    changed.checked = changed.pressed = changed.disabled = true;
    // The index serves both this list and the copy the interface took when it was made, so the two
    // must keep the same parts in the same order.
    for (size_t i = 0; i < it->second.Parts.size(); ++i) {
        if (!it->second.Parts[i].States) continue;
        QAccessibleStateChangeEvent event(iface->PartChild(static_cast<int>(i)), changed);
        QAccessible::updateAccessibility(&event);
    }
}
