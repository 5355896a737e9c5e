/*
 * Checks the two file readers behind the script status: the test that tells a compiled script from
 * source text, and the SHA-256 digest of a file. The first answers a plain no for whatever it
 * cannot read, while the second also hands back the reason. Files are written to a scratch folder,
 * and a held file plays the part of one that another program has locked.
 */
#include "integration/core/cleo_script_checks.h"
#include "integration/platform/file_operations.h"
#include "integration/platform/sha256.h"

#include "support/held_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace korvane::integration::detail {
namespace {

using namespace std::string_view_literals;
using korvane::testing::HeldFile;
using korvane::testing::ScratchFolder;

// `start` followed by filler bytes that are no marker, up to `size` bytes.
std::string script(std::string_view start, std::size_t size)
{
    // A start longer than the wanted size is kept whole, since the larger of both sizes is used.
    // The filler is neither white space nor part of a marker, so it cannot decide a case.
    std::string content(start);
    content.resize(std::max(size, content.size()), '\x06');
    return content;
}

TEST(CompiledCleoScript, TellsCompiledScriptsFromSourceTextAndShortFiles)
{
    struct Case {
        const char* what;
        std::string content;
        bool compiled;
    };
    // The rows fix the limits: 31 bytes are too few and 32 enough, and a marker counts only as the
    // first thing after white space within the first 64 bytes. Sixty-four blanks followed by "//"
    // therefore still pass as compiled.
    const Case cases[] = {
        {"31 bytes", script("", 31), false},
        {"32 bytes", script("", 32), true},
        {"leading white space, then //", script("\r\n  // a comment", 80), false},
        {"every white-space byte, then //", script(" \t\n\v\f\r//", 80), false},
        {"{$CLEO", script("{$CLEO .cs}", 80), false},
        {"0000:", script("0000: NOP", 80), false},
        {"markers are case-sensitive", script("{$cleo .cs}", 80), true},
        {"a byte-order mark is not white space", script("\xEF\xBB\xBF{$CLEO .cs}", 80), true},
        {"64 blank bytes", std::string(64, ' '), true},
        {"a marker after the first 64 bytes", std::string(64, ' ') + "// late", true},
        {"a marker inside the script", script("\x06\x00//"sv, 80), true},
        {"the bytes of a real script", script("\x06\x00\x03\x00\x00\x04\xFF"sv, 167), true},
    };
    const ScratchFolder scratch;
    for (const Case& c : cases) {
        scratch.writeFile("korvane.cs", c.content);
        EXPECT_EQ(is_compiled_cleo_script(scratch.child("korvane.cs")), c.compiled) << c.what;
    }
}

TEST(CompiledCleoScript, AnythingButAReadableRegularFileIsNoScript)
{
    const ScratchFolder scratch;
    EXPECT_FALSE(is_compiled_cleo_script(scratch.child("missing.cs")));
    scratch.writeFile("korvane.cs/inside", "x");
    EXPECT_FALSE(is_compiled_cleo_script(scratch.child("korvane.cs"))) << "a folder";

    // A hundred filler bytes would pass if they could be read, so the refusal below is due to the
    // lock alone.
    scratch.writeFile("held.cs", script("", 100));
    const HeldFile game(scratch.child("held.cs"), HeldFile::Sharing::exclusive);
    EXPECT_FALSE(is_compiled_cleo_script(scratch.child("held.cs"))) << "unreadable";
}

TEST(Sha256File, DigestsTheWholeFileAcrossChunkBorders)
{
    const ScratchFolder scratch;
    scratch.writeFile("abc", "abc");
    std::error_code error;
    EXPECT_EQ(sha256_file(scratch.child("abc"), error),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(error);

    // Three bytes over 1 MiB: reading in chunks of 4 KiB or 1 MiB, for example, leaves a short
    // last chunk of three bytes.
    std::string large(1'048'576 + 3, '\0');
    // The pattern repeats every 251 bytes, which does not line up with chunks sized in powers of
    // two, so a skipped or repeated chunk changes the digest.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 251);
    scratch.writeFile("large", large);
    platform::Sha256 whole;
    whole.update(large);
    EXPECT_EQ(sha256_file(scratch.child("large"), error), platform::Sha256::hex(*whole.finish()));
}

TEST(Sha256File, ReportsWhyTheFileCouldNotBeRead)
{
    const ScratchFolder scratch;
    std::error_code error;
    EXPECT_EQ(sha256_file(scratch.child("missing"), error), std::nullopt);
    EXPECT_TRUE(error);

    scratch.writeFile("held", "content");
    const HeldFile game(scratch.child("held"), HeldFile::Sharing::exclusive);
    // The error still holds the failure of the missing file, so this call must replace it for the
    // class below to be right.
    EXPECT_EQ(sha256_file(scratch.child("held"), error), std::nullopt);
    EXPECT_EQ(platform::classify_file_error(error), platform::FileErrorClass::access_denied) << error.message();
}

} // namespace
} // namespace korvane::integration::detail
