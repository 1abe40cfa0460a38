// The controls of a window, holding their own state. A change is told to
// the form's view, which draws it; the controls never call a widget.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/look.h"
#include "model/types.h"
#include "model/view.h"

class TWinControl;
class TForm;
class TEventDelivery;

struct TFont {
    std::string Name = "Arial";
    int Height = -18;  // negative: the character height in pixels
    bool Bold = true;
    TColor Color = clBlack;
};

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int x, int y) const {
        return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
    }
    bool operator==(const TRect&) const = default;
};

// The width of a window manager's frame on each side of a client area. The
// allowance where no window manager was asked: 8 across and 32 down.
struct TFrameExtents {
    int Left = 4, Right = 4, Top = 28, Bottom = 4;
    constexpr int Width() const { return Left + Right; }
    constexpr int Height() const { return Top + Bottom; }
    bool operator==(const TFrameExtents&) const = default;
};

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string Name;
    TWinControl* Parent() const { return parent_; }
    TForm& Form() const;

    const TRect& Bounds() const { return bounds_; }
    void SetBounds(const TRect& r);
    TAlign Align = alNone;
    // The control's upper left corner in the coordinates of the form's client area.
    void FormOrigin(int& x, int& y) const;

protected:
    TControl(TWinControl* parent, std::string name);
    TView& View() const;
    TRect bounds_;

private:
    TWinControl* parent_;
};

// A control that can hold other controls and the focus.
class TWinControl : public TControl {
public:
    const std::vector<TControl*>& Controls() const { return controls_; }
    int TabOrder = 0;
    bool TabStop = false;
    TNotifyEvent OnEnter, OnExit;

    bool Contains(const TControl* c) const;  // c is this control or lies below it
    // Every control below this one: a window's own controls, then those inside
    // the last of its windows, and so on back up.
    std::vector<TControl*> AllControls() const;
    virtual bool CanFocus() const { return false; }
    // The area inside the bevels and border, where aligned children go.
    virtual TRect ClientArea() const { return {0, 0, bounds_.Width, bounds_.Height}; }
    void Realign();

protected:
    TWinControl(TWinControl* parent, std::string name);
    friend class TControl;
    std::vector<TControl*> controls_;
};

class TLabel : public TControl {
public:
    TLabel(TWinControl* parent, std::string name);
    // The caption in English, and as it was made, for the view to translate.
    const std::string& Caption() const { return caption_; }
    const TText& CaptionText() const { return text_; }
    void SetCaption(const TText& text);
    void SetCaption(const std::string& characters) { SetCaption(TText::Plain(characters)); }
    TColor FontColor() const { return font_.Color; }
    void SetFontColor(TColor c);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f);

    TAlignment Alignment = taLeftJustify;
    // The back label of a caption pair: the label drawn over it, one pixel up and left.
    const TLabel* Front = nullptr;
    std::string Hint;
    bool ShowHint = false;
    TMouseEvent OnMouseDown, OnMouseUp;

private:
    std::string caption_;
    TText text_;
    TFont font_;
};

class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, std::string name);
    TBevelCut BevelOuter() const { return outer_; }
    TBevelCut BevelInner() const { return inner_; }
    void SetBevelOuter(TBevelCut b);
    void SetBevelInner(TBevelCut b);
    int BorderWidth = 0;
    TColor Color = clBtnFace;

    TRect ClientArea() const override;
    // The label drawn last (so on top) at a point of the panel, or nullptr.
    TLabel* LabelAt(int x, int y) const;

private:
    TBevelCut outer_ = bvRaised, inner_ = bvNone;
};

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, std::string name);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool AutoSelect = true;
    bool CanFocus() const override { return true; }
    void SelectAll();
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // The text as the user left it: typed, deleted or pasted in the view,
    // which shows it already and is not told again.
    void TextEdited(const std::string& text) { text_ = text; }

private:
    std::string text_;
    int maxLength_ = 0;  // 0: no limit
};

// Two stacked arrow halves; the delivery rules work them.
class TSpinButton : public TWinControl {
public:
    enum Half { None, Up, Down };
    TSpinButton(TWinControl* parent, std::string name);
    TNotifyEvent OnUpClick, OnDownClick;

    Half HalfAt(int x, int y) const;
    Half PressedHalf() const { return held_; }
    bool ShownPressed() const { return held_ != None && over_; }
    void SetHold(Half held, bool over);

private:
    Half held_ = None;
    bool over_ = false;
};

class TListBox : public TWinControl {
public:
    static constexpr int Capacity = 32767;
    TListBox(TWinControl* parent, std::string name);
    std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
    const std::string& EntryAt(int i) const;  // raises "List index out of bounds"
    const std::vector<std::string>& Entries() const { return items_; }
    void Append(const std::string& text);     // raises "Unable to insert a line" when full
    void DeleteAt(int i);
    int ItemIndex() const { return selected_; }
    static constexpr int kDesignedItemHeight = 21;
    int ItemHeight = kDesignedItemHeight;
    bool CanFocus() const override { return true; }
    TNotifyEvent OnClick;

    // Where the list keys start from: the selected entry, or with none
    // selected the place the list keeps, 0 at first and the place of a
    // deleted entry afterwards (Count() when it was the last).
    int Current() const { return current_; }
    // The entry the focus rectangle marks there, -1 in an empty list.
    int CurrentRow() const { return items_.empty() ? -1 : std::min(current_, Count() - 1); }
    // The user's selection, as the delivery rules make it.
    void Selected(int i);

private:
    std::vector<std::string> items_;
    int selected_ = -1;
    int current_ = 0;
};

// A multi-line box that shows one of its lines: the one last replaced.
class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, std::string name);
    const std::vector<std::string>& Lines() const { return lines_; }
    int ShownLine() const { return shown_; }
    void ReplaceLine(int k, const std::string& text);
    bool Enabled = false;  // the boxes take no input

private:
    std::vector<std::string> lines_{"", ""};  // one line break: two empty lines
    int shown_ = 1;
};

class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    template <class T>
    T* Add(TWinControl* parent, std::string name) {
        auto c = std::make_unique<T>(parent ? parent : this, std::move(name));
        T* raw = c.get();
        owned_.push_back(std::move(c));
        return raw;
    }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text) { caption_ = text; }
    const std::string& IconText() const { return iconText_; }
    void SetIconText(const std::string& text) { iconText_ = text; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f) { font_ = f; }
    // The colours and relief the whole window is drawn in.
    const TLook& Look() const { return look_; }
    void SetLook(const TLook& look);
    void SetClientSize(int width, int height);
    // The window was given another size (maximised or restored): the
    // client-aligned panels fill it, every other control keeps its place.
    void ClientResized(int width, int height);
    // The factor ScaleM / ScaleD by which the layout was scaled to the screen.
    int ScaleM = 1, ScaleD = 1;
    // The density the layout was made for, and the factor BoundM / BoundD by
    // which the screen's size shrank it below what that density asked for.
    int Dpi = 120;
    int BoundM = 1, BoundD = 1;
    // The frame a window manager puts round the window, as the layout was
    // bounded by it: the window manager's own where it was asked, otherwise
    // an allowance.
    TFrameExtents Frame;
    TNotifyEvent OnCreate;

    // The innermost windowed control at a point of the client area (the form
    // itself where no control is), with its origin in the form; nullptr outside.
    TWinControl* WinControlAtPoint(int x, int y, int& ox, int& oy) const;
    // The topmost label at a point of the client area, or nullptr.
    TLabel* LabelAtPoint(int x, int y) const;

    // Shows the window at its place on the screen.
    void Show(int left, int top);
    void Close();
    bool Closed() const { return closed_; }

    // The control that holds the keyboard focus; the delivery rules move it.
    TWinControl* ActiveControl() const { return active_; }
    void SetActiveControl(TWinControl* c) { active_ = c; }

    // The rules that deliver the window's events.
    TEventDelivery& Delivery() const { return *delivery_; }
    void AttachDelivery(std::shared_ptr<TEventDelivery> delivery) { delivery_ = std::move(delivery); }

    // The form owns its view, and drops it before any control goes.
    void AttachView(std::unique_ptr<TView> view);
    TView& View() const;
    TView* AttachedView() const { return view_.get(); }

private:
    std::string caption_, iconText_;
    TFont font_;
    TLook look_;
    bool closed_ = false;
    TWinControl* active_ = nullptr;
    std::vector<std::unique_ptr<TControl>> owned_;
    std::shared_ptr<TEventDelivery> delivery_;
    std::unique_ptr<TView> view_;
};
