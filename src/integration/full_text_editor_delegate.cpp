#include "integration/full_text_editor_delegate.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace korvane::integration {

namespace {
// Room beside the text for the cursor and the editor's frame.
constexpr int TEXT_ROOM_PX = 20;
} // namespace

void FullTextEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const int needed = editor->fontMetrics().horizontalAdvance(text) + TEXT_ROOM_PX;
    QRect rect = option.rect;
    rect.setWidth(std::max(rect.width(), needed));
    editor->setGeometry(rect);
}

} // namespace korvane::integration
