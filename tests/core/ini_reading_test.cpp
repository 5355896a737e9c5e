/*
 * Checks whether one key in the text of an INI file reads as the integer one. Every case goes
 * through reads_one, which fixes the section and the key, and the answer is only true or false:
 * another number, a missing key and a malformed file all look the same, so the case's description
 * has to tell them apart. The first test varies the lines below the header, the next two vary
 * whole files, and the last builds chains of references to find the limits on their depth and
 * length.
 */
#include "integration/core/ini_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::integration::detail {
namespace {

// In the first test the file member holds only the lines that follow the header; in the other two
// tables it is the whole file.
struct Case {
    const char* what;
    std::string file;
    bool reads_one;
};

bool reads_one(const std::string& file)
{
    return ini_value_is_one(file, "korvane", "dialog_ready");
}

TEST(IniReading, TheValueAfterTheHeaderReadsAsTheIntegerOneOrNot)
{
    // Some faults spoil the file even though the key itself reads as one: a repeated key, even
    // with an equal value, and a line without a delimiter. The first delimiter splits a line, so
    // "dialog_ready:1=1" has the value "1=1". Underscores are allowed singly between digits, which
    // makes 0_0_1 the number 001. Key names ignore letter case, also inside a reference, hence
    // %(ONE)s finds "one". "1%%" turns into "1%", which is no number.
    const Case cases[] = {
        {"plain", "dialog_ready=1", true},
        {"blanks and a leading zero", "dialog_ready = 01", true},
        {"colon, capitals and a sign", "Dialog_Ready: +1", true},
        {"zero", "dialog_ready = 0", false},
        {"two", "dialog_ready = 2", false},
        {"minus one", "dialog_ready = -1", false},
        {"a word", "dialog_ready = true", false},
        {"a fraction", "dialog_ready = 1.0", false},
        {"a semicolon belongs to the value", "dialog_ready = 1 ; shown", false},
        {"nothing after the delimiter", "dialog_ready =", false},
        {"the key twice", "dialog_ready=1\r\ndialog_ready=1", false},
        {"the key twice in other letter case", "dialog_ready=1\r\nDIALOG_READY=1", false},
        {"a line without delimiter", "dialog_ready=1\r\njust some text", false},
        {"no such key", "other=1", false},
        {"an empty key", "dialog_ready=1\r\n= 1", false},
        {"the first delimiter splits", "dialog_ready:1=1", false},
        {"an indented key line", "   dialog_ready = 1", true},
        {"underscores between digits", "dialog_ready = 0_0_1", true},
        {"an underscore at the end", "dialog_ready = 1_", false},
        {"two underscores", "dialog_ready = 0__1", false},
        {"a continuation line extends the value", "dialog_ready=1\r\n  more", false},
        {"a value made only of a continuation", "dialog_ready=\r\n  1", false},
        {"blank lines after the value", "dialog_ready=1\r\n\r\n\r\nother=2", true},
        {"comments anywhere", "dialog_ready=1\r\n  ; a comment\r\n# another", true},
        {"reference to a key", "one=1\r\ndialog_ready=%(ONE)s", true},
        {"reference to a missing key", "dialog_ready=%(missing)s", false},
        {"reference to itself", "dialog_ready=%(dialog_ready)s", false},
        {"another format than s", "one=1\r\ndialog_ready=%(one)d", false},
        {"a lone percent sign", "dialog_ready=1%", false},
        {"a doubled percent sign is one", "dialog_ready=1%%", false},
        {"a key outside ASCII", "schlüssel=2\r\ndialog_ready=1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reads_one("[korvane]\r\n" + c.file + "\r\n"), c.reads_one) << c.what;
}

TEST(IniReading, LineEndsEncodingAndSectionHeaders)
{
    // Section names, unlike keys, must match exactly, in letter case and blanks. The name runs to
    // the last bracket, so "[korvane]]" names "korvane]". An indented header after a key is part
    // of that key's value, and the section never begins. Bad UTF-8 spoils the file even in the
    // value of another key. The UTF-16 text is built with its length, 56 bytes, because it is full
    // of zero bytes and would otherwise end at the first; "\0001" in it is one zero byte followed
    // by the digit 1.
    const Case cases[] = {
        {"CR LF", "[korvane]\r\ndialog_ready=1\r\n", true},
        {"LF", "[korvane]\ndialog_ready=1\n", true},
        {"lone CR", "[korvane]\rdialog_ready=1", true},
        {"no line end at all after the value", "[korvane]\ndialog_ready=1", true},
        {"as WritePrivateProfileString writes it", "[korvane]\r\ndialog_ready=1\r\n", true},
        {"byte-order mark", "\xEF\xBB\xBF[korvane]\r\ndialog_ready=1\r\n", true},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[korvane]\r\ndialog_ready=1\r\n", false},
        {"capital K names another section", "[Korvane]\r\ndialog_ready=1\r\n", false},
        {"blanks inside the brackets name another section", "[ korvane ]\r\ndialog_ready=1\r\n", false},
        {"text after the last bracket is ignored", "[korvane] written by CLEO\r\ndialog_ready=1\r\n", true},
        {"the last bracket closes the name", "[korvane]]\r\ndialog_ready=1\r\n", false},
        {"no section header", "dialog_ready=1\r\n", false},
        {"a comment before the header", "; signal\r\n\r\n[korvane]\r\ndialog_ready=1\r\n", true},
        {"a key before the header", "x=0\r\n[korvane]\r\ndialog_ready=1\r\n", false},
        {"the same header twice", "[korvane]\r\ndialog_ready=1\r\n[korvane]\r\nx=1\r\n", false},
        {"other sections around", "[a]\r\ndialog_ready=0\r\n[korvane]\r\ndialog_ready=1\r\n[b]\r\nx=1\r\n", true},
        {"an indented header after a key continues its value", "[a]\r\nx=1\r\n  [korvane]\r\ndialog_ready=1\r\n", false},
        {"empty file", "", false},
        {"invalid UTF-8", "[korvane]\r\ndialog_ready=1\r\nx=\xFF\r\n", false},
        {"an overlong UTF-8 form", "[korvane]\r\ndialog_ready=1\r\nx=\xC0\xAF\r\n", false},
        {"an encoded surrogate", "[korvane]\r\ndialog_ready=1\r\nx=\xED\xA0\x80\r\n", false},
        {"a cut-off sequence at the end", "[korvane]\r\ndialog_ready=1\r\nx=\xE2\x82", false},
        {"valid UTF-8 elsewhere", "[korvane]\r\nnote=ăîșț ✓\r\ndialog_ready=1\r\n", true},
        {"UTF-16 with its byte-order mark",
            std::string("\xFF\xFE[\0k\0o\0r\0v\0a\0n\0e\0]\0\r\0\n\0d\0i\0a\0l\0o\0g\0_\0r\0e\0a\0d\0y\0=\0001\0\r\0\n\0", 56),
            false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reads_one(c.file), c.reads_one) << c.what;
}

TEST(IniReading, TheDefaultSectionSuppliesMissingKeys)
{
    // The DEFAULT header may be repeated, which other sections may not, but a key repeated across
    // its parts still spoils the file. It supplies keys only to a section that exists: an empty
    // [korvane] is enough, none at all is not.
    const Case cases[] = {
        {"from DEFAULT", "[DEFAULT]\ndialog_ready=1\n[korvane]\nx=0\n", true},
        {"the section's own value wins", "[DEFAULT]\ndialog_ready=1\n[korvane]\ndialog_ready=0\n", false},
        {"DEFAULT alone is no korvane section", "[DEFAULT]\ndialog_ready=1\n", false},
        {"a repeated DEFAULT header", "[DEFAULT]\na=1\n[DEFAULT]\ndialog_ready=1\n[korvane]\n", true},
        {"a key repeated across DEFAULT headers", "[DEFAULT]\na=1\n[DEFAULT]\na=1\n[korvane]\ndialog_ready=1\n", false},
        {"a reference into DEFAULT", "[DEFAULT]\none=1\n[korvane]\ndialog_ready=%(one)s\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reads_one(c.file), c.reads_one) << c.what;
}

// "name=value" on a line of its own. (Appending keeps GCC 12 from a false -Wrestrict alarm.)
std::string line(const std::string& name, const std::string& value)
{
    std::string text = name;
    text.append("=").append(value).append("\n");
    return text;
}

std::string key(int level)
{
    return std::string("k").append(std::to_string(level));
}

// The text that stands for the value of key(level): reference(3) is "%(k3)s".
std::string reference(int level)
{
    return std::string("%(").append(key(level)).append(")s");
}

TEST(IniReading, InterpolationEndsWithinItsDepthAndLength)
{
    // Ten levels of references are followed; an eleventh is too deep.
    std::string chain = "[korvane]\n" + line(key(0), "1");
    // Each key refers to the one before it, down to k0, which holds 1. Starting from reference(9),
    // the steps to k9, k8 and so on to k0 are ten; starting from reference(10) they are eleven.
    for (int level = 1; level <= 10; ++level)
        chain += line(key(level), reference(level - 1));
    EXPECT_TRUE(reads_one(chain + line("dialog_ready", reference(9))));
    EXPECT_FALSE(reads_one(chain + line("dialog_ready", reference(10))));

    // Each level doubles the text: the expansion stops at 64 KiB instead of growing without end.
    std::string doubling = "[korvane]\n" + line(key(0), std::string(1024, '0'));
    // k0 has 1024 zeros, so k5 has 32 KiB and k6 has 64 KiB. With the final "1" the first file
    // expands to 32769 characters and passes, the second to 65537 and fails. Leading zeros keep
    // the value at one in both, and seven levels are within the allowed depth, so it is the length
    // alone that decides.
    for (int level = 1; level <= 6; ++level)
        doubling += line(key(level), reference(level - 1) + reference(level - 1));
    EXPECT_TRUE(reads_one(doubling + line("dialog_ready", reference(5) + "1")));
    EXPECT_FALSE(reads_one(doubling + line("dialog_ready", reference(6) + "1")));
}

} // namespace
} // namespace korvane::integration::detail
