#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QLabel>

#include "ui/kit/palette.h"
#include "ui/kit/text_style.h"

namespace morvaint {

// How a piece of text looks: a named style and a palette colour, with the
// few variations the screens ask for added in a chain, so each label reads
// like its description: TextLook(TextStyle::caption, Color::gold()).semibold().
class TextLook {
public:
    explicit TextLook(TextStyle style = TextStyle::body, const QColor& color = Color::paper());

    [[nodiscard]] TextLook weighted(QFont::Weight weight) const;
    [[nodiscard]] TextLook semibold() const { return weighted(QFont::DemiBold); }
    [[nodiscard]] TextLook bold() const { return weighted(QFont::Bold); }
    [[nodiscard]] TextLook serif() const;
    [[nodiscard]] TextLook monospaced() const;
    [[nodiscard]] TextLook italic() const;
    // Extra space between letters, in points.
    [[nodiscard]] TextLook tracked(qreal points) const;
    [[nodiscard]] TextLook coloured(const QColor& color) const;

    [[nodiscard]] TextStyle style() const { return m_style; }
    [[nodiscard]] const QColor& color() const { return m_color; }
    [[nodiscard]] QFont font() const;

private:
    TextStyle m_style;
    QColor m_color;
    std::optional<QFont::Weight> m_weight; // the style's own weight when absent
    FontDesign m_design = FontDesign::standard;
    bool m_italic = false;
    qreal m_tracking = 0;
};

// Plain text (never read as markup) in a look. It wraps onto as many lines as
// it needs and is never cut vertically; `setWordWrap(false)` keeps it on one
// line at its full width.
class TextLabel : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(const QString& text, const TextLook& look = TextLook(),
                       QWidget* parent = nullptr);

    void setLook(const TextLook& look);
    [[nodiscard]] const TextLook& look() const { return m_look; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return m_look.color(); }
    // Extra space between wrapped lines, in points.
    void setExtraLineSpacing(qreal points);
    void setPlainText(const QString& text);
    [[nodiscard]] QString plainText() const { return m_text; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyText();
    void applyColor();

    TextLook m_look;
    QString m_text;
    qreal m_extraLineSpacing = 0;
};

} // namespace morvaint
