// Real timers for the model's timer seam, unless a test installed its own clock.
#pragma once

void UseQtTimers();
