#pragma once

#include "ui/board/board_theme.h"
#include "ui/kit/plain_button.h"

namespace morvaint {

class BoardView;
class TextLabel;

// One board theme on the settings page: a small board of a fixed opening
// position in the theme, its name under it, and a gold ring and a gold name
// while it is the chosen theme. The whole tile is one button.
class ThemeTile : public PlainButton {
    Q_OBJECT

public:
    static constexpr int boardSide = 92;

    explicit ThemeTile(BoardTheme theme, QWidget* parent = nullptr);

    [[nodiscard]] const BoardTheme& theme() const { return m_theme; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] BoardView* board() const { return m_board; }
    [[nodiscard]] TextLabel* nameLabel() const { return m_name; }
    // The ring's colour: gold when selected, clear otherwise.
    [[nodiscard]] QColor ringColor() const;

private:
    BoardTheme m_theme;
    BoardView* m_board;
    QWidget* m_ring;
    TextLabel* m_name;
    bool m_selected = false;
};

} // namespace morvaint
