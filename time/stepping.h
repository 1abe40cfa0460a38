// One step of a minute or second field, and the keys that step.
#pragma once

#include <cstdint>
#include <functional>

class TEdit;

// Minutes wrap from 59 to 00 going up and stop at 00 going down.
void StepMinutes(TEdit& field, bool up);
// Seconds wrap both ways; on a wrap, carry runs the minute step of the same
// time before the seconds are written.
void StepSeconds(TEdit& field, bool up, const std::function<void()>& carry);
// Up and Down step once, Page Up and Page Down ten times.
void StepByKey(std::uint16_t key, const std::function<void()>& down, const std::function<void()>& up);
