#include "ui/kit/sheet.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/kit/double_click_guard.h"
#include "ui/kit/focus_order.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"

namespace morvaint {

namespace {

constexpr int mediumWidth = 560;
constexpr qreal panelRadius = 12;
// The least room kept between a compact panel and the page area's edges.
constexpr int compactRoom = 24;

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

// What a screen reader meets: a dialog named by the sheet's title, modal
// while it is open, standing where its panel is drawn.
class SheetAccessible final : public QAccessibleWidget {
public:
    explicit SheetAccessible(Sheet* sheet) : QAccessibleWidget(sheet, QAccessible::Dialog) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? sheet()->title() : name;
        }
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = !sheet()->isDismissed() && sheet()->isVisible();
        return state;
    }

    [[nodiscard]] QRect rect() const override {
        const QWidget* panel = sheet()->panel();
        return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    }

private:
    [[nodiscard]] Sheet* sheet() const { return static_cast<Sheet*>(widget()); }
};

QAccessibleInterface* sheetInterface(const QString& className, QObject* object) {
    auto* sheet = qobject_cast<Sheet*>(object);
    if (sheet != nullptr && className == QLatin1String(Sheet::staticMetaObject.className())) {
        return new SheetAccessible(sheet);
    }
    return nullptr;
}

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(sheetInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

Sheet::Sheet(QWidget* area, QWidget* content, Size size, QSize minimum)
    : QWidget(area), m_panel(new Panel(this)), m_content(content), m_size(size), m_minimum(minimum),
      m_previousFocus(QApplication::focusWidget()) {
    installAccessibleFactory();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(m_panel);
    // Inside the rounded corners, so square content never covers them.
    layout->setContentsMargins(1, 6, 1, 6);
    layout->addWidget(content);
    area->installEventFilter(this);
    // A compact panel follows its content's needs as they change.
    m_panel->installEventFilter(this);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &Sheet::dismiss);
}

QWidget* Sheet::pageArea(const QWidget* anchor) {
    QWidget* window = anchor->window();
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        return main->centralWidget();
    }
    return window;
}

Sheet* Sheet::present(QWidget* anchor, QWidget* content, Size size, QSize minimum) {
    QWidget* area = pageArea(anchor);
    auto* sheet = new Sheet(area, content, size, minimum);
    sheet->place();
    sheet->show();
    sheet->raise();
    // The sheet appears under the pointer when a click opened it.
    DoubleClickGuard::arm(area);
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

QString Sheet::title() const {
    if (const auto* stack = qobject_cast<const NavigationStack*>(m_content)) {
        return stack->title();
    }
    return m_content->windowTitle();
}

QSize Sheet::panelSize(Size size, QSize area, QSize minimum, QSize content) {
    QSize wanted;
    switch (size) {
    case Size::medium:
        wanted = QSize(mediumWidth, qRound(area.height() * 0.6));
        break;
    case Size::large:
        wanted = QSize(qRound(area.width() * 0.8), qRound(area.height() * 0.9));
        break;
    case Size::compact:
        wanted = content;
        break;
    }
    return wanted.expandedTo(minimum);
}

QSize Sheet::compactSize(QSize room) const {
    // The content's own sizes, read the way a layout reads them, so fixed
    // and minimum sizes count as much as the size hint.
    const QMargins margins = m_panel->layout()->contentsMargins();
    const int frameWidth = margins.left() + margins.right();
    const int frameHeight = margins.top() + margins.bottom();
    const QSize hint = m_content->sizeHint();
    const QSize least = m_content->minimumSize().expandedTo(m_content->minimumSizeHint());
    const QSize most = m_content->maximumSize();
    const int width =
        std::max(least.width(), std::min({hint.width(), most.width(), room.width() - frameWidth}));
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                      : hint.expandedTo(least).height();
    const int boundedHeight =
        std::min(std::max(height, m_content->minimumHeight()), m_content->maximumHeight());
    return {width + frameWidth, boundedHeight + frameHeight};
}

void Sheet::dismiss() {
    if (m_dismissed) {
        return;
    }
    m_dismissed = true;
    hide();
    // The page beneath is back under the pointer.
    DoubleClickGuard::arm(parentWidget());
    if (m_previousFocus) {
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    }
    emit closed();
    deleteLater();
}

void Sheet::place() {
    QWidget* area = parentWidget();
    setGeometry(area->rect());
    const QSize content = m_size == Size::compact
                              ? compactSize(area->size() - QSize(2 * compactRoom, 2 * compactRoom))
                              : QSize();
    const QSize size = panelSize(m_size, area->size(), m_minimum, content);
    m_panel->setGeometry(QRect(
        QPoint((width() - size.width()) / 2, std::max(0, (height() - size.height()) / 2)), size));
}

bool Sheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    } else if (watched == m_panel && event->type() == QEvent::LayoutRequest &&
               m_size == Size::compact) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void Sheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

bool Sheet::focusNextPrevChild(bool next) {
    // Tab runs round the sheet's own controls and never reaches the page
    // beneath; it moves straight from the last to the first, so the page
    // never holds the focus on the way.
    const QList<QWidget*> stops = tabStops(this);
    if (stops.isEmpty()) {
        return true;
    }
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    QWidget* target = at < 0 ? (next ? stops.first() : stops.last())
                             : stops[(at + (next ? 1 : count - 1)) % count];
    if (target == QApplication::focusWidget()) {
        // A lone stop keeps the focus; taken and given back, it draws the
        // ring that Tab asks for.
        target->clearFocus();
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace morvaint
