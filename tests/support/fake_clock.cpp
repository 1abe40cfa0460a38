/*
 * Runs timers on simulated time: each FakeTimer registers itself with its clock for its lifetime,
 * and Advance fires the running ones by due time. The clock is set to a timer's due time before
 * its handler runs, so a timer started inside a handler counts from that moment.
 */
#include "tests/support/fake_clock.h"

#include <algorithm>

class FakeTimer final : public TTimer {
public:
    explicit FakeTimer(FakeClock& c) : clock_(c) { clock_.timers_.push_back(this); }
    ~FakeTimer() override { std::erase(clock_.timers_, this); }
    void Start(int ms) override {
        interval_ = ms;
        due_ = clock_.now_ + ms;
        running_ = true;
    }
    void Stop() override { running_ = false; }
    bool Running() const override { return running_; }

    FakeClock& clock_;
    int interval_ = 0;
    long due_ = 0;
    bool running_ = false;
};

FakeClock& FakeClock::Instance() {
    static FakeClock clock;
    return clock;
}

void FakeClock::Install() {
    SetTimerFactory([this] { return std::make_unique<FakeTimer>(*this); });
}

void FakeClock::Advance(int ms) {
    const long end = now_ + ms;
    // A timer of 100 started at 0 fires at 100 and 200 during Advance(250), and stays due at 300.
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* t : timers_)
            if (t->running_ && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
        if (!next) break;
        now_ = next->due_;
        // A periodic timer runs again after its interval unless the handler changes it.
        next->due_ = now_ + next->interval_;
        if (next->OnTimer) next->OnTimer();
    }
    now_ = end;
}
