/*
 * Checks listing, walking, naming and ending processes, using the test's own process as the one
 * entry sure to exist. A ProcessList is a snapshot with the time it was taken, and find looks up
 * an identifier in it. Ending a process takes both its identifier and its creation time, and the
 * tests pass only pairs that must be refused.
 */
#include "integration/platform/processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvane::platform {
namespace {

// Returns a pointer into the list, or null when the identifier is absent. The pointer is valid
// only as long as the list lives and its entries stay in place.
const ProcessEntry* find(const ProcessList& list, ProcessId id)
{
    const auto found = std::find_if(list.processes.begin(), list.processes.end(),
        [id](const ProcessEntry& entry) { return entry.id == id; });
    return found == list.processes.end() ? nullptr : &*found;
}

TEST(ProcessesContract, TheListIsAscendingAndHoldsThisProcessUnderItsExecutableName)
{
    const ProcessList list = list_processes();
    ASSERT_FALSE(list.error) << list.error.message();
    // Comparing with <= makes equal neighbours count as out of order, so identifiers 4, 8, 8 fail
    // where < would accept them.
    EXPECT_TRUE(std::is_sorted(list.processes.begin(), list.processes.end(),
        [](const ProcessEntry& a, const ProcessEntry& b) { return a.id <= b.id; }))
        << "strictly ascending";

    const ProcessEntry* self = find(list, current_process_id());
    ASSERT_NE(self, nullptr);
    ASSERT_TRUE(self->executableName.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that allows an ending such as .exe.
    EXPECT_EQ(self->executableName->rfind("platform_contract_tests", 0), 0u) << *self->executableName;
    EXPECT_EQ(self->executableName->find_first_of("\\/"), std::string::npos) << "only the last component";
    EXPECT_EQ(process_executable_name(self->id), self->executableName);
}

TEST(ProcessesContract, CreationTimesGuardTheEnd)
{
    const ProcessList list = list_processes();
    ASSERT_FALSE(list.error) << list.error.message();
    const std::optional<ProcessCreationTime> created = query_process_creation_time(current_process_id());
    ASSERT_TRUE(created.has_value());
    EXPECT_GT(*created, 0u);
    EXPECT_LE(*created, list.listedAt) << "a listed process was created before the list was taken";
    EXPECT_LE(*created, system_time_now()) << "a running process was created before now, on the same clock";

    // Another process created at another time under the same identifier would not be ended.
    EXPECT_EQ(terminate_process(current_process_id(), *created + 1, 1), TerminationOutcome::NotTheListedProcess);
    EXPECT_TRUE(find(list_processes(), current_process_id())) << "still running";
}

TEST(ProcessesContract, AWalkSeesTheSameProcessesAndStopsWhenAsked)
{
    std::vector<ProcessId> walked;
    ASSERT_FALSE(walk_processes([&walked](const ProcessEntry& entry) {
        walked.push_back(entry.id);
        return true;
    }));
    EXPECT_NE(std::find(walked.begin(), walked.end(), current_process_id()), walked.end());

    int visits = 0;
    // The callback's answer steers the walk: true goes on to the next process, false ends it after
    // the current one.
    EXPECT_FALSE(walk_processes([&visits](const ProcessEntry&) {
        ++visits;
        return false;
    })) << "a stop is no error";
    EXPECT_EQ(visits, 1);
}

TEST(ProcessesContract, AnIdentifierWithoutAProcessHasNoNameAndCannotBeEnded)
{
    const ProcessList list = list_processes();
    ASSERT_FALSE(list.processes.empty());
    // The list is ascending, so its last identifier is the highest. Adding 0x10000 gives one that
    // the snapshot does not hold: 5000 becomes 70536.
    const ProcessId unused = list.processes.back().id + 0x10000;
    EXPECT_EQ(process_executable_name(unused), std::nullopt);
    EXPECT_EQ(query_process_creation_time(unused), std::nullopt);
    EXPECT_EQ(terminate_process(unused, 1, 1), TerminationOutcome::Gone);
}

} // namespace
} // namespace korvane::platform
