#include "ui/kit/text_field.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {

constexpr int maximumLines = 5;

constexpr qreal cornerRadius = 8;

QString fieldStyle(const char* type) {
    return QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: "
                          "%6px; padding: 5px 8px; selection-background-color: %5; }")
        .arg(QLatin1String(type), Color::styleSheet(Color::card()),
             Color::styleSheet(Color::paper()),
             Color::styleSheet(Color::withOpacity(Color::paper(), 0.16)),
             Color::styleSheet(Color::withOpacity(Color::sage(), 0.45)))
        .arg(cornerRadius);
}

// The kit's focus ring around the field, its hairline edge kept inside it.
// Shown however the field got the focus: the ring says where typing goes.
void addFocusRing(QWidget* field) {
    new OuterFocusRing(
        field, [field] { return focusRingAround(QRectF(field->rect()), cornerRadius); },
        OuterFocusRing::Shown::wheneverFocused);
}

void setPlaceholderColour(QWidget* field) {
    QPalette p = field->palette();
    p.setColor(QPalette::PlaceholderText, Color::withOpacity(Color::paper(), 0.38));
    field->setPalette(p);
}

} // namespace

TextField::TextField(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(placeholder);
    setFont(textFont(TextStyle::body));
    setStyleSheet(fieldStyle("QLineEdit"));
    setPlaceholderColour(this);
    addFocusRing(this);
}

GrowingTextField::GrowingTextField(const QString& placeholder, QWidget* parent)
    : QPlainTextEdit(parent) {
    setPlaceholderText(placeholder);
    setFont(textFont(TextStyle::body));
    setStyleSheet(fieldStyle("QPlainTextEdit"));
    setPlaceholderColour(this);
    addFocusRing(this);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(2);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextField::fitHeight);
    fitHeight();
}

int GrowingTextField::heightForLines(int lines) const {
    // The padding and border of the style, the document margins, and two
    // pixels without which the plain text edit counts a line as half hidden
    // and shows its scroll bar.
    const int frame = 2 * (5 + 1) + 2 * qRound(document()->documentMargin()) + 2;
    return lines * fontMetrics().lineSpacing() + frame;
}

QSize GrowingTextField::sizeHint() const {
    return {240, height()};
}

QSize GrowingTextField::minimumSizeHint() const {
    return {80, heightForLines(1)};
}

void GrowingTextField::fitHeight() {
    // Visual lines: a long line that wraps counts as several.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    setFixedHeight(heightForLines(std::clamp(lines, 1, maximumLines)));
}

void GrowingTextField::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace morvaint
