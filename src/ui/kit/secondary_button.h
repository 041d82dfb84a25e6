#pragma once

#include "ui/kit/capsule_button.h"

namespace morvaint {

// The quieter action: paper-coloured semibold subheadline text on a raised
// ink capsule with a hairline edge, at 60 % while pressed.
class SecondaryButton : public CapsuleButton {
    Q_OBJECT

public:
    explicit SecondaryButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintCapsule(QPainter& painter, const QRectF& shape) override;
    [[nodiscard]] QColor labelColor() const override;
};

} // namespace morvaint
