// The five caption buttons of the main window.
#pragma once

#include "window/form1.h"
#include "window/looks.h"

// Each call builds a new TCaptionButton from the form's current pointers, so panel and labels must
// exist by then. The labels go in the order in which FormCreate passes them to SetRaised or
// SetEngraved.
inline TCaptionButton AddButton(TForm1& f) { return {*f.Panel15, TBevelSide::Inner, *f.Label17, *f.Label18}; }
inline TCaptionButton SumButton(TForm1& f) { return {*f.Panel13, TBevelSide::Outer, *f.Label13, *f.Label14}; }
inline TCaptionButton DifferenceButton(TForm1& f) { return {*f.Panel14, TBevelSide::Outer, *f.Label15, *f.Label16}; }
inline TCaptionButton DeleteButton(TForm1& f) { return {*f.Panel17, TBevelSide::Inner, *f.Label21, *f.Label22}; }
inline TCaptionButton QuitButton(TForm1& f) { return {*f.Panel20, TBevelSide::Inner, *f.Label25, *f.Label26}; }
