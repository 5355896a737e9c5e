/*
 * Checks the reading of legacy Fernet tokens in three layers: the lenient base64 decoder,
 * decryption with a given key, and legacy_fernet_decrypt, which finds the key itself. The tokens
 * and keys come from the shared fixtures. Tests of the key lookup build a sandbox first, then put
 * keys into the password store or the fernet.key file, and only then decrypt.
 */
#include "accounts/legacy_fernet.h"

#include "fernet_fixtures.h"
#include "sandbox.h"

#include "integration/core/password_store.h"

#include <QtTest>

using namespace korvane::accounts;
using korvane::testing::fernet_fixtures;

// Needed for the password column, where nullopt stands for a token that must be rejected.
Q_DECLARE_METATYPE(std::optional<std::string>)

class FernetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void base64IsReadAsTheLegacyReaderReadIt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("whole group") << QByteArray("TWFu") << true << QByteArray("Man");
        QTest::newRow("padded") << QByteArray("TWE=") << true << QByteArray("Ma");
        QTest::newRow("two pads") << QByteArray("TQ==") << true << QByteArray("M");
        QTest::newRow("empty") << QByteArray("") << true << QByteArray();
        // The characters - and _ give the same three bytes as + and / in the next row, so both
        // alphabets are accepted.
        QTest::newRow("url-safe alphabet") << QByteArray("-_-_") << true << QByteArray("\xfb\xff\xbf");
        QTest::newRow("standard alphabet") << QByteArray("+/+/") << true << QByteArray("\xfb\xff\xbf");
        QTest::newRow("line breaks skipped") << QByteArray("TW\r\nFu\n") << true << QByteArray("Man");
        // The literal is split because F is a hex digit and would otherwise become part of the
        // \xa9 escape.
        QTest::newRow("other bytes skipped") << QByteArray("T*W\xc3\xa9" "Fu") << true << QByteArray("Man");
        // The pad completes the group TWE=, and whatever follows it is ignored.
        QTest::newRow("pad ends the data") << QByteArray("TWE=junk") << true << QByteArray("Ma");
        // A pad counts only where it can complete a group. The first one stands before any data
        // and the second comes after two characters without a partner, so both are skipped and
        // TWFu remains.
        QTest::newRow("early pad skipped") << QByteArray("=TW=Fu") << true << QByteArray("Man");
        // TWFu gives Man, then TW is left with one pad where two are needed. The earlier stray pad
        // is not counted towards them, so the whole text is rejected.
        QTest::newRow("stray pads do not add up") << QByteArray("TW=FuTW=") << false << QByteArray();
        QTest::newRow("a full pad after a stray one") << QByteArray("TW=FuTQ==") << true << QByteArray("ManM");
        QTest::newRow("missing pad") << QByteArray("TWE") << false << QByteArray();
        QTest::newRow("one pad short") << QByteArray("TQ=") << false << QByteArray();
        // A single leftover character carries six bits, too few for a byte, so the text is
        // invalid.
        QTest::newRow("one character over") << QByteArray("TWFuT") << false << QByteArray();
    }

    void base64IsReadAsTheLegacyReaderReadIt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);

        const std::optional<std::vector<unsigned char>> decoded = detail::decode_base64_lenient(text.toStdString());
        QCOMPARE(decoded.has_value(), valid);
        // Rejected rows have no bytes to compare, so their third column is not looked at.
        if (decoded)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(decoded->data()), static_cast<qsizetype>(decoded->size())), bytes);
    }

    void everyFixtureTokenOpensOrIsRejectedAsTheReferenceSays_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<std::optional<std::string>>("password");
        for (const auto& fixture : fernet_fixtures().cases)
            QTest::newRow(fixture.name.c_str()) << QString::fromStdString(fixture.token) << fixture.password;
    }

    void everyFixtureTokenOpensOrIsRejectedAsTheReferenceSays()
    {
        QFETCH(QString, token);
        QFETCH(std::optional<std::string>, password);
        // Comparing optionals covers both outcomes: the right password, or nullopt for a token
        // that must not open.
        QCOMPARE(detail::fernet_decrypt(token.toStdString(), fernet_fixtures().key), password);
    }

    void aKeyThatIsNotThirtyTwoBytesOpensNothing_data()
    {
        QTest::addColumn<QByteArray>("key");
        const QByteArray key = QByteArray::fromStdString(fernet_fixtures().key);
        QTest::newRow("wrong key") << QByteArray::fromStdString(fernet_fixtures().wrongKey);
        // Forty base64 characters decode to 30 bytes, two fewer than a Fernet key has.
        QTest::newRow("short") << key.left(40);
        QTest::newRow("long") << QByteArray(key).replace("=", "AAAA");
        QTest::newRow("empty") << QByteArray();
    }

    void aKeyThatIsNotThirtyTwoBytesOpensNothing()
    {
        QFETCH(QByteArray, key);
        QCOMPARE(detail::fernet_decrypt(fernet_fixtures().named("ascii").token, key.toStdString()), std::nullopt);
    }

    void theKeyInThePasswordStoreComesFirst_data()
    {
        // In both key columns a null QByteArray means that nothing is created, while an empty one
        // creates an empty entry or file.
        QTest::addColumn<QByteArray>("storedKey");
        QTest::addColumn<QByteArray>("keyFile");
        QTest::addColumn<bool>("opens");

        const QByteArray key = QByteArray::fromStdString(fernet_fixtures().key);
        const QByteArray wrongKey = QByteArray::fromStdString(fernet_fixtures().wrongKey);
        QTest::newRow("key in the store") << key << QByteArray() << true;
        // A line break at the end of the key file, in either style, must not spoil the key.
        QTest::newRow("key only in the file, with a line break") << QByteArray() << key + "\n" << true;
        QTest::newRow("key only in the file, with CR LF") << QByteArray() << key + "\r\n" << true;
        // A key found in the store is final: when it does not fit, the file is not tried. An empty
        // stored key counts as none, as a later row shows, and the file is used.
        QTest::newRow("wrong key in the store, right one in the file") << wrongKey << key << false;
        QTest::newRow("right key in the store, wrong one in the file") << key << wrongKey << true;
        QTest::newRow("empty key in the store, right one in the file") << QByteArray("") << key << true;
        QTest::newRow("no key anywhere") << QByteArray() << QByteArray() << false;
        QTest::newRow("empty key file") << QByteArray() << QByteArray("") << false;
    }

    void theKeyInThePasswordStoreComesFirst()
    {
        QFETCH(QByteArray, storedKey);
        QFETCH(QByteArray, keyFile);
        QFETCH(bool, opens);

        const korvane::testing::AccountsSandbox sandbox;
        // isNull and not isEmpty, so that the rows with an empty key still store one.
        if (!storedKey.isNull())
            QVERIFY(korvane::integration::store_password("fernet_key", storedKey.toStdString()));
        if (!keyFile.isNull())
            sandbox.writeConfigFile("fernet.key", keyFile);

        const auto& fixture = fernet_fixtures().named("diacritics_and_emoji");
        QCOMPARE(legacy_fernet_decrypt(fixture.token), opens ? fixture.password : std::nullopt);
    }

    void aFailingPasswordStoreCountsAsNoKey()
    {
        const korvane::testing::AccountsSandbox sandbox;
        sandbox.writeConfigFile("fernet.key", QByteArray::fromStdString(fernet_fixtures().key));
        // Set up before decrypting so that the store lookup is the read that fails. The key from
        // the file must then open the token.
        sandbox.failNextCredentialRead();
        const auto& fixture = fernet_fixtures().named("ascii");
        QCOMPARE(legacy_fernet_decrypt(fixture.token), fixture.password);
    }
};

// These tests use no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(FernetTest)
#include "fernet_test.moc"
