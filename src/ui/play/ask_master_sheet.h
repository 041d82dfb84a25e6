#pragma once

#include <functional>

#include <QString>
#include <QWidget>
#include <QCoroTask>

#include "masters/provider.h"

namespace morvaint {

class Sheet;

// The sheet in which the user asks the master free questions and reads the
// answers. It knows nothing of chess: each question goes to the caller's
// `ask` action, which chooses the context and the master and never fails.
// One question is in flight at a time; closing the sheet drops a pending
// answer with it.
class AskMasterSheet : public QWidget {
    Q_OBJECT

public:
    using Ask = std::function<QCoro::Task<QString>(QString question)>;

    AskMasterSheet(Provider provider, Ask ask, QWidget* parent = nullptr);
    ~AskMasterSheet() override;

    // Shows the sheet (titled, with "Done") over the window `anchor` lives in.
    static Sheet* present(QWidget* anchor, Provider provider, Ask ask);

    [[nodiscard]] Provider provider() const { return m_provider; }

private:
    Provider m_provider;
    Ask m_ask;
};

} // namespace morvaint
