#include "ui/kit/sheet.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {

constexpr int mediumWidth = 560;
constexpr qreal panelRadius = 12;

// The panel: ink on a rounded rectangle with a hairline edge; the content
// is clipped to its inner rectangle by the margins.
class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape =
            continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), panelRadius);
        painter.fillPath(shape, Color::ink());
        painter.strokePath(shape, QPen(Color::withOpacity(Color::paper(), 0.14), 1));
    }
};

} // namespace

Sheet::Sheet(QWidget* window, QWidget* content, Size size, QSize minimum)
    : QWidget(window), m_panel(new Panel(this)), m_content(content), m_size(size),
      m_minimum(minimum), m_previousFocus(QApplication::focusWidget()) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(m_panel);
    // Inside the rounded corners, so square content never covers them.
    layout->setContentsMargins(1, 6, 1, 6);
    layout->addWidget(content);
    window->installEventFilter(this);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &Sheet::dismiss);
}

Sheet* Sheet::present(QWidget* anchor, QWidget* content, Size size, QSize minimum) {
    QWidget* window = anchor->window();
    auto* sheet = new Sheet(window, content, size, minimum);
    sheet->place();
    sheet->show();
    sheet->raise();
    // Focus goes into the sheet, so keys reach it and not the page below.
    content->setFocus(Qt::OtherFocusReason);
    if (!sheet->isAncestorOf(QApplication::focusWidget())) {
        sheet->setFocusPolicy(Qt::StrongFocus);
        sheet->setFocus(Qt::OtherFocusReason);
    }
    return sheet;
}

Sheet* Sheet::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<Sheet*>(w)) {
            return sheet;
        }
    }
    return nullptr;
}

QSize Sheet::panelSize(Size size, QSize window, QSize minimum, QSize content) {
    QSize wanted;
    switch (size) {
    case Size::medium:
        wanted = QSize(mediumWidth, qRound(window.height() * 0.6));
        break;
    case Size::large:
        wanted = QSize(qRound(window.width() * 0.8), qRound(window.height() * 0.9));
        break;
    case Size::compact:
        wanted = content;
        break;
    }
    return wanted.expandedTo(minimum);
}

void Sheet::dismiss() {
    if (m_dismissed) {
        return;
    }
    m_dismissed = true;
    hide();
    if (m_previousFocus) {
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    }
    emit closed();
    deleteLater();
}

void Sheet::place() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    const QSize contentHint = m_content->sizeHint() + QSize(2, 12);
    const QSize size = panelSize(m_size, window->size(), m_minimum, contentHint);
    m_panel->setGeometry(QRect(
        QPoint((width() - size.width()) / 2, std::max(0, (height() - size.height()) / 2)), size));
}

bool Sheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void Sheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

bool Sheet::focusNextPrevChild(bool next) {
    // Tab cycles inside the sheet and never reaches the page beneath it.
    const bool moved = QWidget::focusNextPrevChild(next);
    if (!isAncestorOf(QApplication::focusWidget())) {
        m_content->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return moved;
}

} // namespace morvaint
