// The main window: its controls, in the order of the layout, and its handlers.
// The handlers are defined with the work they do: window/ (looks, caption
// buttons), time/ (fields and stepping), calc/ (sum and difference), list/.
#pragma once

#include "window/controls.h"

class TForm1 : public TForm {
public:
    TPanel* Panel1;
    TPanel* Panel2;
    TPanel* Panel3;
    // Labels work in pairs, an odd number with the next even one, as FormCreate passes them:
    // Label1 with Label2, up to Label27 with Label28. The order of declaration does not follow the
    // numbers.
    TLabel* Label1;
    TPanel* Panel4;
    TSpinButton* minspin1;
    TEdit* minedit1;
    TLabel* Label3;
    TLabel* Label2;
    TLabel* Label4;
    TPanel* Panel5;
    TSpinButton* secspin1;
    TEdit* secedit1;
    TLabel* Label5;
    TLabel* Label6;
    TPanel* Panel6;
    TLabel* Label8;
    TLabel* Label10;
    TLabel* Label12;
    TLabel* Label11;
    TLabel* Label7;
    TLabel* Label9;
    TPanel* Panel7;
    TSpinButton* minspin2;
    TEdit* minedit2;
    TPanel* Panel8;
    TSpinButton* secspin2;
    TEdit* secedit2;
    TPanel* Panel9;
    TPanel* Panel10;
    TListBox* ListBox1;
    TPanel* Panel11;
    TPanel* Panel12;
    // Panel13 carries Label13 and Label14 as the sum button, Panel14 carries Label15 and Label16
    // as the difference button.
    TPanel* Panel13;
    TPanel* Panel14;
    TLabel* Label13;
    TLabel* Label14;
    TLabel* Label15;
    TLabel* Label16;
    TPanel* Panel15;
    TLabel* Label17;
    TLabel* Label18;
    TMemo* Memo1;
    TLabel* Label19;
    TLabel* Label20;
    TPanel* Panel16;
    TPanel* Panel17;
    TLabel* Label22;
    TLabel* Label21;
    TPanel* Panel18;
    TLabel* Label24;
    TLabel* Label23;
    TMemo* Memo2;
    TPanel* Panel19;
    TPanel* Panel20;
    TLabel* Label26;
    TLabel* Label25;
    TLabel* Label27;
    TLabel* Label28;

    void FormCreate(TObject* Sender);
    // As OnEnter and OnExit handlers these run when the focus crosses the edge of the panel, not
    // when it moves between controls inside it.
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
    // A held spin button calls its handler again and again, so each call should make one step; an
    // exception ends the hold.
    void minspin1UpClick(TObject* Sender);
    void minspin1DownClick(TObject* Sender);
    void secspin1UpClick(TObject* Sender);
    void secspin1DownClick(TObject* Sender);
    void minspin2UpClick(TObject* Sender);
    void minspin2DownClick(TObject* Sender);
    void secspin2UpClick(TObject* Sender);
    void secspin2DownClick(TObject* Sender);
    void Label17MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    // Also runs when an error ends a left-button hold on the label, with X and Y both -1.
    void Label17MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label13MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label15MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void ListBox1Click(TObject* Sender);
    void Label21MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label25MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
    void Label25MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int16_t X, std::int16_t Y);
};
