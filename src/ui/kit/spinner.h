#pragma once

#include <QWidget>

class QVariantAnimation;

namespace morvaint {

// The spinning progress indicator: a short arc that turns while shown.
class Spinner : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(int side = 16, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_side;
    qreal m_angle = 0;
    QVariantAnimation* m_turn;
};

} // namespace morvaint
