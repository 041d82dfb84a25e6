#pragma once

#include <QAbstractButton>
#include <QColor>

namespace morvaint {

// A button whose label is any arrangement of widgets (a row of a symbol,
// texts and a chevron; a small board with a caption), drawn without chrome.
// The whole area takes the click: the label's widgets never take the mouse.
// An optional rounded fill stands behind the label, brightened a little
// under the pointer and while pressed.
class PlainButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PlainButton(QWidget* parent = nullptr);

    // A rounded rectangle (continuous corners) behind the label; no fill
    // when `fill` is invalid. A stroke of `strokeWidth` 0 is left out.
    void setBackground(const QColor& fill, qreal radius, const QColor& stroke = {},
                       qreal strokeWidth = 0);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor m_fill;
    QColor m_stroke;
    qreal m_radius = 0;
    qreal m_strokeWidth = 0;
    bool m_hovered = false;
};

} // namespace morvaint
