/*
 * Reads, writes and deletes generic credentials in the Windows credential store, converting
 * between UTF-8 and the wide text the system wants. A read takes over the system's buffer, copies
 * its fields into the result and then wipes and frees it. Failures come back as Windows error
 * codes.
 */
#include "integration/platform/credentials.h"

#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/wide_text.h"
#include "integration/platform/windows_error.h"

#include <windows.h>
#include <wincred.h>

#include <memory>

namespace korvane::platform {

namespace {

// The system's copy of the secret is overwritten before its buffer is given back.
struct CredentialDeleter {
    void operator()(CREDENTIALW* credential) const
    {
        // SecureZeroMemory is used because an ordinary fill just before a free may be optimised
        // away. It must come before CredFree, after which the memory is no longer ours.
        if (credential->CredentialBlob)
            SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
        CredFree(credential);
    }
};

// The system leaves absent fields null; they become empty text.
std::string text_of(const wchar_t* wide)
{
    return wide ? win32::to_utf8(wide) : std::string();
}

} // namespace

CredentialRead read_generic_credential(std::string_view target)
{
    const std::wstring wideTarget = win32::to_wide(target);
    CREDENTIALW* raw = nullptr;
    if (!CredReadW(wideTarget.c_str(), CRED_TYPE_GENERIC, 0, &raw))
        return {std::nullopt, win32::last_windows_error()};
    // Owned before any copying, so an exception in the copies below still wipes and frees the
    // buffer.
    const std::unique_ptr<CREDENTIALW, CredentialDeleter> entry(raw);

    GenericCredential credential;
    credential.userName = text_of(entry->UserName);
    credential.comment = text_of(entry->Comment);
    credential.persist = static_cast<CredentialPersist>(entry->Persist);
    // The blob is raw bytes with a length, not terminated text, and is copied without conversion.
    if (entry->CredentialBlob && entry->CredentialBlobSize > 0)
        credential.blob.assign(entry->CredentialBlob, entry->CredentialBlob + entry->CredentialBlobSize);
    return {std::move(credential), {}};
}

// Creates the entry, or overwrites the one already stored under this target.
std::error_code write_generic_credential(std::string_view target, const GenericCredential& credential)
{
    // The structure takes writable pointers, so these strings are not const; they must outlive the
    // CredWriteW call, which reads through them.
    std::wstring wideTarget = win32::to_wide(target);
    std::wstring wideUser = win32::to_wide(credential.userName);
    std::wstring wideComment = win32::to_wide(credential.comment);

    CREDENTIALW entry{};
    entry.Flags = 0;
    entry.Type = CRED_TYPE_GENERIC;
    entry.TargetName = wideTarget.data();
    // An empty comment is stored as absent, and reading turns absent back into empty.
    entry.Comment = wideComment.empty() ? nullptr : wideComment.data();
    entry.CredentialBlobSize = static_cast<DWORD>(credential.blob.size());
    // CredWriteW only reads the blob; the structure's field is merely not declared const.
    entry.CredentialBlob = credential.blob.empty() ? nullptr : const_cast<std::uint8_t*>(credential.blob.data());
    entry.Persist = static_cast<DWORD>(credential.persist);
    entry.AttributeCount = 0;
    entry.Attributes = nullptr;
    entry.TargetAlias = nullptr;
    entry.UserName = wideUser.data();
    if (!CredWriteW(&entry, 0))
        return win32::last_windows_error();
    return {};
}

// Deleting a target that is not stored is an error (ERROR_NOT_FOUND), not a success.
std::error_code delete_generic_credential(std::string_view target)
{
    const std::wstring wideTarget = win32::to_wide(target);
    if (!CredDeleteW(wideTarget.c_str(), CRED_TYPE_GENERIC, 0))
        return win32::last_windows_error();
    return {};
}

} // namespace korvane::platform
