#include "ui/kit/navigation_stack.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/kit/double_click_guard.h"
#include "ui/kit/focus_order.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr int barHeight = 44;
constexpr const char* placeProperty = "morvaintToolbarPlace";

// The bar behind the titles: ink with a hairline along its lower edge.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget* parent) : QWidget(parent) { setFixedHeight(barHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Color::ink());
        painter.fillRect(QRect(0, height() - 1, width(), 1), Color::hairline());
    }
};

std::optional<ToolbarPlace> placeOf(const QAction* action) {
    const QVariant value = action->property(placeProperty);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return static_cast<ToolbarPlace>(value.toInt());
}

} // namespace

NavigationStack::NavigationStack(QWidget* root, QWidget* parent)
    : QWidget(parent), m_pages(new QStackedWidget(this)), m_back(new TextButton(QString(), this)),
      m_title(new TextLabel(QString(), TextLook(TextStyle::headline), this)),
      m_leading(new QHBoxLayout), m_trailing(new QHBoxLayout) {
    auto* bar = new TitleBar(this);
    auto* grid = new QGridLayout(bar);
    // A text button is as wide as its label, so these are the distances
    // between the labels themselves and from the bar's edges.
    grid->setContentsMargins(14, 0, 16, 1);
    grid->setHorizontalSpacing(8);
    // Equal stretch on both sides keeps the title in the middle of the bar.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    m_leading->setSpacing(16);
    m_trailing->setSpacing(22);
    m_back->setSymbol(QStringLiteral("chevron.left"), 17);
    m_back->setAccessibleName(tr("Back"));
    m_back->setToolTip(tr("Back"));
    m_leading->addWidget(m_back);
    m_leading->addStretch();
    m_trailing->addStretch();
    grid->addLayout(m_leading, 0, 0);
    m_title->setWordWrap(false);
    m_title->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_title, 0, 1, Qt::AlignCenter);
    grid->addLayout(m_trailing, 0, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_pages, 1);

    connect(m_back, &QAbstractButton::clicked, this, &NavigationStack::pop);
    auto* back = new QShortcut(QKeySequence::Back, this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &NavigationStack::pop);

    push(root);
}

NavigationStack::~NavigationStack() {
    // The pages die with the stack; they must not report back to it. A page
    // gone back from but not yet deleted is still a child, so all of them.
    for (QObject* page : m_pages->children()) {
        disconnect(page, nullptr, this, nullptr);
    }
}

void NavigationStack::push(QWidget* page) {
    if (page == nullptr) {
        return;
    }
    if (QWidget* old = top()) {
        old->removeEventFilter(this);
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && isAncestorOf(focused)) {
            m_focusBefore.insert(page, focused);
        }
        // The new page appears under the pointer that pushed it.
        DoubleClickGuard::arm(this);
    }
    m_pages->addWidget(page);
    connect(page, &QObject::destroyed, this,
            [this, page] { removePage(static_cast<QWidget*>(page)); });
    showTop();
}

void NavigationStack::pop() {
    if (depth() <= 1) {
        return;
    }
    QWidget* leaving = top();
    leaving->removeEventFilter(this);
    const QPointer<QWidget> returnTo = m_focusBefore.take(leaving);
    m_pages->removeWidget(leaving);
    // Later, not now: the page may be running the very handler that asked.
    leaving->hide();
    leaving->deleteLater();
    DoubleClickGuard::arm(this);
    showTop();
    if (returnTo && returnTo->isVisible() && returnTo->isEnabled() &&
        returnTo->focusPolicy() != Qt::NoFocus) {
        returnTo->setFocus(Qt::OtherFocusReason);
    }
}

void NavigationStack::popToRoot() {
    while (depth() > 1) {
        pop();
    }
}

int NavigationStack::depth() const {
    return m_pages->count();
}

QWidget* NavigationStack::top() const {
    return depth() > 0 ? m_pages->widget(depth() - 1) : nullptr;
}

QWidget* NavigationStack::root() const {
    return page(0);
}

QWidget* NavigationStack::page(int index) const {
    return m_pages->widget(index);
}

QString NavigationStack::title() const {
    return m_title->plainText();
}

NavigationStack* NavigationStack::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(w)) {
            return stack;
        }
    }
    return nullptr;
}

QAction* NavigationStack::addToolbarItem(QWidget* page, ToolbarPlace place, const QString& text) {
    auto* action = new QAction(text, page);
    action->setProperty(placeProperty, static_cast<int>(place));
    page->addAction(action);
    return action;
}

TextButton* NavigationStack::toolbarButton(const QAction* action) const {
    for (const QPointer<TextButton>& button : m_items) {
        if (button && button->property("morvaintAction").value<QObject*>() == action) {
            return button;
        }
    }
    return nullptr;
}

bool NavigationStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == top()) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            // After the event, so a removed action is gone from the list.
            QMetaObject::invokeMethod(this, &NavigationStack::rebuildBar, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NavigationStack::removePage(QWidget* page) {
    // A page destroyed by someone else leaves the stack as if popped.
    m_focusBefore.remove(page);
    if (m_pages->indexOf(page) >= 0) {
        m_pages->removeWidget(page);
        showTop();
    }
}

void NavigationStack::showTop() {
    QWidget* current = top();
    if (current == nullptr) {
        return;
    }
    current->installEventFilter(this);
    m_pages->setCurrentWidget(current);
    rebuildBar();
    emit topChanged(current);
}

void NavigationStack::rebuildBar() {
    for (const QPointer<TextButton>& button : m_items) {
        // Later, not now: the button may be the one whose click got us here.
        if (button) {
            button->hide();
            button->deleteLater();
        }
    }
    m_items.clear();
    QWidget* current = top();
    m_back->setVisible(depth() > 1);
    m_title->setPlainText(current ? current->windowTitle() : QString());
    if (current == nullptr) {
        return;
    }
    int leadingAt = 1; // after the back button
    const QList<QAction*> actions = current->actions();
    for (const ToolbarPlace wanted :
         {ToolbarPlace::cancellation, ToolbarPlace::primaryAction, ToolbarPlace::confirmation}) {
        for (QAction* action : actions) {
            const std::optional<ToolbarPlace> place = placeOf(action);
            if (place == wanted && action->isVisible()) {
                addBarItem(action, *place, leadingAt);
            }
        }
    }
    orderFocus();
}

void NavigationStack::orderFocus() {
    // New widgets join the end of their window's focus chain, so the bar's
    // items, made afresh for each page, would come after the page. The bar
    // is drawn first: back, the leading items, the trailing ones (the order
    // they were made in), then the page in its own order.
    QList<QWidget*> order{m_back};
    for (const QPointer<TextButton>& button : m_items) {
        if (button) {
            order.append(button);
        }
    }
    order += focusChain(top());
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void NavigationStack::addBarItem(QAction* action, ToolbarPlace place, int& leadingAt) {
    auto* button = new TextButton(action->text(), this);
    button->setEnabled(action->isEnabled());
    button->setProperty("morvaintAction", QVariant::fromValue<QObject*>(action));
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    if (place == ToolbarPlace::cancellation) {
        m_leading->insertWidget(leadingAt++, button);
    } else {
        m_trailing->addWidget(button);
    }
    m_items.append(button);
}

} // namespace morvaint
