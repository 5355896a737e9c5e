#include "integration/platform/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>

namespace korvane::platform {

struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool failed = false;

    ~State()
    {
        if (hash)
            BCryptDestroyHash(hash);
        if (algorithm)
            BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

Sha256::Sha256() : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    // The hash object lives in memory CNG manages itself (null buffer), as Windows 7 and later allow.
    state.failed = !BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state.algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))
        || !BCRYPT_SUCCESS(BCryptCreateHash(state.algorithm, &state.hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes)
{
    State& state = *m_state;
    while (!state.failed && !bytes.empty()) {
        const ULONG length = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
        // BCryptHashData takes a non-const pointer but only reads the input.
        auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
        state.failed = !BCRYPT_SUCCESS(BCryptHashData(state.hash, input, length, 0));
        bytes.remove_prefix(length);
    }
}

std::optional<Sha256::Digest> Sha256::finish()
{
    State& state = *m_state;
    Digest digest{};
    const bool finished = !state.failed
        && BCRYPT_SUCCESS(BCryptFinishHash(state.hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    state.failed = true;
    if (!finished)
        return std::nullopt;
    return digest;
}

} // namespace korvane::platform
