#include "qt/accessibility.h"

#include <functional>
#include <map>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "app/buttons.h"
#include "model/delivery.h"
#include "qt/latin1.h"
#include "qt/view.h"

namespace {

// A piece of a widget that has no widget of its own: a label drawn by its
// panel, or one half of a spin button.
struct TPart {
    QAccessible::Role Role = QAccessible::StaticText;
    std::function<QString()> Name;
    QString Description;
    std::function<QRect()> Rect;    // in the owning widget's coordinates
    std::function<bool()> Pressed;  // empty: the part has no pressed state
    std::function<void()> Press;    // empty: the part has no action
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

TExtra& ExtraFor(QWidget* w, QAccessible::Role role) {
    auto [it, added] = Extras().try_emplace(w);
    if (added) {
        it->second.Role = role;
        QObject::connect(w, &QObject::destroyed, [w] { Extras().erase(w); });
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
        if (part_.Pressed) s.pressed = s.checked = part_.Pressed();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface && part_.Press) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return part_.Press ? QStringList{pressAction()} : QStringList{}; }
    // Later, from the event loop, as a click would come: the caller gets its
    // answer at once even when the action opens the error box.
    void doAction(const QString& name) override {
        if (name == pressAction() && part_.Press && isValid())
            QMetaObject::invokeMethod(owner_.data(), part_.Press, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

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

QAccessibleInterface* Factory(const QString&, QObject* object) {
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
    return p;
}

// A press and release of the left button at the middle of the front label.
TPart Button(const TCaptionButton& b) {
    TPart p = Text(b.Front);
    p.Role = QAccessible::Button;
    p.Description = FromLatin1(b.Front.Hint);
    p.Pressed = [b] { return b.Pressed(); };
    p.Press = [&panel = b.Panel, &label = b.Front] {
        const TRect& r = label.Bounds();
        const int x = r.Left + r.Width / 2, y = r.Top + r.Height / 2;
        TEventDelivery& d = panel.Form().Delivery();
        d.MousePress(panel, mbLeft, ssLeft, x, y);
        d.MouseRelease(panel, mbLeft, 0, x, y);
    };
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
    return p;
}

// The seconds caption and the box's line: "255 sec., 4 : 15".
QString DisplayText(const TLabel& seconds, const TMemo& box) {
    QStringList shown;
    if (!seconds.Caption().empty()) shown << FromLatin1(seconds.Caption());
    const auto& lines = box.Lines();
    const auto k = static_cast<size_t>(box.ShownLine());
    const QString line = k < lines.size() ? FromLatin1(lines[k]).trimmed() : QString();
    if (!line.isEmpty()) shown << line;
    return shown.join(QStringLiteral(", "));
}

void AddField(const TQtView& view, TEdit& edit, TSpinButton& spin, const QString& name) {
    view.WidgetOf(edit)->setAccessibleName(name);
    TExtra& e = ExtraFor(view.WidgetOf(spin), QAccessible::Client);
    e.Parts.push_back(Half(spin, name, true));
    e.Parts.push_back(Half(spin, name, false));
}

void AddDisplay(const TQtView& view, TMemo& box, const TLabel& seconds, const QString& description) {
    TExtra& e = ExtraFor(view.WidgetOf(box), QAccessible::StaticText);
    e.Name = [&box, &seconds] { return DisplayText(seconds, box); };
    e.Display = true;
    view.WidgetOf(box)->setAccessibleDescription(description);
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
    changed.checked = changed.pressed = true;
    for (size_t i = 0; i < it->second.Parts.size(); ++i) {
        if (!it->second.Parts[i].Pressed) continue;
        QAccessibleStateChangeEvent event(iface->child(static_cast<int>(i)), changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

void MakeAccessible(TForm1& f, TQtView& view) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;

    AddField(view, *f.minedit1, *f.minspin1, QStringLiteral("Time 1 minutes"));
    AddField(view, *f.secedit1, *f.secspin1, QStringLiteral("Time 1 seconds"));
    AddField(view, *f.minedit2, *f.minspin2, QStringLiteral("Time 2 minutes"));
    AddField(view, *f.secedit2, *f.secspin2, QStringLiteral("Time 2 seconds"));

    // The front labels of the other caption pairs; the seconds captions
    // under the boxes are read as part of their display.
    for (const TLabel* l : {f.Label1, f.Label3, f.Label5, f.Label7, f.Label9, f.Label11, f.Label27})
        AddPart(view, *l, Text(*l));
    for (const TCaptionButton& b :
         {AddButton(f), SumButton(f), DifferenceButton(f), DeleteButton(f), QuitButton(f)})
        AddPart(view, b.Front, Button(b));

    AddDisplay(view, *f.Memo1, *f.Label19, QStringLiteral("Result"));
    AddDisplay(view, *f.Memo2, *f.Label23, QStringLiteral("Total"));
    view.WidgetOf(*f.ListBox1)->setAccessibleName(QStringLiteral("Time list"));
    ExtraFor(view.WidgetOf(f), QAccessible::Window);

    // Qt makes a plain interface for a widget as soon as it tells of a change
    // (a box is disabled while it is built); drop those, so that the next
    // query of each widget comes to the factory.
    for (const auto& entry : Extras()) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(const_cast<QObject*>(entry.first));
        if (made && !dynamic_cast<WidgetAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }

    view.OnChanged = [&view](const TControl& c, TChange what) {
        if (what == TChange::Lines) NameChanged(view.WidgetOf(c));
        if (what == TChange::Looks && dynamic_cast<const TPanel*>(&c)) StateChanged(view.WidgetOf(c));
    };
}
