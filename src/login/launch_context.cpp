#include "login/launch_context.h"

#include "login/secret_wipe.h"

namespace korvane::login {

LaunchContext::~LaunchContext()
{
    wipe_secret(password);
}

} // namespace korvane::login
