#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QCoroTask>

#include "masters/provider.h"

namespace morvaint {

class GrowingTextField;
class ScrollPage;
class Sheet;
class Spinner;
class TextButton;
class TextLabel;

// The sheet in which the user asks the master free questions and reads the
// answers. It knows nothing of chess: each question goes to the caller's
// `ask` action, which chooses the context and the master and never fails.
// One question is in flight at a time; closing the sheet drops a pending
// answer with it.
class AskMasterSheet : public QWidget {
    Q_OBJECT

public:
    using Ask = std::function<QCoro::Task<QString>(QString question)>;

    struct Exchange {
        QString q;
        QString a;
    };

    AskMasterSheet(Provider provider, Ask ask, QWidget* parent = nullptr);
    ~AskMasterSheet() override;

    // Shows the sheet (titled, with "Done") over the window `anchor` lives in.
    static Sheet* present(QWidget* anchor, Provider provider, Ask ask);

    [[nodiscard]] Provider provider() const { return m_provider; }

    // Asks the question in the field, unless it is blank or an answer is
    // still awaited.
    void send();

    [[nodiscard]] const QList<Exchange>& exchanges() const { return m_exchanges; }
    [[nodiscard]] bool isWaiting() const { return m_waiting; }
    [[nodiscard]] GrowingTextField* questionField() const { return m_field; }
    [[nodiscard]] TextButton* sendButton() const { return m_send; }
    [[nodiscard]] QList<TextButton*> suggestionButtons() const { return m_suggestions; }
    [[nodiscard]] TextLabel* introLabel() const { return m_intro; }
    [[nodiscard]] Spinner* spinner() const { return m_spinner; }

private:
    void receive(const QString& question, const QString& answer);
    void updateSendButton();
    void keepFocusInTheField();
    static QCoro::Task<> awaitAnswer(QPointer<AskMasterSheet> sheet, Ask ask, QString question);

    Provider m_provider;
    Ask m_ask;
    QList<Exchange> m_exchanges;
    bool m_waiting = false;

    ScrollPage* m_page;
    TextLabel* m_intro;
    QList<TextButton*> m_suggestions;
    Spinner* m_spinner;
    GrowingTextField* m_field;
    TextButton* m_send;
};

} // namespace morvaint
