#include "ui/kit/confirmation_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/sheet.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {
constexpr int dialogWidth = 340;
}

ConfirmationDialog::ConfirmationDialog(const QString& title, const QString& actionText)
    : m_action(new TextButton(actionText, this)), m_cancel(new TextButton(tr("Cancel"), this)) {
    // The question is the dialog's title, the name a screen reader gives it.
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 12);
    column->setSpacing(16);
    auto* text = new TextLabel(title, TextLook(TextStyle::body).semibold(), this);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    // A text button is as wide as its label: the labels stand 32 apart and
    // the action's 26 from the panel's edge, in from the question's margin.
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(32);
    row->addStretch();
    m_cancel->setColor(Color::paperDim());
    m_action->setColor(Color::ember());
    m_action->setLabelFont(textFont(TextStyle::body, QFont::DemiBold));
    row->addWidget(m_cancel);
    row->addWidget(m_action);
    column->addLayout(row);
    // Tab in the drawn order: Cancel, then the action.
    setTabOrder(m_cancel, m_action);
    setFixedWidth(dialogWidth);
}

ConfirmationDialog* ConfirmationDialog::ask(QWidget* anchor, const QString& title,
                                            const QString& actionText,
                                            std::function<void()> onConfirm) {
    auto* dialog = new ConfirmationDialog(title, actionText);
    Sheet* sheet = Sheet::present(anchor, dialog, Sheet::Size::compact);
    connect(dialog->m_cancel, &QAbstractButton::clicked, sheet, &Sheet::dismiss);
    connect(dialog->m_action, &QAbstractButton::clicked, dialog,
            [dialog, sheet, onConfirm = std::move(onConfirm)] {
                if (sheet->isDismissed()) {
                    return;
                }
                sheet->dismiss();
                emit dialog->confirmed();
                if (onConfirm) {
                    onConfirm();
                }
            });
    // The safe choice first: a Space pressed before reading does no harm.
    dialog->m_cancel->setFocus(Qt::OtherFocusReason);
    return dialog;
}

Sheet* ConfirmationDialog::sheet() const {
    return Sheet::of(this);
}

} // namespace morvaint
