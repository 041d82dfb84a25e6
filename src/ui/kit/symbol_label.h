#pragma once

#include <QWidget>

#include "ui/kit/text_label.h"

namespace morvaint {

class SymbolView;

// A symbol before a text, as the toolkit's label shows them: "Masters and
// AI keys" with its key, a section header with the provider's mark.
class SymbolLabel : public QWidget {
    Q_OBJECT

public:
    SymbolLabel(const QString& symbol, const QString& text, const TextLook& look = TextLook(),
                QWidget* parent = nullptr);

    [[nodiscard]] SymbolView* symbolView() const { return m_symbol; }
    [[nodiscard]] TextLabel* textLabel() const { return m_text; }

private:
    SymbolView* m_symbol;
    TextLabel* m_text;
};

} // namespace morvaint
