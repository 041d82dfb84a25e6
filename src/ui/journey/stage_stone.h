#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include "curriculum/stage.h"

class QVBoxLayout;

namespace morvaint {

class SymbolView;
class TextLabel;

// How one stage stands on the path, worked out by the journey page from the
// learner's progress on every change.
struct StoneState {
    bool unlocked = false;
    double fraction = 0; // share of the stage done, 0 to 1
    bool sealed = false; // the stage's trial has been won
    bool current = false;
    bool isLast = false; // no stone follows, so no connector below

    friend bool operator==(const StoneState&, const StoneState&) = default;
};

// One stage on the journey's path: the round stone with its progress ring,
// its symbol and, for the current stage, a gold halo; a line down to the next
// stone; the stage's names beside it and a chevron when it may be opened.
// The halo reaches a little beyond the stone, so the stone column keeps
// `haloRoom` free above and to the left of it.
class StageStone : public QWidget {
    Q_OBJECT

public:
    static constexpr int stoneSide = 56;
    static constexpr int haloSide = 66;
    static constexpr int haloRoom = 6;
    static constexpr int connectorLength = 44;

    StageStone(Stage stage, StoneState state, QWidget* parent = nullptr);

    void setState(const StoneState& state);
    [[nodiscard]] const StoneState& state() const { return m_state; }
    [[nodiscard]] const Stage& stage() const { return m_stage; }

    // What the stone shows in its state.
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] QColor symbolColor() const;
    [[nodiscard]] QColor stoneColor() const;
    [[nodiscard]] QColor ringColor() const;
    [[nodiscard]] bool showsHalo() const { return m_state.current; }
    [[nodiscard]] bool showsConnector() const { return !m_state.isLast; }
    // The stone's circle in this widget's coordinates.
    [[nodiscard]] QRectF stoneRect() const;
    // Where a focus ring stands: a circle around the stone and its halo,
    // in this widget's coordinates.
    [[nodiscard]] QPainterPath focusOutline() const;

    [[nodiscard]] TextLabel* zenNameLabel() const { return m_zenName; }
    [[nodiscard]] TextLabel* hereLabel() const { return m_here; }
    [[nodiscard]] SymbolView* chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    Stage m_stage;
    StoneState m_state;
    TextLabel* m_zenName;
    TextLabel* m_here;
    SymbolView* m_chevron;
};

} // namespace morvaint
