#pragma once

#include "ui/kit/card.h"
#include "ui/kit/text_style.h"

class QHBoxLayout;

namespace morvaint {

class TextLabel;

// A card of a few figures side by side, each an equal share of the width:
// the value large in serif over a quiet caption ("12" over "minutes").
class StatsCard : public Card {
    Q_OBJECT

public:
    // Values in `valueStyle`; the card is padded by 16, cells 18 apart.
    explicit StatsCard(TextStyle valueStyle, QWidget* parent = nullptr);

    // Adds a cell with `label` under its value; returns the value's label.
    TextLabel* addCell(const QString& label);

private:
    TextStyle m_valueStyle;
    QHBoxLayout* m_row;
};

} // namespace morvaint
