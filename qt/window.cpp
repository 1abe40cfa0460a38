#include "qt/window.h"

#include "qt/accessibility.h"
#include "qt/view.h"

std::unique_ptr<TForm1> OpenMainWindow(TStartup startup) {
    startup.MakeView = [](TForm1& form) {
        auto view = std::make_unique<TQtView>(form);
        MakeAccessible(form, *view);
        return view;
    };
    return StartMainWindow(startup);
}
