#include "app/startup.h"

#include "app/handlers.h"
#include "model/delivery.h"

std::unique_ptr<TForm1> StartMainWindow(const TStartup& s) {
    const TFormLayout& layout = MainWindowLayout();
    std::unique_ptr<TForm1> form = BuildForm1(layout, s.Screen);
    form->SetIconText(s.Title);
    BindEvents(*form);
    form->Delivery().ShowError = s.ShowError;
    if (s.MakeView) form->AttachView(s.MakeView(*form));
    form->Delivery().Create();
    form->Show(layout.Left, layout.Top);
    form->Delivery().FirstFocus();
    return form;
}
