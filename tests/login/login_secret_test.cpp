// After a whole run with distinctive passwords, no password is found anywhere but in the
// credential store and in the keys typed into each game.

#include "login/login_fixture.h"

#include "integration/platform/keyboard.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/process_start_control.h"
#include "integration/platform/standin/window_control.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string_view>

namespace korvane::testing {
namespace {

namespace standin = platform::standin;
using namespace std::chrono_literals;

using LoginSecretTest = LoginFixture;

std::string file_content(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    std::ostringstream content;
    content << input.rdbuf();
    return content.str();
}

TEST_F(LoginSecretTest, NoPasswordLeavesTheCredentialStoreOrTheGame)
{
    add_account("Cleo", "cleo", 10, FolderKind::CleoReady);
    add_account("Timer", "timer", 6);
    add_account("Key", "timer", "-");
    // Fails at the Enter, so the failure paths run too.
    add_account("Lost", "timer", 5);
    const std::vector<std::string> secrets{password_of("Cleo"), password_of("Timer"), password_of("Key"),
        password_of("Lost")};

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    at(2000, [this] { write_signal("Cleo", 1); });
    at(9000, [this] { write_signal("Cleo", 0); });
    at(40000, [] { standin::press_key(platform::VIRTUAL_KEY_F9); });
    pauses.onPause([this](std::size_t) {
        if (pauses.seconds().back() == 0.12 && game_window("Lost") != 0)
            standin::set_foreground_window(0);
    });
    clock.run_until_idle();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(sequence->success_count(), 3);
    ASSERT_EQ(sequence->failed_count(), 1);
    std::string everything = out + err;
    for (const std::string& event : host.events)
        everything += event + "\n";
    for (const auto& [id, status] : host.statuses)
        everything += status.text + status.detail;
    for (const accounts::AccountRecordPtr& record : host.account_list)
        everything += record->members().dump();
    for (const standin::StartedProgram& started : standin::started_programs())
        everything += started.commandLine;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.fsPath())) {
        everything += utf8(entry.path());
        if (entry.is_regular_file())
            everything += file_content(entry.path());
    }
    for (const std::string& secret : secrets) {
        EXPECT_EQ(everything.find(secret), std::string::npos) << "a password was found outside the store";
        // Not even its distinctive end, which no nickname shares.
        EXPECT_EQ(everything.find(secret.substr(secret.find("s3cr"))), std::string::npos);
    }
}

// A launch let go before its password was typed (a cancel, a close, a superseded launch, a saved
// timer that fires late) wipes it. A short password lives inside the context itself, where its
// bytes can be looked at once the context is gone.
TEST(LaunchContextSecret, ALaunchLetGoBeforeTypingLeavesNoCopyOfItsPassword)
{
    const std::string secret = "s3cr\u00e9t!";
    alignas(login::LaunchContext) std::array<char, sizeof(login::LaunchContext)> storage{};
    auto* context = new (storage.data()) login::LaunchContext;
    context->password = secret;
    const std::string_view bytes(storage.data(), storage.size());
    ASSERT_NE(bytes.find(secret), std::string_view::npos) << "the test needs the password held inside the context";
    context->~LaunchContext();
    EXPECT_EQ(bytes.find(secret.substr(0, 4)), std::string_view::npos);
}

} // namespace
} // namespace korvane::testing
