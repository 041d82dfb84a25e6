#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace morvaint {

class TextLabel;

// An arc from the top of a circle, clockwise, over `fraction` of it (0 to
// 1), centred on the circle inscribed in `box`. Nothing for 0.
void paintProgressArc(QPainter& painter, const QRectF& box, double fraction, qreal lineWidth,
                      const QColor& color, Qt::PenCapStyle cap = Qt::RoundCap);

// The journey's progress ring: a hairline circle, a gold arc over the share
// done and, in the middle, that share as a whole percentage.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 64;
    static constexpr qreal lineWidth = 6;

    explicit ProgressRing(QWidget* parent = nullptr);

    void setFraction(double fraction);
    [[nodiscard]] double fraction() const { return m_fraction; }
    [[nodiscard]] TextLabel* percentageLabel() const { return m_percentage; }
    // The share times 100, truncated toward zero, followed by "%": 0.999 reads 99%.
    [[nodiscard]] static QString percentageText(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* m_percentage;
    double m_fraction = 0;
};

} // namespace morvaint
