/*
 * Runs stored account records through normalise_record and compares the result, member order
 * included, with the expected JSON. The function changes the record in place, and its return value
 * says whether the change must be saved; some repairs are made without asking for that. New ids
 * are random, so they are checked by form before the rest is compared. The later tests check that
 * ids differ, that a second pass changes nothing and that new_account_record already gives a
 * normal record.
 */
#include "accounts/json_text_writer.h"
#include "accounts/record_normalisation.h"

#include <QRegularExpression>
#include <QtTest>

using namespace korvane::accounts;

namespace {

// Keeps the order in which the record holds its members, so comparing the list checks order as
// well as presence.
std::vector<std::string> member_names(const AccountRecord& record)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : record.members().items())
        names.push_back(name);
    return names;
}

// Accepts 32 lower-case hexadecimal digits without dashes. It takes the pointer from find as it
// is: a missing member arrives as null and gives false.
bool is_fresh_id(const JsonValue* value)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    // The order of the checks matters: null is ruled out before the value is touched, and get
    // would throw on a value that is not a string.
    return value && value->is_string() && form.match(QString::fromStdString(value->get<std::string>())).hasMatch();
}

} // namespace

class NormalisationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRuleAndWhetherItMustBeSaved_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // The expected return value of normalise_record, true when the record has to be saved.
        QTest::addColumn<bool>("schemaChange");
        // The record after normalisation; "<fresh>" stands for a newly made id.
        QTest::addColumn<QByteArray>("expected");

        const QByteArray complete = R"({"account_id": "ab", "nickname": "Ana", "login_method": "timer", "delay": 20})";
        // The same text is input and expected result, so a complete record must come through
        // untouched.
        QTest::newRow("complete record") << complete << false << complete;
        // Trimming and lower-casing do change the record, but the expected value is false: a
        // difference in spelling alone does not ask for a save.
        QTest::newRow("method in capitals with blanks")
            << QByteArray(R"({"account_id": "ab", "login_method": "  CLEO \t", "delay": 7})") << false
            << QByteArray(R"({"account_id": "ab", "login_method": "cleo", "delay": 7})");
        // The program's one white-space set: the separators U+001C to U+001F and U+3000 count too.
        QTest::newRow("method among separators")
            << QByteArray("{\"account_id\": \"ab\", \"login_method\": \"\\u001f\\u3000Timer\\u001c\", \"delay\": 7}")
            << false << QByteArray(R"({"account_id": "ab", "login_method": "timer", "delay": 7})");
        // A text that names no known method is replaced by "auto", and unlike a mere respelling
        // this must be saved.
        QTest::newRow("unknown method")
            << QByteArray(R"({"account_id": "ab", "login_method": "manual", "delay": 7})") << true
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": 7})");
        QTest::newRow("method that is no text")
            << QByteArray(R"({"account_id": "ab", "login_method": 1, "delay": 7})") << true
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": 7})");
        // Null counts as a wrong value that has to be saved, while a member that is absent, as in
        // the next row, is filled in without a save.
        QTest::newRow("method null")
            << QByteArray(R"({"account_id": "ab", "login_method": null, "delay": 7})") << true
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": 7})");
        QTest::newRow("missing method is added quietly at the end")
            << QByteArray(R"({"delay": 7, "account_id": "ab"})") << false
            << QByteArray(R"({"delay": 7, "account_id": "ab", "login_method": "auto"})");
        // The text filled in is the same one the selector shows as "not calibrated". In contrast
        // to a missing method, a missing delay does ask for a save.
        QTest::newRow("missing delay")
            << QByteArray(R"({"account_id": "ab", "login_method": "auto"})") << true
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": "Press F9 on dialog login"})");
        // Only an absent delay is filled in. Null is a present value, so it stays and causes no
        // save.
        QTest::newRow("null delay stays")
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": null})") << false
            << QByteArray(R"({"account_id": "ab", "login_method": "auto", "delay": null})");
        // The new id takes the place of the empty one instead of moving to the end, so the order
        // of members does not change.
        QTest::newRow("empty id keeps its place")
            << QByteArray(R"({"nickname": "Ana", "account_id": "", "login_method": "auto", "delay": 5})") << true
            << QByteArray(R"({"nickname": "Ana", "account_id": "<fresh>", "login_method": "auto", "delay": 5})");
        QTest::newRow("id false") << QByteArray(R"({"account_id": false, "login_method": "auto", "delay": 5})") << true
                                  << QByteArray(R"({"account_id": "<fresh>", "login_method": "auto", "delay": 5})");
        // Zero counts as no id, like an empty text, false and null, and is replaced.
        QTest::newRow("id zero") << QByteArray(R"({"account_id": 0, "login_method": "auto", "delay": 5})") << true
                                 << QByteArray(R"({"account_id": "<fresh>", "login_method": "auto", "delay": 5})");
        QTest::newRow("id null") << QByteArray(R"({"account_id": null, "login_method": "auto", "delay": 5})") << true
                                 << QByteArray(R"({"account_id": "<fresh>", "login_method": "auto", "delay": 5})");
        // Any other number is a valid id and keeps its type: 7 stays 7 and does not become "7".
        QTest::newRow("a number id is kept")
            << QByteArray(R"({"account_id": 7, "login_method": "auto", "delay": 5})") << false
            << QByteArray(R"({"account_id": 7, "login_method": "auto", "delay": 5})");
        // Missing members go after the existing ones as id, method, delay, and the unknown "extra"
        // member passes through unchanged. The missing id and delay make the result true.
        QTest::newRow("everything missing, added in order")
            << QByteArray(R"({"nickname": "Ana", "extra": {"x": 1}})") << true
            << QByteArray(R"({"nickname": "Ana", "extra": {"x": 1}, "account_id": "<fresh>", "login_method": "auto",
                    "delay": "Press F9 on dialog login"})");
    }

    void eachRuleAndWhetherItMustBeSaved()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, schemaChange);
        QFETCH(QByteArray, expected);

        AccountRecord record(JsonValue::parse(stored.toStdString()));
        QCOMPARE(normalise_record(record), schemaChange);

        JsonValue want = JsonValue::parse(expected.toStdString());
        // A random id cannot be written in a row, so its form is checked and the real id is then
        // copied over the placeholder, which keeps its position. Asking contains first matters,
        // because the index operator would add a missing member.
        if (want.contains("account_id") && want["account_id"] == "<fresh>") {
            QVERIFY(is_fresh_id(record.find("account_id")));
            want["account_id"] = *record.find("account_id");
        }
        // Comparing the written texts catches a wrong order or type as well as a wrong value.
        QCOMPARE(write_json_text(record.members()), write_json_text(want));
    }

    void twoRecordsWithoutIdsGetDifferentIds()
    {
        AccountRecord first(JsonValue::parse(R"({"nickname": "Ana"})"));
        AccountRecord second(JsonValue::parse(R"({"nickname": "Bob"})"));
        QVERIFY(normalise_record(first));
        QVERIFY(normalise_record(second));
        QVERIFY(is_fresh_id(first.find("account_id")));
        QVERIFY(*first.find("account_id") != *second.find("account_id"));
        // The existing nickname stays in front and the three added members follow in their fixed
        // order.
        QCOMPARE(member_names(first), (std::vector<std::string>{"nickname", "account_id", "login_method", "delay"}));
    }

    void aNormalisedRecordIsLeftAlone()
    {
        AccountRecord record(JsonValue::parse(R"({"nickname": "Ana", "login_method": " Timer "})"));
        // The first pass has real work: it adds an id and a delay and turns " Timer " into
        // "timer".
        QVERIFY(normalise_record(record));
        const std::optional<std::string> once = write_json_text(record.members());
        // A second pass must report nothing and keep the id made by the first. Otherwise every
        // load would save again and accounts would change their ids.
        QVERIFY(!normalise_record(record));
        QCOMPARE(write_json_text(record.members()), once);
    }

    void aNewRecordNeedsNoNormalisation()
    {
        const AccountRecordPtr record = new_account_record("Ana", "C:\\GTA");
        // The new record starts with the id and also has folder and last_connected, which
        // normalisation does not add by itself.
        QCOMPARE(member_names(*record), (std::vector<std::string>{"account_id", "nickname", "folder", "login_method",
                                             "delay", "last_connected"}));
        QVERIFY(is_fresh_id(record->find("account_id")));
        // Everything normalise_record looks for is already there in its normal form, so a new
        // account causes no extra save at the next load.
        QVERIFY(!normalise_record(*record));
    }
};

// No widgets are used, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(NormalisationTest)
#include "normalisation_test.moc"
