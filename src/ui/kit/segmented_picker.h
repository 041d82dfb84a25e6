#pragma once

#include <QStringList>
#include <QWidget>

namespace morvaint {

// Adjacent choices in one capsule, the chosen one filled ("White", "Random",
// "Black"). A click or the arrow keys choose; `activated` tells the owner.
// Assistive technology reads it as the platform's segmented control: a
// group named by the picker's accessible name whose options are radio
// buttons, the chosen one checked and named as the group's value, each
// choosable through its press action.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedPicker(const QStringList& segments, QWidget* parent = nullptr);

    // -1 when nothing is chosen.
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] int count() const { return static_cast<int>(m_segments.size()); }
    [[nodiscard]] QString segment(int index) const { return m_segments.value(index); }
    [[nodiscard]] QRect segmentRect(int index) const;
    // Chooses a segment as a click on it does, telling the owner; an index
    // out of range does nothing.
    void choose(int index);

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
    void announceChoice(int previous);

    QStringList m_segments;
    int m_current = -1;
    int m_pressed = -1;
};

} // namespace morvaint
