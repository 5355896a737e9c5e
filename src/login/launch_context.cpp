/*
 * Wipes the password when the last holder releases the context, however the launch ended.
 */
#include "login/launch_context.h"

#include "integration/core/secret_wipe.h"

namespace korvane::login {

LaunchContext::~LaunchContext()
{
    integration::wipe_secret(password);
}

} // namespace korvane::login
