/*
 * Lays out a scrolling page of questions and answers above an input row, and passes each question
 * to the caller's coroutine. The suggestions, Return in the field and the arrow all meet in
 * send(), which empties the field, sets m_waiting and starts awaitAnswer. When the answer comes,
 * receive() clears m_waiting and adds the exchange to the page. The coroutine holds the sheet
 * through a QPointer, so an answer that arrives after the sheet is destroyed is dropped.
 */
#include "ui/play/ask_master_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "game/master_message.h"
#include "ui/kit/ink_background.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/sheet.h"
#include "ui/kit/spinner.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

const QStringList& suggestedQuestions() {
    static const QStringList questions{
        QStringLiteral("What is my plan here?"),
        QStringLiteral("What is my opponent threatening?"),
        QStringLiteral("How do I stay calm when I'm losing?"),
    };
    return questions;
}

// The send button's test: only spaces and tabs count as blank here, so a
// question of line breaks enables the button (and then sends nothing).
bool blankOfSpacesAndTabs(const QString& text) {
    // Empty text counts as blank too, since all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

} // namespace

AskMasterSheet::AskMasterSheet(Provider provider, Ask ask, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_ask(std::move(ask)), m_page(new ScrollPage(16)),
      m_intro(new TextLabel(QStringLiteral("Ask about the position, a plan, a move you're unsure "
                                           "of, or how to stay calm."),
                            TextLook(TextStyle::body, Color::paperDim()).serif())),
      m_spinner(new Spinner(18)), m_field(new GrowingTextField(QStringLiteral("Your question"))),
      m_send(new TextButton(QString())) {
    setWindowTitle(QStringLiteral("Ask ") + MasterMessage::masterName());
    auto* done =
        NavigationStack::addToolbarItem(this, ToolbarPlace::confirmation, QStringLiteral("Done"));
    // The sheet is looked up at the time of the press, because this page is built before present()
    // puts it into one. Outside a sheet, Done does nothing.
    connect(done, &QAction::triggered, this, [this] {
        if (Sheet* sheet = Sheet::of(this)) {
            sheet->dismiss();
        }
    });
    InkBackground::apply(this);

    m_page->add(m_intro);
    for (const QString& question : suggestedQuestions()) {
        auto* button = new TextButton(question);
        button->setLabelFont(textFont(TextStyle::subheadline));
        // The question is captured by copy, as the loop's reference is gone by the time of a
        // click. If an answer is still awaited, send() returns early and the suggestion stays in
        // the field.
        connect(button, &QAbstractButton::clicked, this, [this, question] {
            m_field->setText(question);
            send();
        });
        m_page->add(button, Qt::AlignLeft);
        m_suggestions.append(button);
    }
    m_page->add(m_spinner, Qt::AlignHCenter);
    m_spinner->setVisible(false);

    auto* input = new QHBoxLayout;
    input->setContentsMargins(16, 16, 16, 16);
    input->setSpacing(8);
    input->addWidget(m_field, 1, Qt::AlignVCenter);
    m_send->setSymbol(QStringLiteral("arrow.up.circle.fill"), pixelSize(TextStyle::title2));
    m_send->setAccessibleName(QStringLiteral("Send"));
    input->addWidget(m_send, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_page, 1);
    // The field and the arrow were made without a parent; adding their layout to the sheet's own
    // makes the sheet their parent.
    column->addLayout(input);

    connect(m_field, &GrowingTextField::submitted, this, &AskMasterSheet::send);
    connect(m_field, &QPlainTextEdit::textChanged, this, &AskMasterSheet::updateSendButton);
    connect(m_send, &QAbstractButton::clicked, this, &AskMasterSheet::send);
    updateSendButton();
}

AskMasterSheet::~AskMasterSheet() = default;

Sheet* AskMasterSheet::present(QWidget* anchor, Provider provider, Ask ask) {
    auto* page = new AskMasterSheet(provider, std::move(ask));
    Sheet* sheet =
        Sheet::present(anchor, new NavigationStack(page), Sheet::Size::medium, QSize(420, 420));
    page->m_field->setFocus(Qt::OtherFocusReason);
    return sheet;
}

void AskMasterSheet::send() {
    // Unlike the arrow's test, trimmed() also strips line breaks, so text made only of them ends
    // here as an empty question.
    const QString question = m_field->text().trimmed();
    if (question.isEmpty() || m_waiting) {
        return;
    }
    // Must come before the field is cleared: clearing it emits textChanged, which disables the
    // arrow, and a disabled widget loses the focus.
    keepFocusInTheField();
    m_field->setText(QString());
    // Set before awaitAnswer, because a QCoro task runs at once up to its first suspension. An
    // `ask` that answers without suspending reaches receive() inside that call, and setting the
    // flag afterwards would leave the sheet waiting forever.
    m_waiting = true;
    m_spinner->setVisible(true);
    updateSendButton();
    awaitAnswer(QPointer<AskMasterSheet>(this), m_ask, question);
}

// Static, with its arguments by value, so that they live in the coroutine's frame: send() returns,
// and its local question ends, while the answer is still pending.
QCoro::Task<> AskMasterSheet::awaitAnswer(QPointer<AskMasterSheet> sheet, Ask ask,
                                          QString question) {
    // `ask` is held here, so the caller's action lives as long as its answer.
    const QString answer = co_await ask(question);
    if (sheet) {
        sheet->receive(question, answer);
    }
}

void AskMasterSheet::receive(const QString& question, const QString& answer) {
    m_exchanges.append({question, answer});
    m_waiting = false;
    m_spinner->setVisible(false);
    // The hint and the suggestions are for an empty sheet only.
    keepFocusInTheField();
    m_intro->setVisible(false);
    for (TextButton* button : m_suggestions) {
        button->setVisible(false);
    }
    auto* exchange = new QWidget;
    auto* column = new QVBoxLayout(exchange);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new TextLabel(question, TextLook(TextStyle::subheadline).semibold()));
    column->addWidget(new TextLabel(
        answer, TextLook(TextStyle::body, Color::withOpacity(Color::paper(), 0.9)).serif()));
    // Before the spinner and the closing stretch.
    QVBoxLayout* page = m_page->column();
    // The spinner's index is read afresh each time, which keeps the exchanges in order. If the
    // spinner stands at 4, the first exchange takes 4 and pushes it to 5, where the next one goes.
    page->insertWidget(page->indexOf(m_spinner), exchange);
    // Text typed during the wait is still in the field, and can now be sent.
    updateSendButton();
}

void AskMasterSheet::keepFocusInTheField() {
    // The arrow disables itself and the suggestions go once answered; the
    // focus they held would otherwise pass on along the chain, to a button
    // that closes the sheet.
    QWidget* focused = QApplication::focusWidget();
    // With no focused widget the cast gives null, which isn't in the list, so nothing moves. Focus
    // held by any other widget is left alone too.
    if (focused == m_send || m_suggestions.contains(qobject_cast<TextButton*>(focused))) {
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void AskMasterSheet::updateSendButton() {
    m_send->setEnabled(!m_waiting && !blankOfSpacesAndTabs(m_field->text()));
}

} // namespace morvaint
