// Writes generic credentials the way an earlier release of the program left them, from a process
// of its own, so that the tests meet entries they did not write themselves.
//
//   korvane_credential_writer TARGET USER BLOB [TARGET USER BLOB ...]
//
// TARGET and USER are UTF-8 text, BLOB the credential's bytes, all three in hexadecimal. Each entry
// is written with CredWriteW, flags 0: generic, a comment, enterprise persistence, no attributes.
// The exit status is 0, 2 for bad arguments, or the first failing call's Windows error.

#include <windows.h>
#include <wincred.h>

#include <string>
#include <vector>

namespace {

bool from_hex(const char* text, std::vector<BYTE>& bytes)
{
    const std::string hex(text);
    if (hex.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const unsigned long value = std::stoul(hex.substr(i, 2), nullptr, 16);
        bytes.push_back(static_cast<BYTE>(value));
    }
    return true;
}

std::wstring wide_of(const std::vector<BYTE>& utf8)
{
    if (utf8.empty())
        return {};
    const auto* text = reinterpret_cast<const char*>(utf8.data());
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (argc - 1) % 3 != 0)
        return 2;
    for (int i = 1; i + 2 < argc; i += 3) {
        std::vector<BYTE> target, user, blob;
        if (!from_hex(argv[i], target) || !from_hex(argv[i + 1], user) || !from_hex(argv[i + 2], blob))
            return 2;
        std::wstring wideTarget = wide_of(target);
        std::wstring wideUser = wide_of(user);
        std::wstring comment = L"Saved by an earlier release";

        CREDENTIALW entry{};
        entry.Type = CRED_TYPE_GENERIC;
        entry.TargetName = wideTarget.data();
        entry.Comment = comment.data();
        entry.CredentialBlobSize = static_cast<DWORD>(blob.size());
        entry.CredentialBlob = blob.empty() ? nullptr : blob.data();
        entry.Persist = CRED_PERSIST_ENTERPRISE;
        entry.UserName = wideUser.data();
        if (!CredWriteW(&entry, 0))
            return static_cast<int>(GetLastError());
    }
    return 0;
}
