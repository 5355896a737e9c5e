#include "accounts/secret_text.h"

#include <openssl/crypto.h>

namespace korvane::accounts {

void secure_wipe(std::string& text)
{
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

void secure_wipe(std::vector<unsigned char>& bytes)
{
    OPENSSL_cleanse(bytes.data(), bytes.size());
    bytes.clear();
}

void SecretBytes::resize(std::size_t size)
{
    if (size < m_bytes.size())
        OPENSSL_cleanse(m_bytes.data() + size, m_bytes.size() - size);
    m_bytes.resize(size);
}

} // namespace korvane::accounts
