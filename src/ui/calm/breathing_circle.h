#pragma once

#include <QWidget>

class QVariantAnimation;

namespace morvaint {

// The circle of the timed practice: a still pale disc, over it a glowing disc
// and a thin ring that grow and shrink with the breath, and the phase's word
// in the middle, which never scales. One accessible element named by the
// phase: the word is painted, so nothing inside is read apart from it.
class BreathingCircle : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 280;
    static constexpr qreal restingScale = 0.45;

    explicit BreathingCircle(QWidget* parent = nullptr);

    void setPhase(const QString& phase);
    [[nodiscard]] QString phase() const;
    // Eases the disc and ring to `scale` over `seconds`.
    void animateScale(qreal scale, double seconds);
    // The scale last asked for, which the drawing reaches at the animation's end.
    [[nodiscard]] qreal targetScale() const { return m_target; }
    [[nodiscard]] qreal shownScale() const { return m_shown; }

    [[nodiscard]] QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_phase;
    QVariantAnimation* m_animation;
    qreal m_target = restingScale;
    qreal m_shown = restingScale;
};

} // namespace morvaint
