/*
 * Follows one service through a series of file changes to pin down what it remembers and what it
 * reads again. The fixture supplies both the game folder and the program's own script, and each
 * step builds on the files the step before left behind.
 */
#include "integration/cleo_service.h"

#include "support/cleo_fixture.h"

#include <QtTest>

using namespace korvane::integration;
using korvane::testing::CleoFixture;
using korvane::testing::compiled_script;

class CleoServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theProgramsCopyIsHashedOnceAndEachFolderAtEveryCall()
    {
        const CleoFixture fixture;
        fixture.add_game_and_requirements();
        fixture.add_bundled_script(compiled_script('a'));
        fixture.add("CLEO/korvane.cs", compiled_script('a'));
        const QString folder = QString::fromStdString(fixture.folder());

        SystemCleoService service(fixture.bundled_script());
        QCOMPARE(service.status(folder).state, CleoState::ready);

        // The program's copy does not change during a run: what was hashed first stands.
        fixture.add_bundled_script(compiled_script('b'));
        // The bundled file is now 'b', but this service still compares with the hash of 'a', which
        // the folder also holds.
        QCOMPARE(service.status(folder).state, CleoState::ready);
        // A new service hashes the bundled file afresh, gets 'b', and so finds the 'a' in the
        // folder outdated.
        QCOMPARE(SystemCleoService(fixture.bundled_script()).status(folder).state, CleoState::outdated);

        // The folder itself is read from disk at every call.
        fixture.add("CLEO/korvane.cs", std::string(korvane::testing::SOURCE_TEXT_SCRIPT));
        QCOMPARE(service.status(folder).state, CleoState::missing_script);
        const CleoInstallResult result = service.install(folder);
        QVERIFY2(result.success, result.message.c_str());
        // The installed bytes are those of the bundled file as it is now, not of the 'a' that was
        // hashed first.
        QCOMPARE(fixture.content("CLEO/korvane.cs"), compiled_script('b'));
    }
};

QTEST_MAIN(CleoServiceTest)
#include "cleo_service_test.moc"
