/*
 * Checks which of two sources an icon comes from: a file in the program's icon folder, or the
 * style's standard icon when the path does not exist. Icons are compared through the images they
 * draw, since QIcon has no comparison of its own.
 */
#include "integration/icons.h"

#include "integration/core/paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QtTest>

using korvane::integration::load_icon;

class IconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMissingFileGivesTheStyleFallback()
    {
        const QIcon icon = load_icon(QStringLiteral("no-such-icon.svg"), QStyle::SP_MessageBoxWarning);
        const QIcon expected = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(32).toImage(), expected.pixmap(32).toImage());
    }

    void theEmptyNameFindsTheIconFolderItself()
    {
        const QString folder = QString::fromStdString(korvane::integration::resource_path("icons/"));
        // The case rests on the folder being there; without it the fallback would be returned and
        // the checks below would mislead.
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        const QIcon icon = load_icon(QString(), QStyle::SP_MessageBoxWarning);
        const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        QVERIFY(!icon.isNull());
        // The folder exists as a path, so no fallback is used, yet it holds no picture: the icon
        // is not null but draws nothing.
        QVERIFY(icon.pixmap(32).isNull());
        QVERIFY(!fallback.pixmap(32).isNull());
    }

    void anExistingFileIsLoadedFromBesideTheExecutable()
    {
        const QIcon icon = load_icon(QStringLiteral("eye.svg"), QStyle::SP_MessageBoxWarning);
        const QImage image = icon.pixmap(24).toImage();
        QVERIFY(!image.isNull());
        const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        // A picture alone proves little, as the fallback has one too; it must also differ from the
        // fallback.
        QVERIFY(image != fallback.pixmap(24).toImage());
    }
};

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
