/*
 * Computes a SHA-256 digest piece by piece with OpenSSL: update feeds bytes, and finish gives the
 * digest once. One failed flag gathers the errors of every step, so callers learn of them from
 * finish alone.
 */
#include "integration/platform/sha256.h"

#include <openssl/evp.h>

namespace korvane::platform {

struct Sha256::State {
    struct ContextDeleter {
        void operator()(EVP_MD_CTX* spent) const { EVP_MD_CTX_free(spent); }
    };
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context{EVP_MD_CTX_new()};
    bool failed = false;
};

Sha256::Sha256() : m_state(std::make_unique<State>())
{
    // A missing context sets the flag, and the later calls test the flag before they use the
    // context.
    m_state->failed = !m_state->context || EVP_DigestInit_ex(m_state->context.get(), EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes)
{
    if (!m_state->failed && EVP_DigestUpdate(m_state->context.get(), bytes.data(), bytes.size()) != 1)
        m_state->failed = true;
}

std::optional<Sha256::Digest> Sha256::finish()
{
    Digest digest{};
    unsigned int length = 0;
    if (m_state->failed || EVP_DigestFinal_ex(m_state->context.get(), digest.data(), &length) != 1
        || length != digest.size()) {
        m_state->failed = true;
        return std::nullopt;
    }
    // The context is spent after the final step, so the flag also marks the end: a later update is
    // ignored and another finish answers nullopt.
    m_state->failed = true;
    return digest;
}

} // namespace korvane::platform
