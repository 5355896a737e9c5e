/*
 * Seeds account lists that still carry legacy passwords, loads them through Configuration and
 * checks where each password ends up. Every test makes its AccountsSandbox first, then places keys
 * and settings, and only then loads, since the load itself does the move. Results are read from
 * three sides: the password store, the loaded records and the raw text of the settings file. A
 * seeded value that a save replaces tells whether the load wrote the settings at all.
 */
#include "accounts/configuration.h"

#include "fernet_fixtures.h"
#include "sandbox.h"

#include "integration/core/password_store.h"

#include <QDirIterator>
#include <QSettings>
#include <QtTest>

using namespace korvane::accounts;
using korvane::integration::get_password;
using korvane::integration::store_password;
using korvane::testing::AccountsSandbox;
using korvane::testing::fernet_fixtures;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::ReadOnlyFile;
using korvane::testing::StdoutCapture;
using korvane::testing::TestWindow;

// Lets an optional password travel as a test data column; QTest::addColumn and QFETCH need the
// type known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

// The line seed_accounts leaves in the settings file. A save replaces this value, which is not a
// number, so finding the text after a load means nothing was saved.
constexpr char UNSAVED_MARK[] = "streak_count=abc";

// Writes the settings the next load will read. Call it after the sandbox is made and before
// Configuration loads.
void seed_accounts(const QString& accountsJson)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"), QStringLiteral("UserData"));
    store.setValue(QStringLiteral("accounts_json"), accountsJson);
    store.setValue(QStringLiteral("streak_count"), QStringLiteral("abc"));
    // Puts the values on disk now, before a test makes the file read-only or another settings
    // object reads it.
    store.sync();
}

// A complete record with the given legacy password member (JSON text of its value).
QString record_with_password(const QString& nickname, const QString& passwordJson)
{
    // Id, method and delay are all present, so moving the password is the only change a load can
    // have to save. The password goes in as raw JSON, so callers supply the quotes themselves.
    // Both places are filled by one arg call, so a percent sign inside a password is not taken for
    // a placeholder.
    return QStringLiteral(R"({"account_id": "id-%1", "nickname": "%1", "login_method": "auto", "delay": 20, "password": %2})")
        .arg(nickname, passwordJson);
}

// Quotes and escapes the text, giving a member value that record_with_password can insert as it
// is.
QString json_string(const std::string& text)
{
    return QString::fromStdString(JsonValue(text).dump());
}

// Every file under `folder` and its subfolders, with its content.
QList<QPair<QString, QByteArray>> files_under(const QString& folder)
{
    QList<QPair<QString, QByteArray>> files;
    // Hidden and system files are listed too, so a copy with a leading dot would still be counted.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile file(path);
        // A file that cannot be opened still gets an entry, so the number of files stays right.
        files.append({path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")});
    }
    return files;
}

} // namespace

class MigrationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In each row an empty "stored" means the password store has nothing under the nickname.
    // "memberKept" also stands for "nothing was saved", because removing the member is the only
    // change these records can cause.
    void legacyPasswordsMoveIntoThePasswordStore_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("passwordJson");
        // "store", "file" or "" (no key anywhere).
        QTest::addColumn<QString>("keyAt");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<std::optional<std::string>>("stored");
        QTest::addColumn<bool>("memberKept");

        const auto& fixtures = fernet_fixtures();
        const QString token = json_string(fixtures.named("diacritics_and_emoji").token);
        const std::optional<std::string> decrypted = fixtures.named("diacritics_and_emoji").password;
        // The JSON holds the letter itself and the expected value its escape; both are the same
        // character, so this checks that text beyond ASCII survives the move.
        QTest::newRow("plain password") << "Ana" << R"("plain pass ț")" << "" << false
                                        << std::optional<std::string>("plain pass \u021b") << false;
        // A password stored as a JSON number is moved as its digits, 1234 becoming the text
        // "1234".
        QTest::newRow("plain number") << "Ana" << "1234" << "" << false << std::optional<std::string>("1234") << false;
        QTest::newRow("token, key in the store") << "Ana" << token << "store" << false << decrypted << false;
        QTest::newRow("token, key in the file") << "Ana" << token << "file" << false << decrypted << false;
        QTest::newRow("token, no key") << "Ana" << token << "" << false << std::optional<std::string>() << true;
        // Fernet tokens are authenticated, so one changed byte makes decryption fail. The member
        // then stays and nothing is stored.
        QTest::newRow("token with a changed byte")
            << "Ana" << json_string(fixtures.named("one_changed_ciphertext_byte").token) << "store" << false
            << std::optional<std::string>() << true;
        QTest::newRow("truncated token") << "Ana" << json_string(fixtures.named("truncated_tail").token) << "store"
                                         << false << std::optional<std::string>() << true;
        // The token opens, but to an empty password: there is nothing to store, yet the member is
        // removed. An empty plain password, further down, is kept instead.
        QTest::newRow("token of an empty password") << "Ana" << json_string(fixtures.named("empty_password").token)
                                                    << "store" << false << std::optional<std::string>() << false;
        // The prefix alone gets this text treated as a token. It does not open, so it is kept and
        // not stored as a plain password.
        QTest::newRow("plain password with the token prefix")
            << "Ana" << R"("gAAAAsecret")" << "store" << false << std::optional<std::string>() << true;
        // When the store refuses the write the member must stay, or the only copy of the password
        // would be lost.
        QTest::newRow("the store refuses") << "Ana" << R"("plain")" << "" << true << std::optional<std::string>() << true;
        QTest::newRow("empty legacy password") << "Ana" << R"("")" << "" << false << std::optional<std::string>() << true;
        // Passwords are filed under the nickname, so a record without one has no place to move its
        // password to.
        QTest::newRow("no nickname") << "" << R"("plain")" << "" << false << std::optional<std::string>() << true;
    }

    void legacyPasswordsMoveIntoThePasswordStore()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, passwordJson);
        QFETCH(QString, keyAt);
        QFETCH(bool, storeFails);
        QFETCH(std::optional<std::string>, stored);
        QFETCH(bool, memberKept);

        const AccountsSandbox sandbox;
        if (keyAt == QLatin1String("store"))
            QVERIFY(store_password("fernet_key", fernet_fixtures().key));
        // The key file ends with a newline, which the load has to cope with when it reads the key.
        if (keyAt == QLatin1String("file"))
            sandbox.writeConfigFile(QStringLiteral("fernet.key"), QByteArray::fromStdString(fernet_fixtures().key) + "\n");
        // Armed after the key is stored, so that the write that fails is the one made by the load.
        if (storeFails)
            sandbox.failNextCredentialWrite();
        seed_accounts(QLatin1Char('[') + record_with_password(nickname, passwordJson) + QLatin1Char(']'));

        TestWindow window;
        Configuration configuration(&window);
        const Config& config = configuration.load_config();

        QCOMPARE(get_password(nickname.toStdString()), stored);
        QCOMPARE(config.accounts.front()->contains("password"), memberKept);
        // Only a removed member is a change to save.
        QCOMPARE(sandbox.settingsFileText().contains(UNSAVED_MARK), memberKept);
        QCOMPARE(sandbox.settingsFileText().contains("password"), memberKept);
    }

    void aLoadSavesOnceForTheMoveAndOnceForOtherChanges_data()
    {
        QTest::addColumn<QString>("accountsJson");
        QTest::addColumn<int>("saves");

        // Both moves share one save, so the count is 1 and not one for each record.
        QTest::newRow("two passwords moved") << QLatin1Char('[')
                + record_with_password(QStringLiteral("Ana"), QStringLiteral(R"("one")")) + QLatin1Char(',')
                + record_with_password(QStringLiteral("Bob"), QStringLiteral(R"("two")")) + QLatin1Char(']')
                                             << 1;
        // The move is saved first; the missing delay is a second change with a save of its own,
        // making 2.
        QTest::newRow("a password moved and a delay added")
            << QStringLiteral(R"([{"nickname": "Ana", "password": "one", "account_id": "a1"}])") << 2;
        // The login method is missing here, but adding it does not ask for a save, so the count
        // stays 0.
        QTest::newRow("nothing to move or add")
            << QStringLiteral(R"([{"nickname": "Ana", "account_id": "a1", "delay": 5}])") << 0;
    }

    void aLoadSavesOnceForTheMoveAndOnceForOtherChanges()
    {
        QFETCH(QString, accountsJson);
        QFETCH(int, saves);

        const AccountsSandbox sandbox;
        seed_accounts(accountsJson);
        TestWindow window;
        MessageBoxWatcher boxes;
        // Each save fails and shows its box, so the boxes count the saves.
        const ReadOnlyFile readOnly(sandbox.settingsFile());
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());

        QCOMPARE(boxes.shown().size(), saves);
        // The settings could not be written, yet a moved password is in the store: the move does
        // not depend on the save succeeding. The last row has no password, so there the store must
        // be empty.
        QCOMPARE(get_password("Ana").has_value(), accountsJson.contains(QLatin1String("password")));
    }

    void noPasswordEndsAnywhereButThePasswordStore_data()
    {
        // What comes before the records in the stored list.
        QTest::addColumn<QString>("before");
        // Files the load leaves in the config folder.
        QTest::addColumn<int>("copies");
        QTest::newRow("records only") << QString() << 0;
        // The entries left out are kept in a copy; the records beside them are not.
        QTest::newRow("beside entries that are no records") << QStringLiteral(R"(null, "x", )") << 1;
    }

    void noPasswordEndsAnywhereButThePasswordStore()
    {
        QFETCH(QString, before);
        QFETCH(int, copies);

        const AccountsSandbox sandbox;
        // The key goes into the store and not into a file, so the config folder holds no key file
        // to upset the count of copies.
        QVERIFY(store_password("fernet_key", fernet_fixtures().key));
        const auto& tokenCase = fernet_fixtures().named("ascii");
        // Three records cover the three outcomes: Ana's plain password moves, Bob's token opens
        // and moves, and Cleo's token, with a changed byte, stays in the record.
        seed_accounts(QLatin1Char('[') + before + record_with_password(QStringLiteral("Ana"), QStringLiteral(R"("PlainSecret77")"))
            + QLatin1Char(',') + record_with_password(QStringLiteral("Bob"), json_string(tokenCase.token))
            + QLatin1Char(',') + record_with_password(QStringLiteral("Cleo"), json_string(fernet_fixtures().named("one_changed_mac_byte").token))
            + QLatin1Char(']'));

        // Capturing starts before the load and finishes before the checks, so it holds what the
        // load printed and not the test's own output.
        StdoutCapture capture;
        TestWindow window;
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());
        const QByteArray printed = capture.finish();

        QCOMPARE(get_password("Ana"), std::optional<std::string>("PlainSecret77"));
        QCOMPARE(get_password("Bob"), tokenCase.password);
        const QByteArray settings = sandbox.settingsFileText();
        for (const std::string& secret : {std::string("PlainSecret77"), *tokenCase.password}) {
            QVERIFY(!printed.contains(QByteArray::fromStdString(secret)));
            QVERIFY(!settings.contains(QByteArray::fromStdString(secret)));
            QVERIFY(!configuration.take_load_warnings().join(QLatin1Char(' ')).contains(QString::fromStdString(secret)));
        }
        // Bob's token must go as well as its password, since anyone holding the key could open it.
        QVERIFY(!settings.contains(QByteArray::fromStdString(tokenCase.token)));
        const auto files = files_under(sandbox.configFolder());
        QCOMPARE(files.size(), copies);
        for (const auto& [path, content] : files) {
            // The copy is searched for Bob's token too: keeping the left-out entries must not
            // carry whole records along.
            for (const std::string& secret : {std::string("PlainSecret77"), *tokenCase.password, tokenCase.token})
                QVERIFY2(!content.contains(QByteArray::fromStdString(secret)), qPrintable(path));
        }
        // The token that did not open stays where it was, for a later start with the right key.
        QVERIFY(configuration.config().accounts.back()->contains("password"));
    }
};

QTEST_MAIN(MigrationTest)
#include "migration_test.moc"
