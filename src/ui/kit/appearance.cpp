/*
 * Sets the style, palette, fonts and style sheet for the whole application in one pass. The
 * palette colours what widgets draw through its roles; the style sheet then handles scroll bars
 * and tooltips, whose sizes, corners and borders a palette cannot express. It all goes through the
 * application object, which must exist first.
 */
#include "ui/kit/appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "ui/kit/palette.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, Color::ink());
    p.setColor(QPalette::Base, Color::card());
    p.setColor(QPalette::AlternateBase, Color::inkRaised());
    p.setColor(QPalette::Button, Color::inkRaised());
    p.setColor(QPalette::WindowText, Color::paper());
    p.setColor(QPalette::Text, Color::paper());
    p.setColor(QPalette::ButtonText, Color::paper());
    p.setColor(QPalette::BrightText, Color::paper());
    p.setColor(QPalette::PlaceholderText, Color::withOpacity(Color::paper(), 0.38));
    p.setColor(QPalette::Highlight, Color::withOpacity(Color::sage(), 0.45));
    p.setColor(QPalette::HighlightedText, Color::paper());
    p.setColor(QPalette::ToolTipBase, Color::inkRaised());
    p.setColor(QPalette::ToolTipText, Color::paper());
    p.setColor(QPalette::Link, Color::sage());
    // setColor() without a group writes every group, disabled included, so these dimmer colours
    // must come after the calls above or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, Color::withOpacity(Color::paper(), 0.4));
    }
    return p;
}

} // namespace

void applyAppearance() {
    // Fusion draws the same on every desktop and follows the palette fully.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    loadBundledFonts();
    // A style sheet takes colours as text, hence the conversion. The thumb keeps one colour and
    // only grows more opaque under the pointer, from 0.35 to 0.6.
    const QString thumb = Color::styleSheet(Color::withOpacity(Color::paperDim(), 0.35));
    const QString thumbHover = Color::styleSheet(Color::withOpacity(Color::paperDim(), 0.6));
    // The minimum lengths keep the thumb large enough to grab on long content, and the zero-sized
    // line controls remove the arrow buttons.
    qApp->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }"
            "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0 2px 2px 2px; "
            "}"
            "QScrollBar::handle { background: %1; border-radius: 4px; }"
            "QScrollBar::handle:hover { background: %2; }"
            "QScrollBar::handle:vertical { min-height: 32px; }"
            "QScrollBar::handle:horizontal { min-width: 32px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
            "QToolTip { color: %3; background: %4; border: 1px solid %5; padding: 4px; }")
            .arg(thumb, thumbHover, Color::styleSheet(Color::paper()), Color::styleSheet(Color::inkRaised()),
                 Color::styleSheet(Color::hairline())));
}

} // namespace morvaint
