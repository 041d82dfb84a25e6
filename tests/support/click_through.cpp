#include "support/click_through.h"

#include <algorithm>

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

// Scrolled to and settled, then scrolled to again: what settling ran may
// have moved it (a text arriving late grows the page above it), and the
// click goes where it is now.
void bringIntoView(QWidget* target) {
    scrollIntoView(target);
    settle();
    scrollIntoView(target);
}

} // namespace

QWidget* widgetAt(const QWidget& target, QPoint point) {
    QWidget* window = target.window();
    const QPoint inWindow = target.mapTo(window, point);
    if (!window->rect().contains(inWindow)) {
        return nullptr;
    }
    QWidget* hit = window->childAt(inWindow);
    return hit != nullptr ? hit : window;
}

bool reachableAt(const QWidget& target, QPoint point) {
    const QWidget* hit = widgetAt(target, point);
    return hit != nullptr && (hit == &target || target.isAncestorOf(hit));
}

QWidget* widgetAtCentre(const QWidget& target) {
    return widgetAt(target, target.rect().center());
}

bool reachableAtCentre(const QWidget& target) {
    return reachableAt(target, target.rect().center());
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
    if (widget == nullptr) {
        return;
    }
    // ensureWidgetVisible would show a text field's cursor only, which may
    // leave the field's centre outside.
    for (QWidget* around = widget->parentWidget(); around != nullptr;
         around = around->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(around);
        if (area == nullptr || area->widget() == nullptr ||
            !area->widget()->isAncestorOf(widget)) {
            continue;
        }
        const QPoint centre = widget->mapTo(area->widget(), widget->rect().center());
        const QSize view = area->viewport()->size();
        area->ensureVisible(centre.x(), centre.y(),
                            std::min(widget->width() / 2 + 1, view.width() / 2),
                            std::min(widget->height() / 2 + 1, view.height() / 2));
    }
}

bool clickInView(QWidget* target) {
    bringIntoView(target);
    return clickThrough(target);
}

bool doubleClickInView(QWidget* target) {
    bringIntoView(target);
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
