// The timer seam: the spin buttons' repeat and the hint delay take their
// timers from here. The view installs real timers; tests install a clock
// they advance.
#pragma once

#include <functional>
#include <memory>

class TTimer {
public:
    virtual ~TTimer() = default;
    virtual void Start(int intervalMs) = 0;  // restarts when running
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    std::function<void()> OnTimer;
};

using TTimerFactory = std::function<std::unique_ptr<TTimer>()>;

// A timer from the installed factory; with none installed, one that never fires.
std::unique_ptr<TTimer> MakeTimer();
void SetTimerFactory(TTimerFactory factory);
bool HasTimerFactory();
