#include "support/click_through.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/screen_harness.h"

namespace morvaint {

namespace {

QPoint centreInWindow(const QWidget& target) {
    return target.mapTo(target.window(), target.rect().center());
}

// The window's own QWindow takes the events, so they are delivered as the
// platform's would be: to the widget under the point, with double clicks
// recognised by their timing.
QWindow* handleOf(const QWidget& target) {
    return target.window()->windowHandle();
}

bool checkedTarget(QWidget* target) {
    if (target == nullptr) {
        qWarning("clickThrough: no widget");
        return false;
    }
    if (!target->isVisible()) {
        qWarning("clickThrough: %s is not visible", qPrintable(describe(target)));
        return false;
    }
    if (handleOf(*target) == nullptr) {
        qWarning("clickThrough: %s has no shown window", qPrintable(describe(target)));
        return false;
    }
    if (!reachableAtCentre(*target)) {
        qWarning("clickThrough: %s lies under the centre of %s",
                 qPrintable(describe(widgetAtCentre(*target))), qPrintable(describe(target)));
        return false;
    }
    return true;
}

} // namespace

QWidget* widgetAtCentre(const QWidget& target) {
    QWidget* window = target.window();
    const QPoint point = centreInWindow(target);
    if (!window->rect().contains(point)) {
        return nullptr;
    }
    QWidget* hit = window->childAt(point);
    return hit != nullptr ? hit : window;
}

bool reachableAtCentre(const QWidget& target) {
    const QWidget* hit = widgetAtCentre(target);
    return hit != nullptr && (hit == &target || target.isAncestorOf(hit));
}

bool clickThrough(QWidget* target, Qt::MouseButton button) {
    if (!checkedTarget(target)) {
        return false;
    }
    QTest::mouseClick(handleOf(*target), button, {}, centreInWindow(*target));
    return true;
}

bool doubleClickThrough(QWidget* target) {
    if (!checkedTarget(target)) {
        return false;
    }
    // Press, release, press, release within the interval: the window turns
    // the second press into a double click, as it does for a person's.
    QTest::mouseDClick(handleOf(*target), Qt::LeftButton, {}, centreInWindow(*target));
    return true;
}

void scrollIntoView(QWidget* widget) {
    for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr;
         w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(widget);
        }
    }
    settle();
}

bool clickInView(QWidget* target) {
    scrollIntoView(target);
    return clickThrough(target);
}

bool doubleClickInView(QWidget* target) {
    scrollIntoView(target);
    return doubleClickThrough(target);
}

QString describe(const QWidget* widget) {
    if (widget == nullptr) {
        return QStringLiteral("nothing");
    }
    QString name = widget->accessibleName();
    if (name.isEmpty()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            name = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            name = label->text().left(40);
        }
    }
    if (name.isEmpty()) {
        name = widget->objectName();
    }
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return name.isEmpty() ? type : type + QStringLiteral(" '") + name + QLatin1Char('\'');
}

} // namespace morvaint
