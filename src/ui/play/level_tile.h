#pragma once

#include "engine/level.h"
#include "ui/kit/plain_button.h"

namespace morvaint {

class TextLabel;

// One opponent level on the setup page: its number in a small disc, its
// rating, its name and title, on a rounded tile that turns sage when it is
// the chosen level. The whole tile takes the click; it is a button for
// accessibility and reads as checked while selected.
class LevelTile : public PlainButton {
    Q_OBJECT

public:
    explicit LevelTile(const Level& level, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const Level& level() const { return m_level; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    class NumberDisc;

    Level m_level;
    bool m_selected = false;
    NumberDisc* m_disc;
};

} // namespace morvaint
