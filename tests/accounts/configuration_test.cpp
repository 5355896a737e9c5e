/*
 * Checks how settings and the account list pass through loading, saving and failed writes. Tests
 * prepare the store as raw text or through QSettings, run a Configuration on it, then look at the
 * stored text, the kept copies, the warnings and the message boxes. An account list that cannot be
 * read is copied to a file in the configuration folder; if that copy fails, the stored list is
 * held until the user changes the accounts. Guards make files or folders read-only or limit file
 * sizes, and their scopes decide which calls meet the failure. Each test creates its
 * AccountsSandbox before touching the store.
 */
#include "accounts/configuration.h"

#include "sandbox.h"

#include "integration/core/process_values.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <map>
#include <optional>

using namespace korvane::accounts;
using korvane::testing::AccountsSandbox;
using korvane::testing::Fifo;
using korvane::testing::FileSizeLimit;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::ReadOnlyFile;
using korvane::testing::ReadOnlyFolder;
using korvane::testing::TestWindow;

namespace {

// Marks a store so that any save shows: every save writes `streak_count` back as a number.
constexpr char UNSAVED_MARK[] = "streak_count=abc";

// Each settings key with the value it has in a configuration.
// A text of the configuration, the null QString (none) as the null value.
QVariant text_value(const QString& text)
{
    // An empty text that is not null stays a valid value, so the tests can tell a path saved as
    // empty from one saved as none.
    return text.isNull() ? QVariant() : QVariant(text);
}

// Both the loading table and the round trip take their values from here, so a new setting is
// covered by the round trip once it has a line in this map. The account list is left out, as it is
// checked by nicknames.
const std::map<QString, QVariant (*)(const Config&)>& settings_keys()
{
    // Lambdas without captures convert to plain function pointers, and the static map is built
    // once, at the first call.
    static const std::map<QString, QVariant (*)(const Config&)> keys{
        {QStringLiteral("samp_path"), [](const Config& c) { return text_value(c.samp_path); }},
        {QStringLiteral("delay"), [](const Config& c) { return QVariant(c.delay); }},
        {QStringLiteral("auto_sleep"), [](const Config& c) { return QVariant(c.auto_sleep); }},
        {QStringLiteral("sleep_delay"), [](const Config& c) { return QVariant(c.sleep_delay); }},
        {QStringLiteral("minimize_after_login"), [](const Config& c) { return QVariant(c.minimize_after_login); }},
        {QStringLiteral("cleo_timer_fallback"), [](const Config& c) { return QVariant(c.cleo_timer_fallback); }},
        {QStringLiteral("theme_color"), [](const Config& c) { return text_value(c.theme_color); }},
        {QStringLiteral("last_streak_date"),
            [](const Config& c) { return c.last_streak_date ? QVariant(*c.last_streak_date) : QVariant(); }},
        {QStringLiteral("streak_count"), [](const Config& c) { return QVariant(c.streak_count); }},
    };
    return keys;
}

QVariant config_value(const Config& config, const QString& key)
{
    // map::at throws for a key that is not in the map, so a misspelt key in a data row stops the
    // test instead of comparing a made-up value.
    return settings_keys().at(key)(config);
}

// Puts values into the store the way an earlier run of the program would have.
void seed_store(const QVariantMap& values)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"), QStringLiteral("UserData"));
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        store.setValue(value.key(), value.value());
    // QSettings may delay its writing. The sync puts the values on disk before a Configuration
    // reads them, and it is what makes the status below say whether the write worked.
    store.sync();
    QCOMPARE(store.status(), QSettings::NoError);
}

QSettings store_reader()
{
    // QSettings cannot be copied; returning it straight from its constructor needs no copy. Each
    // call gives a new reader for the same organisation and application as seed_store, so both
    // look at one store.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"), QStringLiteral("UserData"));
}

QString stored_accounts_json()
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"),
        QStringLiteral("UserData"));
    // A key that is absent gives an empty string, so a check that the text contains something also
    // fails when nothing was stored.
    return store.value(QStringLiteral("accounts_json")).toString();
}

QStringList nicknames(const Config& config)
{
    QStringList names;
    // A record without a nickname shows as "?" and keeps its place, so a comparison notices it
    // instead of seeing a shorter list.
    for (const AccountRecordPtr& record : config.accounts)
        names.append(QString::fromStdString(record->text("nickname").value_or("?")));
    return names;
}

QVariantMap legacy_account(const QString& nickname)
{
    // The record is complete: "Ana" gets the id "ana0000", a known login method and a delay.
    // Loading it gives no reason to fill in a field, so a save seen in a test has another cause.
    return {{QStringLiteral("account_id"), nickname.toLower() + QStringLiteral("0000")},
        {QStringLiteral("nickname"), nickname}, {QStringLiteral("login_method"), QStringLiteral("auto")},
        {QStringLiteral("delay"), 12}};
}

QStringList files_in(const QString& folder)
{
    // Folders are left out and the names are sorted. A folder without files gives an empty list,
    // which the tests use to show that no copy was left.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray file_content(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparing with the expected bytes fails for
    // a missing copy as well.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a copy of the account list fails to be written, as users met it.
enum class CopyFailure { ReadOnlyFolder, FullDisk };

// How a save fails to reach a settings file that can be opened.
enum class WriteFailure { ReadOnlyFile, FullDisk, FullDiskOnFirstSave };

QString save_error(const QString& description)
{
    // The Romanian words are the fixed start of the save error box; a test adds the description it
    // expects for the failure at hand.
    return QStringLiteral("Nu am putut salva setările: ") + description;
}

} // namespace

// Both enums travel through QTest::addColumn and QFETCH, which store them in QVariant, and that
// needs a metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CopyFailure)
Q_DECLARE_METATYPE(WriteFailure)

class ConfigurationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysLoadWithTheirDefaultsAndConversions_data()
    {
        QTest::addColumn<QString>("key");
        // The key's line in the settings file as an earlier run left it; empty when absent.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVariant>("expected");

        // Rows made here have an empty line, which the test takes as "write no settings file", so
        // the value comes from the defaults alone.
        const auto absent = [](const char* key, const QVariant& expected) {
            QTest::addRow("%s absent", key) << QString::fromLatin1(key) << QByteArray() << expected;
        };
        absent("samp_path", QStringLiteral(""));
        // The numeric defaults differ from 0 for both delays, so the rows below can tell a default
        // from a failed conversion.
        absent("delay", 20);
        absent("auto_sleep", true);
        absent("sleep_delay", 5);
        absent("minimize_after_login", true);
        absent("cleo_timer_fallback", true);
        absent("theme_color", QStringLiteral("#4a90e2"));
        absent("last_streak_date", QVariant());
        absent("streak_count", 0);

        // A backslash is escaped once for the settings file and again for C++: four in the source
        // are two in the file and one in the loaded path.
        QTest::newRow("text as stored") << "samp_path" << QByteArray("samp_path=D:\\\\Games\\\\GTA")
                                        << QVariant(QStringLiteral("D:\\Games\\GTA"));
        QTest::newRow("colour as stored") << "theme_color" << QByteArray("theme_color=#ff00aa")
                                          << QVariant(QStringLiteral("#ff00aa"));
        // A key that is present with nothing after the sign is an empty text. The two rows that
        // follow use @Invalid(), QSettings' notation for a value that is none, and must load as
        // null.
        QTest::newRow("empty text is no null") << "samp_path" << QByteArray("samp_path=") << QVariant(QStringLiteral(""));
        QTest::newRow("null folder") << "samp_path" << QByteArray("samp_path=@Invalid()") << QVariant();
        QTest::newRow("null colour") << "theme_color" << QByteArray("theme_color=@Invalid()") << QVariant();
        QTest::newRow("whole number") << "sleep_delay" << QByteArray("sleep_delay=12") << QVariant(12);
        QTest::newRow("negative number") << "delay" << QByteArray("delay=-3") << QVariant(-3);
        // The default stands for an absent key and is no fallback for bad text. For this key both
        // are 0; the next two rows show the difference, with 0 where the defaults would be 20 and
        // 5.
        QTest::newRow("no number gives 0, not the default") << "streak_count" << QByteArray("streak_count=abc") << QVariant(0);
        QTest::newRow("fraction gives 0") << "delay" << QByteArray("delay=2.5") << QVariant(0);
        QTest::newRow("empty number gives 0") << "sleep_delay" << QByteArray("sleep_delay=") << QVariant(0);
        // The texts that mean false here are "false" in any letter case, "0" and the empty text.
        // Anything else is true, even "no", as another row below shows.
        QTest::newRow("text False") << "auto_sleep" << QByteArray("auto_sleep=False") << QVariant(false);
        QTest::newRow("text FALSE") << "minimize_after_login" << QByteArray("minimize_after_login=FALSE") << QVariant(false);
        QTest::newRow("text 0") << "cleo_timer_fallback" << QByteArray("cleo_timer_fallback=0") << QVariant(false);
        QTest::newRow("empty text") << "auto_sleep" << QByteArray("auto_sleep=") << QVariant(false);
        QTest::newRow("any other text") << "auto_sleep" << QByteArray("auto_sleep=no") << QVariant(true);
        QTest::newRow("true") << "minimize_after_login" << QByteArray("minimize_after_login=true") << QVariant(true);
        QTest::newRow("null date") << "last_streak_date" << QByteArray("last_streak_date=@Invalid()") << QVariant();
        QTest::newRow("date") << "last_streak_date" << QByteArray("last_streak_date=2024-05-01")
                              << QVariant(QStringLiteral("2024-05-01"));
    }

    void keysLoadWithTheirDefaultsAndConversions()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, line);
        QFETCH(QVariant, expected);

        const AccountsSandbox sandbox;
        // With no line there is no file, so a row for an absent key is also a first start.
        if (!line.isEmpty())
            sandbox.writeSettingsFile("[General]\n" + line + "\n");
        TestWindow window;
        Configuration configuration(&window);
        const QVariant loaded = config_value(configuration.load_config(), key);
        // Null is compared on its own first, because none and an empty or zero value are different
        // results for the same key.
        QCOMPARE(loaded.isNull(), expected.isNull());
        QCOMPARE(loaded, expected);
    }

    void anEmptyStoreLoadsDefaultsAndWritesNothing()
    {
        const AccountsSandbox sandbox;
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        const Config& config = configuration.load_config();
        QVERIFY(config.accounts.empty());
        QCOMPARE(config.theme_color, QStringLiteral("#4a90e2"));
        // Loading defaults must not create the file. Had the load saved, the store would exist
        // from the first look at it.
        QVERIFY(!QFile::exists(sandbox.settingsFile()));
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(configuration.take_load_warnings().isEmpty());
    }

    void everyKeySurvivesASaveAndALoad()
    {
        const AccountsSandbox sandbox;
        TestWindow window;
        {
            Configuration configuration(&window);
            // load_config gives access to the configuration's own data and not to a copy, so these
            // changes are what save_config writes.
            Config& config = configuration.load_config();
            config.samp_path = QStringLiteral("C:\\GTA San Andreas");
            config.delay = 33;
            config.auto_sleep = false;
            config.sleep_delay = 9;
            config.minimize_after_login = false;
            config.cleo_timer_fallback = false;
            config.theme_color = QStringLiteral("#123456");
            config.last_streak_date = QStringLiteral("2024-02-29");
            config.streak_count = 4;
            // The name starts with a letter outside ASCII, so it has to survive both the JSON text
            // and the settings file's own escaping.
            config.accounts.push_back(new_account_record("\u0218tefan", "C:\\GTA"));
            configuration.save_config();
        }
        Configuration again(&window);
        const Config& config = again.load_config();
        const Config defaults;
        // Each value set above differs from its default. A key that a save or load leaves out
        // would come back as the default and be named in the failure.
        for (const auto& [key, value] : settings_keys())
            QVERIFY2(value(config) != value(defaults), qPrintable(key));
        QCOMPARE(nicknames(config), QStringList{QStringLiteral("\u0218tefan")});
        QVERIFY(stored_accounts_json().contains(QLatin1String("\"nickname\": \"\\u0218tefan\"")));
    }

    void aNullDateIsSavedAsNullAndLoadsAsNone()
    {
        const AccountsSandbox sandbox;
        TestWindow window;
        {
            Configuration configuration(&window);
            configuration.load_config().last_streak_date = std::nullopt;
            configuration.save_config();
        }
        // The key is written with a null value and not left out, so the file tells a date of none
        // from a key that was not saved.
        QVERIFY(sandbox.settingsFileText().contains("last_streak_date=@Invalid()"));
        Configuration again(&window);
        QCOMPARE(again.load_config().last_streak_date, std::nullopt);
    }

    void storedNullTextsStayNoneThroughASave()
    {
        const AccountsSandbox sandbox;
        sandbox.writeSettingsFile("[General]\nsamp_path=@Invalid()\ntheme_color=@Invalid()\n");
        TestWindow window;
        {
            Configuration configuration(&window);
            const Config& config = configuration.load_config();
            QVERIFY(config.samp_path.isNull());
            QVERIFY(config.theme_color.isNull());
            configuration.save_config();
        }
        const QByteArray saved = sandbox.settingsFileText();
        // Null must not turn into an empty text on the way through a save, since the table above
        // shows that those two load differently.
        QVERIFY2(saved.contains("samp_path=@Invalid()") && saved.contains("theme_color=@Invalid()"), saved.constData());
        Configuration again(&window);
        QVERIFY(again.load_config().samp_path.isNull());
        QVERIFY(again.config().theme_color.isNull());
    }

    void onlyLoadsThatChangedWhatMustBeKeptWrite_data()
    {
        QTest::addColumn<QString>("accountsJson");
        QTest::addColumn<bool>("writes");

        QTest::newRow("complete records") << QStringLiteral(
            R"([{"account_id": "a1", "nickname": "Ana", "login_method": "timer", "delay": 20}])") << false;
        // The method is corrected in memory to a known one. That alone is no reason to write at
        // load; theMethodIsCorrectedInMemoryAndSavedWithTheNextSave shows when it reaches the
        // store.
        QTest::newRow("method only in other letters") << QStringLiteral(
            R"([{"account_id": "a1", "nickname": "Ana", "login_method": " Cleo ", "delay": 20}])") << false;
        QTest::newRow("method missing") << QStringLiteral(
            R"([{"account_id": "a1", "nickname": "Ana", "delay": 20}])") << false;
        // An unknown method does cause a write, unlike a missing one or one in other letters.
        QTest::newRow("unknown method") << QStringLiteral(
            R"([{"account_id": "a1", "nickname": "Ana", "login_method": "manual", "delay": 20}])") << true;
        QTest::newRow("delay missing") << QStringLiteral(
            R"([{"account_id": "a1", "nickname": "Ana", "login_method": "auto"}])") << true;
        // The first record has its id and the second does not, so the search for changes must go
        // on past the first record.
        QTest::newRow("id missing in the second record") << QStringLiteral(
            R"([{"account_id": "a1", "login_method": "auto", "delay": 5}, {"login_method": "auto", "delay": 5}])") << true;
        QTest::newRow("no nickname, legacy password") << QStringLiteral(
            R"([{"account_id": "a1", "login_method": "auto", "delay": 5, "password": "secret"}])") << false;
        // A list that cannot be read must not cause a write, as that save could replace the text
        // with an empty list.
        QTest::newRow("damaged list") << QStringLiteral("[{\"account_id\": ") << false;
    }

    void onlyLoadsThatChangedWhatMustBeKeptWrite()
    {
        QFETCH(QString, accountsJson);
        QFETCH(bool, writes);

        const AccountsSandbox sandbox;
        // The count is seeded as a text that loads as 0. Any save writes it back as a number, so
        // the mark stays in the file exactly as long as nothing was saved.
        seed_store({{QStringLiteral("accounts_json"), accountsJson}, {QStringLiteral("streak_count"), QStringLiteral("abc")}});
        TestWindow window;
        Configuration configuration(&window);
        // The result of load_config is dropped on purpose; the test looks at what the load does to
        // the file.
        static_cast<void>(configuration.load_config());
        QCOMPARE(!sandbox.settingsFileText().contains(UNSAVED_MARK), writes);
    }

    void theMethodIsCorrectedInMemoryAndSavedWithTheNextSave()
    {
        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"),
            QStringLiteral(R"([{"account_id": "a1", "nickname": "Ana", "login_method": "TIMER", "delay": 20}])")}});
        TestWindow window;
        Configuration configuration(&window);
        QCOMPARE(configuration.load_config().accounts.front()->text("login_method"), std::optional<std::string>("timer"));
        // The store still has the method in capitals after the load, although the record in memory
        // already holds it in small letters.
        QVERIFY(stored_accounts_json().contains(QLatin1String("TIMER")));
        configuration.save_config();
        QVERIFY(stored_accounts_json().contains(QLatin1String("\"login_method\": \"timer\"")));
    }

    void theLegacyListIsReadOnlyWhenTheNewOneIsEmpty_data()
    {
        QTest::addColumn<QVariant>("accountsJson");
        QTest::addColumn<QStringList>("loaded");

        const QStringList legacy{QStringLiteral("Ana"), QStringLiteral("Bob")};
        QTest::newRow("new list empty") << QVariant(QStringLiteral("[]")) << legacy;
        // An invalid value here means that the test does not seed the accounts_json key at all.
        QTest::newRow("new list absent") << QVariant() << legacy;
        QTest::newRow("new list no list") << QVariant(QStringLiteral("{}")) << legacy;
        // Damaged text gives no records, so the legacy list is read just as for an empty list.
        QTest::newRow("new list damaged") << QVariant(QStringLiteral("[{")) << legacy;
        QTest::newRow("new list holds records") << QVariant(QStringLiteral(R"([{"nickname": "Cleo"}])"))
                                                << QStringList{QStringLiteral("Cleo")};
    }

    void theLegacyListIsReadOnlyWhenTheNewOneIsEmpty()
    {
        QFETCH(QVariant, accountsJson);
        QFETCH(QStringList, loaded);

        const AccountsSandbox sandbox;
        // The legacy list is stored as a list of maps under its own key and not as JSON text.
        QVariantMap seed{{QStringLiteral("accounts"),
            QVariantList{legacy_account(QStringLiteral("Ana")), legacy_account(QStringLiteral("Bob"))}}};
        if (accountsJson.isValid())
            seed.insert(QStringLiteral("accounts_json"), accountsJson);
        seed_store(seed);

        TestWindow window;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), loaded);
        configuration.save_config();

        const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"),
            QStringLiteral("UserData"));
        // A save writes the accounts in the new form and removes the legacy key, so the next load
        // has just one list to read.
        QVERIFY(!store.contains(QStringLiteral("accounts")));
        // The temporary Configuration lives until the end of this statement, long enough for
        // nicknames to copy the names out of its accounts. With the legacy key gone, they can come
        // from accounts_json alone.
        const QStringList saved = nicknames(Configuration(&window).load_config());
        QCOMPARE(saved, loaded);
    }

    void importingTheLegacyListAloneWritesNothingUntilTheNextSave()
    {
        const AccountsSandbox sandbox;
        // The middle entry is no map and is passed over, while the accounts on both sides of it
        // load in their order.
        seed_store({{QStringLiteral("accounts"),
                        QVariantList{legacy_account(QStringLiteral("Ana")), QStringLiteral("not a map"),
                            legacy_account(QStringLiteral("Bob"))}},
            {QStringLiteral("streak_count"), QStringLiteral("abc")}});
        TestWindow window;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bob")}));
        // An import by itself saves nothing: the mark is still there, and so is the legacy key
        // checked next. A program that ends here has lost none of the old list.
        QVERIFY(sandbox.settingsFileText().contains(UNSAVED_MARK));
        QVERIFY(sandbox.settingsFileText().contains("accounts="));
    }

    void anUnreadableListIsKeptInAFileBeforeAnythingReplacesIt_data()
    {
        QTest::addColumn<QString>("accountsJson");
        QTest::addColumn<QStringList>("loaded");
        // What the copy holds: the whole text, or only the entries left out of a list that loaded.
        QTest::addColumn<QByteArray>("keptText");
        // The box that tells the user of a list that was not read, the copy's path as %1; empty for none.
        QTest::addColumn<QString>("notice");

        // The text breaks off inside a nickname and has two blanks after the comma. An exact match
        // with the copy shows that it was kept as found and not parsed and written anew.
        const QString damaged = QStringLiteral("[{\"nickname\": \"Ana\", \"delay\": 5},  {\"nickname\": \"Bo");
        const QString unparsable = QStringLiteral("The saved account list could not be read, so the list starts empty.\n\n"
                                                  "Nothing of it was thrown away: the list's text was kept as it was found "
                                                  "in \"%1\". It may hold passwords of earlier versions; delete that file "
                                                  "once its accounts are back.");
        const QString noList = QStringLiteral("The saved account list is not a list, so the list starts empty.\n\n"
                                              "Nothing of it was thrown away: the list's text was kept in \"%1\".");
        QTest::newRow("damaged") << damaged << QStringList() << damaged.toUtf8() << unparsable;
        // This is valid JSON but an object, not a list. Its notice has its own wording and does
        // not mention passwords of earlier versions.
        QTest::newRow("no list") << QStringLiteral(R"({"nickname": "Ana"})") << QStringList()
                                 << QByteArray(R"({"nickname": "Ana"})") << noList;
        QTest::newRow("a number") << QStringLiteral("42") << QStringList() << QByteArray("42") << noList;
        // The accounts show; the log tells of the rest.
        QTest::newRow("non-records inside")
            << QStringLiteral(R"([{"nickname": "Ana"}, "Bob", {"nickname": "Cleo"}, [1]])")
            << QStringList{QStringLiteral("Ana"), QStringLiteral("Cleo")}
            << QByteArray("[\n    \"Bob\",\n    [\n        1\n    ]\n]") << QString();
    }

    void anUnreadableListIsKeptInAFileBeforeAnythingReplacesIt()
    {
        QFETCH(QString, accountsJson);
        QFETCH(QStringList, loaded);
        QFETCH(QByteArray, keptText);
        QFETCH(QString, notice);

        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"), accountsJson}});
        TestWindow window;
        Configuration configuration(&window);
        // For a list that was readable in part, the records come through in their order and the
        // other entries are skipped.
        QCOMPARE(nicknames(configuration.load_config()), loaded);

        const QStringList kept = files_in(sandbox.configFolder());
        // One load makes one copy, whatever the reason the list or its entries were not read.
        QCOMPARE(kept.size(), 1);
        // The name carries a date and a time to the second, in digits alone.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^accounts_json-unreadable-\d{8}-\d{6}\.txt$)"))
                     .match(kept.front())
                     .hasMatch(),
            qPrintable(kept.front()));
        const QString keptPath = QDir(sandbox.configFolder()).filePath(kept.front());
        // For a list that loaded in part, the copy holds just the entries left out, as an indented
        // list. Otherwise it is the stored text, byte for byte.
        QCOMPARE(file_content(keptPath), keptText);

        const QStringList warnings = configuration.take_load_warnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(QDir::toNativeSeparators(keptPath)), qPrintable(warnings.front()));
        // Taking the warnings also clears them, so the same warning is not reported twice. The
        // notice below works the same way.
        QVERIFY(configuration.take_load_warnings().isEmpty());

        const std::optional<QString> told = configuration.take_unread_list_notice();
        // With an empty expected notice the result must be an empty optional and not an empty
        // text: a list that loaded in part gives a warning but no notice.
        QCOMPARE(told,
            notice.isEmpty() ? std::nullopt : std::optional<QString>(notice.arg(QDir::toNativeSeparators(keptPath))));
        QVERIFY(!configuration.take_unread_list_notice());
        // The copy was written, so the stored list need not be held and the next save may replace
        // it.
        QVERIFY(!configuration.holds_unread_account_list());

        // Every start-up saves; the kept copy outlives it.
        configuration.save_config();
        QCOMPARE(file_content(keptPath), keptText);
    }

    void aSecondUnreadableLoadDoesNotReplaceTheFirstCopy()
    {
        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"), QStringLiteral("first [")}});
        TestWindow window;
        static_cast<void>(Configuration(&window).load_config());
        // Both loads can fall into the same second, which is as fine as the stamp in the copy's
        // name goes. The second copy must then find another name instead of overwriting the first.
        seed_store({{QStringLiteral("accounts_json"), QStringLiteral("second [")}});
        static_cast<void>(Configuration(&window).load_config());

        QStringList contents;
        for (const QString& name : files_in(sandbox.configFolder()))
            contents.append(QString::fromUtf8(file_content(QDir(sandbox.configFolder()).filePath(name))));
        // The names need not sort in the order of the loads, so the contents are sorted before
        // they are compared.
        contents.sort();
        QCOMPARE(contents, (QStringList{QStringLiteral("first ["), QStringLiteral("second [")}));
    }

    void aCopyThatCannotBeWrittenIsReportedInTheWarning()
    {
        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"), QStringLiteral("[{")}});
        // The folder named here does not exist, so the copy cannot be created. The value has to be
        // changed before load_config, which is the call that writes the copy.
        korvane::integration::process_values_for_testing().CONFIG_DIR
            = QDir(sandbox.configFolder()).filePath(QStringLiteral("missing")).toStdString();
        TestWindow window;
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());
        const QStringList warnings = configuration.take_load_warnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(QLatin1String("could not be kept")), qPrintable(warnings.front()));
    }

    void aListThatCannotBeCopiedStaysStoredUntilTheUserChangesTheList_data()
    {
        QTest::addColumn<QString>("accountsJson");
        QTest::addColumn<bool>("legacyList");
        QTest::addColumn<CopyFailure>("failure");
        // The system's own text for the failed write. The test expects it in the warning and in
        // the notice, so the user learns why no copy was made.
        QTest::addColumn<QString>("copyError");
        QTest::addColumn<QStringList>("shown");

        const QString damaged = QStringLiteral("[{\"nickname\": \"Ana\", \"delay\": 5},  {\"nickname\": \"Bo");
        const QString denied = QStringLiteral("Permission denied");
        QTest::newRow("damaged, read-only folder") << damaged << false << CopyFailure::ReadOnlyFolder << denied
                                                   << QStringList();
        QTest::newRow("no list, read-only folder") << QStringLiteral(R"({"nickname": "Ana"})") << false
                                                   << CopyFailure::ReadOnlyFolder << denied << QStringList();
        // Ana lacks fields, so the load saves at once: under the hold as well.
        QTest::newRow("entries left out, read-only folder")
            << QStringLiteral(R"([{"nickname": "Ana"}, "Bob"])") << false << CopyFailure::ReadOnlyFolder << denied
            << QStringList{QStringLiteral("Ana")};
        // The stored list gives no records, so the legacy account is shown. Two stored forms then
        // have to survive until the user changes the list.
        QTest::newRow("damaged beside a legacy list") << damaged << true << CopyFailure::ReadOnlyFolder << denied
                                                      << QStringList{QStringLiteral("Cid")};
        // The copy's first write stops short; the error is the next one's.
        QTest::newRow("damaged, full disk") << damaged << false << CopyFailure::FullDisk
                                            << QStringLiteral("File too large") << QStringList();
    }

    void aListThatCannotBeCopiedStaysStoredUntilTheUserChangesTheList()
    {
        QFETCH(QString, accountsJson);
        QFETCH(bool, legacyList);
        QFETCH(CopyFailure, failure);
        QFETCH(QString, copyError);
        QFETCH(QStringList, shown);

        const AccountsSandbox sandbox;
        // The count is seeded as 1 and later saved as 7, which proves that saves do happen while
        // the list is held.
        QVariantMap seed{{QStringLiteral("accounts_json"), accountsJson}, {QStringLiteral("streak_count"), 1}};
        if (legacyList)
            seed.insert(QStringLiteral("accounts"), QVariantList{legacy_account(QStringLiteral("Cid"))});
        seed_store(seed);
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        {
            // At most one guard is set up, depending on the row. Both end with this block, so the
            // load meets the failure and the saves below can write normally.
            std::optional<ReadOnlyFolder> readOnly;
            std::optional<FileSizeLimit> fullDisk;
            if (failure == CopyFailure::ReadOnlyFolder)
                readOnly.emplace(sandbox.configFolder());
            else
                fullDisk.emplace(8);
            QCOMPARE(nicknames(configuration.load_config()), shown);
        }
        // A copy that broke off after a few bytes must be removed again, or it could pass for a
        // complete one.
        QCOMPARE(files_in(sandbox.configFolder()), QStringList());

        const QStringList warnings = configuration.take_load_warnings();
        QCOMPARE(warnings.size(), 1);
        // The warning names the folder and the reason instead of a file, since there is no file to
        // point to.
        QVERIFY2(warnings.front().contains(QStringLiteral("could not be kept in \"%1\" (%2)")
                                               .arg(QDir::toNativeSeparators(sandbox.configFolder()), copyError)),
            qPrintable(warnings.front()));
        // No copy exists, so the stored text is the last one and is held against saves.
        QVERIFY(configuration.holds_unread_account_list());
        const std::optional<QString> notice = configuration.take_unread_list_notice();
        QVERIFY(notice && notice->contains(copyError));
        QVERIFY(!configuration.take_unread_list_notice());

        // The streak's save and a user's save that changes no account keep the stored list and the
        // legacy key; every other key is saved.
        configuration.config().streak_count = 7;
        configuration.save_config();
        configuration.save_user_edit();
        // The text must be equal character for character, so even a save that only formats the
        // list anew would fail here.
        QCOMPARE(store_reader().value(QStringLiteral("accounts_json")).toString(), accountsJson);
        QCOMPARE(store_reader().value(QStringLiteral("streak_count")).toInt(), 7);
        // The legacy key shares the hold: it stays exactly where it was seeded, although a save
        // normally removes it.
        QCOMPARE(store_reader().contains(QStringLiteral("accounts")), legacyList);
        QVERIFY(configuration.holds_unread_account_list());

        // The user's first change to the list: the list as shown replaces the stored one.
        configuration.config().accounts.push_back(new_account_record("Zed", "/gta"));
        configuration.save_user_edit();
        // An added account ends the hold. From here on saves write the list from memory.
        QVERIFY(!configuration.holds_unread_account_list());
        // In the row with an entry left out, the result is Ana and Zed. "Bob" is gone from the
        // store, because the user's change accepted the list as shown.
        QCOMPARE(nicknames(Configuration(&window).load_config()), shown + QStringList{QStringLiteral("Zed")});
        QVERIFY(!store_reader().contains(QStringLiteral("accounts")));
        // The failed copy opens no box of its own; it is told through the warnings and the notice
        // that the caller takes.
        QVERIFY(boxes.shown().isEmpty());
    }

    void theProgramsOwnChangesToAHeldListAreNoUserChange()
    {
        const AccountsSandbox sandbox;
        // The first record has all its fields, so it gives the load nothing to fill in. The entry
        // "Bob" is what makes the list count as not fully read.
        const QString stored = QStringLiteral(R"([{"account_id": "a1", "nickname": "Ana", "login_method": "auto", )"
                                              R"("delay": 5, "last_connected": "-"}, "Bob"])");
        seed_store({{QStringLiteral("accounts_json"), stored}});
        TestWindow window;
        Configuration configuration(&window);
        {
            // The folder is read-only during the load alone. That is enough to start the hold, and
            // the hold must last after the folder can be written again.
            const ReadOnlyFolder readOnly(sandbox.configFolder());
            static_cast<void>(configuration.load_config());
        }
        QVERIFY(configuration.holds_unread_account_list());
        // The pointer leads to the record inside the configuration, so setting a field through it
        // changes the list that the next save sees.
        const AccountRecordPtr ana = configuration.config().accounts.front();

        // A completed login stores its time and saves; a password change saves the list as it is.
        ana->set("last_connected", std::string("2024-05-01 10:00:00"));
        configuration.save_config();
        // save_user_edit looks for changes made by the user, and the time of the last login is not
        // one. Without that difference, a finished login would end the hold by itself.
        configuration.save_user_edit();
        QVERIFY(configuration.holds_unread_account_list());
        QCOMPARE(stored_accounts_json(), stored);

        // A rename is the user's: it saves the list with the login's time.
        ana->set("nickname", std::string("Ana2"));
        // The nickname differs from the one that was loaded, so this same call now writes the
        // list.
        configuration.save_user_edit();
        QVERIFY(!configuration.holds_unread_account_list());
        // The configuration is copied because the temporary it comes from ends with this
        // statement, while the two checks below still need the data.
        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), QStringList{QStringLiteral("Ana2")});
        // The time set during the hold was kept in memory and is saved with the rename, so holding
        // the stored list loses no change made meanwhile.
        QCOMPARE(reloaded.accounts.front()->text("last_connected"), std::optional<std::string>("2024-05-01 10:00:00"));
    }

    void blankTextLeavesNoCopy()
    {
        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"), QStringLiteral("  ")}});
        TestWindow window;
        Configuration configuration(&window);
        // Text of blanks alone counts as no list. There is nothing to keep, so it gives neither a
        // copy nor a warning, unlike damaged text.
        QVERIFY(configuration.load_config().accounts.empty());
        QVERIFY(files_in(sandbox.configFolder()).isEmpty());
        QVERIFY(configuration.take_load_warnings().isEmpty());
    }

    void toggleSleepFollowsTheTickedState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("autoSleep");
        // The numbers are Qt::CheckState values: 2 is checked, 0 unchecked and 1 partially
        // checked. Only 2 may switch the setting on.
        QTest::newRow("ticked") << 2 << true;
        QTest::newRow("unticked") << 0 << false;
        QTest::newRow("partly ticked") << 1 << false;
    }

    void toggleSleepFollowsTheTickedState()
    {
        QFETCH(int, state);
        QFETCH(bool, autoSleep);

        const AccountsSandbox sandbox;
        // The file starts with the opposite of what is expected, so the check fails if
        // toggle_sleep changes nothing.
        sandbox.writeSettingsFile(QByteArray("[General]\nauto_sleep=") + (autoSleep ? "false" : "true") + "\n");
        TestWindow window;
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());
        configuration.toggle_sleep(state);
        QCOMPARE(configuration.config().auto_sleep, autoSleep);
        // A second Configuration reads the store from new, which shows that the toggle saves
        // without a separate call.
        QCOMPARE(Configuration(&window).load_config().auto_sleep, autoSleep);
    }

    void aSaveThatCannotBeWrittenShowsTheErrorBoxUnlessShuttingDown_data()
    {
        QTest::addColumn<bool>("shuttingDown");
        QTest::newRow("running") << false;
        QTest::newRow("shutting down") << true;
    }

    void aSaveThatCannotBeWrittenShowsTheErrorBoxUnlessShuttingDown()
    {
        QFETCH(bool, shuttingDown);

        const AccountsSandbox sandbox;
        // The seed makes sure that the settings file exists, since the guard below needs a file to
        // make read-only.
        seed_store({{QStringLiteral("theme_color"), QStringLiteral("#000000")}});
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());

        ReadOnlyFile readOnly(sandbox.settingsFile());
        // The window's state is set after the load and before the save, so it is the failed save
        // that has to look at it.
        window.shuttingDown = shuttingDown;
        configuration.save_config();
        const QString prefix = QStringLiteral("Nu am putut salva setările: ");
        if (shuttingDown) {
            QVERIFY(boxes.shown().isEmpty());
        } else {
            QCOMPARE(boxes.shown().size(), 1);
            const MessageBoxWatcher::Shown& box = boxes.shown().front();
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.parent, &window);
            // Some description has to follow the prefix; its exact words are checked in the next
            // test.
            QVERIFY2(box.text.startsWith(prefix) && box.text.size() > prefix.size(), qPrintable(box.text));
        }

        // Once the store can be written again, a save succeeds quietly and reaches the disk.
        readOnly.release();
        configuration.config().theme_color = QStringLiteral("#abcdef");
        configuration.save_config();
        // The count has not grown since the failure, so the save that worked showed no box.
        QCOMPARE(boxes.shown().size(), shuttingDown ? 0 : 1);
        QVERIFY(sandbox.settingsFileText().contains("theme_color=#abcdef"));
    }

    void aFailedWriteNamesOnlyWhatIsKnownAndKeepsTheEarlierFile_data()
    {
        QTest::addColumn<WriteFailure>("failure");
        QTest::addColumn<QString>("description");
        QTest::newRow("read-only file") << WriteFailure::ReadOnlyFile
                                        << QStringLiteral("nu am putut scrie în %1 (Permission denied); fișierul a "
                                                          "rămas cum era.");
        // Qt's writer cuts the copy short and reports no error; the copy read back tells.
        const QString cut
            = QStringLiteral("copia nouă a fișierului %1 nu a putut fi scrisă întreagă; fișierul a rămas cum era.");
        QTest::newRow("full disk") << WriteFailure::FullDisk << cut;
        // No file exists before this save. The failed attempt must leave it that way and not put
        // an empty or cut file in its place.
        QTest::newRow("full disk, first save") << WriteFailure::FullDiskOnFirstSave << cut;
    }

    void aFailedWriteNamesOnlyWhatIsKnownAndKeepsTheEarlierFile()
    {
        QFETCH(WriteFailure, failure);
        QFETCH(QString, description);

        const AccountsSandbox sandbox;
        // The row for the first save skips the seed, so its load finds no store and writes
        // nothing.
        if (failure != WriteFailure::FullDiskOnFirstSave)
            seed_store({{QStringLiteral("theme_color"), QStringLiteral("#000000")},
                {QStringLiteral("accounts_json"), QStringLiteral(R"([{"nickname": "Ana"}])")}});
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        Config& config = configuration.load_config();
        const bool hadFile = QFile::exists(sandbox.settingsFile());
        // Read after the load and not before: the seeded record lacks an id and a delay, so the
        // load itself saves and changes the file.
        const QByteArray earlier = sandbox.settingsFileText();
        // The path makes the new content over 4000 bytes longer, far beyond the 400 bytes of room
        // that the size limit leaves on top of the earlier file.
        const QString longFolder = QStringLiteral("C:\\Games\\") + QString(4000, QLatin1Char('g'));
        config.samp_path = longFolder;
        {
            std::optional<ReadOnlyFile> readOnly;
            std::optional<FileSizeLimit> fullDisk;
            if (failure == WriteFailure::ReadOnlyFile)
                readOnly.emplace(sandbox.settingsFile());
            else
                // Beyond the earlier file and the store's lock file, short of the new content.
                fullDisk.emplace(static_cast<rlim_t>(earlier.size() + 400));
            configuration.save_config();
        }
        // One failed save shows one box, and its whole text is compared, with the file's path in
        // the platform's notation.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().text, save_error(description.arg(QDir::toNativeSeparators(sandbox.settingsFile()))));
        // Together with the next line this checks that the earlier file is untouched: it exists as
        // before and holds the same bytes.
        QCOMPARE(QFile::exists(sandbox.settingsFile()), hadFile);
        QCOMPARE(sandbox.settingsFileText(), earlier);

        // With room again, the next save gets through whole.
        configuration.save_config();
        // Still the one box from the failure, so the second save worked, and the long path below
        // proves that it was written whole.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(Configuration(&window).load_config().samp_path, longFolder);
    }

    void keysOfTheOrganisationsFileAreNoPartOfTheSettingsFile()
    {
        const AccountsSandbox sandbox;
        // Qt reads this file as a fallback of the store, and never writes the store's keys to it.
        const QString storeFolder = QFileInfo(sandbox.settingsFile()).absolutePath();
        QVERIFY(QDir().mkpath(storeFolder));
        // The store is UserData.conf inside the folder, and the organisation's file lies beside
        // that folder under its name with .conf added.
        QFile organisationFile(storeFolder + QStringLiteral(".conf"));
        QVERIFY(organisationFile.open(QIODevice::WriteOnly));
        // The key "shared" exists in the fallback file alone. An ordinary QSettings reader would
        // list it among the store's keys, though the settings file has no such key, and the save
        // must still succeed.
        organisationFile.write("[General]\nshared=1\n");
        organisationFile.close();
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        static_cast<void>(configuration.load_config());
        configuration.save_config();
        QVERIFY(boxes.shown().isEmpty());
        // The count's default of 0 was written, so the quiet save did reach the settings file.
        QVERIFY(sandbox.settingsFileText().contains("streak_count=0"));
    }

    void noFallbackFileOfTheNativeStoreIsOpened_data()
    {
        QTest::addColumn<bool>("systemWide");
        QTest::addColumn<QString>("name");
        // Together with the user's own file, these are the places QSettings looks in for a key:
        // the organisation's file of the user, then the two files for the whole system.
        QTest::newRow("the organisation's file") << false << QStringLiteral("SampKorvane.conf");
        QTest::newRow("the system's store file") << true << QStringLiteral("SampKorvane/UserData.conf");
        QTest::newRow("the system's organisation file") << true << QStringLiteral("SampKorvane.conf");
    }

    void noFallbackFileOfTheNativeStoreIsOpened()
    {
        QFETCH(bool, systemWide);
        QFETCH(QString, name);

        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts_json"), QStringLiteral(R"([{"nickname": "Ana"}])")},
            {QStringLiteral("theme_color"), QStringLiteral("#123456")}});
        // The organisation's file lies beside the store's folder.
        const QDir root(systemWide ? sandbox.systemSettingsFolder()
                                   : QFileInfo(sandbox.settingsFile()).dir().filePath(QStringLiteral("..")));
        // The pipe is made after the store is seeded, because seed_store uses a QSettings with its
        // fallbacks on, which would look at this place itself. For the same reason the checks
        // below read the file's text and not a QSettings.
        const Fifo pipe(root.filePath(name));
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        const Config& config = configuration.load_config();
        QCOMPARE(nicknames(config), QStringList{QStringLiteral("Ana")});
        QCOMPARE(config.theme_color, QStringLiteral("#123456"));
        configuration.config().streak_count = 4;
        configuration.save_config();

        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(sandbox.settingsFileText().contains("streak_count=4"));
        // Checked last, so it covers the load as well as the save. Opening a pipe to read normally
        // waits for a writer, so one stray open could hang the program.
        QVERIFY(!pipe.wasOpened());
    }

    void aListThatCannotBeWrittenStopsTheSaveWithTheBox()
    {
        const AccountsSandbox sandbox;
        seed_store({{QStringLiteral("accounts"), QVariantList{legacy_account(QStringLiteral("Ana"))}},
            {QStringLiteral("accounts_json"), QStringLiteral("[]")}});
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        Config& config = configuration.load_config();
        // The byte \xff is not valid UTF-8, so the record cannot be turned into JSON text and the
        // save fails before the list is stored.
        config.accounts.front()->set("note", std::string("\xff"));
        configuration.save_config();

        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().front().text.contains(QLatin1String("JSON")));
        // The steps after the failing one did not run: the old list and the legacy key are still there.
        const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"),
            QStringLiteral("UserData"));
        QCOMPARE(store.value(QStringLiteral("accounts_json")).toString(), QStringLiteral("[]"));
        // The legacy key may be removed only after the new list is stored. Here it is still the
        // one stored copy of the account, as accounts_json is an empty list.
        QVERIFY(store.contains(QStringLiteral("accounts")));
    }
};

// QTEST_MAIN sets up the application object that the windows and message boxes need. The moc file
// comes after it because the class with Q_OBJECT stands in this .cpp file.
QTEST_MAIN(ConfigurationTest)
#include "configuration_test.moc"
