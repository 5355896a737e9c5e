#include "accounts/secret_text.h"

#include "integration/core/secret_wipe.h"

#include <openssl/crypto.h>

namespace korvane::accounts {

// The integration's wipe covers the whole buffer, what lies past the end of the text included.
void secure_wipe(std::string& text)
{
    integration::wipe_secret(text);
}

void secure_wipe(std::vector<unsigned char>& bytes)
{
    integration::wipe_secret(bytes);
}

void SecretBytes::resize(std::size_t size)
{
    if (size < m_bytes.size())
        OPENSSL_cleanse(m_bytes.data() + size, m_bytes.size() - size);
    m_bytes.resize(size);
}

} // namespace korvane::accounts
