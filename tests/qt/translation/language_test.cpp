// The window in the user's language, German or French as LANG names it
// (LANG=C: English, as designed): what a screen reader reads of every
// caption, field, hint and display, what it is told of a result, the
// captions drawn, the error box with its button, and Qt's own texts.
#include "tests/support/fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "model/delivery.h"
#include "qt/error_box.h"
#include "qt/style.h"
#include "qt/translation.h"

namespace {

// Checks the window's texts in one language for each run. Expected picks a row of the table by the
// environment variable TW_EXPECT_LANGUAGE, and the tests hold the window against it: the names and
// hints in the accessibility tree, the captions as the labels draw them, and the error box while
// it is open. The language the program loads is chosen apart from the row expected, so a run has
// to name the same one in both places or EveryTextIsInTheUsersLanguage fails.
struct TLanguage {
    const char* name;
    std::vector<const char*> captions;  // the front labels, read as text
    std::vector<std::pair<const char*, const char*>> buttons;  // name and hint
    const char *field, *emptyField, *result, *seconds, *keys, *error, *qtCancel;
};

const TLanguage kLanguages[] = {
    {"de",
     {"Zeit 1:", "Min.:", "Sek.:", "Zeit 2:", "Gesamt:"},
     {{"Summe", "Berechnet die Summe der beiden Zeiten"},
      {"Differenz", "Berechnet die Differenz der beiden Zeiten"},
      {"Anfügen", "Fügt die Zeit der Liste an"},
      {"Löschen", "Berechnet die Summe der Liste"},
      {"Beenden", "Erlaubnis zu gehen..."}},
     "Zeit 1 Minuten", "Zeit 1 Minuten leer", "Ergebnis 255 Sekunden, 4 Minuten 15 Sekunden", "255 Sek.",
     "Alt+S Summe, Alt+D Differenz, Alt+A anfügen, Alt+L die Liste, Alt+E löschen, Alt+Q beenden",
     "'' ist keine gültige ganze Zahl.", "Abbrechen"},
    {"fr",
     {"Temps 1 :", "min :", "sec :", "Temps 2 :", "Total :"},
     {{"Somme", "Calcule la somme des deux durées"},
      {"Différence", "Calcule la différence entre les deux durées"},
      {"Ajouter", "Ajoute la durée à la liste"},
      {"Effacer", "Calcule la somme de la liste"},
      {"Quitter", "Permission de partir..."}},
     "Temps 1 minutes", "Temps 1 minutes vide", "Résultat 255 secondes, 4 minutes 15 secondes", "255 s",
     "Alt+S somme, Alt+D différence, Alt+A ajouter, Alt+L la liste, Alt+E effacer, Alt+Q quitter",
     "'' n'est pas un nombre entier valide.", "Annuler"},
    {"C",
     {"Time 1:", "min:", "sec:", "Time 2:", "Total:"},
     {{"Sum", "Calculates the sum of the two times"},
      {"Difference", "Calculates the difference between the two times"},
      {"Add to list", "Adds the time to the list"},
      {"Delete", "Calculates the sum of the list"},
      {"Quit", "Permission to leave..."}},
     "Time 1 minutes", "Time 1 minutes blank", "Result 255 seconds, 4 minutes 15 seconds", "255 sec.",
     "Alt+S sum, Alt+D difference, Alt+A add to list, Alt+L the list, Alt+E delete, Alt+Q quit",
     "'' is not a valid integer value.", "Cancel"},
};

// Compares the variable with each row's name; when it is unset or names no row, English is
// expected.
const TLanguage& Expected() {
    const QByteArray lang = qgetenv("TW_EXPECT_LANGUAGE");
    for (const TLanguage& l : kLanguages)
        if (lang == l.name) return l;
    // Taken by index, so the C row has to stay third when a language is added.
    return kLanguages[2];
}

class LanguageTest : public WindowTest {
protected:
    // Looks through the window's direct children and gives the name of the first with the
    // Notification role. With none the text is empty, which matches no result in the table.
    QString Announced() {
        QAccessibleInterface* w = Window();
        for (int i = 0; i < w->childCount(); ++i)
            if (w->child(i) && w->child(i)->role() == QAccessible::Notification) return w->child(i)->text(QAccessible::Name);
        return {};
    }
};

TEST_F(LanguageTest, EveryTextIsInTheUsersLanguage) {
    const TLanguage& l = Expected();
    EXPECT_EQ(Translating(), std::string(l.name) != "C");
    for (const char* caption : l.captions)
        EXPECT_NE(FindAccessible(Window(), QString::fromUtf8(caption), QAccessible::StaticText), nullptr) << caption;
    for (const auto& [name, hint] : l.buttons) {
        QAccessibleInterface* b = FindAccessible(Window(), QString::fromUtf8(name), QAccessible::Button);
        // The pointer is used on the next line, so a missing button ends the test here, while a
        // missing caption above is noted and the loop goes on.
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(QAccessible::Description).toStdString(), hint);
    }
    EXPECT_EQ(Window()->text(QAccessible::Description).toStdString(), l.keys);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(WidgetOf(*F().minedit1));
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), l.field);

    // 2:30 and 1:45 are 150 and 105 seconds, 255 in all or 4 minutes 15 seconds, as the table's
    // result texts have it.
    Fill(*F().minedit1, "02");
    Fill(*F().secedit1, "30");
    Fill(*F().minedit2, "01");
    Fill(*F().secedit2, "45");
    Click(*F().Label13);  // Sum
    QCoreApplication::processEvents();
    EXPECT_EQ(Announced().toStdString(), l.result);
    EXPECT_EQ(Translated(F().Label19->CaptionText()).toStdString(), l.seconds);  // as the label draws it

    // The interface fetched before the fields were filled is asked again, and its name has to
    // follow the field: in the C row "Time 1 minutes" becomes "Time 1 minutes blank".
    Fill(*F().minedit1, "");
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), l.emptyField);
}

// A caption in another language is measured for its label (the English
// ones keep the table's sizes); it stays inside its panel.
TEST_F(LanguageTest, CaptionsFitTheirLabelsAndPanels) {
    if (!Translating()) GTEST_SKIP() << "English: the table's sizes";
    for (const TLabel* label : {F().Label1, F().Label3, F().Label5, F().Label7, F().Label9, F().Label11, F().Label27}) {
        const QString shown = Translated(label->CaptionText());
        const int advance = QFontMetrics(ToQFont(label->Font())).horizontalAdvance(shown);
        EXPECT_LE(advance, label->Bounds().Width) << shown.toStdString();
        // Left is counted from the parent's edge, so the label's right edge, Left plus Width, may
        // at most reach the parent's width.
        EXPECT_LE(label->Bounds().Left + label->Bounds().Width, label->Parent()->Bounds().Width) << shown.toStdString();
    }
    for (const TLabel* label : {F().Label13, F().Label15, F().Label17, F().Label21, F().Label25}) {
        const QString shown = Translated(label->CaptionText());
        EXPECT_LE(QFontMetrics(ToQFont(label->Font())).horizontalAdvance(shown), label->Bounds().Width)
            << shown.toStdString();
    }
}

TEST_F(LanguageTest, TheErrorBoxAndItsButtonAreInTheUsersLanguage) {
    const TLanguage& l = Expected();
    TErrorBox box("Tockwise");
    F().Delivery().ShowError = [&](const Exception& e) { box.Show(QtView().Window(), e); };
    Fill(*F().secedit2, "");
    QString text, button;
    // Click does not return while the modal box is open, so the box is read and closed from a
    // timer set beforehand, which fires in the box's own event loop.
    QTimer::singleShot(0, WidgetOf(F()), [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b) return;
        text = b->text();
        if (QAbstractButton* ok = b->button(QMessageBox::Ok)) {
            button = ok->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            // Without an OK button the box still has to be closed, or Click would go on waiting
            // for it.
            b->reject();
        }
    });
    Click(*F().Label13);  // Sum with an empty field
    EXPECT_EQ(text.toStdString(), l.error);
    // Qt's own translations are loaded: its button says what Qt says in the language.
    EXPECT_EQ(button, QCoreApplication::translate("QPlatformTheme", "OK"));
    // translate gives back its source text when no translation is found, so the comparison above
    // would also hold with "OK" on both sides. A fixed word, "Abbrechen" for German, shows that
    // Qt's own translation is really in use.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), l.qtCancel);
}

}  // namespace
