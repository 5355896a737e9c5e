#include "integration/core/cleo_script_checks.h"
#include "integration/core/constants.h"
#include "integration/core/paths.h"
#include "integration/platform/file_operations.h"

#include <gtest/gtest.h>

#include <string>

// The script the build assembles beside the executable, checked byte for byte against the listing
// as worked out by hand from the opcode references, and against the program's own test.

namespace korvane::integration {
namespace {

// One row per instruction: its offset, its bytes, what it does.
constexpr const char* EXPECTED_INSTRUCTIONS[] = {
    /* 0x00 */ "06 00 03 00 00 04 FF",       // 0@ = -1
    /* 0x07 */ "01 00 05 FA 00",             // wait_samp: wait 250
    /* 0x0C */ "D6 00 04 00",                // if
    /* 0x10 */ "FA 0A",                      //   SA:MP is available
    /* 0x12 */ "4D 00 01 F9 FF FF FF",       // else goto wait_samp (-7)
    /* 0x19 */ "01 00 05 C8 00",             // loop: wait 200
    /* 0x1E */ "06 00 03 01 00 04 00",       // 1@ = 0
    /* 0x25 */ "4E 0B 03 02 00",             // 2@ = current dialog id
    /* 0x2A */ "D6 00 04 00",                // if
    /* 0x2E */ "4C 0B 03 02 00",             //   dialog 2@ is shown
    /* 0x33 */ "4D 00 01 BF FF FF FF",       // else goto compare (-65)
    /* 0x3A */ "06 00 03 01 00 04 01",       // 1@ = 1
    /* 0x41 */ "D6 00 04 00",                // compare: if
    /* 0x45 */ "3B 80 03 01 00 03 00 00",    //   not 1@ == 0@
    /* 0x4D */ "4D 00 01 E7 FF FF FF",       // else goto loop (-25)
    /* 0x54 */ "99 0A 04 00",                // current directory = game folder
    /* 0x58 */ "D6 00 04 00",                // if
    /* 0x5C */ "F1 0A 03 01 00"              //   write 1@ to
               " 0E 17 43 4C 45 4F 5C 6B 6F 72 76 61 6E 65 5F 73 69 67 6E 61 6C 2E 69 6E 69" // CLEO\korvane_signal.ini
               " 0E 07 6B 6F 72 76 61 6E 65"                                                   // korvane
               " 0E 0C 64 69 61 6C 6F 67 5F 72 65 61 64 79",                                   // dialog_ready
    /* 0x91 */ "4D 00 01 E7 FF FF FF",       // else goto loop
    /* 0x98 */ "85 00 03 00 00 03 01 00",    // 0@ = 1@
    /* 0xA0 */ "02 00 01 E7 FF FF FF",       // goto loop
};

std::string bytes_of(const char* hex)
{
    std::string bytes;
    for (std::string_view rest(hex); !rest.empty();) {
        if (rest.front() == ' ') {
            rest.remove_prefix(1);
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(rest.substr(0, 2)), nullptr, 16)));
        rest.remove_prefix(2);
    }
    return bytes;
}

TEST(BundledCleoScript, IsTheListingAssembledByteForByte)
{
    std::string expected;
    for (const char* instruction : EXPECTED_INSTRUCTIONS)
        expected += bytes_of(instruction);
    ASSERT_EQ(expected.size(), 167u);

    std::error_code error;
    const std::string actual = platform::read_whole_file(resource_path(CLEO_RESOURCE_RELATIVE), error).value_or("");
    ASSERT_FALSE(error) << error.message();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected[i])) << "byte " << i;
}

TEST(BundledCleoScript, PassesTheCompiledScriptTest)
{
    EXPECT_TRUE(detail::is_compiled_cleo_script(resource_path(CLEO_RESOURCE_RELATIVE)));
}

} // namespace
} // namespace korvane::integration
