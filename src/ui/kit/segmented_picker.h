#pragma once

#include <QStringList>
#include <QWidget>

namespace morvaint {

// Adjacent choices in one capsule, the chosen one filled ("White", "Random",
// "Black"). A click or the arrow keys choose; `activated` tells the owner.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedPicker(const QStringList& segments, QWidget* parent = nullptr);

    // -1 when nothing is chosen.
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] int count() const { return static_cast<int>(m_segments.size()); }
    [[nodiscard]] QRect segmentRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // The user chose a segment (also when it was already chosen).
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] int segmentAt(QPoint point) const;
    void choose(int index);

    QStringList m_segments;
    int m_current = -1;
    int m_pressed = -1;
};

} // namespace morvaint
