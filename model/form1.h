// The main window: its controls, in the order of the layout, and its
// handlers, in the order of the event table (defined in app/handlers.cpp).
#pragma once

#include "model/controls.h"

class TForm1 : public TForm {
public:
    // Each caption is drawn twice, a shadow one pixel down and right of its
    // front; the front is the one a click or a screen reader finds.
    TPanel* Panel1;  // the outer raised frame, filling the window
    TPanel* Panel2;  // the inner frame, holding every group
    TPanel* Panel3;  // the Time 1 group
    TLabel* Label1;  // "Time 1:", front of the pair
    TPanel* Panel4;  // the Time 1 minutes field's sunk border
    TSpinButton* minspin1;  // Time 1 minutes, spin button
    TEdit* minedit1;  // Time 1 minutes, field
    TLabel* Label3;  // "min:" of Time 1, front
    TLabel* Label2;  // "Time 1:", its shadow
    TLabel* Label4;  // "min:" of Time 1, shadow
    TPanel* Panel5;  // the Time 1 seconds field's sunk border
    TSpinButton* secspin1;  // Time 1 seconds, spin button
    TEdit* secedit1;  // Time 1 seconds, field
    TLabel* Label5;  // "sec:" of Time 1, front
    TLabel* Label6;  // "sec:" of Time 1, shadow
    TPanel* Panel6;  // the Time 2 group
    TLabel* Label8;  // "Time 2:", shadow
    TLabel* Label10;  // "min:" of Time 2, shadow
    TLabel* Label12;  // "sec:" of Time 2, shadow
    TLabel* Label11;  // "sec:" of Time 2, front
    TLabel* Label7;  // "Time 2:", front
    TLabel* Label9;  // "min:" of Time 2, front
    TPanel* Panel7;  // the Time 2 minutes field's sunk border
    TSpinButton* minspin2;  // Time 2 minutes, spin button
    TEdit* minedit2;  // Time 2 minutes, field
    TPanel* Panel8;  // the Time 2 seconds field's sunk border
    TSpinButton* secspin2;  // Time 2 seconds, spin button
    TEdit* secedit2;  // Time 2 seconds, field
    TPanel* Panel9;  // the "Add to list >>" button's sunk border
    TPanel* Panel10;  // the list's group
    TListBox* ListBox1;  // the time list
    TPanel* Panel11;  // the results group: Sum, Difference and the result box
    TPanel* Panel12;  // the frame round the Sum and Difference buttons
    TPanel* Panel13;  // the Sum button
    TPanel* Panel14;  // the Difference button
    TLabel* Label13;  // "Sum", front, the button's caption that takes the mouse
    TLabel* Label14;  // "Sum", shadow
    TLabel* Label15;  // "Difference", front, takes the mouse
    TLabel* Label16;  // "Difference", shadow
    TPanel* Panel15;  // the "Add to list >>" button
    TLabel* Label17;  // "Add to list >>", front, takes the mouse
    TLabel* Label18;  // "Add to list >>", shadow
    TMemo* Memo1;  // the result box
    TLabel* Label19;  // the result in seconds under its box, front
    TLabel* Label20;  // the result in seconds, shadow
    TPanel* Panel16;  // the Delete button's sunk border
    TPanel* Panel17;  // the Delete button
    TLabel* Label22;  // "Delete", shadow
    TLabel* Label21;  // "Delete", front, takes the mouse
    TPanel* Panel18;  // the total group
    TLabel* Label24;  // the total in seconds under its box, shadow
    TLabel* Label23;  // the total in seconds, front
    TMemo* Memo2;  // the total box
    TPanel* Panel19;  // the Quit button's sunk border
    TPanel* Panel20;  // the Quit button
    TLabel* Label26;  // "Quit", shadow
    TLabel* Label25;  // "Quit", front, takes the mouse
    TLabel* Label27;  // "Total:", front
    TLabel* Label28;  // "Total:", shadow

    void FormCreate(TObject* Sender);
    void Panel3Enter(TObject* Sender);
    void Panel3Exit(TObject* Sender);
    void Panel4Enter(TObject* Sender);
    void Panel4Exit(TObject* Sender);
    void Panel5Enter(TObject* Sender);
    void Panel5Exit(TObject* Sender);
    void Panel6Enter(TObject* Sender);
    void Panel6Exit(TObject* Sender);
    void Panel7Enter(TObject* Sender);
    void Panel7Exit(TObject* Sender);
    void Panel8Enter(TObject* Sender);
    void Panel8Exit(TObject* Sender);
    void minedit1KeyPress(TObject* Sender, char& Key);
    void minedit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void secedit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void minedit2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void secedit2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void minspin1UpClick(TObject* Sender);
    void minspin1DownClick(TObject* Sender);
    void secspin1UpClick(TObject* Sender);
    void secspin1DownClick(TObject* Sender);
    void minspin2UpClick(TObject* Sender);
    void minspin2DownClick(TObject* Sender);
    void secspin2UpClick(TObject* Sender);
    void secspin2DownClick(TObject* Sender);
    void Label17MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label17MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label13MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label15MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void ListBox1Click(TObject* Sender);
    void Label21MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label25MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label25MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
};
