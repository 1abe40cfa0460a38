#include "qt/accessibility_fields.h"

#include <algorithm>
#include <functional>
#include <map>

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "app/field_number.h"
#include "app/speech.h"
#include "model/controls.h"
#include "model/delivery.h"
#include "model/form1.h"
#include "qt/accessibility_parts.h"
#include "qt/latin1.h"
#include "qt/translation.h"
#include "qt/qt_private/value_step.h"
#include "qt/widgets.h"

namespace {

// What Sum reads of the field, or no value.
QVariant ValueOf(const TEdit& edit) {
    const std::optional<std::int32_t> n = FieldNumber(edit).Value;
    return n ? QVariant(*n) : QVariant();
}

std::map<const QObject*, const TEdit*>& Fields() {
    static std::map<const QObject*, const TEdit*> fields;
    return fields;
}

// A field as a spin button: its number as the value, and a text interface
// of its own. Qt 6.4.2's own text code for a line edit loops for ever on a word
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
    // An empty field says so after its name. Orca 43.1 reads a spin button as its
    // name, its text or else its value, and its role; Qt 6.4.2's bridge always
    // gives a value (0 for none), and without the value interface it gives
    // numbers of no meaning. See minimumStepSize for how the 0 is kept out.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* f = dynamic_cast<const TForm1*>(&edit_.Form());
            const TText name = f ? FieldName(*f, edit_) : TText::Plain(ToLatin1(QAccessibleWidget::text(t)));
            return Translated(FieldNameRead(name, ToLatin1(Text())));
        }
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
    QVariant currentValue() const override { return ValueOf(edit_); }
    void setCurrentValue(const QVariant& v) override {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (ok) replaceText(0, characterCount(), FromLatin1(FieldTextFor(edit_, n)));
    }
    QVariant maximumValue() const override { return FieldNumber(edit_).Maximum; }
    QVariant minimumValue() const override { return FieldNumber(edit_).Minimum; }
    // An empty field has no step, so that it is read as having no number.
    // The bridge cannot send "no value" otherwise: the AT-SPI library (at-spi2-core 2.46) keeps
    // an object's interfaces once read, so the value interface cannot come
    // and go.
    QVariant minimumStepSize() const override { return AccessibleValueStep(Text().isEmpty()); }

    // ---- text: at most two characters and no space, so every boundary but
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
    // No selection is reported: the whole text is selected each time a field
    // is entered, and a screen reader would say so, and "unselected" after
    // the next key, every time.
    int selectionCount() const override { return 0; }
    void selection(int, int* s, int* e) const override { *s = *e = 0; }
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
        edit_.Form().Delivery().AssistiveInput([&] {
            const int n = characterCount();
            start = std::clamp(start, 0, n);
            end = std::clamp(end, start, n);
            widget_->setSelection(start, end - start);
            widget_->PasteText(text);
        });
    }

private:
    QString Text() const { return widget_->text(); }
    const TEdit& edit_;
    EditWidget* widget_;
};

}  // namespace

void AddFieldAccessible(EditWidget* w, const TEdit& edit, std::function<void()> emptied) {
    Fields()[w] = &edit;
    QObject::connect(w, &QObject::destroyed, [w] { Fields().erase(w); });
    // Whoever empties the field, the user or the program, its name changes.
    // Qt 6.4.2's bridge tells of a new name in a form Orca 43.1 cannot speak, so the
    // focused field's emptying is said as well.
    QObject::connect(w, &QLineEdit::textChanged, w,
                     [w, emptied, wasEmpty = w->text().isEmpty()](const QString& text) mutable {
                         if (text.isEmpty() == wasEmpty) return;
                         wasEmpty = text.isEmpty();
                         if (!QAccessible::isActive()) return;
                         QAccessibleEvent named(w, QAccessible::NameChanged);
                         QAccessible::updateAccessibility(&named);
                         if (wasEmpty && emptied) emptied();
                     });
}

QAccessibleInterface* MakeFieldAccessible(QObject* object) {
    const auto f = Fields().find(object);
    if (f == Fields().end()) return nullptr;
    return new FieldAccessible(static_cast<EditWidget*>(object), *f->second);
}

bool IsFieldAccessible(QAccessibleInterface* iface) { return dynamic_cast<FieldAccessible*>(iface) != nullptr; }

void TellFieldChanged(QWidget* w) {
    const auto f = Fields().find(w);
    if (!QAccessible::isActive() || f == Fields().end()) return;
    QAccessibleValueChangeEvent changed(w, ValueOf(*f->second));
    QAccessible::updateAccessibility(&changed);
}
