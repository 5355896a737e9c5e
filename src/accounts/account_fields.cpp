/*
 * Reads record members as Qt text and supplies the defaults: samp_path for the folder and "auto"
 * for the login method. A default applies only to an absent member; one that is null counts as
 * present and gives empty text.
 */
#include "accounts/account_fields.h"

#include "integration/white_space_text.h"

namespace korvane::accounts {

std::optional<QString> member_text(const AccountRecord& account, std::string_view name)
{
    const JsonValue* value = account.find(name);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get_ref<const std::string&>());
    if (value->is_null())
        return QString();
    // Reached by numbers, booleans, arrays and objects, so 15 becomes "15". Strings are handled
    // earlier because dump() would put quotes around them.
    return QString::fromStdString(value->dump());
}

QString shown_folder(const AccountRecord& account, const Config& config)
{
    return member_text(account, field::FOLDER).value_or(config.samp_path);
}

QString account_gta_folder(const AccountRecord& account, const Config& config)
{
    return integration::white_space_trimmed(shown_folder(account, config));
}

QString stored_login_method(const AccountRecord& account)
{
    return member_text(account, field::LOGIN_METHOD).value_or(QStringLiteral("auto")).toLower();
}

} // namespace korvane::accounts
