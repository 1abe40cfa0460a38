#include "qt/accessibility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "app/buttons.h"
#include "model/delivery.h"
#include "model/form1.h"
#include "qt/accessibility_announcer.h"
#include "qt/accessibility_fields.h"
#include "qt/accessibility_list.h"
#include "qt/accessibility_parts.h"
#include "qt/view.h"
#include "qt/widgets.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (QAccessibleInterface* field = MakeFieldAccessible(object)) return field;
    if (QAccessibleInterface* list = MakeListAccessible(object)) return list;
    return MakePartsAccessible(object);
}

void AddPart(const TQtView& view, const TLabel& label, TPart part) {
    ExtraFor(view.WidgetOf(*label.Parent()), QAccessible::Client).Parts.push_back(std::move(part));
}

// The four fields as spin buttons, each with the halves of its spin button.
std::vector<const QObject*> AddFields(TForm1& f, const TQtView& view, std::shared_ptr<TAnnouncer> announcer) {
    std::vector<const QObject*> widgets;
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
    for (const auto& field : fields) {
        const QString name = QString::fromLatin1(field.name);
        auto* w = static_cast<EditWidget*>(view.WidgetOf(*field.edit));
        AddFieldAccessible(w, *field.edit, [announcer, name] { announcer->Say(name + " blank"); });
        w->setAccessibleName(name);
        TExtra& e = ExtraFor(view.WidgetOf(*field.spin), QAccessible::Client);
        e.Parts.push_back(HalfPart(*field.spin, name, true));
        e.Parts.push_back(HalfPart(*field.spin, name, false));
        widgets.push_back(w);
    }
    return widgets;
}

// The front labels of the caption pairs, the caption buttons among them;
// the seconds captions under the boxes are read as part of their display.
void AddCaptions(TForm1& f, const TQtView& view) {
    for (const TLabel* l : {f.Label1, f.Label3, f.Label5, f.Label7, f.Label9, f.Label11, f.Label27})
        AddPart(view, *l, TextPart(*l));
    AddPart(view, AddButton(f).Front, ButtonPart(AddButton(f), TButtonKind::Momentary));
    AddPart(view, SumButton(f).Front, ButtonPart(SumButton(f), TButtonKind::Choice));
    AddPart(view, DifferenceButton(f).Front, ButtonPart(DifferenceButton(f), TButtonKind::Choice));
    AddPart(view, DeleteButton(f).Front, ButtonPart(DeleteButton(f), TButtonKind::Delete));
    AddPart(view, QuitButton(f).Front, ButtonPart(QuitButton(f), TButtonKind::Momentary));
}

// The seconds a display shows, as the handler computed them; none until
// the first.
using TDisplayedSeconds = std::shared_ptr<std::optional<std::int32_t>>;

QString DisplayName(const QString& what, const std::optional<std::int32_t>& shown) {
    return shown ? what + " " + SpokenDuration(*shown) : what;
}

void AddDisplay(const TQtView& view, TMemo& box, const QString& what, TDisplayedSeconds shown) {
    TExtra& e = ExtraFor(view.WidgetOf(box), QAccessible::StaticText);
    e.Name = [what, shown] { return DisplayName(what, *shown); };
    e.Display = true;
}

// The window's keys, said once after its name: the captions carry no
// accelerator to show them.
QString KeysOf(TForm1& f) {
    const auto key = [](const TCaptionButton& b, const char* what) {
        const char k = b.Front.Form().Delivery().ShortcutOf(b.Front);
        return k ? QStringLiteral("Alt+%1 %2").arg(QChar(k)).arg(QLatin1String(what)) : QString();
    };
    QStringList keys{key(SumButton(f), "sum"), key(DifferenceButton(f), "difference"),
                     key(AddButton(f), "add to list"), QStringLiteral("Alt+L the list"),
                     key(DeleteButton(f), "delete"), key(QuitButton(f), "quit")};
    keys.removeAll(QString());
    return keys.join(QStringLiteral(", "));
}

// Qt makes a plain interface for a widget as soon as it tells of a change
// (a box is disabled while it is built); drop those, so that the next
// query of each widget comes to the factory.
void DropPlainInterfaces(std::vector<const QObject*> ours) {
    for (const QObject* o : WidgetsWithExtras()) ours.push_back(o);
    for (const QObject* o : ours) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(const_cast<QObject*>(o));
        if (made && !IsPartsAccessible(made) && !IsFieldAccessible(made) && !IsListAccessible(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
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
    UpdateCachedListEntry(iface, row, type == QAccessible::ObjectCreated);
}

// Qt's list view tells the bridge's cache of entries itself; the bridge
// tells a screen reader only of objects made and destroyed.
void WatchList(TForm1& f, TQtView& view) {
    view.OnEntry = [&view](const TListBox& list, int row, bool inserted) {
        if (inserted) EntryEvent(view.WidgetOf(list), row, QAccessible::ObjectCreated);
    };
    QObject::connect(static_cast<QAbstractItemView*>(view.WidgetOf(*f.ListBox1))->model(),
                     &QAbstractItemModel::rowsAboutToBeRemoved, view.Window(),
                     [w = view.WidgetOf(*f.ListBox1)](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) EntryEvent(w, row, QAccessible::ObjectDestroyed);
                     });
}

// What the focused field went through in the event being delivered: a
// step that changes nothing (at a limit) is heard from no value change,
// so it is said once the event is over (a key may step ten times).
class TFocusedSteps {
public:
    TFocusedSteps(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer)
        : form_(f), view_(view), announcer_(std::move(announcer)) {}
    void Changed(const TControl& c) { Mark(c, changed_); }
    void Stepped(const TControl& c) { Mark(c, stepped_); }

private:
    void Mark(const TControl& c, bool& flag) {
        if (&c != form_.ActiveControl()) return;
        flag = true;
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(view_.Window(), [this, &c] { Over(c); }, Qt::QueuedConnection);
    }
    void Over(const TControl& c) {
        if (stepped_ && !changed_) announcer_->Say(static_cast<QLineEdit*>(view_.WidgetOf(c))->text());
        queued_ = stepped_ = changed_ = false;
    }
    TForm1& form_;
    TQtView& view_;
    std::shared_ptr<TAnnouncer> announcer_;
    bool queued_ = false, stepped_ = false, changed_ = false;
};

// Tells assistive technology of what changes on screen.
void WatchChanges(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer,
                  std::shared_ptr<TFocusedSteps> steps) {
    view.OnChanged = [&f, &view, announcer, steps](const TControl& c, TChange what) {
        QWidget* w = view.WidgetOf(c);
        if (what == TChange::Looks && dynamic_cast<const TPanel*>(&c)) TellStatesChanged(w);
        if (what != TChange::Text) return;
        TellFieldChanged(w);
        steps->Changed(c);
        // A field that changes while another holds the focus (a carry into
        // the minutes) is told by name, as its own value is heard only
        // while it is focused.
        if (&c != f.ActiveControl()) announcer->Say(w->accessibleName() + " " + static_cast<QLineEdit*>(w)->text());
    };
}

// Says what a handler computed, in the numbers it computed: a result, an
// entry added or deleted and the new total, a step of the focused field.
void SayComputed(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer,
                 std::shared_ptr<TFocusedSteps> steps, TDisplayedSeconds result, TDisplayedSeconds total) {
    view.OnComputed = [&f, &view, announcer, steps, result, total](const TControl& c, TComputed what,
                                                                   std::int32_t value) {
        switch (what) {
        case TComputed::Shown: {
            const bool isResult = &c == f.Memo1;
            *(isResult ? result : total) = value;
            TellNameChanged(view.WidgetOf(c));
            announcer->Say(DisplayName(isResult ? QStringLiteral("Result") : QStringLiteral("Total"), value));
            return;
        }
        case TComputed::Added:
        case TComputed::Deleted:
            announcer->Say(QLatin1String(what == TComputed::Added ? "Added " : "Deleted ") +
                           (value < 0 ? QStringLiteral("an entry") : SpokenEntry(value)));
            return;
        case TComputed::Stepped:
            steps->Stepped(c);
            return;
        }
    };
}

}  // namespace

void MakeAccessible(TForm1& f, TQtView& view) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;

    auto announcer = std::make_shared<TAnnouncer>(view.Window());
    std::vector<const QObject*> ours = AddFields(f, view, announcer);
    AddCaptions(f, view);
    auto result = std::make_shared<std::optional<std::int32_t>>();
    auto total = std::make_shared<std::optional<std::int32_t>>();
    AddDisplay(view, *f.Memo1, QStringLiteral("Result"), result);
    AddDisplay(view, *f.Memo2, QStringLiteral("Total"), total);
    auto* list = static_cast<ListWidget*>(view.WidgetOf(*f.ListBox1));
    list->setAccessibleName(QStringLiteral("Time list"));
    AddListAccessible(list, *f.ListBox1);
    ours.push_back(list);
    ExtraFor(view.WidgetOf(f), QAccessible::Window).Description = [keys = KeysOf(f)] { return keys; };
    DropPlainInterfaces(ours);

    auto steps = std::make_shared<TFocusedSteps>(f, view, announcer);
    WatchList(f, view);
    WatchChanges(f, view, announcer, steps);
    SayComputed(f, view, announcer, steps, result, total);
}
