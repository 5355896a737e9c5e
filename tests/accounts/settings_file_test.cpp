// The settings file is replaced only by a copy read back whole, and a store that could not be read
// at start is never written over.

#include "accounts/configuration.h"
#include "accounts/settings_file_replacement.h"

#include "sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QtTest>

#include <optional>

using namespace korvane::accounts;
using korvane::testing::AccountsSandbox;
using korvane::testing::Fifo;
using korvane::testing::FileSizeLimit;
using korvane::testing::HeldPermissions;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::SmallDisk;
using korvane::testing::TestWindow;
using korvane::testing::UnreadableFile;

namespace {

// Expected messages take their paths through the same conversion to native separators; on Linux it
// changes nothing.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What the box of a refused save begins with; callers add the description that should follow.
QString save_error(const QString& description)
{
    return QStringLiteral("Nu am putut salva setările: ") + description;
}

// Follows links, and gives nothing for a missing path or a folder. Comparisons of the
// ".before-save" entry rely on that in the rows where no file stands there.
QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check here leaves just this helper: the test is marked as failed, but its caller
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// System entries are included so that FIFOs and broken links are listed too, and hidden ones for
// names such as ".filler". Sorting by name lets the result be compared with a fixed list.
QStringList entries_in(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList entries_beside(const QString& file)
{
    return entries_in(QFileInfo(file).absolutePath());
}

// A record without a nickname appears as "?", so it shows up as a difference in the list instead
// of raising an error.
QStringList nicknames(const Config& config)
{
    QStringList names;
    for (const AccountRecordPtr& record : config.accounts)
        names.append(QString::fromStdString(record->text("nickname").value_or("?")));
    return names;
}

// Saves `count` accounts as the program does, each with a folder; their nicknames.
QStringList save_accounts(int count)
{
    // The window and configuration end with this function, so tests load the accounts through a
    // Configuration of their own.
    TestWindow window;
    Configuration configuration(&window);
    Config& config = configuration.load_config();
    QStringList names;
    for (int index = 0; index < count; ++index) {
        // Numbers are padded to two digits: index 7 gives "Jucator_07".
        names.append(QStringLiteral("Jucator_%1").arg(index, 2, 10, QLatin1Char('0')));
        config.accounts.push_back(new_account_record(names.back().toStdString(), "/home/ana/Jocuri/GTA San Andreas"));
    }
    // qFatal ends the program. QVERIFY cannot be used here, since it returns without a value and
    // this function has one to return.
    if (!configuration.save_config())
        qFatal("the accounts could not be saved");
    return names;
}

// A folder beside the settings, as a dotfile manager keeps the real files.
QString dotfiles_folder(const AccountsSandbox& sandbox)
{
    // The configuration folder is <temporary>/config, so this gives <temporary>/dotfiles, which is
    // removed along with the sandbox.
    return QFileInfo(sandbox.configFolder()).dir().filePath(QStringLiteral("dotfiles"));
}

// Moves the settings file into `folder` and leaves a relative link to it in its place.
QString link_into(const QString& settingsFile, const QString& folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("UserData.conf"));
    QDir().mkpath(folder);
    // The file moves first, because a link cannot be made at a name that is taken.
    if (!QFile::rename(settingsFile, target))
        qFatal("cannot move the settings file");
    // From <temporary>/settings/SampKorvane the link text becomes "../../dotfiles/UserData.conf",
    // relative to the folder of the link and not to the working directory.
    if (!QFile::link(QFileInfo(settingsFile).dir().relativeFilePath(target), settingsFile))
        qFatal("cannot link the settings file");
    return target;
}

// What stands at the settings file's path while the program starts, put away again afterwards.
enum class Obstacle { UnreadableFile, UnsearchableFolder, FifoInItsPlace, FolderInItsPlace, LinkToNowhere, LinkToAFifo };

// Works in two ways. The permission obstacles leave the file where it is and close access to it or
// its folder; the others move it to "aside.conf" and put something else at its path. The
// destructor tells the two apart by whether "aside.conf" exists.
class StoreObstacle {
public:
    StoreObstacle(Obstacle kind, const QString& file, const QString& elsewhere)
        : m_kind(kind), m_file(file), m_aside(QDir(elsewhere).filePath(QStringLiteral("aside.conf"))),
          m_pipePath(QDir(elsewhere).filePath(QStringLiteral("pipe")))
    {
        QDir().mkpath(elsewhere);
        switch (kind) {
        case Obstacle::UnreadableFile:
            m_permissions.emplace(file, QFileDevice::Permissions{});
            return;
        case Obstacle::UnsearchableFolder:
            // Without the right to execute, the folder can be listed but nothing inside it can be
            // reached, even though the file's own permissions are unchanged.
            m_permissions.emplace(QFileInfo(file).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return;
        default:
            break;
        }
        if (!QFile::rename(file, m_aside))
            qFatal("cannot move the settings file aside");
        if (kind == Obstacle::FifoInItsPlace)
            m_pipe.emplace(file);
        else if (kind == Obstacle::FolderInItsPlace)
            QDir().mkpath(file);
        else if (kind == Obstacle::LinkToNowhere)
            QFile::link(QDir(elsewhere).filePath(QStringLiteral("missing.conf")), file);
        else {
            // The pipe stands in the other folder and the settings path merely links to it, so a
            // check that does not follow the link would see no FIFO.
            m_pipe.emplace(m_pipePath);
            QFile::link(m_pipePath, file);
        }
    }

    ~StoreObstacle()
    {
        // Access comes back before anything else is done. The permission obstacles moved nothing,
        // so for them the work ends at the check that follows.
        m_permissions.reset();
        if (!QFileInfo::exists(m_aside))
            return;
        // Asked before reset(), which destroys the Fifo along with its record and removes the
        // pipe.
        const bool opened = m_pipe && m_pipe->wasOpened();
        m_pipe.reset();
        // The path must be free before the file returns, since QFile::rename does not replace an
        // existing entry. A FIFO at the path itself is already gone by now, and removing it again
        // does nothing.
        if (m_kind == Obstacle::FolderInItsPlace)
            QDir().rmdir(m_file);
        else
            QFile::remove(m_file);
        QFile::rename(m_aside, m_file);
        // Reported last, once the settings file is back in its place.
        if (opened)
            qFatal("the FIFO at the settings file was opened");
    }

    StoreObstacle(const StoreObstacle&) = delete;
    StoreObstacle& operator=(const StoreObstacle&) = delete;

private:
    Obstacle m_kind;
    QString m_file;
    QString m_aside;
    QString m_pipePath;
    std::optional<HeldPermissions> m_permissions;
    std::optional<Fifo> m_pipe;
};

// What stands beside the settings file when a save begins: what older versions, Qt's writer or a
// save cut off by a power cut can leave there.
enum class Leftover { None, FileAtBeforeSave, FolderAtBeforeSave, LinkAtBeforeSave, FolderAtLock, CutOffSave };

// Puts the chosen leftover beside the file before the tested save. Each name is the settings
// file's name with a suffix, so everything lands in the same folder.
void leave(Leftover leftover, const QString& file)
{
    const QString beforeSave = file + QStringLiteral(".before-save");
    switch (leftover) {
    case Leftover::None:
        break;
    case Leftover::FileAtBeforeSave:
        write_bytes(beforeSave, "[General]\nstreak_count=3\n");
        break;
    case Leftover::FolderAtBeforeSave:
        // The file inside keeps a plain rmdir from clearing the folder away.
        write_bytes(beforeSave + QStringLiteral("/inside"), "kept");
        break;
    case Leftover::LinkAtBeforeSave:
        // The link text is the bare file name, so "UserData.conf.before-save" leads back to the
        // settings file itself; writing through it would change the very file that must stay
        // whole.
        QVERIFY(QFile::link(QFileInfo(file).fileName(), beforeSave));
        break;
    case Leftover::FolderAtLock:
        write_bytes(file + QStringLiteral(".lock/inside"), "kept");
        break;
    case Leftover::CutOffSave:
        // The content breaks off in the middle of a key, as in a copy whose writing was
        // interrupted.
        write_bytes(file + QStringLiteral(".saving-0123456789abcdef0123456789abcdef"), "[General]\nstre");
        break;
    }
}

// How far a save gets under a file-size limit: the copy of the file cannot be made, or the copy
// can be made and the store's writer cuts what it writes there.
enum class Limit { BelowTheFile, BelowTheNewFile };

// The ending expected of every refusal in the tests that cut a save short: the user is told that
// the file is unchanged.
const QString LEFT = QStringLiteral("; fișierul a rămas cum era.");

// The expected text depends on the step that fails. When no copy can be made, it carries the
// system's reason, "File too large"; when the copy comes out short, it just says that the copy
// could not be written whole.
QString cut_description(Limit limit, const QString& file)
{
    return limit == Limit::BelowTheFile
        ? QStringLiteral("nu am putut face o copie nouă a fișierului %1 lângă el (File too large)").arg(shown(file)) + LEFT
        : QStringLiteral("copia nouă a fișierului %1 nu a putut fi scrisă întreagă").arg(shown(file)) + LEFT;
}

} // namespace

// Test data columns travel as QVariant, which needs these declarations. They stand at global
// scope, outside the unnamed namespace that holds the enums.
Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(Leftover)
Q_DECLARE_METATYPE(Limit)

class SettingsFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Several rows are near twins in the INI format. Qt writes a null value as "@Invalid()", so
    // text that reads the same must be escaped, and text with a comma must not come back as a
    // list.
    void storedValuesAreWhatAStoreReadsBack_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("whole number") << QVariant(12);
        QTest::newRow("negative number") << QVariant(-3);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("null") << QVariant();
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("text with a comma") << QVariant(QStringLiteral("a, b"));
        QTest::newRow("text of a number") << QVariant(QStringLiteral("5"));
        QTest::newRow("text with an at sign") << QVariant(QStringLiteral("@Invalid()"));
        QTest::newRow("text beyond ASCII") << QVariant(QStringLiteral("Ștefan\n\"x\"\\"));
        QTest::newRow("list") << QVariant(QStringList{QStringLiteral("x"), QStringLiteral("y")});
    }

    // What the writer meant and what a store that never met the file reads from it compare equal.
    void storedValuesAreWhatAStoreReadsBack()
    {
        QFETCH(QVariant, value);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString written = folder.filePath(QStringLiteral("written.conf"));
        const QString readBack = folder.filePath(QStringLiteral("read-back.conf"));
        StoredValues meant;
        {
            QSettings store(written, QSettings::IniFormat);
            store.setValue(QStringLiteral("key"), value);
            store.setValue(QStringLiteral("other"), 1);
            // Taken before the sync, from the values still in memory: this is the side that says
            // what was meant.
            meant = stored_values(store);
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        // Qt shares the parsed contents of a path among the stores of one process. Under a new
        // name, the second store has to read the text from disk.
        QVERIFY(QFile::rename(written, readBack));
        const QSettings fresh(readBack, QSettings::IniFormat);
        QCOMPARE(stored_values(fresh), meant);
        // Two empty results would compare equal as well; the count shows that both keys were
        // there, the null one included.
        QCOMPARE(meant.size(), 2);
    }

    // Each line holds a different spelling of the meant value: Qt writes 12 as "12" and true as
    // "true", never as "012" or "1".
    void aValueThatOnlyConvertsToTheMeantOneIsNoMatch_data()
    {
        QTest::addColumn<QVariant>("meant");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a number with a leading zero") << QVariant(12) << QByteArray("key=012");
        QTest::newRow("true as a digit") << QVariant(true) << QByteArray("key=1");
        QTest::newRow("false as a digit") << QVariant(false) << QByteArray("key=0");
    }

    // Qt's own comparison takes "012" for 12; what was written is the text that Qt's writer makes.
    void aValueThatOnlyConvertsToTheMeantOneIsNoMatch()
    {
        QFETCH(QVariant, meant);
        QFETCH(QByteArray, line);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // This store supplies what Qt would write for the value; the file that is read is a
        // separate one, written by hand below.
        QSettings writer(folder.filePath(QStringLiteral("meant.conf")), QSettings::IniFormat);
        writer.setValue(QStringLiteral("key"), meant);
        const QString found = folder.filePath(QStringLiteral("found.conf"));
        write_bytes(found, "[General]\n" + line + "\n");
        const QSettings reader(found, QSettings::IniFormat);
        // Shows first that the ordinary comparison is satisfied, so the inequality that follows
        // comes from the stricter one.
        QCOMPARE(reader.value(QStringLiteral("key")), meant);
        // For the first row the text "012" is set against "12": equal as numbers, different as
        // stored text.
        QVERIFY(stored_values(reader) != stored_values(writer));
    }

    // The cause is a part of the message that both the notice and the refusal must contain. The
    // three kinds of entry that can be reached but are no file share one wording.
    void aStoreThatCouldNotBeReadIsNeverWrittenOver_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a file that may not be read") << Obstacle::UnreadableFile << QStringLiteral("Permission denied");
        QTest::newRow("a folder that may not be searched")
            << Obstacle::UnsearchableFolder << QStringLiteral("Permission denied");
        QTest::newRow("a FIFO in its place") << Obstacle::FifoInItsPlace << QStringLiteral("it is not a regular file");
        QTest::newRow("a folder in its place") << Obstacle::FolderInItsPlace << QStringLiteral("it is not a regular file");
        QTest::newRow("a link that leads nowhere")
            << Obstacle::LinkToNowhere << QStringLiteral("which cannot be reached: No such file or directory");
        QTest::newRow("a link to a FIFO") << Obstacle::LinkToAFifo << QStringLiteral("it is not a regular file");
    }

    // Loads while the obstacle stands, removes it, then saves again with the same Configuration.
    // The refusal must outlast the obstacle, because the list in memory was never filled from the
    // file.
    void aStoreThatCouldNotBeReadIsNeverWrittenOver()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, cause);

        const AccountsSandbox sandbox;
        // Forty accounts are on disk before the obstacle appears, so a save of the empty list
        // would be plain to see in the bytes.
        const QStringList saved = save_accounts(40);
        const QString file = sandbox.settingsFile();
        const QByteArray stored = file_bytes(file);
        TestWindow window;
        MessageBoxWatcher boxes;
        // Declared outside the block, so it still remembers the failed load after the obstacle is
        // gone.
        Configuration configuration(&window);
        {
            const StoreObstacle inTheWay(obstacle, file, dotfiles_folder(sandbox));
            Config& config = configuration.load_config();
            // An unreadable store loads as an empty list, which looks just like a new user's;
            // store_read() is what tells the two apart.
            QVERIFY(config.accounts.empty());
            QVERIFY(!configuration.store_read());
            // The start's own save (the streak's) comes before the window is shown; the box that
            // follows the window tells of it.
            config.streak_count = 1;
            QVERIFY(!configuration.save_config());
            QVERIFY(boxes.shown().isEmpty());
        }

        // The refused save opened no box, so the notice and the load warning are where the user
        // learns the cause.
        const std::optional<QString> notice = configuration.take_unread_list_notice();
        QVERIFY(notice);
        QVERIFY2(notice->startsWith(QStringLiteral("Korvane could not read its settings in \"%1\": ").arg(shown(file))),
            qPrintable(*notice));
        QVERIFY2(notice->contains(cause), qPrintable(*notice));
        QVERIFY2(notice->contains(QLatin1String("The accounts stored there are kept")), qPrintable(*notice));
        const QStringList warnings = configuration.take_load_warnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(shown(file)) && warnings.front().contains(cause), qPrintable(warnings.front()));

        // The file reads again, and the user adds an account: nothing is written over the file.
        configuration.config().accounts.push_back(new_account_record("Zed", "/gta"));
        // Unlike the save at the start, a refused edit by the user opens a box, and it does so
        // although the file can be read again by now.
        QVERIFY(!configuration.save_user_edit());
        QCOMPARE(boxes.shown().size(), 1);
        const QString refused = boxes.shown().front().text;
        QVERIFY2(refused.startsWith(save_error(QStringLiteral("%1 nu a putut fi citit la pornire (").arg(shown(file))))
                && refused.contains(cause)
                && refused.endsWith(QStringLiteral("); ca să nu se piardă ce conține, nu scriu nimic peste el până la "
                                                   "următoarea pornire a programului.")),
            qPrintable(refused));
        QCOMPARE(file_bytes(file), stored);
        // Neither a lock nor an unfinished copy may remain beside the file, even after two refused
        // saves.
        QCOMPARE(entries_beside(file), QStringList{QStringLiteral("UserData.conf")});
        // The next start shows every account.
        QCOMPARE(nicknames(Configuration(&window).load_config()), saved);
    }

    // The link row leads to the settings file itself, so opening or cutting the lock through it
    // would touch the stored accounts.
    void whatTheStoresWriterWouldLockIsNeverOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a link to the settings file") << QStringLiteral("link");
    }

    // Qt's writer locks "<file>.lock" before it replaces the file: whatever stands there, the
    // accounts load and every save gets through.
    void whatTheStoresWriterWouldLockIsNeverOpened()
    {
        QFETCH(QString, kind);

        const AccountsSandbox sandbox;
        const QStringList saved = save_accounts(40);
        const QString lock = sandbox.settingsFile() + QStringLiteral(".lock");
        // Filled in the FIFO row alone. An open by the tested code is then recorded and let go, so
        // the test fails instead of hanging.
        std::optional<Fifo> pipe;
        if (kind == QLatin1String("fifo"))
            pipe.emplace(lock);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(lock));
        else
            QVERIFY(QFile::link(QStringLiteral("UserData.conf"), lock));

        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), saved);
        QVERIFY(configuration.store_read());
        QVERIFY(!configuration.take_unread_list_notice());
        // A changed value makes the save visible in the reload below; the accounts alone would
        // look the same without any save.
        configuration.config().streak_count = 6;
        QVERIFY(configuration.save_config());
        QVERIFY(boxes.shown().isEmpty());

        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), saved);
        QCOMPARE(reloaded.streak_count, 6);
        if (pipe)
            QVERIFY(!pipe->wasOpened());
        // What stood at the lock's name must keep its kind. In the FIFO row both checks expect
        // false, and the pipe's own record covers the rest.
        QCOMPARE(QFileInfo(lock).isSymLink(), kind == QLatin1String("link"));
        QCOMPARE(QFileInfo(lock).isDir(), kind == QLatin1String("folder"));
    }

    // The leftover rows mostly use the larger limit, where a copy is made and then cut, so that
    // cleaning up after the copy is tested with other entries close by.
    void aSaveThatCannotBeWrittenWholeLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<Limit>("limit");
        QTest::addColumn<Leftover>("leftover");
        QTest::newRow("no room for a copy") << Limit::BelowTheFile << Leftover::None;
        QTest::newRow("a copy cut short") << Limit::BelowTheNewFile << Leftover::None;
        QTest::newRow("a file left at the earlier save's name") << Limit::BelowTheNewFile << Leftover::FileAtBeforeSave;
        QTest::newRow("a folder left at the earlier save's name")
            << Limit::BelowTheNewFile << Leftover::FolderAtBeforeSave;
        QTest::newRow("a link left at the earlier save's name") << Limit::BelowTheNewFile << Leftover::LinkAtBeforeSave;
        QTest::newRow("a link left there, no room for a copy") << Limit::BelowTheFile << Leftover::LinkAtBeforeSave;
        QTest::newRow("a folder at the writer's lock") << Limit::BelowTheNewFile << Leftover::FolderAtLock;
        QTest::newRow("a save cut off by a power cut") << Limit::BelowTheNewFile << Leftover::CutOffSave;
    }

    // Refuses two saves under the limit, comparing the file's bytes and its neighbours after each,
    // then lifts the limit and expects the same Configuration to save everything.
    void aSaveThatCannotBeWrittenWholeLeavesTheFileAsItWas()
    {
        QFETCH(Limit, limit);
        QFETCH(Leftover, leftover);

        const AccountsSandbox sandbox;
        const QStringList saved = save_accounts(40);
        const QString file = sandbox.settingsFile();
        const QByteArray earlier = file_bytes(file);
        // Makes sure that the 1024-byte limit lies well below the file, so that copying it must
        // fail.
        QVERIFY2(earlier.size() > 8 * 1024, QByteArray::number(earlier.size()).constData());
        leave(leftover, file);
        // Listed after the leftover is in place: the saves must neither remove it nor add anything
        // to it.
        const QStringList beside = entries_beside(file);
        const QByteArray leftBeside = file_bytes(file + QStringLiteral(".before-save"));

        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        Config& config = configuration.load_config();
        QCOMPARE(nicknames(config), saved);
        // Adds about 4000 bytes to the new file, which is more than the 1000 that the larger limit
        // leaves beyond the old size.
        const QString longFolder = QStringLiteral("/home/ana/") + QString(4000, QLatin1Char('g'));
        config.samp_path = longFolder;
        config.streak_count = 2;
        // With a file of 9000 bytes the larger limit is 10000: the copy of 9000 fits, but the new
        // content of some 13000 does not.
        const rlim_t bytes = static_cast<rlim_t>(limit == Limit::BelowTheFile ? 1024 : earlier.size() + 1000);
        // Two saves in a row under the limit: each is refused whole.
        for (int save = 1; save <= 2; ++save) {
            {
                // The limit holds for every file this process writes, so it covers the save alone
                // and is gone before the checks run.
                const FileSizeLimit cut(bytes);
                QVERIFY(!configuration.save_config());
            }
            // Each refusal opens a box of its own, so the second save must be reported like the
            // first.
            QCOMPARE(boxes.shown().size(), save);
            QCOMPARE(boxes.shown().back().text, save_error(cut_description(limit, file)));
            QCOMPARE(file_bytes(file), earlier);
            QCOMPARE(entries_beside(file), beside);
        }
        QCOMPARE(nicknames(Configuration(&window).load_config()), saved);

        // With room again, the save gets through whole and what was left beside stays as it was.
        QVERIFY(configuration.save_config());
        // Still the two boxes from the refused saves: the one that went through opens none.
        QCOMPARE(boxes.shown().size(), 2);
        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), saved);
        QCOMPARE(reloaded.samp_path, longFolder);
        QCOMPARE(reloaded.streak_count, 2);
        QCOMPARE(entries_beside(file), beside);
        // Through the link, the earlier name shows whatever the settings file holds now, so its
        // bytes change along with the file. A plain leftover must keep its old bytes, and where no
        // file stands both sides are empty.
        QCOMPARE(file_bytes(file + QStringLiteral(".before-save")),
            leftover == Leftover::LinkAtBeforeSave ? file_bytes(file) : leftBeside);
    }

    void aLinkedStoreKeepsItsLinkAndItsTargetWhole_data()
    {
        QTest::addColumn<Limit>("limit");
        QTest::newRow("no room for a copy") << Limit::BelowTheFile;
        QTest::newRow("a copy cut short") << Limit::BelowTheNewFile;
    }

    // Dotfile managers keep the settings file elsewhere and link it into place.
    void aLinkedStoreKeepsItsLinkAndItsTargetWhole()
    {
        QFETCH(Limit, limit);

        const AccountsSandbox sandbox;
        const QStringList saved = save_accounts(40);
        const QString file = sandbox.settingsFile();
        // From here on the bytes live at the target, while the program still knows the settings
        // path alone.
        const QString target = link_into(file, dotfiles_folder(sandbox));
        // symLinkTarget() gives the absolute path that the link leads to, to be compared after the
        // save.
        const QString linkText = QFileInfo(file).symLinkTarget();
        const QByteArray earlier = file_bytes(target);

        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), saved);
        configuration.config().samp_path = QString(4000, QLatin1Char('g'));
        {
            const FileSizeLimit cut(static_cast<rlim_t>(limit == Limit::BelowTheFile ? 1024 : earlier.size() + 1000));
            QVERIFY(!configuration.save_config());
        }
        QCOMPARE(boxes.shown().size(), 1);
        // The message names the path of the link, the one that the program uses, and not that of
        // the target.
        QCOMPARE(boxes.shown().front().text, save_error(cut_description(limit, file)));
        QCOMPARE(file_bytes(target), earlier);
        QVERIFY(QFileInfo(file).isSymLink());
        // The copy made for the save must be gone from the target's folder as well, not just from
        // beside the link.
        QCOMPARE(entries_in(dotfiles_folder(sandbox)), QStringList{QStringLiteral("UserData.conf")});
        QCOMPARE(nicknames(Configuration(&window).load_config()), saved);

        // With room again, the target takes the save and the link stays.
        QVERIFY(configuration.save_config());
        QVERIFY(QFileInfo(file).isSymLink());
        QCOMPARE(QFileInfo(file).symLinkTarget(), linkText);
        // Writing a new file over the link would pass the content checks; the link checks and both
        // folder listings show that the target itself was replaced.
        QCOMPARE(entries_beside(file), QStringList{QStringLiteral("UserData.conf")});
        QCOMPARE(entries_in(dotfiles_folder(sandbox)), QStringList{QStringLiteral("UserData.conf")});
        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), saved);
        QCOMPARE(reloaded.samp_path, QString(4000, QLatin1Char('g')));
    }

    // The two flags are independent, which gives four rows: a plain or a linked file, each failing
    // before the copy or after it.
    void aFullDiskLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("roomForACopy");
        QTest::newRow("no room") << false << false;
        QTest::newRow("room for a copy alone") << false << true;
        QTest::newRow("linked, no room") << true << false;
        QTest::newRow("linked, room for a copy alone") << true << true;
    }

    void aFullDiskLeavesTheFileAsItWas()
    {
        QFETCH(bool, linked);
        QFETCH(bool, roomForACopy);

        const AccountsSandbox sandbox;
        const QString file = sandbox.settingsFile();
        // The disk that fills up holds the file that is replaced: the target, when it is linked.
        const QString diskFolder = linked ? dotfiles_folder(sandbox) : QFileInfo(file).absolutePath();
        // Mounted before the accounts are saved, since a mount hides what its folder already
        // holds. Declared after the sandbox, so it is unmounted before the temporary folder is
        // removed.
        SmallDisk disk(diskFolder, 128 * 1024);
        if (!disk.mounted())
            QSKIP("this process may not mount a file system of its own");
        const QStringList saved = save_accounts(40);
        // In the linked rows this move goes from the temporary folder to the small disk.
        // QFile::rename copies and then removes where a plain rename cannot cross file systems.
        const QString target = linked ? link_into(file, diskFolder) : file;
        const QByteArray earlier = file_bytes(target);

        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), saved);
        // Makes the new content about 4000 bytes longer than the stored one, so it no longer fits
        // once the copy has taken its share.
        configuration.config().samp_path = QString(4000, QLatin1Char('g'));
        // A copy takes the file's size in whole pages; the new file needs more than what is left.
        disk.fill(roomForACopy ? earlier.size() + 4096 : 0);
        QVERIFY(!configuration.save_config());
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.shown().front().text;
        // With room for a copy, just the beginning and the end of the message are checked; what
        // stands between them is left open. Without room, the system's reason is fixed and the
        // whole text is compared.
        if (roomForACopy)
            QVERIFY2(text.startsWith(save_error(QStringLiteral("copia nouă a fișierului %1 nu a putut fi scrisă").arg(shown(file)))),
                qPrintable(text));
        else
            QCOMPARE(text,
                save_error(QStringLiteral("nu am putut face o copie nouă a fișierului %1 lângă el (No space left on device)")
                               .arg(shown(file))
                    + LEFT));
        QVERIFY2(text.endsWith(LEFT), qPrintable(text));
        QCOMPARE(file_bytes(target), earlier);
        // The filler is the one extra entry allowed: an unfinished copy left behind would also go
        // on taking up room.
        QCOMPARE(entries_in(diskFolder), (QStringList{QStringLiteral(".filler"), QStringLiteral("UserData.conf")}));

        disk.empty();
        QVERIFY(configuration.save_config());
        // The one box is from the refused save; with the filler gone, the same Configuration saves
        // without another.
        QCOMPARE(boxes.shown().size(), 1);
        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), saved);
        QCOMPARE(reloaded.samp_path, QString(4000, QLatin1Char('g')));
        QCOMPARE(QFileInfo(file).isSymLink(), linked);
    }

    // Qt reads past lines it cannot parse and leaves them out when it writes: the save went through.
    void aFileWithLinesQtCannotParseSavesWithoutAnError()
    {
        // Three accounts are enough here, as this test is about the lines added after them and not
        // about size.
        const AccountsSandbox sandbox;
        const QStringList saved = save_accounts(3);
        {
            QFile file(sandbox.settingsFile());
            // Appending keeps the valid part whole, so the accounts come before the lines that
            // cannot be parsed.
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("\x01\x02 garbage [[[ no equals\n\"unterminated=\n") > 0);
        }
        TestWindow window;
        MessageBoxWatcher boxes;
        Configuration configuration(&window);
        QCOMPARE(nicknames(configuration.load_config()), saved);
        configuration.config().streak_count = 5;
        // Lines that were skipped on reading must not make the check of the new copy fail, and no
        // box may open for them.
        QVERIFY(configuration.save_config());
        QVERIFY(boxes.shown().isEmpty());
        const Config reloaded = Configuration(&window).load_config();
        QCOMPARE(nicknames(reloaded), saved);
        QCOMPARE(reloaded.streak_count, 5);
    }

    // The copy that takes the file's place keeps who may read it, and is newer than the file it
    // replaces even when that one's time lies ahead (a clock set back), so no reader that knows a
    // file by its time takes it for the old one.
    void theNewFileKeepsTheFilesPermissionsAndIsNewerThanIt()
    {
        const AccountsSandbox sandbox;
        static_cast<void>(save_accounts(2));
        const QString file = sandbox.settingsFile();
        // A new file is made as Qt's own writer makes one.
        const QString plain = QDir(sandbox.configFolder()).filePath(QStringLiteral("plain.conf"));
        {
            QSettings store(plain, QSettings::IniFormat);
            store.setValue(QStringLiteral("key"), 1);
        }
        // Compared with a file that Qt has just made and not with a fixed mode, since the
        // process's umask decides what a new file gets.
        QCOMPARE(QFile::permissions(file), QFile::permissions(plain));

        // Narrowed to the owner, so under a usual umask a copy made with default permissions would
        // differ from the file it replaces.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QFileDevice::Permissions ownerOnly = QFile::permissions(file);
        const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
        {
            QFile earlier(file);
            // Setting a time needs an open file; opening it for reading leaves the content alone.
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QVERIFY(earlier.setFileTime(ahead, QFileDevice::FileModificationTime));
        }
        TestWindow window;
        Configuration configuration(&window);
        // Loaded after the time was set, so the configuration meets the file with its time already
        // ahead.
        static_cast<void>(configuration.load_config());
        configuration.config().streak_count = 9;
        QVERIFY(configuration.save_config());
        QCOMPARE(QFile::permissions(file), ownerOnly);
        // With the clock at 12:00 the old file says 13:00. A copy stamped with the present time
        // would look an hour older, so the save has to give it a time past 13:00.
        QVERIFY(QFileInfo(file).lastModified() > ahead);
        QCOMPARE(Configuration(&window).load_config().streak_count, 9);
    }
};

// Creates the application object before the tests run; MessageBoxWatcher installs its filter on
// that object. The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
