#pragma once

#include <optional>

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QStringList>
#include <QStringView>
#include <QWidget>

class QPainter;

namespace morvaint {

// The screens name their icons by platform symbol names ("lock.fill",
// "wind", …). One table maps each of them to a Material Design Icons glyph;
// the few shapes the icon font lacks (dashed and dotted circles, waves) are
// drawn as paths so every name has an image. Unknown names draw nothing.
namespace Symbols {

// The icon font's code point for a name; absent for drawn or unknown names.
[[nodiscard]] std::optional<char32_t> glyph(QStringView name);
[[nodiscard]] bool isKnown(QStringView name);
// Every mapped name, in table order.
[[nodiscard]] QStringList names();
// Draws the symbol centred in `box`, at the size a symbol takes beside text
// of `pointSize`.
void paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color,
           qreal pointSize);
// The side of the square a symbol of `pointSize` occupies.
[[nodiscard]] qreal extent(qreal pointSize);
[[nodiscard]] QPixmap pixmap(QStringView name, qreal pointSize, const QColor& color,
                             qreal devicePixelRatio = 1.0);
// For buttons and tab bars: the symbol in `color`, at several sizes.
[[nodiscard]] QIcon icon(QStringView name, const QColor& color);

} // namespace Symbols

// A symbol as a widget: a fixed square sized to the symbol.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    explicit SymbolView(const QString& name, qreal pointSize, const QColor& color,
                        QWidget* parent = nullptr);

    void setSymbol(const QString& name);
    void setColor(const QColor& color);
    void setPointSize(qreal pointSize);
    [[nodiscard]] QString symbol() const { return m_name; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    qreal m_pointSize;
    QColor m_color;
};

} // namespace morvaint
