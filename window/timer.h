// A timer seam: the spin buttons and the hint delay take their timers from
// here, so tests can replace real time with a clock they advance.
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

std::unique_ptr<TTimer> MakeTimer();
// Replaces the source of timers; an empty factory restores Qt's timers.
void SetTimerFactory(TTimerFactory factory);
