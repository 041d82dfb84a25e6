#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace morvaint {

// The row of tabs across the top of the window: each tab its symbol above
// its title, the selected one in sage. Clicking a tab, or Space on it,
// selects it; every tab is a Tab stop of its own.
class TabBar : public QWidget {
    Q_OBJECT

public:
    struct Tab {
        QString title;
        QString symbol;
    };

    explicit TabBar(const QList<Tab>& tabs, QWidget* parent = nullptr);

    [[nodiscard]] int current() const { return m_current; }
    void setCurrent(int index);
    [[nodiscard]] int count() const { return static_cast<int>(m_buttons.size()); }
    [[nodiscard]] QAbstractButton* button(int index) const { return m_buttons.value(index); }

signals:
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QAbstractButton*> m_buttons;
    int m_current = 0;
};

} // namespace morvaint
