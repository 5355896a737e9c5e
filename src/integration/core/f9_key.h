#pragma once

// The F9 key that ends a timer calibration.

namespace korvane::integration {

// Whether F9 is reported pressed: down now, or pressed since the previous key-state query. False
// without the Windows input facility.
[[nodiscard]] bool is_f9_pressed();

// Call once when a calibration starts. Windows remembers a press of F9 until the next key-state
// query, so a press made long before would otherwise end the calibration at its first poll; this
// query takes that memory and drops it. A key held down at this moment still reads as pressed.
void discard_stale_f9_press();

} // namespace korvane::integration
