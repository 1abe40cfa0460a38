// Simulated time for the timers of the spin buttons and the hints.
#pragma once

#include <vector>

#include "model/timer.h"

class FakeClock {
public:
    static FakeClock& Instance();
    // Makes every timer created from now on run on this clock.
    void Install();
    // Moves time forward, firing each due timer in order of its due time.
    void Advance(int ms);
    long Now() const { return now_; }

private:
    friend class FakeTimer;
    long now_ = 0;
    std::vector<class FakeTimer*> timers_;
};
