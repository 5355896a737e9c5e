/*
 * Checks how account lists are turned into JSON text and back. The writer is compared with a
 * golden file byte for byte, and reading that file and writing it again must reproduce it,
 * including member order. Further tables cover what the reader accepts, skips or refuses, numbers
 * that must survive a round trip, and values that make a write fail.
 */
#include "accounts/account_list_json.h"
#include "accounts/json_text_writer.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace korvane::accounts;

// Lets the outcome be a column in the reading table.
Q_DECLARE_METATYPE(AccountListReading::Outcome)

namespace {

std::string fixture(const char* name)
{
    QFile file(QStringLiteral(KORVANE_ACCOUNTS_FIXTURES "/") + QLatin1String(name));
    // qFatal ends the whole run, since comparing with an empty text would only give a misleading
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll().toStdString();
}

// The records of the golden file, built member by member rather than parsed.
AccountList golden_records()
{
    // The order of the set() calls matters, because members are written in the order they were
    // added and the golden text is compared byte by byte.
    auto first = std::make_shared<AccountRecord>();
    first->set("nickname", "\u0218tefan_\u0102\u00ee\u00e2\u021b");
    first->set("account_id", "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    first->set("folder", "C:\\Games\\GTA San Andreas/");
    first->set("login_method", "cleo");
    first->set("delay", 25);
    first->set("last_connected", "2024-03-01 20:15:07");
    // Nested values of different types, with an empty object and an empty array, check layout
    // below the top level.
    JsonValue extra = JsonValue::object();
    extra["zeta"] = JsonValue::array({1, true, nullptr, -7, 2.5});
    extra["alpha"] = JsonValue::object();
    extra["list"] = JsonValue::array();
    first->set("extra", extra);

    auto second = std::make_shared<AccountRecord>();
    second->set("nickname", "Emoji\U0001F642");
    // Covers the short escapes, control characters without one, DEL, a slash and a non-ASCII
    // letter, so the golden text fixes how each of them is written.
    second->set("note", "tab\there \"q\" \\ \n\r\b\f \x01 \x7f /slash \u00e9");
    second->set("delay", "Press F9 on dialog login");

    // The last record has no members, which checks how an empty object is written inside the list.
    return {first, second, std::make_shared<AccountRecord>()};
}

// Returns the names in stored order, so comparing the vectors also compares the order.
std::vector<std::string> member_names(const AccountRecord& record)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : record.members().items())
        names.push_back(name);
    return names;
}

} // namespace

class JsonTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWriterMatchesTheGoldenTextByteForByte()
    {
        const std::optional<std::string> written = write_account_list(golden_records());
        QVERIFY(written);
        QCOMPARE(QByteArray::fromStdString(*written), QByteArray::fromStdString(fixture("accounts_golden.json")));
    }

    void readingAndWritingAgainKeepsOrderAndBytes()
    {
        const std::string golden = fixture("accounts_golden.json");
        const AccountListReading reading = read_account_list(golden);
        QCOMPARE(reading.outcome, AccountListReading::Outcome::Loaded);
        QCOMPARE(reading.accounts.size(), std::size_t{3});
        const std::vector<std::string> expected{
            "nickname", "account_id", "folder", "login_method", "delay", "last_connected", "extra"};
        QCOMPARE(member_names(*reading.accounts[0]), expected);
        QCOMPARE(reading.accounts[1]->text("nickname"), std::optional<std::string>("Emoji\U0001F642"));

        // Writes the records just read, without changing them, so a difference would come from the
        // reader or the writer.
        const std::optional<std::string> again = write_account_list(reading.accounts);
        QVERIFY(again);
        QCOMPARE(QByteArray::fromStdString(*again), QByteArray::fromStdString(golden));
    }

    void anEmptyListIsWrittenAsTwoBrackets()
    {
        QCOMPARE(write_account_list({}), std::optional<std::string>("[]"));
    }

    void setKeepsAPresentMembersPlaceAndAppendsANewOne()
    {
        // The names are deliberately not alphabetical: b stays first after its value changes, and
        // c goes to the end. Sorted members would fail the comparison.
        AccountRecord record(JsonValue::parse(R"({"b": 1, "a": 2})"));
        record.set("b", "changed");
        record.set("c", 3);
        QCOMPARE(write_json_text(record.members()),
            std::optional<std::string>("{\n    \"b\": \"changed\",\n    \"a\": 2,\n    \"c\": 3\n}"));
    }

    void readingTellsAListFromOtherJsonAndFromDamage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<AccountListReading::Outcome>("outcome");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("skipped");

        using Outcome = AccountListReading::Outcome;
        QTest::newRow("empty array") << QByteArray("[]") << Outcome::Loaded << 0 << 0;
        // Valid JSON whose top level is not an array is reported as NotAList, while text that
        // cannot be parsed is Unparsable.
        QTest::newRow("object") << QByteArray("{}") << Outcome::NotAList << 0 << 0;
        QTest::newRow("null") << QByteArray("null") << Outcome::NotAList << 0 << 0;
        QTest::newRow("text") << QByteArray("\"[]\"") << Outcome::NotAList << 0 << 0;
        // The first record is complete, but a damaged text yields no records at all, not the
        // readable part.
        QTest::newRow("cut short") << QByteArray("[{\"nickname\": \"Ana\"},") << Outcome::Unparsable << 0 << 0;
        QTest::newRow("trailing garbage") << QByteArray("[] x") << Outcome::Unparsable << 0 << 0;
        QTest::newRow("nothing") << QByteArray("") << Outcome::Unparsable << 0 << 0;
        // The byte C3 opens a two-byte sequence, but 28 is not a continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"nickname\": \"\xC3\x28\"}]") << Outcome::Unparsable << 0 << 0;
        // The two objects are kept, and 5, "x", null and the empty array make four skipped
        // elements.
        QTest::newRow("non-objects left out")
            << QByteArray(R"([{"nickname": "Ana"}, 5, "x", null, [], {"nickname": "Bob"}])") << Outcome::Loaded << 2
            << 4;
        // The outer bracket plus MAX_JSON_DEPTH - 1 inner ones reach the limit exactly. The text
        // parses, and its one element is an array and not a record, so it is skipped.
        QTest::newRow("at the depth limit")
            << (QByteArray("[") + QByteArray(MAX_JSON_DEPTH - 1, '[') + QByteArray(MAX_JSON_DEPTH - 1, ']') + "]")
            << Outcome::Loaded << 0 << 1;
        // One level more than the row above, which makes the whole text unparsable.
        QTest::newRow("past the depth limit")
            << (QByteArray("[") + QByteArray(MAX_JSON_DEPTH, '[') + QByteArray(MAX_JSON_DEPTH, ']') + "]")
            << Outcome::Unparsable << 0 << 0;
    }

    void readingTellsAListFromOtherJsonAndFromDamage()
    {
        QFETCH(QByteArray, text);
        QFETCH(AccountListReading::Outcome, outcome);
        QFETCH(int, records);
        QFETCH(int, skipped);

        const AccountListReading reading = read_account_list(text.toStdString());
        QCOMPARE(reading.outcome, outcome);
        QCOMPARE(reading.accounts.size(), static_cast<std::size_t>(records));
        QCOMPARE(reading.skipped_elements, static_cast<std::size_t>(skipped));
    }

    void aNameGivenTwiceKeepsItsFirstPlaceAndLastValue()
    {
        // The second delay replaces the value 5 with 9 but stays ahead of nickname, where the name
        // first appeared.
        const AccountListReading reading = read_account_list(R"([{"delay": 5, "nickname": "Ana", "delay": 9}])");
        QCOMPARE(reading.outcome, AccountListReading::Outcome::Loaded);
        QCOMPARE(write_json_text(reading.accounts.front()->members()),
            std::optional<std::string>("{\n    \"delay\": 9,\n    \"nickname\": \"Ana\"\n}"));
    }

    void numbersAreWrittenSoTheyReadBackTheSame_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The smallest signed 64-bit integer; the next row is the largest unsigned one. A double
        // cannot hold the latter exactly, so it has to stay an integer.
        QTest::newRow("negative whole") << QByteArray("-9223372036854775808");
        QTest::newRow("large unsigned") << QByteArray("18446744073709551615");
        QTest::newRow("fraction") << QByteArray("0.1");
        QTest::newRow("exponent") << QByteArray("1e+300");
        // Both the sign and the fraction must be kept, since a plain 0 would read back as a
        // different value.
        QTest::newRow("negative zero") << QByteArray("-0.0");
    }

    void numbersAreWrittenSoTheyReadBackTheSame()
    {
        QFETCH(QByteArray, text);
        const JsonValue value = JsonValue::parse(text.toStdString());
        const std::optional<std::string> written = write_json_text(value);
        QVERIFY(written);
        QCOMPARE(QByteArray::fromStdString(*written), text);
    }

    void whatJsonCannotCarryFailsTheWrite_data()
    {
        QTest::addColumn<QByteArray>("badText");
        QTest::addColumn<double>("badNumber");
        // This and the next three rows are byte sequences that UTF-8 forbids. ED A0 80 would
        // encode the surrogate U+D800, C0 AF is a slash spelled in two bytes, and E2 82 lacks its
        // third byte.
        QTest::newRow("lone continuation byte") << QByteArray("a\x80") << 0.0;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << 0.0;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 0.0;
        QTest::newRow("cut sequence") << QByteArray("\xE2\x82") << 0.0;
        // JSON has no notation for NaN or infinity. The empty text in these two rows tells the
        // test to use the number instead.
        QTest::newRow("not a number") << QByteArray() << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << QByteArray() << std::numeric_limits<double>::infinity();
    }

    void whatJsonCannotCarryFailsTheWrite()
    {
        QFETCH(QByteArray, badText);
        QFETCH(double, badNumber);
        auto record = std::make_shared<AccountRecord>();
        record->set("nickname", "Ana");
        if (badText.isEmpty())
            record->set("delay", badNumber);
        else
            record->set("note", badText.toStdString());
        // One bad value fails the whole list, even though the nickname next to it could be
        // written.
        QCOMPARE(write_account_list({record}), std::nullopt);
    }
};

// No widgets are involved, so the tests run without a display.
QTEST_GUILESS_MAIN(JsonTextTest)
#include "json_text_test.moc"
