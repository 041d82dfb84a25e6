#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "game/game_timing.h"

class QVariantAnimation;

namespace morvaint {

// The mindful pause laid over the board: the board dimmed, a circle that
// grows for two seconds while the text says "breathe out" and then shrinks
// for two while it says "breathe in". It takes no clicks; the board below
// is resting anyway. Its wait runs on the screen's clock, so tests move it
// on virtual time, and a wait that ends after the overlay has gone touches
// nothing.
class BreathOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int smallDiameter = 70;
    static constexpr int largeDiameter = 220;
    static constexpr int phaseMilliseconds = 2000;

    explicit BreathOverlay(GameTiming::Sleep sleep, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] QString text() const;
    // The circle's diameter as drawn now.
    [[nodiscard]] qreal diameter() const { return m_diameter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setExpanded(bool expanded);
    // After the breath out, the breath in; nothing once the overlay has gone.
    static QCoro::Task<> breatheInLater(QPointer<BreathOverlay> overlay, GameTiming::Sleep sleep);

    GameTiming::Sleep m_sleep;
    bool m_expanded = false;
    bool m_started = false;
    qreal m_diameter = smallDiameter;
    QVariantAnimation* m_circle;
};

} // namespace morvaint
