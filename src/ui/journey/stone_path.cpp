/*
 * Places its links by hand in one column, each as wide as the widget and starting m_overlap above
 * the end of the one before. linkHeight() is the measure behind both heightForWidth() and place(),
 * so the height asked for matches the space the links take. Call add() from top to bottom, as the
 * order of adding is the order on the path.
 */
#include "ui/journey/stone_path.h"

#include <QEvent>

namespace morvaint {

StonePath::StonePath(int overlap, QWidget* parent) : QWidget(parent), m_overlap(overlap) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

void StonePath::add(QWidget* link) {
    // Later links lie above earlier ones, so each halo is drawn over the line.
    link->setParent(this);
    // setParent() hides a widget, so it has to be shown again.
    link->show();
    m_links.append(link);
    updateGeometry();
    place();
}

int StonePath::linkHeight(const QWidget* link, int width) const {
    const int wanted =
        link->hasHeightForWidth() ? link->heightForWidth(width) : link->sizeHint().height();
    return std::max(wanted, link->minimumSizeHint().height());
}

int StonePath::heightForWidth(int width) const {
    int height = 0;
    for (const QWidget* link : m_links) {
        height += linkHeight(link, width) - m_overlap;
    }
    // The last link overlaps nothing below, so one overlap is given back: heights 106, 106 and 62
    // with an overlap of 6 make 100 + 100 + 56 + 6 = 262.
    return m_links.isEmpty() ? 0 : height + m_overlap;
}

QSize StonePath::sizeHint() const {
    int width = 0;
    for (const QWidget* link : m_links) {
        width = std::max(width, link->sizeHint().width());
    }
    return {width, heightForWidth(width)};
}

QSize StonePath::minimumSizeHint() const {
    int width = 0;
    for (const QWidget* link : m_links) {
        width = std::max(width, link->minimumSizeHint().width());
    }
    return {width, heightForWidth(width)};
}

void StonePath::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool StonePath::event(QEvent* event) {
    // A link whose text wraps differently asks for a new height.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void StonePath::place() {
    int y = 0;
    for (QWidget* link : m_links) {
        const int height = linkHeight(link, width());
        link->setGeometry(0, y, width(), height);
        y += height - m_overlap;
    }
}

} // namespace morvaint
