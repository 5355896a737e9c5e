/*
 * Walks the accounts and hands each legacy password to the password store, dropping the member
 * only after that succeeded. A value with the Fernet prefix is decrypted first, any other is taken
 * as plain text, and both are held in SecretText while in use. A failure leaves its record as it
 * was and does not stop the others.
 */
#include "accounts/password_migration.h"

#include "accounts/legacy_fernet.h"
#include "accounts/secret_text.h"
#include "integration/core/password_store.h"

namespace korvane::accounts {

namespace {

// The legacy member as text, or nullopt when it holds nothing that could be a password.
std::optional<std::string> legacy_password_text(const JsonValue* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    // A bare number becomes its JSON text, so 12345 gives "12345", while 0 and 0.0 count as no
    // password.
    if (value->is_number() && !(value->get<double>() == 0.0))
        return value->dump();
    return std::nullopt;
}

void forget_legacy_password(AccountRecord& record)
{
    // Wiped through a reference, so that the record's own buffer is overwritten before the removal
    // frees it. A number has no text to wipe.
    if (JsonValue* value = record.find(field::LEGACY_PASSWORD); value && value->is_string())
        secure_wipe(value->get_ref<std::string&>());
    record.remove(field::LEGACY_PASSWORD);
}

// Whether the record's legacy member was dealt with and removed.
bool migrate_record(AccountRecord& record)
{
    const std::optional<std::string> nickname = record.text(field::NICKNAME);
    std::optional<std::string> legacy = legacy_password_text(record.find(field::LEGACY_PASSWORD));
    if (!nickname || nickname->empty() || !legacy || legacy->empty())
        return false;
    const SecretText legacyText(std::move(*legacy));

    if (legacyText.value().starts_with(FERNET_TOKEN_PREFIX)) {
        std::optional<std::string> decrypted = legacy_fernet_decrypt(legacyText.value());
        if (!decrypted)
            return false;
        const SecretText password(std::move(*decrypted));
        if (!password.value().empty() && !integration::store_password(*nickname, password.value()))
            return false;
    } else if (!integration::store_password(*nickname, legacyText.value())) {
        return false;
    }
    forget_legacy_password(record);
    return true;
}

} // namespace

bool migrate_legacy_passwords(const AccountList& accounts)
{
    bool changed = false;
    // The call stands left of the || so that it runs for every record; the other way round, the
    // first change would skip the rest.
    for (const AccountRecordPtr& record : accounts)
        changed = migrate_record(*record) || changed;
    return changed;
}

} // namespace korvane::accounts
