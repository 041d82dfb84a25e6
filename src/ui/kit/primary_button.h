#pragma once

#include "ui/kit/capsule_button.h"

namespace morvaint {

// The main action of a page: ink-coloured headline text on a capsule of
// `color`, dimmed to 75 % while pressed.
class PrimaryButton : public CapsuleButton {
    Q_OBJECT

public:
    PrimaryButton(const QString& text, const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintCapsule(QPainter& painter, const QRectF& shape) override;
    [[nodiscard]] QColor labelColor() const override;

private:
    QColor m_color;
};

} // namespace morvaint
