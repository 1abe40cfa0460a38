#include "app/build.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/scaling.h"
#include "model/delivery.h"

namespace {

// Recovers the control class T from a member pointer of type T* TForm1::*, so the visitor in
// BuildForm1 can create the class that the row's Field points to.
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

// Takes the control types without an overload of their own; for a TPanel or TEdit the exact match
// wins over this conversion to the base.
void Configure(TControl&, const TLayoutRow&) {}

}  // namespace

std::unique_ptr<TForm1> BuildForm1(const TFormLayout& layout, const TScreenInfo& screen) {
    auto form = std::make_unique<TForm1>();
    form->AttachDelivery(std::make_shared<TEventDelivery>(*form));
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
                if constexpr (std::is_base_of_v<TWinControl, T>) {
                    c->TabOrder = row.TabOrder;
                    parents[row.Name] = c;
                }
                if constexpr (std::is_same_v<T, TLabel>) {
                    if (row.Caption[0] != '\0') c->SetCaption(TText("Caption", row.Caption));
                    c->Alignment = row.Alignment;
                    c->Hint = row.Hint;
                    c->ShowHint = row.Hint[0] != '\0';
                }
                Configure(*c, row);
            },
            row.Field);
    }
    LayOutForm1(*form, layout, screen);
    return form;
}

namespace {

TScale MeasuredScale(const TScreenInfo& screen) {
    const int px = WindowFontPx(screen.Dpi);
    return LayoutScale(screen.TextHeight ? screen.TextHeight(px) : kDesignTextHeight);
}

}  // namespace

bool NearTheEdges(const TFormLayout& layout, const TScreenInfo& screen) {
    const TRect wanted = ScaleBounds({0, 0, layout.ClientWidth, layout.ClientHeight}, MeasuredScale(screen));
    return NearTheEdges(wanted.Width, wanted.Height, screen.Available);
}

void LayOutForm1(TForm1& form, const TFormLayout& layout, const TScreenInfo& screen) {
    TFont font = form.Font();
    font.Height = -WindowFontPx(screen.Dpi);
    const TScale measured = MeasuredScale(screen);
    // The window manager is asked for its frame only where the allowance
    // may not do: the window at the density's size comes near the edges.
    // So is the compositor for the room it leaves a window, where the
    // screen's area counts its panels in.
    TFrameExtents frame;
    TRect available = screen.Available;
    if (NearTheEdges(layout, screen)) {
        if (screen.FrameExtents)
            if (const std::optional<TFrameExtents> asked = screen.FrameExtents()) frame = *asked;
        if (screen.WorkArea)
            if (const std::optional<TRect> room = screen.WorkArea()) {
                available.Width = std::min(available.Width, room->Width);
                available.Height = std::min(available.Height, room->Height);
            }
    }
    form.Frame = frame;
    const TScale scale = FitScale(measured, layout.ClientWidth, layout.ClientHeight, available, frame);
    // Where the screen bounds the factor, the window's font shrinks with the
    // controls, or the fields, the list, the boxes and "Difference" would
    // keep the size the screen's density asked for.
    font.Height = -BoundFontPx(-font.Height, measured, scale);
    form.SetFont(font);
    for (const TLayoutRow& row : layout.Controls) {
        std::visit(
            [&](auto member) {
                using T = typename MemberOf<decltype(member)>::type;
                T* c = form.*member;
                c->SetBounds(scale.Identity() ? row.Bounds : ScaleBounds(row.Bounds, scale));
                if constexpr (std::is_same_v<T, TLabel>) {
                    TFont own = font;
                    own.Color = c->Font().Color;
                    if (row.FontPx) {
                        const int px = measured.Identity() ? row.FontPx : ScaleFontPx(row.FontPx, screen.Dpi, measured);
                        own.Height = -BoundFontPx(px, measured, scale);
                    }
                    c->SetFont(own);
                    // At the designed size the table is what the English text
                    // measured; a caption in another language is measured.
                    if (row.AutoSize && (!scale.Identity() || screen.Translated) && screen.TextWidth && screen.TextHeight) {
                        const TRect b = c->Bounds();
                        c->SetBounds({b.Left, b.Top, screen.TextWidth(own, row.Caption), screen.TextHeight(-own.Height)});
                    }
                }
                if constexpr (std::is_same_v<T, TListBox>)
                    c->ItemHeight = scale.Identity() ? TListBox::kDesignedItemHeight
                                                     : MulDiv(TListBox::kDesignedItemHeight, scale.M, scale.D);
            },
            row.Field);
    }
    // Rounding the scaled edges can put a pair's two labels on the same
    // pixels; the relief needs the back one exactly one pixel off.
    for (const TCaptionPair& pair : layout.Pairs) {
        const TRect& front = (form.*pair.Front)->Bounds();
        TLabel& back = *(form.*pair.Back);
        back.SetBounds({front.Left + 1, front.Top + 1, back.Bounds().Width, back.Bounds().Height});
        back.Front = form.*pair.Front;
    }
    form.ScaleM = scale.M;
    form.ScaleD = scale.D;
    form.Dpi = screen.Dpi;
    form.BoundM = scale.M * measured.D;
    form.BoundD = scale.D * measured.M;
    const TRect client = ScaleBounds({0, 0, layout.ClientWidth, layout.ClientHeight}, scale);
    form.SetClientSize(client.Width, client.Height);
}
