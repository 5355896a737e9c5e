#pragma once

#include <QStyledItemDelegate>

namespace korvane::integration {

// Opens a cell's editor at least as wide as the cell's whole text (plus 20 px), so that a long
// nickname or folder stays readable while it is edited in a narrow column. The editor then covers
// the whole cell and may reach over the cells to its right.
class FullTextEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

} // namespace korvane::integration
