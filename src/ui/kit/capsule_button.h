#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

namespace morvaint {

// What the primary and secondary buttons share: a label (an optional symbol
// before the text) centred on a capsule as wide as the button is offered.
// Subclasses choose the font, padding and how the capsule is painted. Its
// focus ring stands around the capsule, so it reads on any fill.
class CapsuleButton : public QAbstractButton {
    Q_OBJECT

public:
    // A platform symbol name drawn before the text; empty for none.
    void setSymbol(const QString& symbol);
    [[nodiscard]] QString symbol() const { return m_symbol; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    CapsuleButton(const QString& text, QFont labelFont, int verticalPadding, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    virtual void paintCapsule(QPainter& painter, const QRectF& shape) = 0;
    [[nodiscard]] virtual QColor labelColor() const = 0;

private:
    QString m_symbol;
    QFont m_font;
    int m_verticalPadding;
};

} // namespace morvaint
