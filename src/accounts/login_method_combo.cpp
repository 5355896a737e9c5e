#include "accounts/login_method_combo.h"

#include <QAbstractItemView>
#include <QEvent>

namespace korvane::accounts {

LoginMethodCombo::LoginMethodCombo(QWidget* parent) : QComboBox(parent)
{
}

bool LoginMethodCombo::event(QEvent* event)
{
    if (event->type() != QEvent::Polish || testAttribute(Qt::WA_WState_Polished))
        return QComboBox::event(event);
    // Nothing has measured the selector before its first polish, so no size hint is stale.
    m_inFirstPolish = true;
    const bool handled = QComboBox::event(event);
    m_inFirstPolish = false;
    return handled;
}

void LoginMethodCombo::changeEvent(QEvent* event)
{
    if (m_inFirstPolish && event->type() == QEvent::FontChange) {
        m_popupFontPending = true;
        QWidget::changeEvent(event);
        return;
    }
    if (event->type() == QEvent::FontChange)
        m_popupFontPending = false;
    QComboBox::changeEvent(event);
}

void LoginMethodCombo::showPopup()
{
    if (m_popupFontPending) {
        m_popupFontPending = false;
        // What the skipped font change would have done: the list takes the selector's font.
        QAbstractItemView* list = view();
        list->parentWidget()->setFont(font());
        list->doItemsLayout();
    }
    QComboBox::showPopup();
}

} // namespace korvane::accounts
