#pragma once

#include "ui/settings/cleo_operations.h"
#include "ui/settings/desktop_services.h"

namespace korvane::ui {

// The services a dialog reaches outside the main window; never null. The defaults are the real ones.
struct DialogServices {
    CleoOperations* cleo = &system_cleo_operations();
    ColorPicker* colors = &qt_color_picker();
    FolderPicker* folders = &qt_folder_picker();
    WebPageOpener* urls = &desktop_web_page_opener();
};

} // namespace korvane::ui
