/*
 * Checks how account_timer_delay turns the "delay" member of a saved account into whole seconds.
 * Each row holds a JSON text, which is parsed into an AccountRecord and compared with the expected
 * optional. Numbers and whole-number texts are clamped to 5 through 60, and whatever cannot be
 * read as a number gives no value.
 */
#include "accounts/account_timer_delay.h"

#include <QtTest>

using korvane::accounts::account_timer_delay;
using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;

// Lets QVariant-based test data carry this type, which the "expected" column needs.
Q_DECLARE_METATYPE(std::optional<int>)

class AccountTimerDelayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedDelayReadsAsWholeSecondsOrNone_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<std::optional<int>>("expected");
        const std::optional<int> none;

        QTest::newRow("absent") << QByteArray(R"({})") << none;
        QTest::newRow("null") << QByteArray(R"({"delay": null})") << none;
        QTest::newRow("empty") << QByteArray(R"({"delay": ""})") << none;
        QTest::newRow("dash") << QByteArray(R"({"delay": "-"})") << none;
        QTest::newRow("not calibrated") << QByteArray(R"({"delay": "Press F9 on dialog login"})") << none;
        QTest::newRow("integer") << QByteArray(R"({"delay": 17})") << std::optional(17);
        QTest::newRow("below the range") << QByteArray(R"({"delay": 2})") << std::optional(5);
        QTest::newRow("above the range") << QByteArray(R"({"delay": 600})") << std::optional(60);
        QTest::newRow("negative") << QByteArray(R"({"delay": -30})") << std::optional(5);
        // This is the largest unsigned 64-bit value. Read as signed it would be -1 and clamp to 5,
        // so the expected 60 shows it is handled as unsigned.
        QTest::newRow("huge unsigned") << QByteArray(R"({"delay": 18446744073709551615})") << std::optional(60);
        // Rounding would give 60, so 59 proves the fraction is dropped.
        QTest::newRow("real cut toward zero") << QByteArray(R"({"delay": 59.9})") << std::optional(59);
        QTest::newRow("huge real") << QByteArray(R"({"delay": 1e300})") << std::optional(60);
        // A boolean counts as a number: true is 1, which is then raised to 5.
        QTest::newRow("true") << QByteArray(R"({"delay": true})") << std::optional(5);
        QTest::newRow("text with blanks and sign") << QByteArray(R"({"delay": " +25\t"})") << std::optional(25);
        QTest::newRow("negative text") << QByteArray(R"({"delay": "-7"})") << std::optional(5);
        // Text too long for an integer type still clamps to the upper bound and is not rejected.
        QTest::newRow("long digit text") << QByteArray(R"({"delay": "99999999999999999999999"})") << std::optional(60);
        // Fractions are accepted only as JSON numbers; text must be digits with an optional sign.
        QTest::newRow("decimal text") << QByteArray(R"({"delay": "12.5"})") << none;
        QTest::newRow("letters") << QByteArray(R"({"delay": "12s"})") << none;
        QTest::newRow("sign alone") << QByteArray(R"({"delay": "+"})") << none;
        QTest::newRow("blank text") << QByteArray(R"({"delay": "   "})") << none;
        QTest::newRow("list") << QByteArray(R"({"delay": [10]})") << none;
        QTest::newRow("map") << QByteArray(R"({"delay": {"s": 10}})") << none;
    }

    void savedDelayReadsAsWholeSecondsOrNone()
    {
        QFETCH(QByteArray, record);
        QFETCH(std::optional<int>, expected);
        // Parsing real JSON gives each value the type a saved file would, such as unsigned, real
        // or boolean.
        const AccountRecord account(JsonValue::parse(record.toStdString()));
        QCOMPARE(account_timer_delay(account), expected);
    }
};

QTEST_GUILESS_MAIN(AccountTimerDelayTest)
#include "account_timer_delay_test.moc"
