// The digit key filter and the normalising of a field when it is left.
#include "time/field_text.h"
#include "window/form1.h"
#include "window/looks.h"

namespace {
void Normalize(TEdit& edit) { edit.SetText(NormalizeField(edit.Text())); }
}  // namespace

void TForm1::minedit1KeyPress(TObject*, char& Key) {
    // A line feed is a character a one-line edit never inserts.
    if (Key < '0' || Key > '9') Key = '\n';
}

void TForm1::Panel4Exit(TObject*) {
    SetEngraved(*Label3, *Label4);
    Normalize(*minedit1);
}

void TForm1::Panel5Exit(TObject*) {
    SetEngraved(*Label5, *Label6);
    Normalize(*secedit1);
}

void TForm1::Panel7Exit(TObject*) {
    SetEngraved(*Label9, *Label10);
    Normalize(*minedit2);
}

void TForm1::Panel8Exit(TObject*) {
    SetEngraved(*Label11, *Label12);
    Normalize(*secedit2);
}
