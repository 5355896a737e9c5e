#pragma once

#include <QComboBox>

namespace korvane::accounts {

// The login-method selector of one table row. A QComboBox builds its popup list (a frame, a list
// view, its scroll bars and scrollers) at the first font change, and the table's style sheet
// changes every selector's font when it is first polished: with one selector per row and a new
// set at every rebuild, those lists cost more than the rest of the table. This one puts the list
// off until it is first opened and then gives it the font the selector has by then. A style
// change builds the list too, so the selector is made on the widget that keeps it (a table's
// viewport) rather than moved there.
class LoginMethodCombo : public QComboBox {
public:
    explicit LoginMethodCombo(QWidget* parent);

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_inFirstPolish = false;
    // A font change was kept from the popup list while it did not exist yet.
    bool m_popupFontPending = false;
};

} // namespace korvane::accounts
