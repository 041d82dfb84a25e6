#pragma once

#include "ui/kit/plain_button.h"

namespace morvaint {

class SymbolLabel;
class TextLabel;

// A navigation link drawn as a whole form row: a symbol and a title at the
// leading edge, an optional quieter detail after a flexible space, and a
// chevron at the trailing edge. Clicking anywhere on the row activates it.
class LinkRow : public PlainButton {
    Q_OBJECT

public:
    LinkRow(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    // A paper-dim text before the chevron ("2 added"); empty hides it.
    void setDetail(const QString& detail);
    [[nodiscard]] SymbolLabel* label() const { return m_label; }
    [[nodiscard]] TextLabel* detailLabel() const { return m_detail; }

private:
    SymbolLabel* m_label;
    TextLabel* m_detail;
};

} // namespace morvaint
