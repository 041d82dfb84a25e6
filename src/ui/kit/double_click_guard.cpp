#include "ui/kit/double_click_guard.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QWidget>

namespace morvaint {

DoubleClickGuard::DoubleClickGuard(QWidget* area) : QObject(area), m_area(area) {}

void DoubleClickGuard::arm(QWidget* area) {
    if (area == nullptr) {
        return;
    }
    auto* guard = area->findChild<DoubleClickGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (guard == nullptr) {
        guard = new DoubleClickGuard(area);
    }
    guard->start();
}

void DoubleClickGuard::start() {
    m_since.start();
    m_releasePending = false;
    if (!m_armed) {
        m_armed = true;
        // The application's filter, because the widget that takes the
        // double-click may be one the page creates after it appears.
        qApp->installEventFilter(this);
    }
}

void DoubleClickGuard::stop() {
    if (m_armed) {
        m_armed = false;
        m_releasePending = false;
        qApp->removeEventFilter(this);
    }
}

bool DoubleClickGuard::covers(const QObject* object) const {
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == m_area || m_area->isAncestorOf(widget);
}

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event) {
    // The window's own QWindow sees the second press of a double-click;
    // widgets never do, so only what widgets receive counts.
    if (!watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        stop();
        return false;
    case QEvent::MouseButtonDblClick:
        if (m_releasePending ||
            m_since.elapsed() > QGuiApplication::styleHints()->mouseDoubleClickInterval() ||
            !covers(watched)) {
            stop();
            return false;
        }
        m_releasePending = true;
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (m_releasePending) {
            stop();
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace morvaint
