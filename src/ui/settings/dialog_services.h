#pragma once

#include "integration/cleo_service.h"
#include "ui/settings/desktop_services.h"

namespace korvane::ui {

// The services a dialog reaches outside the main window. The pickers and the opener default to the
// real ones; the CLEO service is the opener's (the window keeps one for the run, so the program's
// script is hashed once) and must be set.
struct DialogServices {
    integration::CleoService* cleo = nullptr;
    ColorPicker* colors = &qt_color_picker();
    FolderPicker* folders = &qt_folder_picker();
    WebPageOpener* urls = &desktop_web_page_opener();
};

} // namespace korvane::ui
