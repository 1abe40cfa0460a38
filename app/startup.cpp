/*
 * Brings the window up in a fixed order and lays it out again when density or frame changes.
 * Handlers, keys and the error callback are in place before Create, so they already serve whatever
 * it raises.
 */
#include "app/startup.h"

#include "app/handlers.h"
#include "app/scaling.h"
#include "model/delivery.h"

std::unique_ptr<TForm1> StartMainWindow(const TStartup& s) {
    const TFormLayout& layout = MainWindowLayout();
    std::unique_ptr<TForm1> form = BuildForm1(layout, s.Screen);
    form->SetIconText(s.Title);
    BindEvents(*form);
    BindKeys(*form);
    form->Delivery().ShowError = s.ShowError;
    if (s.MakeView) form->AttachView(s.MakeView(*form));
    form->Delivery().Create();
    int left = layout.Left, top = layout.Top;
    // Uses the built form's size, which is already scaled, not the layout's.
    PlaceWindow(left, top, form->Bounds().Width, form->Bounds().Height, s.Screen.Available, form->Frame);
    form->Show(left, top);
    form->Delivery().FirstFocus();
    return form;
}

void RelayMainWindow(TForm1& form, const TScreenInfo& screen) {
    LayOutForm1(form, MainWindowLayout(), screen);
    form.View().LaidOut();
}

void FrameKnown(TForm1& form, TScreenInfo screen) {
    // Keeps the form's own density, so only the frame can alter the layout.
    screen.Dpi = form.Dpi;
    if (!screen.FrameExtents || !NearTheEdges(MainWindowLayout(), screen)) return;
    const std::optional<TFrameExtents> frame = screen.FrameExtents();
    if (!frame || *frame == form.Frame) return;
    RelayMainWindow(form, screen);
}
