// Real timers for the model's timer seam, unless a test installed its own clock.
#pragma once

#include <memory>

class TTimer;

void UseQtTimers();
// A timer on Qt's event loop, whatever the seam holds.
std::unique_ptr<TTimer> MakeQtTimer();
