#include "login/secret_wipe.h"

namespace korvane::login {

void wipe_secret(std::string& secret) noexcept
{
    // Growing to the capacity never reallocates, and it makes every byte of the buffer part of the
    // text, so all of it may be written.
    secret.resize(secret.capacity());
    volatile char* byte = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        byte[i] = '\0';
    secret.clear();
}

} // namespace korvane::login
