#pragma once

#include <QMainWindow>

#include "game/environment.h"

namespace morvaint {

class RootView;

// One window of the program: its own tab shell over the shared model, and
// the Window menu that opens another.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1100, 860};
    // Leaves room for the tallest sheet (the breathing practice, 680).
    static constexpr QSize minimumSize{640, 760};

    explicit MainWindow(Environment environment, QWidget* parent = nullptr);

    [[nodiscard]] RootView* rootView() const { return m_root; }

signals:
    void newWindowRequested();

private:
    RootView* m_root;
};

} // namespace morvaint
