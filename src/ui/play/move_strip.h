#pragma once

#include <map>
#include <vector>

#include <QString>

#include "chess/game.h"
#include "engine/move_quality.h"
#include "ui/kit/scroll_page.h"

class QPropertyAnimation;

namespace morvaint {

// The moves played so far as a sideways row of chips: the move number
// before White's moves (and before the first move of all), the SAN, and the
// quality mark of a rated user move (good moves go unmarked). When a move is
// played or taken back the row slides so the last chip stands at the
// trailing edge.
class MoveStrip : public HorizontalStrip {
    Q_OBJECT

public:
    using Qualities = std::map<int, MoveQuality>;

    // What one chip shows.
    struct Chip {
        QString number; // "12." or "12…", or empty
        QString san;
        std::optional<MoveQuality> mark;

        friend bool operator==(const Chip&, const Chip&) = default;
    };

    explicit MoveStrip(QWidget* parent = nullptr);

    void setMoves(const std::vector<PlayedMove>& history, const Qualities& qualities);
    [[nodiscard]] int chipCount() const { return static_cast<int>(m_chips.size()); }
    [[nodiscard]] std::vector<Chip> chips() const;
    // The chip texts as they read: "1. e4", "e5", "2. Nf3 ★".
    [[nodiscard]] QStringList chipTexts() const;

    // How a chip reads to assistive technology: its move and the name of
    // its mark ("1. e4, best", "e5").
    [[nodiscard]] static QString spokenText(const Chip& chip);
    // The chip of ply `index`, as assistive technology meets it.
    [[nodiscard]] QWidget* chipAt(int index) const;

    [[nodiscard]] static std::vector<Chip> chipsFor(const std::vector<PlayedMove>& history,
                                                    const Qualities& qualities);

private:
    class ChipView;

    void scrollToEnd();

    std::vector<ChipView*> m_chips;
    QPropertyAnimation* m_scroll;
};

} // namespace morvaint
