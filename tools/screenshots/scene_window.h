#pragma once

#include <memory>

#include <QSize>
#include <QWidget>

#include "game/environment.h"

namespace morvaint {

class Capture;
class NavigationStack;

// A scene's page shown as the program shows it, in a window of its own:
// either at the root of a navigation stack that fills the window, or, when
// the capture asks for the program's window, on top of the first tab's stack
// of a main window over `environment`'s model (its sheets then cover the
// menu and the tabs as they do for a person). Like the program's window, its
// least size is its own and not its content's, so content that needs more
// room than the window leaves runs past its edge, where a look sees it.
class SceneWindow {
public:
    SceneWindow(Capture& capture, const Environment& environment, QWidget* page, QSize size);
    ~SceneWindow();
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    [[nodiscard]] QWidget& window() const { return *m_window; }
    // The stack holding the page.
    [[nodiscard]] NavigationStack& stack() const { return *m_stack; }
    // Paints the window once and lets it settle: a page that reads the
    // model or the keyring when it is first shown has its answer in.
    void warmUp(Capture& capture);

private:
    std::unique_ptr<QWidget> m_window;
    NavigationStack* m_stack = nullptr;
};

} // namespace morvaint
