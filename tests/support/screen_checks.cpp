/*
 * Finds layout and reachability faults in a live window by comparing widget rectangles and asking
 * which widget a click would land on. The visible widgets are gathered once, and three passes over
 * that list (texts, edges, controls) append readable lines to one shared fault list. The first two
 * passes only read geometry, so they see the window as it was shown. The control pass scrolls, so
 * it runs last, and the scroll positions saved before it are put back at the end.
 */
#include "support/screen_checks.h"

#include <optional>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include "support/click_through.h"
#include "ui/board/board_view.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/sheet.h"

namespace morvaint {

namespace {

QString typeOf(const QWidget* widget) {
    QString type = QString::fromLatin1(widget->metaObject()->className());
    type.remove(QStringLiteral("morvaint::"));
    return type;
}

QString sizeText(QSize size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// Gives the rectangle in the window's coordinates, so widgets at different depths can be compared
// directly. The window must be an ancestor of the widget, or the widget itself.
QRect rectIn(const QWidget* widget, const QWidget* window) {
    return widget == window ? window->rect()
                            : QRect(widget->mapTo(window, QPoint()), widget->size());
}

// What a person clicks, types into or drags on.
bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const SegmentedPicker*>(widget) || qobject_cast<const BoardView*>(widget);
}

bool isText(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && !label->text().isEmpty();
}

// A part of a larger control (a label inside a row button) passes its
// clicks on; it is not a control of its own.
bool takesClicks(const QWidget* widget, const QWidget* window) {
    // An ancestor with the attribute counts too, since Qt then passes clicks on its children by as
    // well. The window itself is not asked.
    for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            return false;
        }
    }
    return true;
}

// The content of a scroll area sits in its viewport, a plain inner widget. This leads from that
// viewport back to the area, which knows the scrolling policy; any other child of the area, such
// as a scroll bar, gives null.
const QAbstractScrollArea* areaOfViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget ? area : nullptr;
}

// The directions a scroll view moves its content in: a strip sideways even
// without a scroll bar, any other along the bars it may show.
Qt::Orientations scrollsAlong(const QAbstractScrollArea* area) {
    if (qobject_cast<const HorizontalStrip*>(area) != nullptr) {
        return Qt::Horizontal;
    }
    Qt::Orientations along;
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        along |= Qt::Horizontal;
    }
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        along |= Qt::Vertical;
    }
    return along;
}

// The first widget around `widget` (its window included) whose edges hide a
// part of it that no scrolling brings into view; none when the widget is
// whole, or scrolled out of view.
const QWidget* cutBy(const QWidget* widget, const QWidget* window) {
    // Only the part still in view is carried outward, trimmed at each scroll view along the
    // directions it scrolls. Example: a viewport 300×200 at the origin scrolls vertically, and a
    // 100×100 widget lies at (250, 150). Trimming leaves 100×50, which is fine below but still
    // ends at x 349, past the viewport's last column 299, so the viewport is returned.
    QRect shown = rectIn(widget, window);
    for (const QWidget* around = widget->parentWidget(); around != nullptr;
         around = around->parentWidget()) {
        const QRect edge = rectIn(around, window);
        if (const QAbstractScrollArea* area = areaOfViewport(around)) {
            const Qt::Orientations along = scrollsAlong(area);
            if (along & Qt::Horizontal) {
                shown &= QRect(edge.left(), shown.top(), edge.width(), shown.height());
            }
            if (along & Qt::Vertical) {
                shown &= QRect(shown.left(), edge.top(), shown.width(), edge.height());
            }
            // Nothing is left in view, so the widget is merely scrolled away. Widgets further out
            // cannot be said to cut it.
            if (shown.isEmpty()) {
                return nullptr;
            }
        }
        if (!edge.contains(shown)) {
            return around;
        }
        // The window has been compared by now; whatever it may be parented to lies outside its
        // coordinates.
        if (around == window) {
            break;
        }
    }
    return nullptr;
}

// Lists in pixels how far `inner` sticks out on each side. QRect's right and bottom are the last
// pixel inside, on both rectangles, so the plain difference is exact: 349 against 299 gives "50
// right".
QString overhang(QRect inner, QRect outer) {
    QStringList sides;
    if (inner.left() < outer.left()) {
        sides << QStringLiteral("%1 left").arg(outer.left() - inner.left());
    }
    if (inner.top() < outer.top()) {
        sides << QStringLiteral("%1 above").arg(outer.top() - inner.top());
    }
    if (inner.right() > outer.right()) {
        sides << QStringLiteral("%1 right").arg(inner.right() - outer.right());
    }
    if (inner.bottom() > outer.bottom()) {
        sides << QStringLiteral("%1 below").arg(inner.bottom() - outer.bottom());
    }
    return sides.join(QStringLiteral(", "));
}

// Starts at the parent, so a widget that was itself reported does not count as being inside one.
bool insideAny(const QWidget* widget, const std::set<const QWidget*>& reported) {
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (reported.count(w) != 0) {
            return true;
        }
    }
    return false;
}

// Relies on parents coming before their children in `shown`. A cut container is then already in
// `reported` when its contents come up, and one fault stands for all of them.
void checkEdges(QWidget& window, const QList<QWidget*>& shown, QStringList& faults) {
    std::set<const QWidget*> reported;
    for (const QWidget* widget : shown) {
        // A widget without any area has nothing to cut. Controls of that kind are reported by
        // checkControls as having no room.
        if (widget->size().isEmpty() || insideAny(widget, reported)) {
            continue;
        }
        const QWidget* by = cutBy(widget, &window);
        if (by == nullptr) {
            continue;
        }
        reported.insert(widget);
        const QRect rect = rectIn(widget, &window);
        const QRect edge = rectIn(by, &window);
        QString where;
        // The order of the cases matters only for the wording. A viewport is reported under its
        // scroll area's name, and the text can say it does not scroll that way because cutBy has
        // already trimmed the directions in which it does.
        if (by == &window) {
            where = QStringLiteral("reaches past the window");
        } else if (const QAbstractScrollArea* area = areaOfViewport(by)) {
            where = QStringLiteral("runs past the sides of ") + describeWithPlace(area) +
                    QStringLiteral(", which does not scroll that way");
        } else {
            where = QStringLiteral("is cut by ") + describeWithPlace(by);
        }
        faults << QStringLiteral("%1 %2 (%3 beyond)")
                      .arg(describeWithPlace(widget), where, overhang(rect, edge));
    }
}

void checkTexts(const QList<QWidget*>& shown, QStringList& faults) {
    for (const QWidget* widget : shown) {
        if (!isText(widget)) {
            continue;
        }
        // isText has established that this is a QLabel, so the static cast holds.
        const auto* label = static_cast<const QLabel*>(widget);
        if (!textCut(*label)) {
            continue;
        }
        // The numbers printed are the ones textCut compares. A wrapping label 200 wide and 30 high
        // whose text needs 48 is reported with 30, 48 and 200; a label on one line is reported
        // with its size and its size hint.
        if (label->wordWrap()) {
            faults << QStringLiteral("%1 is cut: %2 high, its text needs %3 at its width %4")
                          .arg(describeWithPlace(label))
                          .arg(label->height())
                          .arg(label->heightForWidth(label->width()))
                          .arg(label->width());
        } else {
            faults << QStringLiteral("%1 is cut: %2, its line needs %3")
                          .arg(describeWithPlace(label), sizeText(label->size()),
                               sizeText(label->sizeHint()));
        }
    }
}

// The sheet on top, whose panel takes the clicks; the page beneath waits.
const Sheet* topSheet(QWidget& window) {
    // Several sheets can be open at once, and the covered ones fail the test at their centre, so
    // the first reachable one is taken as the top. If none is reachable, the last open sheet is
    // returned, so its controls are still checked and reported. Null means no sheet is open and
    // the whole page is checked.
    const Sheet* top = nullptr;
    for (const Sheet* sheet : window.findChildren<Sheet*>()) {
        if (!sheet->isVisible() || sheet->isDismissed()) {
            continue;
        }
        top = sheet;
        if (reachableAtCentre(*sheet)) {
            return sheet;
        }
    }
    return top;
}

// What a click at `point` of `control` (in its coordinates) reaches instead.
QString missedClick(const QWidget& control, QPoint point) {
    const QWidget* hit = widgetAt(control, point);
    if (hit == nullptr) {
        return QStringLiteral("its centre lies outside the window");
    }
    return QStringLiteral("a click there reaches ") + describeWithPlace(hit);
}

// The window's menu stays in reach while a sheet is open: each of its menus
// opens where its title is drawn.
void checkMenus(const QList<QWidget*>& shown, QStringList& faults) {
    // Takes no account of an open sheet, unlike the control check. A menu bar is one widget with
    // many titles, so each title is tried at its own centre.
    for (QWidget* widget : shown) {
        auto* bar = qobject_cast<QMenuBar*>(widget);
        if (bar == nullptr || !bar->isEnabled()) {
            continue;
        }
        for (QAction* action : bar->actions()) {
            const QRect title = bar->actionGeometry(action);
            // A hidden action, or one the bar gives no room, has no title to click.
            if (!action->isVisible() || title.isEmpty()) {
                continue;
            }
            if (!reachableAt(*bar, title.center())) {
                // The ampersand marks the shortcut letter and is not read as text: "&Game" is
                // reported as "Game".
                faults << QStringLiteral("the menu '%1' of %2 is not reached at its title: %3")
                              .arg(action->text().remove(QLatin1Char('&')), describeWithPlace(bar),
                                   missedClick(*bar, title.center()));
            }
        }
    }
}

void checkControls(QWidget& window, const QList<QWidget*>& shown, QStringList& faults) {
    checkMenus(shown, faults);
    const Sheet* sheet = topSheet(window);
    for (QWidget* control : shown) {
        // Passes over what is not meant to be clicked: disabled controls, parts that let clicks
        // through and, while a sheet is open, everything outside that sheet.
        if (!isControl(control) || !control->isEnabled() || !takesClicks(control, &window) ||
            (sheet != nullptr && !sheet->isAncestorOf(control))) {
            continue;
        }
        // Must come before the click test, because a control without width or height has no centre
        // to click.
        if (control->width() <= 0 || control->height() <= 0) {
            faults << QStringLiteral("%1 has no room (%2)")
                          .arg(describeWithPlace(control), sizeText(control->size()));
            continue;
        }
        // This moves the scroll bars for good as far as this function is concerned; screenFaults
        // puts them back after the pass.
        scrollIntoView(control);
        if (!reachableAtCentre(*control)) {
            faults << QStringLiteral("%1 is not reached at its centre: %2")
                          .arg(describeWithPlace(control),
                               missedClick(*control, control->rect().center()));
            continue;
        }
        // The test above tried just one point of the picker. With three equal segments that is the
        // middle one, so a cover over the first or last would go unseen without this loop.
        // Segments are numbered from 1 in the fault.
        if (const auto* picker = qobject_cast<const SegmentedPicker*>(control)) {
            for (int i = 0; i < picker->count(); ++i) {
                const QPoint at = picker->segmentRect(i).center();
                if (!reachableAt(*picker, at)) {
                    faults << QStringLiteral("%1: segment %2 is not reached at its centre: %3")
                                  .arg(describeWithPlace(picker))
                                  .arg(i + 1)
                                  .arg(missedClick(*picker, at));
                }
            }
        }
    }
}

struct ScrollPosition {
    // Becomes null if the area is destroyed while the checks run, and restoring then skips it.
    QPointer<QAbstractScrollArea> area;
    int horizontal;
    int vertical;
};

} // namespace

QString describeWithPlace(const QWidget* widget) {
    if (widget == nullptr) {
        return describe(widget);
    }
    QString text = describe(widget);
    text.remove(QStringLiteral("morvaint::"));
    QStringList around;
    // Collects at most three ancestors, nearest first. Plain QWidget and QStackedWidget containers
    // are left out and do not use up a place, so a button in a QWidget in a Sheet reads "(in
    // Sheet)".
    for (const QWidget* w = widget->parentWidget(); w != nullptr && around.size() < 3;
         w = w->parentWidget()) {
        const QString type = typeOf(w);
        if (type != QLatin1String("QWidget") && type != QLatin1String("QStackedWidget")) {
            around << type;
        }
    }
    return around.isEmpty() ? text
                            : text + QStringLiteral(" (in ") + around.join(QStringLiteral(" < ")) +
                                  QLatin1Char(')');
}

QStringList screenFaults(QWidget& window) {
    QList<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisible also needs the ancestors up to the window to be shown, so the window must be
        // on screen before this is called; widgets inside a hidden one are left out unchecked.
        if (widget->isVisible()) {
            shown << widget;
        }
    }
    std::vector<ScrollPosition> positions;
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        positions.push_back(
            {area, area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()});
    }

    QStringList faults;
    checkTexts(shown, faults);
    checkEdges(window, shown, faults);
    checkControls(window, shown, faults);

    for (const ScrollPosition& position : positions) {
        if (position.area) {
            position.area->horizontalScrollBar()->setValue(position.horizontal);
            position.area->verticalScrollBar()->setValue(position.vertical);
        }
    }
    return faults;
}

} // namespace morvaint
