/*
 * Polls F9 through the asynchronous key state, once the input facility is known to be there.
 */
#include "integration/core/f9_key.h"

#include "integration/core/game_windows.h"
#include "integration/platform/keyboard.h"

namespace korvane::integration {

bool is_f9_pressed()
{
    if (!windows_input_available())
        return false;
    // Each query also uses up the remembered press.
    return platform::async_key_state(platform::VIRTUAL_KEY_F9) != 0;
}

void discard_stale_f9_press()
{
    if (windows_input_available())
        static_cast<void>(platform::async_key_state(platform::VIRTUAL_KEY_F9));
}

} // namespace korvane::integration
