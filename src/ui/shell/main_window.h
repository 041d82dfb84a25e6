#pragma once

#include <QMainWindow>

#include "game/environment.h"

namespace morvaint {

class RootView;
class TextLabel;

// One window of the program: its own tab shell over the shared model, the
// Window menu that opens another, and above the pages a quiet line while the
// learner's progress cannot be saved.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1100, 860};
    // Fits a 768-pixel screen; the window is a little taller when the menu
    // bar and the tallest sheet (the breathing practice, 680) need more.
    static constexpr QSize minimumSize{640, 700};

    explicit MainWindow(Environment environment, QWidget* parent = nullptr);

    [[nodiscard]] RootView* rootView() const { return m_root; }
    // The line that says the learner's progress could not be saved; hidden
    // while saves work.
    [[nodiscard]] TextLabel* saveNotice() const { return m_saveNotice; }

signals:
    void newWindowRequested();

private:
    void showSaveFailure();

    RootView* m_root;
    TextLabel* m_saveNotice;
};

} // namespace morvaint
