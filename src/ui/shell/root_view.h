#pragma once

#include <array>

#include <QString>
#include <QWidget>

#include "game/environment.h"

class QStackedWidget;

namespace morvaint {

class NavigationStack;
class TabBar;

// The shell of one window: five tabs, each with its own navigation stack,
// over the one application model. Switching tabs keeps every stack as it
// was. When the window first shows it measures the device's speed (once per
// run; later windows share the result) and opens the demo screen the
// program was launched with.
class RootView : public QWidget {
    Q_OBJECT

public:
    enum Tab { journey = 0, play = 1, practice = 2, meditate = 3, settings = 4 };
    static constexpr int tabCount = 5;

    explicit RootView(Environment environment, QWidget* parent = nullptr);

    [[nodiscard]] int tab() const;
    void setTab(int tab);
    [[nodiscard]] NavigationStack* stack(int tab) const { return m_stacks.at(tab); }
    [[nodiscard]] TabBar* tabBar() const { return m_tabBar; }
    [[nodiscard]] const Environment& environment() const { return m_environment; }

    // Opens the demo screen named by the application model's demo value:
    // the journey pages of stage 3 for "stage", "lesson" and "exercise", the
    // Play tab for "game", the Meditate tab for "breath".
    void applyDemoScreen();

signals:
    void tabChanged(int tab);

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QWidget* makeRoot(int tab);

    Environment m_environment;
    TabBar* m_tabBar;
    QStackedWidget* m_pages;
    std::array<NavigationStack*, tabCount> m_stacks{};
    bool m_appeared = false;
};

} // namespace morvaint
