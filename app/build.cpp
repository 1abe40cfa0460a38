#include "app/build.h"

#include <map>
#include <string>

#include "app/scaling.h"

namespace {

template <class T>
struct MemberOf;
template <class T>
struct MemberOf<T* TForm1::*> {
    using type = T;
};

void Configure(TPanel& p, const TLayoutRow& row) {
    p.SetBevelOuter(row.Outer);
    p.SetBevelInner(row.Inner);
    p.BorderWidth = row.BorderWidth;
}

void Configure(TEdit& e, const TLayoutRow&) {
    e.SetMaxLength(2);
    e.SetText("00");
}

void Configure(TControl&, const TLayoutRow&) {}

}  // namespace

std::unique_ptr<TForm1> BuildForm1(const TFormLayout& layout, const TScreenInfo& screen) {
    auto form = std::make_unique<TForm1>();
    TFont font;
    font.Height = -WindowFontPx(screen.Dpi);
    const TScale scale = LayoutScale(screen.TextHeight ? screen.TextHeight(-font.Height) : kDesignTextHeight);
    form->SetFont(font);
    form->SetCaption(layout.Caption);

    std::map<std::string, TWinControl*> parents;
    for (const TLayoutRow& row : layout.Controls) {
        TWinControl* parent = row.Parent ? parents.at(row.Parent) : form.get();
        std::visit(
            [&](auto member) {
                using T = typename MemberOf<decltype(member)>::type;
                T* c = form->Add<T>(parent, row.Name);
                (*form).*member = c;
                c->Align = row.Align;
                c->SetBounds(scale.Identity() ? row.Bounds : ScaleBounds(row.Bounds, scale));
                if constexpr (std::is_base_of_v<TWinControl, T>) {
                    c->TabOrder = row.TabOrder;
                    parents[row.Name] = c;
                }
                if constexpr (std::is_same_v<T, TLabel>) {
                    TFont own = font;
                    if (row.FontPx) own.Height = -(scale.Identity() ? row.FontPx : ScaleFontPx(row.FontPx, screen.Dpi, scale));
                    c->SetFont(own);
                    c->SetCaption(row.Caption);
                    c->Alignment = row.Alignment;
                    c->Hint = row.Hint;
                    c->ShowHint = row.Hint[0] != '\0';
                }
                Configure(*c, row);
            },
            row.Field);
    }
    const TRect client = ScaleBounds({0, 0, layout.ClientWidth, layout.ClientHeight}, scale);
    form->SetClientSize(client.Width, client.Height);
    return form;
}

namespace {

// A method of TForm1 as an event of one of its controls.
template <class... Args>
auto On(TForm1& f, void (TForm1::*handler)(TObject*, Args...)) {
    return [&f, handler](TObject* sender, Args... args) { (f.*handler)(sender, std::forward<Args>(args)...); };
}

}  // namespace

void BindEvents(TForm1& f) {
    f.OnCreate = On(f, &TForm1::FormCreate);
    f.Panel3->OnEnter = On(f, &TForm1::Panel3Enter);
    f.Panel3->OnExit = On(f, &TForm1::Panel3Exit);
    f.Panel4->OnEnter = f.minedit1->OnEnter = On(f, &TForm1::Panel4Enter);
    f.Panel4->OnExit = f.minedit1->OnExit = On(f, &TForm1::Panel4Exit);
    f.Panel5->OnEnter = f.secedit1->OnEnter = On(f, &TForm1::Panel5Enter);
    f.Panel5->OnExit = f.secedit1->OnExit = On(f, &TForm1::Panel5Exit);
    f.Panel6->OnEnter = On(f, &TForm1::Panel6Enter);
    f.Panel6->OnExit = On(f, &TForm1::Panel6Exit);
    f.Panel7->OnEnter = f.minedit2->OnEnter = On(f, &TForm1::Panel7Enter);
    f.Panel7->OnExit = f.minedit2->OnExit = On(f, &TForm1::Panel7Exit);
    f.Panel8->OnEnter = f.secedit2->OnEnter = On(f, &TForm1::Panel8Enter);
    f.Panel8->OnExit = f.secedit2->OnExit = On(f, &TForm1::Panel8Exit);
    f.minedit1->OnKeyPress = f.secedit1->OnKeyPress = f.minedit2->OnKeyPress = f.secedit2->OnKeyPress =
        On(f, &TForm1::minedit1KeyPress);
    f.minedit1->OnKeyDown = On(f, &TForm1::minedit1KeyDown);
    f.secedit1->OnKeyDown = On(f, &TForm1::secedit1KeyDown);
    f.minedit2->OnKeyDown = On(f, &TForm1::minedit2KeyDown);
    f.secedit2->OnKeyDown = On(f, &TForm1::secedit2KeyDown);
    f.minspin1->OnUpClick = On(f, &TForm1::minspin1UpClick);
    f.minspin1->OnDownClick = On(f, &TForm1::minspin1DownClick);
    f.secspin1->OnUpClick = On(f, &TForm1::secspin1UpClick);
    f.secspin1->OnDownClick = On(f, &TForm1::secspin1DownClick);
    f.minspin2->OnUpClick = On(f, &TForm1::minspin2UpClick);
    f.minspin2->OnDownClick = On(f, &TForm1::minspin2DownClick);
    f.secspin2->OnUpClick = On(f, &TForm1::secspin2UpClick);
    f.secspin2->OnDownClick = On(f, &TForm1::secspin2DownClick);
    f.Label17->OnMouseDown = On(f, &TForm1::Label17MouseDown);
    f.Label17->OnMouseUp = On(f, &TForm1::Label17MouseUp);
    f.Label13->OnMouseDown = On(f, &TForm1::Label13MouseDown);
    f.Label15->OnMouseDown = On(f, &TForm1::Label15MouseDown);
    f.ListBox1->OnClick = On(f, &TForm1::ListBox1Click);
    f.Label21->OnMouseDown = On(f, &TForm1::Label21MouseDown);
    f.Label25->OnMouseDown = On(f, &TForm1::Label25MouseDown);
    f.Label25->OnMouseUp = On(f, &TForm1::Label25MouseUp);
}
