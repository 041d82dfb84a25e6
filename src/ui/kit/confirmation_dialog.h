#pragma once

#include <functional>

#include <QWidget>

namespace morvaint {

class Sheet;
class TextButton;

// A small centred question with one destructive action ("Resign this
// game?" → "Resign"). The action runs only from its own button; Cancel,
// Escape or any other way out closes the dialog without effect. The focus
// starts on Cancel, so a key pressed before reading does no harm; the
// question is the dialog's title.
class ConfirmationDialog : public QWidget {
    Q_OBJECT

public:
    // Shows the dialog over the window `anchor` lives in.
    static ConfirmationDialog* ask(QWidget* anchor, const QString& title, const QString& actionText,
                                   std::function<void()> onConfirm);

    [[nodiscard]] TextButton* actionButton() const { return m_action; }
    [[nodiscard]] TextButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] Sheet* sheet() const;

signals:
    void confirmed();

private:
    ConfirmationDialog(const QString& title, const QString& actionText);

    TextButton* m_action;
    TextButton* m_cancel;
};

} // namespace morvaint
