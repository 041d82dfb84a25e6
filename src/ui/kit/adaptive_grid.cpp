/*
 * Splits the offered width into equal columns and stacks rows downward, each row as tall as its
 * tallest item. Measuring and placing share arrange(): heightForWidth() runs it without touching
 * the items and setGeometry() runs it to move them, so the height reported and the height used
 * come from the same sums. The layout owns its items and deletes those it still holds when
 * destroyed.
 */
#include "ui/kit/adaptive_grid.h"

#include <algorithm>

#include <QWidget>

namespace morvaint {

AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget* parent)
    : QLayout(parent), m_minimumColumnWidth(minimumColumnWidth) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

int AdaptiveGridLayout::columnsFor(int width, int minimumColumnWidth, int spacing) {
    // A row of n columns has n - 1 gaps, so one extra gap on the width evens out the division.
    // With a minimum of 200 and a spacing of 10, width 620 gives 630 / 210 = 3 and 619 gives 2.
    // Minimum and spacing must not sum to zero.
    return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

int AdaptiveGridLayout::columns(int width) const {
    return columnsFor(width, m_minimumColumnWidth, spacing());
}

void AdaptiveGridLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int AdaptiveGridLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* AdaptiveGridLayout::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index) {
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

QSize AdaptiveGridLayout::sizeHint() const {
    // Ideally as wide as three columns, as tall as that width needs.
    const int width = 3 * m_minimumColumnWidth + 2 * spacing();
    return {width, heightForWidth(width)};
}

QSize AdaptiveGridLayout::minimumSize() const {
    // The height follows the width through heightForWidth; a minimum of the
    // one-column height would make every page around a wide grid as tall
    // as the grid is when it is narrowest.
    int tallest = 0;
    for (const QLayoutItem* item : m_items) {
        tallest = std::max(tallest, item->minimumSize().height());
    }
    return {m_minimumColumnWidth, tallest};
}

Qt::Orientations AdaptiveGridLayout::expandingDirections() const {
    return Qt::Horizontal;
}

bool AdaptiveGridLayout::hasHeightForWidth() const {
    return true;
}

int AdaptiveGridLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void AdaptiveGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const {
    const int gap = spacing();
    const int columnCount = columns(rect.width());
    // The division's remainder stays empty at the right: 640 in three columns with gaps of 10
    // gives 206 each and 2 pixels over. A lone column may be narrower than the minimum.
    const int columnWidth = std::max(0, (rect.width() - (columnCount - 1) * gap) / columnCount);
    int y = rect.top();
    for (int first = 0; first < count(); first += columnCount) {
        const int last = std::min(count(), first + columnCount);
        int rowHeight = 0;
        for (int i = first; i < last; ++i) {
            QLayoutItem* item = m_items[i];
            rowHeight =
                std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                              : item->sizeHint().height());
        }
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int x = rect.left() + (i - first) * (columnWidth + gap);
                m_items[i]->setGeometry(QRect(x, y, columnWidth, rowHeight));
            }
        }
        y += rowHeight + gap;
    }
    // Each row added a gap after itself, so the last one comes off: two rows of 50 with a gap of
    // 10 give 110. Without the check an empty grid would return a negative height.
    return count() == 0 ? 0 : y - gap - rect.top();
}

} // namespace morvaint
