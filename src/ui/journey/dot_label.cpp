/*
 * Puts a small dot beside a text that may wrap, and aligns the dot with the first line by font
 * metrics, not with the middle of the whole text.
 */
#include "ui/journey/dot_label.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include "ui/kit/symbols.h"

namespace morvaint {

namespace {
constexpr qreal dotSize = 5;
} // namespace

DotLabel::DotLabel(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(new TextLabel(text, TextLook(TextStyle::subheadline, color))) {
    auto* dot = new SymbolView(QStringLiteral("circle.fill"), dotSize, Color::gold());
    // The dot sits at the middle of the first line's lower-case letters.
    const QFontMetrics metrics(m_text->font());
    const int middle = metrics.ascent() - metrics.xHeight() / 2;
    // With an ascent of 15 and an x-height of 8 the middle is 11, and a dot 5 high starts at 11 -
    // 2 = 9.
    const int top = std::max(0, middle - dot->sizeHint().height() / 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, top, 0, 0);
    dotColumn->addWidget(dot);
    dotColumn->addStretch(1);
    row->addLayout(dotColumn);
    row->addWidget(m_text, 1);
    setAccessibleName(text);
}

} // namespace morvaint
