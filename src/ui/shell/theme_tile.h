#pragma once

#include "ui/board/board_theme.h"
#include "ui/kit/plain_button.h"

namespace morvaint {

class BoardView;
class TextLabel;

// One board theme on the settings page: a small board of a fixed opening
// position in the theme, its name under it, and a gold ring and a gold name
// while it is the chosen theme. The whole tile is one button.
//
// The gold ring is stroked on the board's outline, half inside and half
// outside, so it covers no more of the corner squares than its inner half.
// The tile leaves room around the board for the ring's outer half and,
// outside that, for the keyboard's focus ring, which the plain button draws
// round the whole tile and which never touches the gold.
class ThemeTile : public PlainButton {
    Q_OBJECT

public:
    static constexpr int boardSide = 92;
    // The room round the board and its name on every side, which a row of
    // tiles takes off its spacing and padding so the boards themselves stand
    // as far apart as asked.
    static constexpr int margin = 5;

    explicit ThemeTile(BoardTheme theme, QWidget* parent = nullptr);

    [[nodiscard]] const BoardTheme& theme() const { return m_theme; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] BoardView* board() const { return m_board; }
    [[nodiscard]] TextLabel* nameLabel() const { return m_name; }
    // The ring's colour: gold when selected, clear otherwise.
    [[nodiscard]] QColor ringColor() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BoardTheme m_theme;
    BoardView* m_board;
    QWidget* m_ring;
    TextLabel* m_name;
    bool m_selected = false;
};

} // namespace morvaint
