#pragma once

#include <functional>

#include <QAbstractButton>
#include <QColor>

class QPainterPath;

namespace morvaint {

class OuterFocusRing;
class PlainButtonLook;

// The platform's plain button style: a button whose label is any
// arrangement of widgets (a row of a symbol, texts and a chevron; a small
// board with a caption), drawn without chrome. The whole area takes the
// click: the label's widgets never take the mouse. It adds no fill of its
// own on hover or press; while pressed its content (its background and
// label together) is dimmed. Disabled, it keeps the colours its label
// chose, so a locked stage drawn dim is not dimmed twice, and only stops
// reacting. An optional rounded fill stands behind the label.
class PlainButton : public QAbstractButton {
    Q_OBJECT

public:
    // Where the focus ring goes: over the content along the button's edge
    // (cards and tiles, whose own shape is the button's), or around the
    // button when its label runs to its edges (a row of text).
    enum class FocusRingPlace { inside, around };

    explicit PlainButton(QWidget* parent = nullptr);

    // A rounded rectangle (continuous corners) behind the label; no fill
    // when `fill` is invalid, and then the radius still shapes the focus
    // ring. A stroke of `strokeWidth` 0 is left out.
    void setBackground(const QColor& fill, qreal radius, const QColor& stroke = {},
                       qreal strokeWidth = 0);
    void setFocusRingPlace(FocusRingPlace place);
    // The focus ring around the button along `outline`, its centre line in
    // the button's coordinates, for content with a shape of its own (a
    // round stone in a wide row) that the button's rectangle would not fit.
    void setFocusRingOutline(std::function<QPainterPath()> outline);
    // Draws the ring afresh after its outline changed.
    void updateFocusRing();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The corners of the ring that follows the button's edge.
    [[nodiscard]] qreal focusRingRadius() const;
    void showLook();

    QColor m_fill;
    QColor m_stroke;
    qreal m_radius = 0;
    qreal m_strokeWidth = 0;
    PlainButtonLook* m_look;
    OuterFocusRing* m_outerRing = nullptr;
    std::function<QPainterPath()> m_ringOutline;
};

} // namespace morvaint
