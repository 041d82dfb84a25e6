#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "chess/piece.h"

namespace morvaint {

class Spinner;
class TextLabel;

// One player above or below the board: an avatar symbol, the name, the
// pieces this player has taken (overlapping, strongest first) with the
// material lead after them, and a thinking indicator while the opponent
// prepares its move. A plain view of the values it is given.
class PlayerBar : public QWidget {
    Q_OBJECT

public:
    explicit PlayerBar(QWidget* parent = nullptr);

    void setName(const QString& name);
    void setSymbol(const QString& symbol);
    void setCaptured(const std::vector<Piece>& captured);
    void setThinking(bool thinking);
    void setAdvantage(int advantage);

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] const std::vector<Piece>& captured() const;
    [[nodiscard]] bool isThinking() const { return m_thinking; }
    [[nodiscard]] int advantage() const;
    // "+3" when this player leads by at least one pawn, else empty.
    [[nodiscard]] QString advantageText() const;
    // Height of the row of taken pieces, kept when it is empty.
    [[nodiscard]] int capturedRowHeight() const;

private:
    class Avatar;
    class CapturedRow;

    Avatar* m_avatar;
    TextLabel* m_name;
    CapturedRow* m_captured;
    QWidget* m_thinkingRow;
    Spinner* m_spinner;
    bool m_thinking = false;
};

} // namespace morvaint
