/*
 * Checks the trimming of a QString against the program's own idea of white space, which is not the
 * same as Qt's. Fixed rows cover the special characters, and a random test demands the same result
 * as the trim that works on UTF-8 bytes, so the two cannot drift apart.
 */
#include "integration/white_space_text.h"

#include "integration/core/utf8.h"

#include <QRandomGenerator>
#include <QtTest>

#include <string_view>

using korvane::integration::white_space_trimmed;

class WhiteSpaceTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void trimsTheProgramsWhiteSpaceOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks and line ends") << " \t a b \r\n" << "a b";
        // Separators at the ends go, while U+001E between the letters stays: trimming does not
        // touch the inside.
        QTest::newRow("separators Qt keeps") << QStringLiteral("\u001c\u001fx\u001ey\u001d") << QStringLiteral("x\u001ey");
        QTest::newRow("wide spaces") << QStringLiteral("\u3000\u2029x\u00a0\u2028") << "x";
        QTest::newRow("a zero-width space is text") << QStringLiteral("\u200bx") << QStringLiteral("\u200bx");
        QTest::newRow("an emoji at the end") << QStringLiteral(" 😀 ") << QStringLiteral("😀");
        // The surrogate is appended as a QChar, as half a pair is no character a literal could
        // spell.
        QTest::newRow("a lone surrogate is text") << QStringLiteral("x") + QChar(0xd83d) + QLatin1Char(' ')
                                                  << QStringLiteral("x") + QChar(0xd83d);
        QTest::newRow("only white space") << " \u3000 " << "";
    }

    void trimsTheProgramsWhiteSpaceOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(white_space_trimmed(text), trimmed);
    }

    void agreesWithTheTrimOfTheUtf8Text()
    {
        // Mixes white space, text and near misses such as U+200B. In UTF-8 many pieces take two to
        // four bytes, in UTF-16 one or two units, yet both trims must cut at the same character.
        // No lone surrogate is included, as it would not survive the way to UTF-8 and back.
        const QList<QStringView> pieces{u" ", u"\t", u"a", u"\u00a0", u"\u0085", u"\u2000", u"\u200b", u"\u3000",
            u"😀", u"\u001d", u"ș", u"\u2029"};
        // The fixed seed gives the same texts in every run, so a failure can be repeated.
        QRandomGenerator random(12);
        for (int round = 0; round < 5000; ++round) {
            QString text;
            // The upper bound is exclusive: zero to six pieces, so the empty text occurs as well.
            for (int i = random.bounded(0, 7); i > 0; --i)
                text += pieces.at(random.bounded(pieces.size()));
            // Kept in a variable because the view below points into it.
            const QByteArray utf8 = text.toUtf8();
            const std::string_view bytes = korvane::integration::trim_white_space(
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
            QCOMPARE(white_space_trimmed(text), QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
};

QTEST_MAIN(WhiteSpaceTextTest)
#include "white_space_text_test.moc"
