/*
 * Lays out a symbol and a text in one row with no outer margins; both take their size and colour
 * from the same look, and the text takes the spare width.
 */
#include "ui/kit/symbol_label.h"

#include <QHBoxLayout>

#include "ui/kit/symbols.h"

namespace morvaint {

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const TextLook& look,
                         QWidget* parent)
    : QWidget(parent),
      m_symbol(new SymbolView(symbol, pixelSize(look.style()), look.color(), this)),
      m_text(new TextLabel(text, look, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    setAccessibleName(text);
}

} // namespace morvaint
