#pragma once

// A fresh stand-in desktop for each test: only this process, no windows, every key up, every
// facility present; the previous facility flags come back afterwards.

#include "integration/core/process_values.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"

#include <gtest/gtest.h>

namespace korvane::testing {

class StandinDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        integration::ProcessValues& values = integration::process_values_for_testing();
        m_saved = values;
        values.PROCESS_LIST_AVAILABLE = true;
        values.WINDOWS_INPUT_AVAILABLE = true;
    }

    void TearDown() override
    {
        integration::process_values_for_testing() = m_saved;
        reset();
    }

    static void setFacilities(bool processList, bool windowsInput)
    {
        integration::process_values_for_testing().PROCESS_LIST_AVAILABLE = processList;
        integration::process_values_for_testing().WINDOWS_INPUT_AVAILABLE = windowsInput;
    }

    // How many times any platform service was called since the test began.
    static int serviceCalls()
    {
        namespace standin = platform::standin;
        return standin::process_service_calls() + standin::window_service_calls() + standin::keyboard_service_calls();
    }

private:
    static void reset()
    {
        platform::standin::reset_processes();
        platform::standin::reset_windows();
        platform::standin::reset_keyboard();
    }

    integration::ProcessValues m_saved;
};

} // namespace korvane::testing
