#pragma once

#include "integration/cleo_service.h"
#include "ui/settings/desktop_services.h"

namespace korvane::ui {

// The services a dialog reaches outside the main window; never null. The defaults are the real ones.
struct DialogServices {
    integration::CleoService* cleo = &integration::system_cleo_service();
    ColorPicker* colors = &qt_color_picker();
    FolderPicker* folders = &qt_folder_picker();
    WebPageOpener* urls = &desktop_web_page_opener();
};

} // namespace korvane::ui
