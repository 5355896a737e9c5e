#pragma once

// What the dialogs ask of the desktop: opening a web address and the colour and folder pickers.
// The real ones are Qt's; tests put scripted ones in their place.

#include <QColor>
#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace korvane::ui {

class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    // Hands the address to the desktop's default handler. The description of the failure, or
    // nullopt when the desktop took the address.
    [[nodiscard]] virtual std::optional<QString> open_url(const QUrl& url) = 0;

protected:
    WebPageOpener() = default;
    WebPageOpener(const WebPageOpener&) = default;
    WebPageOpener& operator=(const WebPageOpener&) = default;
};

class ColorPicker {
public:
    virtual ~ColorPicker() = default;
    // A modal colour dialog over `parent` starting at `initial`; nullopt when it is cancelled.
    // The colour given back may be invalid.
    [[nodiscard]] virtual std::optional<QColor> pick_color(QWidget* parent, const QColor& initial) = 0;

protected:
    ColorPicker() = default;
    ColorPicker(const ColorPicker&) = default;
    ColorPicker& operator=(const ColorPicker&) = default;
};

class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // A modal folder picker over `parent`; the empty text when it is cancelled.
    [[nodiscard]] virtual QString pick_folder(QWidget* parent, const QString& caption) = 0;

protected:
    FolderPicker() = default;
    FolderPicker(const FolderPicker&) = default;
    FolderPicker& operator=(const FolderPicker&) = default;
};

// Qt's desktop services, QColorDialog and QFileDialog. Stateless; they live for the whole run.
[[nodiscard]] WebPageOpener& desktop_web_page_opener();
[[nodiscard]] ColorPicker& qt_color_picker();
[[nodiscard]] FolderPicker& qt_folder_picker();

} // namespace korvane::ui
