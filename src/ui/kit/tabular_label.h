#pragma once

#include <QWidget>

#include "ui/kit/text_label.h"

namespace morvaint {

// One line of text whose digits all take the width of the widest digit, so
// a number that counts ("2:59", "1/3") never shifts its neighbours. The
// bundled faces have no fixed-width figures of their own that Qt can switch on.
class TabularLabel : public QWidget {
    Q_OBJECT

public:
    explicit TabularLabel(const QString& text, const TextLook& look = TextLook(),
                          QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    [[nodiscard]] QString plainText() const { return m_text; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return m_look.color(); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] qreal digitWidth() const;
    [[nodiscard]] qreal textWidth() const;

    QString m_text;
    TextLook m_look;
};

} // namespace morvaint
