#include "tools/screenshots/scene_window.h"

#include <QVBoxLayout>

#include "tools/screenshots/capture.h"
#include "tools/screenshots/scene_world.h"
#include "ui/kit/navigation_stack.h"
#include "ui/shell/main_window.h"
#include "ui/shell/root_view.h"

namespace morvaint {

SceneWindow::SceneWindow(Capture& capture, const Environment& environment, QWidget* page,
                         QSize size) {
    if (capture.inProgramWindow()) {
        // The window's own roots need no measuring of the device.
        Environment shell = environment;
        shell.device = nullptr;
        auto window = std::make_unique<MainWindow>(shell);
        // The window closes itself only when it is closed, never here.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_stack = window->rootView()->stack(window->rootView()->tab());
        m_stack->push(page);
        m_window = std::move(window);
        size = size.expandedTo(MainWindow::minimumSize);
    } else {
        m_window = std::make_unique<QWidget>();
        m_window->setMinimumSize(1, 1);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_stack = new NavigationStack(page);
        layout->addWidget(m_stack);
    }
    m_window->resize(size);
    m_window->show();
    settleFor(30);
}

SceneWindow::~SceneWindow() = default;

void SceneWindow::warmUp(Capture& capture) {
    (void)m_window->grab();
    capture.letRun(200);
}

} // namespace morvaint
