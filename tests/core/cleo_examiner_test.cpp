/*
 * Checks which hash an examiner keeps and which it takes again. The digest of the program's own
 * script is remembered by the object, while the game folder is read at each status call.
 * Installing through the same object must therefore turn its next answer from missing_script into
 * ready.
 */
#include "integration/core/cleo_examiner.h"

#include "support/cleo_fixture.h"

#include <gtest/gtest.h>

namespace korvane::integration {
namespace {

using korvane::testing::CleoFixture;
using korvane::testing::compiled_script;

TEST(CleoExaminer, HashesTheProgramsCopyOnceAndEachFolderAtEveryCall)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('a'));
    fixture.add("CLEO/korvane.cs", compiled_script('a'));

    CleoExaminer examiner(fixture.bundled_script());
    EXPECT_EQ(examiner.status(fixture.folder()).state, CleoState::ready);

    // The program's copy does not change during a run: what was hashed first stands.
    fixture.add_bundled_script(compiled_script('b'));
    // The folder's 'a' still equals the remembered 'a'. The new examiner below hashes 'b' instead
    // and so calls the same folder outdated.
    EXPECT_EQ(examiner.status(fixture.folder()).state, CleoState::ready);
    EXPECT_EQ(CleoExaminer(fixture.bundled_script()).status(fixture.folder()).state, CleoState::outdated);

    // The folder itself is looked at afresh.
    fixture.add("CLEO/korvane.cs", std::string(korvane::testing::SOURCE_TEXT_SCRIPT));
    // Source text does not count as an installed script, so the answer is missing_script and not
    // outdated.
    EXPECT_EQ(examiner.status(fixture.folder()).state, CleoState::missing_script);
}

TEST(CleoExaminer, InstallsTheCopyItInspects)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('c'));

    CleoExaminer examiner(fixture.bundled_script());
    ASSERT_EQ(examiner.status(fixture.folder()).state, CleoState::missing_script);
    const CleoInstallResult result = examiner.install(fixture.folder());
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('c'));
    EXPECT_EQ(examiner.status(fixture.folder()).state, CleoState::ready);
}

} // namespace
} // namespace korvane::integration
