#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

namespace morvaint {

// The plain button of the platform: text (and an optional symbol before it)
// in a colour, sage unless told otherwise, with no background. It dims to
// 60 % while pressed and to 40 % while disabled. It is as wide as its label,
// so a leading text lines up with the row's edge like the texts around it;
// the padding above and below keeps the click area comfortable, and the
// focus ring stands around it, outside the button.
class TextButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TextButton(const QString& text, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, qreal pointSize = 0);
    [[nodiscard]] QString symbol() const { return m_symbol; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return m_color; }
    void setLabelFont(const QFont& font);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] qreal symbolSide() const;

    QString m_symbol;
    qreal m_symbolPointSize = 0;
    QColor m_color;
};

} // namespace morvaint
