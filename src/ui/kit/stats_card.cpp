/*
 * Builds a card whose single row takes one cell per figure, a value centred over its caption. The
 * caller keeps the value label that adding a cell returns and changes the figure through it.
 */
#include "ui/kit/stats_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"

namespace morvaint {

StatsCard::StatsCard(TextStyle valueStyle, QWidget* parent)
    : Card(16, parent), m_valueStyle(valueStyle), m_row(new QHBoxLayout) {
    m_row->setSpacing(18);
    contentLayout()->addLayout(m_row);
}

TextLabel* StatsCard::addCell(const QString& label) {
    // Shows "0" until the caller sets a figure.
    auto* value = new TextLabel(QStringLiteral("0"),
                                TextLook(m_valueStyle, Color::paper()).serif().semibold());
    value->setAlignment(Qt::AlignHCenter);
    auto* caption = new TextLabel(label, TextLook(TextStyle::caption, Color::paperDim()));
    caption->setAlignment(Qt::AlignHCenter);
    // Ignored widths, so the stretch alone shares the row out equally.
    auto* cell = new QWidget(this);
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(value);
    column->addWidget(caption);
    // Only the vertical alignment is given, so a cell still fills its share of the width but keeps
    // its own height.
    m_row->addWidget(cell, 1, Qt::AlignVCenter);
    return value;
}

} // namespace morvaint
