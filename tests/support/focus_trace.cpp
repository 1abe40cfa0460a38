/*
 * Replaces the focus handlers of the form and its windowed controls with wrappers that log first
 * and then call the handler they replaced. They hold log by reference, so it must outlive them.
 */
#include "tests/support/focus_trace.h"

#include "model/controls.h"

void TraceFocusOf(TForm& form, std::vector<std::string>& log) {
    std::vector<TWinControl*> all{&form};
    for (TControl* c : form.AllControls())
        if (auto* w = dynamic_cast<TWinControl*>(c)) all.push_back(w);
    for (TWinControl* c : all) {
        auto wrap = [&log, c](TNotifyEvent& ev, const char* what) {
            ev = [&log, c, what, old = ev](TObject* s) {
                log.push_back(std::string(what) + " " + c->Name);
                if (old) old(s);
            };
        };
        wrap(c->OnEnter, "Enter");
        wrap(c->OnExit, "Exit");
    }
}
