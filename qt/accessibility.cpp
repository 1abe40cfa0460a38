#include "qt/accessibility.h"

#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "app/buttons.h"
#include "model/form1.h"
#include "qt/accessibility_announcer.h"
#include "qt/accessibility_fields.h"
#include "qt/accessibility_parts.h"
#include "qt/latin1.h"
#include "qt/view.h"
#include "qt/widgets.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (QAccessibleInterface* field = MakeFieldAccessible(object)) return field;
    return MakePartsAccessible(object);
}

void AddPart(const TQtView& view, const TLabel& label, TPart part) {
    ExtraFor(view.WidgetOf(*label.Parent()), QAccessible::Client).Parts.push_back(std::move(part));
}

// The four fields as spin buttons, each with the halves of its spin button.
std::vector<const QObject*> AddFields(TForm1& f, const TQtView& view) {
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
        AddFieldAccessible(w, *field.edit);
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

void AddDisplay(const TQtView& view, TMemo& box, const TLabel& seconds, const QString& what) {
    TExtra& e = ExtraFor(view.WidgetOf(box), QAccessible::StaticText);
    e.Name = [&box, &seconds, what] { return DisplayName(what, seconds, box); };
    e.Display = true;
}

// Qt makes a plain interface for a widget as soon as it tells of a change
// (a box is disabled while it is built); drop those, so that the next
// query of each widget comes to the factory.
void DropPlainInterfaces(std::vector<const QObject*> ours) {
    for (const QObject* o : WidgetsWithExtras()) ours.push_back(o);
    for (const QObject* o : ours) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(const_cast<QObject*>(o));
        if (made && !IsPartsAccessible(made) && !IsFieldAccessible(made))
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
}

// Qt's list view tells the bridge's cache of entries itself; the bridge
// tells a screen reader only of objects made and destroyed.
void WatchList(TForm1& f, TQtView& view, std::shared_ptr<QString> added) {
    view.OnEntry = [&view, added](const TListBox& list, int row, bool inserted) {
        if (inserted) *added = FromLatin1(list.EntryAt(row)).trimmed();
        if (inserted) EntryEvent(view.WidgetOf(list), row, QAccessible::ObjectCreated);
    };
    QObject::connect(static_cast<QAbstractItemView*>(view.WidgetOf(*f.ListBox1))->model(),
                     &QAbstractItemModel::rowsAboutToBeRemoved, view.Window(),
                     [w = view.WidgetOf(*f.ListBox1)](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) EntryEvent(w, row, QAccessible::ObjectDestroyed);
                     });
}

void TellValueChanged(QWidget* w) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QAccessibleValueInterface* value = iface ? iface->valueInterface() : nullptr;
    QAccessibleValueChangeEvent changed(w, value ? value->currentValue() : QVariant());
    QAccessible::updateAccessibility(&changed);
}

// Tells assistive technology of what changes on screen, and says what a
// screen reader would not read by itself.
void WatchChanges(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer, std::shared_ptr<QString> added) {
    view.OnChanged = [&f, &view, announcer, added](const TControl& c, TChange what) {
        QWidget* w = view.WidgetOf(c);
        if (what == TChange::Lines) {
            TellNameChanged(w);
            if (&c == f.Memo1) announcer->Say(DisplayName(QStringLiteral("Result"), *f.Label19, *f.Memo1));
            if (&c == f.Memo2) {
                const QString total = DisplayName(QStringLiteral("Total"), *f.Label23, *f.Memo2);
                announcer->Say(added->isEmpty() ? total : QStringLiteral("Added %1. %2").arg(*added, total));
                added->clear();
            }
        }
        if (what == TChange::Looks && dynamic_cast<const TPanel*>(&c)) TellStatesChanged(w);
        if (what == TChange::Text) {
            TellValueChanged(w);
            // A field that changes while another holds the focus (a carry
            // into the minutes) is told by name, as its own value is heard
            // only while it is focused.
            if (&c != f.ActiveControl())
                announcer->Say(w->accessibleName() + " " + static_cast<QLineEdit*>(w)->text());
        }
    };
}

}  // namespace

void MakeAccessible(TForm1& f, TQtView& view) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;

    const std::vector<const QObject*> fields = AddFields(f, view);
    AddCaptions(f, view);
    AddDisplay(view, *f.Memo1, *f.Label19, QStringLiteral("Result"));
    AddDisplay(view, *f.Memo2, *f.Label23, QStringLiteral("Total"));
    view.WidgetOf(*f.ListBox1)->setAccessibleName(QStringLiteral("Time list"));
    ExtraFor(view.WidgetOf(f), QAccessible::Window);
    auto announcer = std::make_shared<TAnnouncer>(view.Window());
    DropPlainInterfaces(fields);

    auto added = std::make_shared<QString>();  // the entry an Add put in, until its total is told
    WatchList(f, view, added);
    WatchChanges(f, view, announcer, added);
}
