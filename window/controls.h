// The controls of a window: a plain C++ model over Qt widgets. Handlers
// read and write these properties; only the window layer touches Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "window/types.h"

class QWidget;
class TWinControl;
class TForm;
class TTimer;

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
    virtual void SetBounds(const TRect& r);
    TAlign Align = alNone;
    // The control's upper left corner in the coordinates of the form's client area.
    void FormOrigin(int& x, int& y) const;

protected:
    TControl(TWinControl* parent, std::string name);
    TRect bounds_;

private:
    TWinControl* parent_;
};

// A control with a widget of its own, which may hold other controls.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    const std::vector<TControl*>& Controls() const { return controls_; }
    int TabOrder = 0;
    bool TabStop = false;
    TNotifyEvent OnEnter, OnExit;

    bool Contains(const TControl* c) const;  // c is this control or lies below it
    virtual bool CanFocus() const { return false; }
    void SetBounds(const TRect& r) override;
    // The area inside the bevels and border, where aligned children go.
    virtual TRect ClientArea() const { return {0, 0, bounds_.Width, bounds_.Height}; }
    void Realign();
    QWidget* Widget() const { return widget_; }

protected:
    TWinControl(TWinControl* parent, std::string name);
    friend class TControl;
    friend class TForm;
    std::vector<TControl*> controls_;
    QWidget* widget_ = nullptr;
};

class TLabel : public TControl {
public:
    TLabel(TWinControl* parent, std::string name);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TColor FontColor() const { return font_.Color; }
    void SetFontColor(TColor c);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f);

    TAlignment Alignment = taLeftJustify;
    std::string Hint;
    bool ShowHint = false;
    TMouseEvent OnMouseDown, OnMouseUp;

    void SetBounds(const TRect& r) override;

private:
    void Invalidate();
    std::string caption_;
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
    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength() const;
    void SetMaxLength(int n);
    bool AutoSelect = true;
    bool CanFocus() const override { return true; }
    void SelectAll();
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
};

// Two stacked arrow halves. Only the left button works them; a hold
// repeats the click, first after 400 ms and then every 100 ms.
class TSpinButton : public TWinControl {
public:
    enum Half { None, Up, Down };
    TSpinButton(TWinControl* parent, std::string name);
    ~TSpinButton() override;
    TNotifyEvent OnUpClick, OnDownClick;

    Half HalfAt(int x, int y) const;
    Half PressedHalf() const { return held_; }
    bool ShownPressed() const { return held_ != None && over_; }

    // Input from the widget, in the control's own coordinates.
    void LeftPress(int x, int y);
    void PointerMove(int x, int y);
    void LeftRelease(int x, int y);
    // Ends a hold without a click, as when an error is about to be shown.
    void CancelHold();

private:
    void Tick();
    void Click(Half h);
    void Repaint();
    Half held_ = None;
    bool over_ = false;
    std::unique_ptr<TTimer> timer_;
};

class TListBox : public TWinControl {
public:
    static constexpr int Capacity = 32767;
    TListBox(TWinControl* parent, std::string name);
    ~TListBox() override;
    std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
    const std::string& EntryAt(int i) const;  // raises "List index out of bounds"
    void Append(const std::string& text);     // raises "Unable to insert a line" when full
    void DeleteAt(int i);
    int ItemIndex() const;
    int ItemHeight = 21;
    bool CanFocus() const override { return true; }
    TNotifyEvent OnClick;

private:
    std::vector<std::string> items_;
    class Model;
    Model* model_;
    friend class ListModelAccess;
};

// A multi-line box that shows one of its lines: the one last replaced.
class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, std::string name);
    const std::vector<std::string>& Lines() const { return lines_; }
    int ShownLine() const { return shown_; }
    void ReplaceLine(int k, const std::string& text);
    bool Enabled() const;  // never: the boxes take no input

private:
    std::vector<std::string> lines_{"", ""};  // one line break: two empty lines
    int shown_ = 1;
};

class TEventDelivery;
class THints;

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

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    void SetIconText(const std::string& text);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f);
    void SetClientSize(int width, int height);
    TNotifyEvent OnCreate;

    // Shows the window at its place on the screen and gives the first focus.
    void Show(int left, int top);
    void Close();

    TWinControl* ActiveControl() const;
    TEventDelivery& Delivery() { return *delivery_; }
    THints& Hints() { return *hints_; }

private:
    std::string caption_;
    TFont font_;
    std::vector<std::unique_ptr<TControl>> owned_;
    std::unique_ptr<TEventDelivery> delivery_;
    std::unique_ptr<THints> hints_;
};
