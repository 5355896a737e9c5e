/*
 * Wraps byte and text buffers in owners that wipe their memory on destruction. Copying is deleted,
 * so a secret does not multiply unnoticed, and the constructors that take an rvalue move its
 * content in. SecretBytes can be written to and resized, while SecretText is read-only once built.
 */
#pragma once

// Buffers that hold a password or key only as long as needed and overwrite it when they let go.

#include <string>
#include <vector>

namespace korvane::accounts {

void secure_wipe(std::string& text);
void secure_wipe(std::vector<unsigned char>& bytes);

class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size) : m_bytes(size) {}
    explicit SecretBytes(std::vector<unsigned char>&& bytes) : m_bytes(std::move(bytes)) {}
    template <typename Iterator>
    SecretBytes(Iterator first, Iterator last) : m_bytes(first, last)
    {
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    // A vector move hands over the allocation itself, so the source is left empty with nothing to
    // wipe.
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) {}
    // Assigning would let the vector release the bytes it already holds without a wipe.
    SecretBytes& operator=(SecretBytes&&) = delete;
    ~SecretBytes() { secure_wipe(m_bytes); }

    [[nodiscard]] unsigned char* data() { return m_bytes.data(); }
    [[nodiscard]] const unsigned char* data() const { return m_bytes.data(); }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    [[nodiscard]] bool empty() const { return m_bytes.empty(); }
    // Shrinking overwrites the bytes it drops.
    void resize(std::size_t size);

private:
    std::vector<unsigned char> m_bytes;
};

class SecretText {
public:
    explicit SecretText(std::string&& text) : m_text(std::move(text)) {}
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { secure_wipe(m_text); }

    // The reference lasts only as long as this object, and a copy made from it is not wiped here.
    [[nodiscard]] const std::string& value() const { return m_text; }

private:
    std::string m_text;
};

} // namespace korvane::accounts
