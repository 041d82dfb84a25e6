/*
 * Draws a centred row of tab buttons and keeps exactly one selected once it has tabs. A click
 * first moves the selection and then emits activated, so a listener already sees the new
 * current(). Calling setCurrent from code moves the selection without that signal, which lets the
 * owner update the bar in answer to a click without a loop. The buttons paint themselves; the bar
 * paints just its background and bottom line.
 */
#include "ui/shell/tab_bar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_style.h"

namespace morvaint {

namespace {

constexpr int barHeight = 54;
constexpr int tabWidth = 96;
constexpr qreal symbolSize = 17;

// Checked state carries the selection. Auto-exclusive buttons with the same parent form one group,
// so checking one unchecks the last, and the bar must stay the parent of them all.
class TabButton : public QAbstractButton {
public:
    TabButton(const TabBar::Tab& tab, QWidget* parent) : QAbstractButton(parent), m_tab(tab) {
        setText(tab.title);
        setAccessibleName(tab.title);
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // One pixel shorter than the bar, 53 of 54, to leave its bottom line uncovered.
        setFixedSize(tabWidth, barHeight - 1);
        setFont(textFont(TextStyle::caption, QFont::Medium));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Selection wins over hover, so the chosen tab stays sage under the mouse.
        const QColor color = isChecked()    ? Color::sage()
                             : underMouse() ? Color::paper()
                                            : Color::paperDim();
        const qreal side = Symbols::extent(symbolSize);
        const QRectF symbol((width() - side) / 2, 8, side, side);
        Symbols::paint(painter, symbol, m_tab.symbol, color, symbolSize);
        painter.setFont(font());
        painter.setPen(color);
        painter.drawText(QRectF(0, symbol.bottom() + 3, width(), 14),
                         Qt::AlignHCenter | Qt::AlignTop, m_tab.title);
        if (showsFocusRing(*this)) {
            const qreal inset = focusRingInset();
            paintFocusRing(painter, continuousRoundedRect(
                                        QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8));
        }
    }
    // The tabs are one exclusive group, which Qt would make a single Tab
    // stop (the others then reached by the arrow keys alone); here each tab
    // is a stop of its own, like every other control.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    // The colour depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    TabBar::Tab m_tab;
};

} // namespace

TabBar::TabBar(const QList<Tab>& tabs, QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(4);
    row->addStretch();
    for (int i = 0; i < tabs.size(); ++i) {
        auto* button = new TabButton(tabs[i], this);
        // Clicking the selected tab emits activated as well; RootView::setTab ignores it. The
        // index is captured by value, as the loop variable is gone by then.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            setCurrent(i);
            emit activated(i);
        });
        row->addWidget(button);
        m_buttons.append(button);
    }
    row->addStretch();
    setCurrent(0);
}

// An index out of range leaves the selection as it is, which also covers the constructor's
// setCurrent(0) on an empty list.
void TabBar::setCurrent(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    m_current = index;
    m_buttons[index]->setChecked(true);
}

// The line fills the last pixel row, y = 53 at the fixed height of 54, which the layout's bottom
// margin of 1 keeps free of buttons.
void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::ink());
    painter.fillRect(QRect(0, height() - 1, width(), 1), Color::hairline());
}

} // namespace morvaint
