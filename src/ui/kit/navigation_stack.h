#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QStackedWidget;

namespace morvaint {

class TextLabel;
class TextButton;

// Where a page's toolbar item stands in the title bar.
enum class ToolbarPlace {
    cancellation,  // leading, after the back button
    primaryAction, // trailing
    confirmation,  // trailing, last
};

// A stack of pages under one title bar, the way every tab and most sheets
// move between pages: the bar shows the top page's title (its window title),
// a back button when the stack is deeper than its root, and the top page's
// toolbar items. Pages are plain widgets owned by the stack; going back
// destroys the page that is left, so its state never outlives it. Tab meets
// the bar before the page below it; going back gives the focus back to the
// control that had it when the page was pushed; the rest of a double-click
// that pushed or left a page does not reach what appears under the pointer.
class NavigationStack : public QWidget {
    Q_OBJECT

public:
    explicit NavigationStack(QWidget* root, QWidget* parent = nullptr);
    ~NavigationStack() override;

    // Shows `page` on top; the stack takes ownership.
    void push(QWidget* page);
    // Leaves the top page (destroying it); nothing at the root.
    void pop();
    void popToRoot();

    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget* top() const;
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] QWidget* page(int index) const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] TextButton* backButton() const { return m_back; }

    // The innermost stack that holds `widget`, or null.
    [[nodiscard]] static NavigationStack* of(const QWidget* widget);
    // Adds a text button to `page`'s toolbar. The returned action is the
    // item: trigger it to act, hide it to take the item away.
    static QAction* addToolbarItem(QWidget* page, ToolbarPlace place, const QString& text);
    // The button that stands for `action` while its page is on top.
    [[nodiscard]] TextButton* toolbarButton(const QAction* action) const;

signals:
    void topChanged(QWidget* top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removePage(QWidget* page);
    void showTop();
    void rebuildBar();
    void addBarItem(QAction* action, ToolbarPlace place, int& leadingAt);
    // Puts the bar's controls before the top page's in the focus chain.
    void orderFocus();

    QStackedWidget* m_pages;
    TextButton* m_back;
    TextLabel* m_title;
    QHBoxLayout* m_leading;
    QHBoxLayout* m_trailing;
    QList<QPointer<TextButton>> m_items;
    // For each page, the control that had the focus when it was pushed.
    QHash<const QWidget*, QPointer<QWidget>> m_focusBefore;
};

} // namespace morvaint
