#include "ui/play/ask_master_sheet.h"

#include "ui/kit/navigation_stack.h"
#include "ui/kit/sheet.h"

namespace morvaint {

AskMasterSheet::AskMasterSheet(Provider provider, Ask ask, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_ask(std::move(ask)) {
    setWindowTitle(QStringLiteral("Ask Master Kū"));
}

AskMasterSheet::~AskMasterSheet() = default;

Sheet* AskMasterSheet::present(QWidget* anchor, Provider provider, Ask ask) {
    auto* page = new AskMasterSheet(provider, std::move(ask));
    return Sheet::present(anchor, new NavigationStack(page), Sheet::Size::medium);
}

} // namespace morvaint
