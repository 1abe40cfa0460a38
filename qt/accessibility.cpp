#include "qt/accessibility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QWidget>

#include "app/buttons.h"
#include "app/repeat_speech.h"
#include "app/speech.h"
#include "model/delivery.h"
#include "model/form1.h"
#include "qt/accessibility_announcer.h"
#include "qt/accessibility_fields.h"
#include "qt/accessibility_list.h"
#include "qt/accessibility_parts.h"
#include "qt/latin1.h"
#include "qt/list_widget.h"
#include "qt/translation.h"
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
std::vector<const QObject*> AddFields(TForm1& f, const TQtView& view, std::shared_ptr<TAnnouncer> announcer,
                                      std::shared_ptr<TFieldSpeech> speech) {
    std::vector<const QObject*> widgets;
    for (const auto& [edit, spin] : {std::pair{f.minedit1, f.minspin1}, std::pair{f.secedit1, f.secspin1},
                                     std::pair{f.minedit2, f.minspin2}, std::pair{f.secedit2, f.secspin2}}) {
        const QString name = Translated(FieldName(f, *edit));
        auto* w = static_cast<EditWidget*>(view.WidgetOf(*edit));
        AddFieldAccessible(w, *edit,
                           [announcer, speech, field = edit] { announcer->Say(Translated(speech->Emptied(*field))); });
        w->setAccessibleName(name);
        TExtra& e = ExtraFor(view.WidgetOf(*spin), QAccessible::Client);
        e.Parts.push_back(HalfPart(*spin, name, true));
        e.Parts.push_back(HalfPart(*spin, name, false));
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

void AddDisplay(TForm1& f, const TQtView& view, TMemo& box, TDisplayedSeconds shown) {
    TExtra& e = ExtraFor(view.WidgetOf(box), QAccessible::StaticText);
    e.Name = [name = DisplayName(f, box), shown] { return Translated(DisplayNameRead(name, *shown)); };
    e.Display = true;
}

// Qt 6.4.2 makes a plain interface for a widget as soon as it tells of a change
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

// Qt 6.4.2's list view tells the bridge's cache of entries itself; the bridge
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

// Says what the speech rules make of a field's change, at once or once the
// event being delivered is over.
void Say(TQtView& view, std::shared_ptr<TAnnouncer> announcer, std::shared_ptr<TFieldSpeech> speech,
         const TFieldSpeech::TSaid& said) {
    if (!said.Now.Empty()) announcer->Say(Translated(said.Now));
    if (said.AwaitEnd)
        QMetaObject::invokeMethod(
            view.Window(), [announcer, speech] { announcer->Say(FromLatin1(speech->EventOver())); },
            Qt::QueuedConnection);
}

// The focused field's value told at the pace of TRepeatSpeech; a key of
// the window going up ends a repeat.
class TFocusedValue : public QObject {
public:
    explicit TFocusedValue(QObject* parent)
        : QObject(parent), speech_([this] {
              if (field_) TellFieldChanged(field_);
          }) {
        qApp->installEventFilter(this);
    }
    void Changed(QWidget* field) {
        if (field_ && field_ != field) speech_.KeyReleased();  // the last value of the one before
        field_ = field;
        speech_.Changed();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) speech_.KeyReleased();
        return false;
    }

private:
    QPointer<QWidget> field_;
    TRepeatSpeech speech_;
};

// The window's keys are its description until it is first left (the
// error box, another window): a screen reader reads them with the window
// when it opens, and not again each time the window comes back. On request
// they are the window's status bar, which Orca reads on its "status bar"
// command (Orca+KP_Enter twice) and nowhere else: a part of no size, so
// that a review of the window does not find it, and nothing on screen.
class TKeysAtStartUp : public QObject {
public:
    TKeysAtStartUp(QWidget* window, QString keys) : QObject(window), window_(window), keys_(std::move(keys)) {
        TExtra& e = ExtraFor(window, QAccessible::Window);
        e.Description = [this] { return keys_; };
        TPart bar;
        bar.Role = QAccessible::StatusBar;
        bar.Name = [keys = keys_] { return keys; };
        bar.Rect = [] { return QRect(); };
        e.Parts.push_back(std::move(bar));
        // Orca looks for a status bar from the window's last child back,
        // into every child it passes: first, it never walks the list's rows.
        e.PartsLast = true;
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::WindowDeactivate || keys_.isEmpty()) return false;
        keys_.clear();
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(window_, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
        return false;
    }

private:
    QWidget* window_;
    QString keys_;
};

void KeysAtStartUp(QWidget* window, QString keys) { new TKeysAtStartUp(window, std::move(keys)); }

// Tells assistive technology of what changes on screen.
void WatchChanges(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer,
                  std::shared_ptr<TFieldSpeech> speech) {
    auto* focused = new TFocusedValue(view.Window());
    view.OnChanged = [&f, &view, announcer, speech, focused](const TControl& c, TChange what) {
        QWidget* w = view.WidgetOf(c);
        if (what == TChange::Looks && dynamic_cast<const TPanel*>(&c)) TellStatesChanged(w);
        if (what == TChange::Selection && QAccessible::isActive())
            ListSelectionChanged(QAccessible::queryAccessibleInterface(w));
        if (what != TChange::Text) return;
        if (&c == f.ActiveControl()) focused->Changed(w);
        else TellFieldChanged(w);
        Say(view, announcer, speech, speech->Changed(c));
    };
}

// Says what a handler computed, in the numbers it computed: a result, an
// entry added or deleted and the new total, a step of the focused field.
void SayComputed(TForm1& f, TQtView& view, std::shared_ptr<TAnnouncer> announcer,
                 std::shared_ptr<TFieldSpeech> speech, TDisplayedSeconds result, TDisplayedSeconds total) {
    view.OnComputed = [&f, &view, announcer, speech, result, total](const TControl& c, TComputed what,
                                                                    std::int32_t value) {
        switch (what) {
        case TComputed::Shown: {
            const auto& box = static_cast<const TMemo&>(c);
            *(&box == f.Memo1 ? result : total) = value;
            TellNameChanged(view.WidgetOf(c));
            announcer->Say(Translated(DisplayNameRead(DisplayName(f, box), value)));
            return;
        }
        case TComputed::Added:
        case TComputed::Deleted:
            announcer->Say(Translated(SpokenListChange(what == TComputed::Added, value)));
            return;
        case TComputed::Stepped:
            Say(view, announcer, speech, speech->Stepped(c));
            return;
        }
    };
}

}  // namespace

void MakeAccessible(TForm1& f, TQtView& view) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;

    auto announcer = std::make_shared<TAnnouncer>(view.Window());
    auto speech = std::make_shared<TFieldSpeech>(f);
    std::vector<const QObject*> ours = AddFields(f, view, announcer, speech);
    AddCaptions(f, view);
    auto result = std::make_shared<std::optional<std::int32_t>>();
    auto total = std::make_shared<std::optional<std::int32_t>>();
    AddDisplay(f, view, *f.Memo1, result);
    AddDisplay(f, view, *f.Memo2, total);
    auto* list = static_cast<ListWidget*>(view.WidgetOf(*f.ListBox1));
    list->setAccessibleName(Translated(ListName()));
    AddListAccessible(list, *f.ListBox1);
    ours.push_back(list);
    KeysAtStartUp(view.WidgetOf(f), Translated(SpokenKeys(f)));
    DropPlainInterfaces(ours);

    WatchList(f, view);
    WatchChanges(f, view, announcer, speech);
    SayComputed(f, view, announcer, speech, result, total);
}
