// Handlers that only change looks: the resting looks, the focus cues of the
// two times, and the push-button looks of "Add to list >>" and "Quit".
#include "window/form1.h"
#include "window/buttons.h"

// Needs all 28 labels to exist, since each pointer is dereferenced.
void TForm1::FormCreate(TObject*) {
    SetEngraved(*Label1, *Label2);
    SetEngraved(*Label3, *Label4);
    SetEngraved(*Label5, *Label6);
    SetEngraved(*Label7, *Label8);
    SetEngraved(*Label9, *Label10);
    SetEngraved(*Label11, *Label12);
    SetRaised(*Label17, *Label18);
    SetRaised(*Label13, *Label14);
    SetRaised(*Label15, *Label16);
    // The delete button is the only one of the five caption buttons whose caption starts engraved.
    SetEngraved(*Label21, *Label22);
    SetRaised(*Label25, *Label26);
    SetRaised(*Label19, *Label20);
    SetRaised(*Label27, *Label28);
    SetRaised(*Label23, *Label24);
}

// Enter raises the caption as a focus cue, and exit brings back the engraved look that FormCreate
// gave it.
void TForm1::Panel3Enter(TObject*) { SetRaised(*Label1, *Label2); }
void TForm1::Panel3Exit(TObject*) { SetEngraved(*Label1, *Label2); }
void TForm1::Panel4Enter(TObject*) { SetRaised(*Label3, *Label4); }
void TForm1::Panel5Enter(TObject*) { SetRaised(*Label5, *Label6); }
void TForm1::Panel6Enter(TObject*) { SetRaised(*Label7, *Label8); }
void TForm1::Panel6Exit(TObject*) { SetEngraved(*Label7, *Label8); }
void TForm1::Panel7Enter(TObject*) { SetRaised(*Label9, *Label10); }
void TForm1::Panel8Enter(TObject*) { SetRaised(*Label11, *Label12); }

void TForm1::Label17MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(AddButton(*this));
}

void TForm1::Label25MouseDown(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetPressedLook(QuitButton(*this));
}

// Button and position are not looked at, so a release outside the label closes the window too. The
// released look is set before Close.
void TForm1::Label25MouseUp(TObject*, TMouseButton, TShiftState, std::int16_t, std::int16_t) {
    SetReleasedLook(QuitButton(*this));
    Close();
}
