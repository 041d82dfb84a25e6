#include "ui/kit/scroll_page.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/kit/ink_background.h"
#include "ui/kit/page_frame.h"

namespace morvaint {

namespace {

// The scrolled content is as tall as its width needs and no taller. A
// wrapping label's minimum height is its height at its narrowest, and the
// scroll area never makes its content shorter than that minimum, so pages
// with wrapping text would scroll over empty space. Content without any
// reads its height from that minimum alone, so it keeps it.
class ScrolledFrame final : public PageFrame {
public:
    using PageFrame::PageFrame;
    [[nodiscard]] QSize minimumSizeHint() const override {
        const QSize least = PageFrame::minimumSizeHint();
        return {least.width(), hasHeightForWidth() ? 0 : least.height()};
    }
};

} // namespace

ScrollPage::ScrollPage(int spacing, int padding, QWidget* parent)
    : QScrollArea(parent), m_column(new QVBoxLayout), m_columnWidget(new QWidget) {
    m_column->setSpacing(spacing);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->addStretch(1);
    m_columnWidget->setLayout(m_column);
    auto* frame = new ScrolledFrame(m_columnWidget);
    setWidget(frame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_columnWidget->installEventFilter(this);
    // No stop of its own for Tab: the keys reach it from the focused control.
    setFocusPolicy(Qt::NoFocus);
    InkBackground::apply(this);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { followFocus(now); });
}

ScrollPage::~ScrollPage() {
    // Deleting the page's children moves the focus, and the signal would
    // otherwise reach a page already half destroyed.
    disconnect(m_focusWatch);
    if (m_focusedButton) {
        m_focusedButton->removeEventFilter(this);
    }
}

void ScrollPage::followFocus(QWidget* focused) {
    if (m_focusedButton) {
        m_focusedButton->removeEventFilter(this);
        m_focusedButton = nullptr;
    }
    if (focused == nullptr || widget() == nullptr || !widget()->isAncestorOf(focused)) {
        return;
    }
    // Qt's buttons move the focus on with the upright arrows; here those
    // scroll the page the button is in, as a scroll view's arrows do.
    // Grouped buttons (radio buttons) keep them; a page inside this one sees
    // to its own.
    const auto* button = qobject_cast<const QAbstractButton*>(focused);
    const auto nearestPage = [focused] {
        QWidget* w = focused->parentWidget();
        while (w != nullptr && qobject_cast<ScrollPage*>(w) == nullptr) {
            w = w->parentWidget();
        }
        return w;
    };
    if (button != nullptr && !button->autoExclusive() && button->group() == nullptr &&
        nearestPage() == this) {
        m_focusedButton = focused;
        focused->installEventFilter(this);
    }
    // A click gives focus to what lies under the pointer, already in view;
    // moving the page then would move it away from the pointer.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        ensureWidgetVisible(focused, 16, 16);
    }
}

void ScrollPage::growToContent() {
    // The scroll area gives its content a new height only some turns of the
    // event loop after the content asked for it; until then the column would
    // lay out a grown text in the old height and squeeze its neighbours.
    QWidget* content = widget();
    if (content == nullptr || !content->hasHeightForWidth()) {
        return;
    }
    const int width = viewport()->width();
    const int height = std::max(content->heightForWidth(width), viewport()->height());
    if (height > content->height()) {
        content->resize(width, height);
    }
}

bool ScrollPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_columnWidget && event->type() == QEvent::LayoutRequest) {
        growToContent();
    }
    if (watched == m_focusedButton && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            verticalScrollBar()->triggerAction(key->key() == Qt::Key_Up
                                                   ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollPage::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        event->accept();
    } else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        event->accept();
    } else {
        // The arrows and Page Up/Down.
        QScrollArea::keyPressEvent(event);
    }
}

void ScrollPage::add(QWidget* item, Qt::Alignment alignment) {
    // Before the closing stretch, which keeps the column at the top.
    m_column->insertWidget(m_column->count() - 1, item, 0, alignment);
}

void ScrollPage::addLayout(QLayout* layout) {
    m_column->insertLayout(m_column->count() - 1, layout);
}

void ScrollPage::addSpacing(int points) {
    m_column->insertSpacing(m_column->count() - 1, points);
}

HorizontalStrip::HorizontalStrip(int spacing, QWidget* parent)
    : QScrollArea(parent), m_row(new QHBoxLayout) {
    auto* content = new QWidget;
    m_row->setSpacing(spacing);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch(1);
    content->setLayout(m_row);
    setWidget(content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    InkBackground::apply(this);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void HorizontalStrip::add(QWidget* item) {
    m_row->insertWidget(m_row->count() - 1, item, 0, Qt::AlignVCenter);
    item->installEventFilter(this);
}

QSize HorizontalStrip::sizeHint() const {
    return {widget()->sizeHint().width(), widget()->sizeHint().height()};
}

QSize HorizontalStrip::minimumSizeHint() const {
    return {0, widget()->minimumSizeHint().height()};
}

void HorizontalStrip::wheelEvent(QWheelEvent* event) {
    // A trackpad reports pixels, a wheel its angle: 120 per notch, scrolled
    // as 60 pixels.
    const QPoint delta =
        event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
    // Shift asks for sideways scrolling; some desktops swap the axes for it
    // and some leave that to the view, so either reading counts.
    const bool shifted = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool sideways = shifted || std::abs(delta.x()) > std::abs(delta.y());
    // Turning the wheel down moves on to later tiles, as it moves on down a
    // page.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    const bool atEnd = step < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    if (step == 0 || atEnd) {
        // Nothing further this way: an upright turn goes on to the page
        // around the strip; a sideways one has nowhere else to go.
        event->setAccepted(sideways);
        return;
    }
    bar->setValue(bar->value() - step);
    event->accept();
}

void HorizontalStrip::keyPressEvent(QKeyEvent* event) {
    // Only the sideways arrows are the strip's; the rest scroll the page.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        QScrollArea::keyPressEvent(event);
    } else {
        event->ignore();
    }
}

bool HorizontalStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        ensureWidgetVisible(static_cast<QWidget*>(watched), 12, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace morvaint
