#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace morvaint {

// The raised container of the screens: content padded on all sides, as wide
// as it is offered, on a card-coloured rounded rectangle with a hairline
// edge. Content goes into `contentLayout()` (a leading-aligned column).
class Card : public QWidget {
    Q_OBJECT

public:
    // The rounded corners' radius, for a button whose shape is a card.
    static constexpr qreal cornerRadius = 18;

    explicit Card(int padding, QWidget* parent = nullptr);

    [[nodiscard]] QVBoxLayout* contentLayout() const { return m_layout; }
    [[nodiscard]] int padding() const { return m_padding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    int m_padding;
};

} // namespace morvaint
