#pragma once

#include <QWidget>

class QVariantAnimation;

namespace morvaint {

// The evaluation beside the board: a thin capsule, dark above and light
// below, whose dark part shrinks as White's advantage grows (seen from
// White's side; from Black's side the other way round). It eases to each
// new score.
class EvalBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barWidth = 6;

    explicit EvalBar(QWidget* parent = nullptr);

    void setScore(int centipawns);
    void setFlipped(bool flipped);
    [[nodiscard]] int score() const { return m_score; }
    [[nodiscard]] bool isFlipped() const { return m_flipped; }

    // White's share of the bar: the score clamped to ±800, mapped to 0 … 1.
    [[nodiscard]] static double share(int centipawns);
    // The part of the bar's height that is dark, 0 … 1.
    [[nodiscard]] static double darkFraction(int centipawns, bool flipped);
    // The dark part as drawn now (during the ease, between two scores).
    [[nodiscard]] double shownDarkFraction() const { return m_shown; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveTo(double fraction);

    int m_score = 0;
    bool m_flipped = false;
    double m_shown = 0.5;
    QVariantAnimation* m_ease;
};

} // namespace morvaint
