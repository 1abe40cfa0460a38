/*
 * Turns each call on the view into one line of text in a list shared with the fixture, and builds
 * the main window on top of that. SetUp hands StartMainWindow its hooks; the view, the wrapped
 * creation handler and the error hook append to the same log, so the order between them can be
 * checked. Press, Release and Key then feed raw input to the form's delivery, which needs SetUp to
 * have filled form_.
 */
#include "tests/model/recording.h"

#include "app/scaling.h"

namespace {

const char* ChangeName(TChange what) {
    switch (what) {
    case TChange::Looks: return "Looks";
    case TChange::Bounds: return "Bounds";
    case TChange::Text: return "Text";
    case TChange::Lines: return "Lines";
    case TChange::Selection: return "Selection";
    }
    return "?";
}

}  // namespace

// Selection changes are logged whatever KeepChanges says; the other kinds only while it is set.
void TRecordingView::Changed(const TControl& c, TChange what) {
    if (KeepChanges || what == TChange::Selection) log_.push_back(std::string(ChangeName(what)) + " " + c.Name);
}
void TRecordingView::EntryInserted(const TListBox& list, int row) {
    log_.push_back("Inserted " + list.Name + " " + std::to_string(row));
}
void TRecordingView::EntryRemoved(const TListBox& list, int row) {
    log_.push_back("Removed " + list.Name + " " + std::to_string(row));
}
void TRecordingView::SelectAll(const TEdit& edit) { log_.push_back("SelectAll " + edit.Name); }
void TRecordingView::FocusMoved(const TWinControl& to, bool byMouse) {
    log_.push_back(std::string(byMouse ? "Focus by mouse " : "Focus ") + to.Name);
}
void TRecordingView::Show(int left, int top) {
    log_.push_back("Show " + std::to_string(left) + "," + std::to_string(top));
}
void TRecordingView::Close() { log_.push_back("Close"); }
void TRecordingView::ModalStarts() { log_.push_back("ModalStarts"); }
void TRecordingView::ModalEnded() { log_.push_back("ModalEnded"); }
void TRecordingView::BoxPassedBy() { log_.push_back("BoxPassedBy"); }
void TRecordingView::HintChanged() { log_.push_back("HintChanged"); }

void ModelTest::SetUp() {
    Clock().Install();
    TStartup s;
    s.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    // An error goes into both lists: errors can be checked for being empty, log shows where among
    // the other events it came.
    s.ShowError = [this](const Exception& e) {
        errors.push_back(e.Message());
        log.push_back("Error " + e.Message());
    };
    s.MakeView = [this](TForm1& f) {
        // Bound before OnCreate is raised: the whole start-up is traced.
        auto create = f.OnCreate;
        // The handler is captured by value because this assignment replaces the member it came
        // from; calling f.OnCreate inside would call the wrapper again.
        f.OnCreate = [this, create](TObject* sender) {
            log.push_back("Create");
            create(sender);
        };
        TraceFocusOf(f, log);
        return std::make_unique<TRecordingView>(log);
    };
    // form_ is set only once the start-up has returned, so the hooks above work on their own f and
    // not on F().
    form_ = StartMainWindow(s);
}

void ModelTest::Press(TLabel& label, TMouseButton b) {
    // The cast is unchecked: the label must sit directly on a TPanel, whose coordinates its bounds
    // are in.
    auto& panel = static_cast<TPanel&>(*label.Parent());
    const TRect& r = label.Bounds();
    D().MousePress(panel, b, b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle, r.Left + r.Width / 2,
                   r.Top + r.Height / 2);
}

void ModelTest::Release(TLabel& label, TMouseButton b) {
    const TRect& r = label.Bounds();
    ReleaseOn(static_cast<TPanel&>(*label.Parent()), r.Left + r.Width / 2, r.Top + r.Height / 2, b);
}

void ModelTest::ReleaseOn(TPanel& panel, int x, int y, TMouseButton b) { D().MouseRelease(panel, b, 0, x, y); }

void ModelTest::Key(std::uint16_t vk, TShiftState shift) {
    TWinControl* c = F().ActiveControl();
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_NE(c, nullptr);
    D().Hints().Input(THints::TInput::Key);
    if (auto* edit = dynamic_cast<TEdit*>(c)) D().EditKey(*edit, {vk, false, 0}, shift);
    if (auto* list = dynamic_cast<TListBox*>(c)) D().ListKey(*list, {vk, false, 0}, shift, ListPage);
}

void ModelTest::Centre(const TControl& c, int& x, int& y) const {
    c.FormOrigin(x, y);
    x += c.Bounds().Width / 2;
    y += c.Bounds().Height / 2;
}
