#include "../accounts/sandbox.h"

#include "accounts/activity_log.h"
#include "accounts/server_status_poll.h"
#include "app/header_bar.h"
#include "app/samp_launcher.h"
#include "app/streak_widget.h"
#include "integration/full_text_editor_delegate.h"
#include "ui/accounts/account_table.h"
#include "ui/accounts/logs_dialog.h"
#include "ui/settings/samp_korvane_logo.h"
#include "ui/settings/themed_login_icon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QRegularExpression>
#include <QMessageBox>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using korvane::app::SampLauncher;
using korvane::testing::AccountsSandbox;
using korvane::testing::MessageBoxWatcher;
using korvane::ui::AccountTable;

namespace {

// This test is built twice: beside the resource folders and in a folder without them.
constexpr bool RESOURCES_PRESENT = KORVANE_RESOURCES_PRESENT != 0;

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected content fails in both cases.
QByteArray file_content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A widget's place in the tree. `weight` 0 skips the font: the widget shows no text of its own.
struct WidgetRow {
    const char* name;
    std::function<QWidget*(const SampLauncher&)> widget;
    QString objectName;
    QString text;
    int weight;
    // {-1, -1} is an invalid QSize and means that the widget's size is not checked.
    QSize fixedSize;
};

// A widget that is neither button nor label gives a null string. QString treats null and empty as
// equal, so it matches a row whose text is {} or "".
QString text_of(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QString();
}

// Names the same organisation and application as the window's store. A QSettings can be neither
// copied nor moved, so it has to be returned straight from the constructor call, which builds it
// in the caller. One test also writes its seed through it.
QSettings store_reader()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"), QStringLiteral("UserData"));
}

// The nicknames of the stored account list, or nullopt when it is no list of accounts.
std::optional<QStringList> stored_nicknames()
{
    // A missing key or broken text parses to a null document, which is no array and gives nullopt.
    // A stored "[]" gives an empty list, so the two can be told apart.
    const QJsonDocument stored = QJsonDocument::fromJson(store_reader().value(QStringLiteral("accounts_json")).toString().toUtf8());
    if (!stored.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue& record : stored.array()) {
        // One entry that is no object rejects the whole list. A stored [{...}, "junk"] therefore
        // gives nullopt and never passes for the cleaned list with the same nickname.
        if (!record.isObject())
            return std::nullopt;
        names.append(record.toObject().value(QStringLiteral("nickname")).toString());
    }
    return names;
}

// Names come in row order, so a comparison checks the order too. It expects an item in the
// nickname cell of each row.
QStringList shown_nicknames(const SampLauncher& window)
{
    QStringList names;
    for (int row = 0; row < window.account_table()->rowCount(); ++row)
        names.append(window.account_table()->item(row, AccountTable::NICKNAME)->text());
    return names;
}

// The ways the user changes the account list in the window.
enum class UserChange { RenameInTheTable, DeleteButton, LoginMethod };

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(UserChange)

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // On the heap, so that a test can choose when the window goes, as with reset() in the delegate
    // test. The constructor already loads, saves and logs, so seeds and watchers must be in place
    // before the call.
    static std::unique_ptr<SampLauncher> make_window() { return std::make_unique<SampLauncher>(); }

private Q_SLOTS:
    void theWindowHasItsTitleSizeAndIcon()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Korvane 127.0.0.1 V2"));
        QCOMPARE(window->size(), QSize(1120, 650));
        QCOMPARE(window->minimumSize(), QSize(940, 560));
        QCOMPARE(window->parentWidget(), nullptr);
        // The icon must be there in the build beside the resource folders and missing in the other
        // one; one comparison covers both builds.
        QCOMPARE(window->windowIcon().pixmap(32).isNull(), !RESOURCES_PRESENT);
        QVERIFY(!window->isVisible());
    }

    // One table row for each widget, checked in a loop. QVERIFY2 prints the row's name, since the
    // line number alone would not say which widget failed.
    void theWidgetTreeIsBuiltAsTheLayoutSays()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        // The fonts are those shown: the window's sheet sets 14 px and its family list on every
        // widget, and the button sheets their weight, over the fonts the widgets are made with.
        window->show();
        // Waits until the window is really on the screen, as the checks below read its visibility
        // and whether it is active.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        constexpr int bold = QFont::Bold;
        constexpr int demiBold = QFont::DemiBold;
        // clang-format off
        const WidgetRow rows[] = {
            {"top bar", [](const SampLauncher& w) -> QWidget* { return w.top_bar(); }, "topBar", {}, 0, {-1, -1}},
            {"login icon", [](const SampLauncher& w) -> QWidget* { return w.login_icon(); }, "themedLoginIcon", {}, 0, {48, 48}},
            {"logo", [](const SampLauncher& w) -> QWidget* { return w.title_logo(); }, "sampLogo", {}, 0,
                {korvane::ui::SampKorvaneLogo::content_width(), 50}},
            {"streak widget", [](const SampLauncher& w) -> QWidget* { return w.streak_widget(); }, "streakWidget", {}, 0, {-1, -1}},
            {"flame", [](const SampLauncher& w) -> QWidget* { return w.fire_label(); }, {}, {}, 0, {22, 22}},
            // A first start ever counts one day.
            {"streak count", [](const SampLauncher& w) -> QWidget* { return w.streak_label(); }, {}, "1", bold, {-1, -1}},
            {"info", [](const SampLauncher& w) -> QWidget* { return w.btn_info(); }, {}, "Info", bold, {-1, -1}},
            {"logs", [](const SampLauncher& w) -> QWidget* { return w.btn_logs(); }, {}, "Logs", bold, {-1, -1}},
            {"settings", [](const SampLauncher& w) -> QWidget* { return w.btn_settings(); }, {}, "Settings", bold, {-1, -1}},
            {"server status", [](const SampLauncher& w) -> QWidget* { return w.server_status_label(); }, {}, "", QFont::Normal, {-1, -1}},
            {"launch", [](const SampLauncher& w) -> QWidget* { return w.btn_launch(); }, {}, "🚀 Launch all", demiBold, {-1, -1}},
            {"close all", [](const SampLauncher& w) -> QWidget* { return w.btn_close_all(); }, {}, "❌ Close all", bold, {-1, -1}},
            {"add", [](const SampLauncher& w) -> QWidget* { return w.btn_add(); }, {}, "➕ Add account", bold, {-1, -1}},
            {"delete", [](const SampLauncher& w) -> QWidget* { return w.btn_remove(); }, {}, "🗑️ Delete account", bold, {-1, -1}},
        };
        // clang-format on
        for (const WidgetRow& row : rows) {
            QWidget* widget = row.widget(*window);
            QVERIFY2(widget, row.name);
            // window() climbs the parents to the top, so a widget left without a parent, which
            // would be a window of its own, fails here.
            QVERIFY2(widget->window() == window.get(), row.name);
            QVERIFY2(widget->isVisible(), row.name);
            QVERIFY2(widget->objectName() == row.objectName, row.name);
            QVERIFY2(text_of(widget) == row.text, row.name);
            if (row.weight != 0) {
                // Style sheets reach a widget's font when it is polished; before that, font()
                // could still give the font set in code.
                widget->ensurePolished();
                QVERIFY2(widget->font().families().value(0) == QStringLiteral("Segoe UI"), row.name);
                QVERIFY2(widget->font().pixelSize() == 14, row.name);
                QVERIFY2(widget->font().weight() == row.weight, row.name);
            }
            // A fixed size is one where minimum and maximum agree, so both are compared.
            if (row.fixedSize.isValid()) {
                QVERIFY2(widget->minimumSize() == row.fixedSize, row.name);
                QVERIFY2(widget->maximumSize() == row.fixedSize, row.name);
            }
        }

        // Equal limits fix the height at 70 and leave the width to the layout.
        QCOMPARE(window->top_bar()->minimumHeight(), 70);
        QCOMPARE(window->top_bar()->maximumHeight(), 70);
        // The four action buttons are fixed at 50 in height but have only a lower limit of 180 in
        // width, so longer texts can widen them.
        for (QPushButton* button : {window->btn_launch(), window->btn_close_all(), window->btn_add(), window->btn_remove()}) {
            QCOMPARE(button->minimumHeight(), 50);
            QCOMPARE(button->maximumHeight(), 50);
            QCOMPARE(button->minimumWidth(), 180);
        }
        QCOMPARE(window->btn_logs()->toolTip(), QStringLiteral("View application activity and login status"));
        QVERIFY(window->btn_info()->toolTip().isEmpty());
        QVERIFY(window->btn_settings()->toolTip().isEmpty());
        QCOMPARE(window->fire_label()->toolTip(), korvane::app::StreakWidget::fire_tooltip());
        QVERIFY(window->fire_label()->toolTip().startsWith(QStringLiteral("<div style=")));
        // The flame runs while the program is active (and has its animation).
        QCOMPARE(window->fire_movie()->state() == QMovie::Running, RESOURCES_PRESENT && window->isActiveWindow());
        // Without the resource folder the movie object still exists but is invalid and has no
        // frame, so callers get no null pointer in either build.
        QCOMPARE(window->fire_movie()->isValid(), RESOURCES_PRESENT);
        QCOMPARE(!window->fire_movie()->currentPixmap().isNull(), RESOURCES_PRESENT);
        QCOMPARE(window->server_status_label()->alignment(), Qt::AlignCenter);
        QCOMPARE(window->streak_label()->minimumWidth(), 20);
        // The built-in drawing is used exactly when the icon's file is missing.
        QCOMPARE(window->login_icon()->template_svg() == korvane::ui::ThemedLoginIcon::builtin_svg(), !RESOURCES_PRESENT);
        // Without the icon files the buttons carry the style's standard icons.
        for (QPushButton* button : {window->btn_info(), window->btn_logs(), window->btn_settings()})
            QVERIFY(!button->icon().isNull());
    }

    void theHeaderButtonsFallBackToStandardIconsWithoutFiles()
    {
        // With the files present the buttons carry their own icons, so there would be no fallback
        // to compare.
        if (RESOURCES_PRESENT)
            QSKIP("the icon files are beside this build of the test");
        const AccountsSandbox sandbox;
        const auto window = make_window();
        const std::pair<QPushButton*, QStyle::StandardPixmap> expected[] = {
            {window->btn_info(), QStyle::SP_MessageBoxInformation},
            {window->btn_logs(), QStyle::SP_FileDialogContentsView},
            {window->btn_settings(), QStyle::SP_FileDialogDetailedView},
        };
        // QIcon has no equality operator, so both icons are drawn at 16 pixels and compared as
        // images.
        for (const auto& [button, pixmap] : expected)
            QCOMPARE(button->icon().pixmap(16).toImage(), QApplication::style()->standardIcon(pixmap).pixmap(16).toImage());
    }

    void theServerAddressAndPoolAreSet()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        QCOMPARE(window->server_host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(window->server_port(), 7777);
        QCOMPARE(window->base_status_text(), QStringLiteral("127.0.0.1:7777"));
        // This is the pool of the whole process, so the limit of 2 also holds for other code that
        // uses the global instance.
        QCOMPARE(window->threadpool(), QThreadPool::globalInstance());
        QCOMPARE(window->threadpool()->maxThreadCount(), 2);
    }

    // Checks the poll's timer without waiting for it to fire. The constructor leaves it running at
    // 1500 ms with an empty status label, so there is no answer to show yet.
    void theLayoutSchedulesTheFirstServerPoll()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        const korvane::accounts::ServerStatusPoll* poll = window->server_poll();
        QVERIFY(poll != nullptr);
        QCOMPARE(poll->server_host(), window->server_host());
        QCOMPARE(poll->server_port(), window->server_port());
        QVERIFY(window->is_window_active());
        QCOMPARE(window->server_status_label()->text(), QString());
        const QTimer* timer = poll->poll_timer();
        QVERIFY(timer != nullptr);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1500);

        // The window's own calls reach the same poll, at the active pace.
        window->schedule_next_server_poll();
        // The delay is a range and not one number: 20000 passes and 30000 does not. The call with
        // two true arguments goes back to the short delay of 1500 ms.
        QVERIFY(timer->interval() >= 20000 && timer->interval() < 30000);
        window->schedule_next_server_poll(true, true);
        QCOMPARE(timer->interval(), 1500);
        window->stop_server_poll();
        QVERIFY(!timer->isActive());
    }

    void theStreakIsCountedAndShownAtStart()
    {
        const AccountsSandbox sandbox;
        const QDate today = QDate::currentDate();
        // Yesterday's date with a count of 4 makes today the next day of the streak, so the start
        // must show 5. The file has to be written before the window is made, because counting
        // happens in the constructor.
        sandbox.writeSettingsFile("[General]\nlast_streak_date=" + today.addDays(-1).toString(Qt::ISODate).toLatin1()
            + "\nstreak_count=4\n");
        const auto window = make_window();
        QCOMPARE(window->streak_label()->text(), QStringLiteral("5"));
        QCOMPARE(window->config().streak_count, 5);
        QCOMPARE(window->config().last_streak_date, std::optional(today.toString(Qt::ISODate)));
        // A QSettings of the test's own shows that the new count and date were saved during the
        // start, with no call to save_config() here.
        const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"),
            QStringLiteral("UserData"));
        QCOMPARE(stored.value(QStringLiteral("streak_count")).toInt(), 5);
        QCOMPARE(stored.value(QStringLiteral("last_streak_date")).toString(), today.toString(Qt::ISODate));
    }

    void theTableHasItsColumnsAndSettings()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        AccountTable* table = window->account_table();
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->rowCount(), 0);
        QStringList labels;
        for (int column = 0; column < table->columnCount(); ++column)
            labels << table->horizontalHeaderItem(column)->text();
        // The order of the labels is the order of the columns, and the tests address some columns
        // by plain numbers, such as 3 for the login method and 4 for the status.
        QCOMPARE(labels, (QStringList{"#", "👤 Nickname", "📂 GTA location", "⚙ Login method", "● Status", "📅 Last Connected"}));
        QVERIFY(table->horizontalHeaderItem(3)->toolTip().contains(QStringLiteral("<b>Auto</b> uses CLEO")));
        QCOMPARE(table->horizontalHeaderItem(4)->toolTip(), QStringLiteral("Live status for the current login operation."));
        QVERIFY(table->alternatingRowColors());
        QVERIFY(!table->verticalHeader()->isVisible() || table->verticalHeader()->isHidden());
        // Compares the full set of triggers, so one added later, such as editing on a key press,
        // fails here.
        QCOMPARE(table->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
        QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(table->dragDropMode(), QAbstractItemView::InternalMove);
        QVERIFY(qobject_cast<korvane::integration::FullTextEditorDelegate*>(table->itemDelegate()));
        QVERIFY(!window->updating_table());
    }

    // A view does not own its delegate, so who deletes it and when is up to the window. The
    // delegate has to be alive while the table is torn down and must be gone once the window is.
    void theCellDelegateOutlivesTheTable()
    {
        const AccountsSandbox sandbox;
        auto window = make_window();
        QPointer<QAbstractItemDelegate> delegate = window->account_table()->itemDelegate();
        // Starts as false, so the test also fails if the table's destroyed signal never comes.
        bool delegateAliveWhenTableWent = false;
        // The slot runs inside reset() below, while the locals it captures by reference still
        // exist. The QPointer turns null by itself when the delegate is deleted.
        connect(window->account_table(), &QObject::destroyed, this,
            [&] { delegateAliveWhenTableWent = !delegate.isNull(); });
        window.reset();
        QVERIFY(delegateAliveWhenTableWent);
        QVERIFY(delegate.isNull());
    }

    void aFirstStartLogsItsFirstEntryToBothFiles()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        const QString logs = QDir(sandbox.configFolder()).filePath(QStringLiteral("logs"));
        QCOMPARE(QDir::cleanPath(window->logs_dir()), QDir::cleanPath(logs));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(QFileInfo(window->current_log_file()).fileName(), QStringLiteral("korvane-%1.log").arg(today));
        QCOMPARE(QFileInfo(window->current_activity_file()).fileName(), QStringLiteral("activity-%1.log").arg(today));
        // Anchored at both ends, so the file must hold this one entry and nothing else. The
        // optional \r allows for the line ends of text mode on Windows.
        const QRegularExpression firstLine(
            QStringLiteral(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[SUCCESS\] Application started and ready\.\r?\n$)"));
        // The start entry goes to both the log and the activity file, and the two must have the
        // same form.
        for (const QString& file : {window->current_log_file(), window->current_activity_file()}) {
            const QString content = QString::fromUtf8(file_content(file));
            QVERIFY2(firstLine.match(content).hasMatch(), qPrintable(content));
        }
        QCOMPARE(window->activity_log().activity_logs().size(), 1);
        QCOMPARE(window->theme_color(), QStringLiteral("#4a90e2"));
        QVERIFY(!window->is_shutting_down());
    }

    // Follows the viewer by its number of text blocks, one for each entry: 1 at first, 2 after an
    // entry while open, still 2 while hidden, 3 when shown again and 4 in a new viewer. Showing it
    // thus loads the entries it missed.
    void theLogsButtonBringsUpOneViewerThatFollowsTheLog()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        window->show();
        QCOMPARE(window->logs_dialog(), nullptr);

        QTest::mouseClick(window->btn_logs(), Qt::LeftButton);
        // A QPointer, because the viewer is deleted further down and the window must then make
        // another.
        const QPointer<korvane::ui::LogsDialog> viewer = window->logs_dialog();
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->parentWidget(), window.get());
        QCOMPARE(viewer->log_output()->document()->blockCount(), 1); // "Application started and ready."
        window->add_log(QStringLiteral("Shown while open."));
        QCOMPARE(viewer->log_output()->document()->blockCount(), 2);

        // Closing only hides it; the next click brings the same one back, themed anew.
        viewer->close();
        window->add_log(QStringLiteral("Logged while hidden."));
        QCOMPARE(viewer->log_output()->document()->blockCount(), 2);
        window->set_theme_color(QStringLiteral("#aa3355"));
        // Changed while the viewer is hidden, so the later check shows that bringing it back keeps
        // the user's choice of view.
        viewer->view_combo()->setCurrentIndex(1);
        QTest::mouseClick(window->btn_logs(), Qt::LeftButton);
        QCOMPARE(window->logs_dialog(), viewer.data());
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->styleSheet().contains(QStringLiteral("border: 1px solid #aa3355;")));
        QCOMPARE(viewer->view_combo()->currentIndex(), 1);
        QCOMPARE(viewer->log_output()->document()->blockCount(), 3);

        // A destroyed viewer is forgotten and made again.
        delete viewer.data();
        // Logging has to work with the viewer gone, so the window may not hold on to the deleted
        // object.
        window->add_log(QStringLiteral("After the viewer."));
        QTest::mouseClick(window->btn_logs(), Qt::LeftButton);
        QVERIFY(window->logs_dialog() != nullptr);
        QCOMPARE(window->logs_dialog()->log_output()->document()->blockCount(), 4);
    }

    void aSecondStartTheSameDayAppendsToTheSameFiles()
    {
        const AccountsSandbox sandbox;
        QString logFile;
        {
            // The block destroys the first window before the second is made, as when the program
            // is closed and started again.
            const auto first = make_window();
            logFile = first->current_log_file();
        }
        const auto second = make_window();
        QCOMPARE(second->current_log_file(), logFile);
        // A count of 2 shows that the second start appended; a file opened afresh would hold the
        // entry once.
        QCOMPARE(file_content(logFile).count("Application started and ready."), 2);
    }

    void theStoredAccentIsTakenAsTheThemeColour()
    {
        const AccountsSandbox sandbox;
        sandbox.writeSettingsFile("[General]\ntheme_color=#aa3355\n");
        const auto window = make_window();
        QCOMPARE(window->theme_color(), QStringLiteral("#aa3355"));
        QVERIFY(window->top_bar()->styleSheet().contains(QStringLiteral("2px solid #aa3355")));
        QCOMPARE(window->login_icon()->accent_color(), QColor(QStringLiteral("#aa3355")));
        // The search respects case: the stored colour is in small letters, while the icon's
        // drawing carries it in capitals.
        QVERIFY(window->login_icon()->shown_svg().contains(QStringLiteral("#AA3355")));
    }

    void theShownTableKeepsTheNicknameWidthAndTheFolderTakesTheRest()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        AccountTable* table = window->account_table();
        // Widens the column as a user might, so the check for 185 proves that the resize call sets
        // the width back and did not merely find it so.
        table->horizontalHeader()->resizeSection(AccountTable::NICKNAME, 260);
        window->auto_resize_table();
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 185);
        // Adds up the columns other than the folder's. The folder must then fill the viewport
        // exactly, with no gap and no overhang.
        int others = 0;
        for (int column : {0, 1, 3, 4, 5})
            others += table->columnWidth(column);
        QCOMPARE(table->columnWidth(AccountTable::FOLDER), table->horizontalHeader()->viewport()->width() - others);
        QVERIFY(table->columnWidth(AccountTable::FOLDER) > 300);
    }

    void theStreakCountGrowsWithItsText()
    {
        const AccountsSandbox sandbox;
        const auto window = make_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QLabel* label = window->streak_label();
        for (const char* count : {"1", "100", "12345"}) {
            label->setText(QString::fromLatin1(count));
            // A new text changes the layout only once the event loop runs, so this check is
            // repeated until it holds or times out.
            QTRY_VERIFY(label->width() >= label->sizeHint().width());
            QVERIFY(label->width() >= 20);
            // The whole count is painted inside the label.
            QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()));
        }
    }

    void theGrabbedWindowShowsTheAccentOnTheTopBarsBorder()
    {
        const AccountsSandbox sandbox;
        sandbox.writeSettingsFile("[General]\ntheme_color=#d2691e\n");
        const auto window = make_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The window is drawn into an image, so the test sees the colours as painted and not only
        // the text of the style sheet.
        const QImage shot = window->grab().toImage();
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. For the bar's
        // height of 70 that is row 69 from its top, and the border is on rows 68 and 69.
        const QRect bar = window->top_bar()->geometry();
        const QColor accent(QStringLiteral("#d2691e"));
        // The bar's last two rows are its border; the row above is the bar's own gradient.
        for (const int x : {bar.left() + 5, bar.center().x(), bar.right() - 5}) {
            QCOMPARE(shot.pixelColor(x, bar.bottom()), accent);
            QCOMPARE(shot.pixelColor(x, bar.bottom() - 1), accent);
            QVERIFY(shot.pixelColor(x, bar.bottom() - 2) != accent);
        }
        // And the buttons' borders, which the same theme reaches.
        const QRect add = window->btn_add()->geometry();
        QCOMPARE(shot.pixelColor(add.center().x(), add.top()), accent);
    }

    void anUnreadableAccountListIsCopiedAsideBeforeTheFirstSave_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<QString>("told");
        QTest::newRow("damaged") << QByteArray(R"([{"nickname": "Ana", "folder": )")
                                 << QStringLiteral("The saved account list could not be read, so the list starts empty.\n\n"
                                                   "Nothing of it was thrown away: the list's text was kept as it was found "
                                                   "in \"%1\". It may hold passwords of earlier versions; delete that file "
                                                   "once its accounts are back.");
        QTest::newRow("no list") << QByteArray(R"({"nickname": "Ana", "folder": "/gta"})")
                                 << QStringLiteral("The saved account list is not a list, so the list starts empty.\n\n"
                                                   "Nothing of it was thrown away: the list's text was kept in \"%1\".");
    }

    void anUnreadableAccountListIsCopiedAsideBeforeTheFirstSave()
    {
        QFETCH(QByteArray, broken);
        QFETCH(QString, told);

        const AccountsSandbox sandbox;
        QSettings seed(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"), QStringLiteral("UserData"));
        seed.setValue(QStringLiteral("accounts_json"), QString::fromUtf8(broken));
        seed.sync();

        MessageBoxWatcher boxes;
        const auto window = make_window();
        // Starting saves the configuration (the streak does, every start); the copy comes first.
        window->save_config();
        const QStringList kept = QDir(sandbox.configFolder()).entryList({QStringLiteral("accounts_json-unreadable-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(file_content(QDir(sandbox.configFolder()).filePath(kept.front())), broken);
        // The user hears of it in the activity log, right after the start entry.
        const auto& entries = window->activity_log().activity_logs();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.at(1).plain.contains(kept.front()));

        // And in a box over the window once it shows, since the table alone only looks empty.
        QCOMPARE(window->account_table()->rowCount(), 0);
        QVERIFY(boxes.shown().isEmpty());
        window->show();
        QTRY_COMPARE(boxes.shown().size(), 1);
        const MessageBoxWatcher::Shown& box = boxes.shown().front();
        QCOMPARE(box.title, QStringLiteral("Account list not read"));
        QCOMPARE(box.parent, window.get());
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.text, told.arg(QDir::toNativeSeparators(QDir(sandbox.configFolder()).filePath(kept.front()))));
    }

    // The second column holds the nicknames expected in the table and in the store after the
    // change. Deleting the only account leaves an empty list, which must still be stored as a
    // list.
    void aListThatCannotBeCopiedIsToldInABoxAndKeptUntilTheUserChangesIt_data()
    {
        QTest::addColumn<UserChange>("change");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("rename in the table") << UserChange::RenameInTheTable << QStringList{QStringLiteral("Ana2")};
        QTest::newRow("delete button") << UserChange::DeleteButton << QStringList();
        QTest::newRow("login method") << UserChange::LoginMethod << QStringList{QStringLiteral("Ana")};
    }

    // Starts the window while its folder cannot take the copy, then makes one change as the user
    // would. Until that change the stored text must stay as it was, and afterwards the list in the
    // table replaces it. Each data row goes through the whole path with a different change.
    void aListThatCannotBeCopiedIsToldInABoxAndKeptUntilTheUserChangesIt()
    {
        QFETCH(UserChange, change);
        QFETCH(QStringList, after);

        const AccountsSandbox sandbox;
        // One account and an entry that is none: the account shows, the entry is left out.
        const QString stored = QStringLiteral(R"([{"account_id": "a1", "nickname": "Ana", "folder": "/gta", )"
                                              R"("login_method": "auto", "delay": 5, "last_connected": "-"}, "junk"])");
        {
            // The block ends the life of this QSettings, which writes the seed before the window
            // reads the store.
            QSettings seed = store_reader();
            seed.setValue(QStringLiteral("accounts_json"), stored);
        }
        // Made beforehand because no folder can be created inside a read-only one, and the
        // activity log is read further down.
        QVERIFY(QDir(sandbox.configFolder()).mkdir(QStringLiteral("logs")));
        // Must exist before the window, so that a box opened during the start would be recorded
        // too.
        MessageBoxWatcher boxes;
        std::unique_ptr<SampLauncher> window;
        {
            // Read-only just while the window is constructed; the saves that the user's change
            // brings later run outside this block.
            const korvane::testing::ReadOnlyFolder readOnly(sandbox.configFolder());
            window = make_window();
        }
        // The start's streak save kept the stored text, and no box came before the window.
        QCOMPARE(store_reader().value(QStringLiteral("accounts_json")).toString(), stored);
        // The count shows that the start did save. Together with the unchanged text above, it
        // means that only the account list was held back.
        QCOMPARE(store_reader().value(QStringLiteral("streak_count")).toInt(), 1);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(shown_nicknames(*window), QStringList{QStringLiteral("Ana")});

        window->show();
        // The box comes after show() through the event loop, so the test waits for it.
        QTRY_COMPARE(boxes.shown().size(), 1);
        const MessageBoxWatcher::Shown& box = boxes.shown().front();
        QCOMPARE(box.title, QStringLiteral("Account list not read"));
        QCOMPARE(box.parent, window.get());
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY2(box.text.contains(QStringLiteral("\"%1\" (Permission denied)").arg(sandbox.configFolder())),
            qPrintable(box.text));
        // Entry 0 is the start entry; the reason for the failed copy follows right after it.
        QVERIFY(window->activity_log().activity_logs().at(1).plain.contains(QLatin1String("Permission denied")));
        // Shown once: a later show brings no box.
        window->hide();
        window->show();
        // Gives the event loop time to bring a second box if one had been queued; without the wait
        // the count would prove nothing.
        QTest::qWait(20);
        QCOMPARE(boxes.shown().size(), 1);

        AccountTable& table = *window->account_table();
        switch (change) {
        case UserChange::RenameInTheTable:
            // Setting the item's text raises the table's change signal, as an edit in the cell
            // does, so no editor has to be opened.
            table.item(0, AccountTable::NICKNAME)->setText(QStringLiteral("Ana2"));
            break;
        case UserChange::DeleteButton:
            table.selectRow(0);
            window->btn_remove()->click();
            break;
        case UserChange::LoginMethod: {
            // This cell holds a combo box and not a table item. The choice is found by its data
            // "timer", so the test does not depend on the text shown.
            auto* selector = qobject_cast<QComboBox*>(table.cellWidget(0, AccountTable::LOGIN_METHOD));
            QVERIFY(selector);
            selector->setCurrentIndex(selector->findData(QStringLiteral("timer")));
            // The selector hands its change on through the event loop.
            QTRY_VERIFY(store_reader().value(QStringLiteral("accounts_json")).toString().contains(QLatin1String("\"timer\"")));
            break;
        }
        }
        // The list the user sees replaced the stored one.
        QCOMPARE(shown_nicknames(*window), after);
        // If the old text were still stored, its "junk" entry would give nullopt, so this
        // comparison also proves that the list was replaced.
        QCOMPARE(stored_nicknames(), std::optional<QStringList>(after));
        // Still the one box from the start: neither the change nor its save brought another.
        QCOMPARE(boxes.shown().size(), 1);
    }

    // The table comes up empty; the user must hear why, and that the stored accounts are kept.
    void aSettingsFifoLetsTheWindowStartAndTellsThatNothingIsSaved()
    {
        const AccountsSandbox sandbox;
        const korvane::testing::Fifo pipe(sandbox.settingsFile());
        MessageBoxWatcher boxes;
        const auto window = make_window();
        // The start's streak save is told by the box that follows the window.
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(window->account_table()->rowCount(), 0);
        window->show();
        QTRY_COMPARE(boxes.shown().size(), 1);
        const QString file = QDir::toNativeSeparators(sandbox.settingsFile());
        const MessageBoxWatcher::Shown& told = boxes.shown().front();
        QCOMPARE(told.title, QStringLiteral("Account list not read"));
        QCOMPARE(told.parent, window.get());
        QCOMPARE(told.format, Qt::PlainText);
        QCOMPARE(told.text,
            QStringLiteral("Korvane could not read its settings in \"%1\": it is not a regular file.\n\nThe accounts "
                           "stored there are kept: this run writes nothing over them, so the table starts empty and "
                           "changes made now are not saved. Put the settings right, then start Korvane again to see "
                           "your accounts.")
                .arg(file));

        // A later save says why it wrote nothing.
        window->save_config();
        QCOMPARE(boxes.shown().size(), 2);
        const MessageBoxWatcher::Shown& refused = boxes.shown().back();
        QCOMPARE(refused.title, QStringLiteral("Error"));
        QCOMPARE(refused.text,
            QStringLiteral("Nu am putut salva setările: %1 nu a putut fi citit la pornire (it is not a regular file); ca "
                           "să nu se piardă ce conține, nu scriu nimic peste el până la următoarea pornire a programului.")
                .arg(file));
        QVERIFY(!pipe.wasOpened());
        QVERIFY(window->activity_log().activity_logs().at(1).plain.contains(file));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
