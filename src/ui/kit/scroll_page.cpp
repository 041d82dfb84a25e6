#include "ui/kit/scroll_page.h"

#include <QEvent>
#include <QHBoxLayout>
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
// with wrapping text would scroll over empty space.
class ScrolledFrame final : public PageFrame {
public:
    using PageFrame::PageFrame;
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {PageFrame::minimumSizeHint().width(), 0};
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
    InkBackground::apply(this);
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
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier) {
        delta = QPoint(delta.y(), 0);
    }
    if (delta.x() == 0) {
        // An upright wheel turn belongs to the page around the strip.
        event->ignore();
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x() / 2);
    event->accept();
}

bool HorizontalStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        ensureWidgetVisible(static_cast<QWidget*>(watched), 12, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace morvaint
