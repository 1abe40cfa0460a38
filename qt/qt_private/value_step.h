// The step a field's accessible value gives, which is how an empty field
// says it has no number.
#pragma once

// Leans on Qt's AT-SPI bridge and Orca, checked with Qt 6.4.2 and Orca 43:
// the bridge passes the step on as MinimumIncrement unchanged and turns a
// missing value into 0; Orca writes a value with as many decimals as the
// step has (from its logarithm) and writes none where the step has no
// logarithm. So a negative step makes Orca read an empty field "blank" and
// not "0". Watched by accessibility_test.py (the step as the bridge gives
// it) and orca_test.sh (no "0" heard on an empty field).
inline int AccessibleValueStep(bool empty) { return empty ? -1 : 1; }
