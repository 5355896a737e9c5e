/*
 * Checks that a text from outside appears in a tooltip character for character, even where Qt
 * would take it for markup. The data-driven test compares the text as rendered, and also whether
 * the helper had to change it. The last test shows real tooltips and compares their sizes, to
 * catch an escaped text that wraps where a plain one would not.
 */
#include "integration/plain_tooltip.h"

#include "shown_tooltip.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

using korvane::integration::plain_tooltip;
using korvane::testing::tooltip_as_shown;

class PlainTooltipTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTooltipShowsTheTextAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        // True where the helper must hand back the very same string, false where it has to escape
        // it.
        QTest::addColumn<bool>("unchanged");

        QTest::newRow("tags and quotes") << korvane::testing::MARKUP_NAME << false;
        QTest::newRow("an entity in a folder") << korvane::testing::ENTITY_FOLDER << false;
        // HTML treats a line break as a blank, so the escaped form has to carry it in another way.
        QTest::newRow("a detail over two lines")
            << QStringLiteral("Launch failed: C:/<i>GTA</i>\nsamp.exe did not start.") << false;
        // HTML also folds runs of blanks and drops those at the ends; all of them must survive
        // here.
        QTest::newRow("spaces kept") << QStringLiteral("  C:/GTA   <u>San</u>  Andreas ") << false;
        // The five characters of the entity must be read as such, not as a single ampersand.
        QTest::newRow("an ampersand entity") << QStringLiteral("<p>&amp;</p>") << false;
        // Qt reads these as plain text already; they stay as they are.
        QTest::newRow("a plain folder") << QStringLiteral("C:\\Games\\GTA San Andreas") << true;
        QTest::newRow("a lone ampersand") << QStringLiteral("Tom & Jerry") << true;
        // Qt looks for tags only before the first line break, so the one on the second line does
        // not count.
        QTest::newRow("markup after the first line") << QStringLiteral("first\n<b>second</b>") << true;
        // Qt shows no tooltip for an empty string; wrapped in markup it would no longer be empty.
        QTest::newRow("empty: no tooltip") << QString() << true;
    }

    void theTooltipShowsTheTextAsItStands()
    {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        const QString tooltip = plain_tooltip(text);
        QCOMPARE(tooltip_as_shown(tooltip), text);
        QCOMPARE(tooltip == text, unchanged);
    }

    void aShownTooltipIsOneUnwrappedLineLikeAPlainOne()
    {
        QWidget anchor;
        anchor.resize(200, 100);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // Shows the tooltip, measures its label and hides it again. Without a visible label both
        // sizes are -1.
        const auto shown_size = [&anchor](const QString& tooltip) {
            QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), tooltip, &anchor);
            QLabel* label = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // Qt's tooltip label is a private class, so it can only be recognised by its class
                // name.
                if (widget->inherits("QTipLabel") && widget->isVisible())
                    label = qobject_cast<QLabel*>(widget);
            }
            const int width = label ? label->width() : -1;
            const int height = label ? label->height() : -1;
            QToolTip::hideText();
            return QSize(width, height);
        };
        const QString tail = QStringLiteral("\\Program Files (x86)\\Rockstar Games\\GTA San Andreas\\mods\\and\\more");
        const QSize plain = shown_size(QStringLiteral("C:\\Jocuri") + tail);
        const QSize escaped = shown_size(plain_tooltip(QStringLiteral("C:\\<b>x</b>") + tail));
        // Rules out the -1 of a label that was not found, which would otherwise make the two
        // heights agree.
        QVERIFY(plain.height() > 0);
        // "<b>x</b>" is one character narrower than "Jocuri" at most: the same single line.
        QCOMPARE(escaped.height(), plain.height());
        // A wrapped text would be much narrower. With a plain width of 500 pixels, the escaped one
        // must exceed 450.
        QVERIFY2(escaped.width() > plain.width() * 9 / 10, qPrintable(QStringLiteral("%1 against %2").arg(escaped.width()).arg(plain.width())));
    }
};

QTEST_MAIN(PlainTooltipTest)
#include "plain_tooltip_test.moc"
