/*
 * Implements the web page, colour and folder interfaces with Qt's own desktop calls and dialogs.
 * Each accessor hands out one stateless object, built on first use and kept until the program
 * ends.
 */
#include "ui/settings/desktop_services.h"

#include "integration/accepted_answer.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>

namespace korvane::ui {

namespace {

class DesktopWebPageOpener final : public WebPageOpener {
public:
    std::optional<QString> open_url(const QUrl& url) override
    {
        // An empty optional means success here; a text is returned on failure.
        if (QDesktopServices::openUrl(url))
            return std::nullopt;
        // The desktop gives no reason of its own.
        return QStringLiteral("no program opened %1").arg(url.toString());
    }
};

class QtColorPicker final : public ColorPicker {
public:
    std::optional<QColor> pick_color(QWidget* parent, const QColor& initial) override
    {
        // Deleting the parent while the dialog is open deletes its child too; the QPointer then
        // turns null instead of dangling.
        QPointer<QColorDialog> dialog = new QColorDialog(parent);
        dialog->setCurrentColor(initial);
        return integration::accepted_answer(dialog, [](const QColorDialog& shown) { return shown.selectedColor(); });
    }
};

class QtFolderPicker final : public FolderPicker {
public:
    QString pick_folder(QWidget* parent, const QString& caption) override
    {
        // A cancelled dialog gives an empty string.
        return QFileDialog::getExistingDirectory(parent, caption);
    }
};

} // namespace

WebPageOpener& desktop_web_page_opener()
{
    static DesktopWebPageOpener opener;
    return opener;
}

ColorPicker& qt_color_picker()
{
    static QtColorPicker picker;
    return picker;
}

FolderPicker& qt_folder_picker()
{
    static QtFolderPicker picker;
    return picker;
}

} // namespace korvane::ui
