#include "ui/kit/text_label.h"

#include <QEvent>

namespace morvaint {

TextLook::TextLook(TextStyle style, const QColor& color) : m_style(style), m_color(color) {}

TextLook TextLook::weighted(QFont::Weight weight) const {
    TextLook look = *this;
    look.m_weight = weight;
    return look;
}

TextLook TextLook::serif() const {
    TextLook look = *this;
    look.m_design = FontDesign::serif;
    return look;
}

TextLook TextLook::monospaced() const {
    TextLook look = *this;
    look.m_design = FontDesign::monospaced;
    return look;
}

TextLook TextLook::italic() const {
    TextLook look = *this;
    look.m_italic = true;
    return look;
}

TextLook TextLook::tracked(qreal points) const {
    TextLook look = *this;
    look.m_tracking = points;
    return look;
}

TextLook TextLook::coloured(const QColor& color) const {
    TextLook look = *this;
    look.m_color = color;
    return look;
}

QFont TextLook::font() const {
    QFont result = m_weight ? textFont(m_style, *m_weight, m_design) : textFont(m_style, m_design);
    result.setItalic(m_italic);
    if (m_tracking != 0) {
        result.setLetterSpacing(QFont::AbsoluteSpacing, m_tracking);
    }
    return result;
}

TextLabel::TextLabel(const QString& text, const TextLook& look, QWidget* parent)
    : QLabel(parent), m_text(text) {
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Its own colour even inside a button, whose children would otherwise
    // draw in the button's text role.
    setForegroundRole(QPalette::WindowText);
    setLook(look);
    applyText();
}

void TextLabel::setLook(const TextLook& look) {
    m_look = look;
    setFont(look.font());
    setColor(look.color());
}

void TextLabel::setColor(const QColor& color) {
    m_look = m_look.coloured(color);
    applyColor();
}

void TextLabel::applyColor() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_look.color());
    p.setColor(QPalette::Text, m_look.color());
    setPalette(p);
}

void TextLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The application's style sheet puts back the palette a label had when it
    // was first polished each time it polishes it again (a new parent, a new
    // window); the look's colour is the one that counts.
    if (event->type() == QEvent::PaletteChange &&
        palette().color(QPalette::WindowText) != m_look.color()) {
        applyColor();
    }
}

void TextLabel::setExtraLineSpacing(qreal points) {
    m_extraLineSpacing = points;
    applyText();
}

void TextLabel::setPlainText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        applyText();
    }
}

void TextLabel::applyText() {
    if (m_extraLineSpacing <= 0) {
        setTextFormat(Qt::PlainText);
        setText(m_text);
        return;
    }
    // Line spacing needs the rich-text engine; the text itself stays plain.
    const int lineHeight = QFontMetrics(font()).lineSpacing() + qRound(m_extraLineSpacing);
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<div style=\"line-height:%1px\">%2</div>")
                .arg(lineHeight)
                .arg(m_text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
}

} // namespace morvaint
