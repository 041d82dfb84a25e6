#include "ui/shell/morvaint_app.h"

#include "app/app_model.h"
#include "app/settings_store.h"
#include "masters/key_store.h"
#include "ui/shell/main_window.h"

namespace morvaint {

MorvaintApp::MorvaintApp(const QStringList& arguments, QObject* parent)
    : QObject(parent),
      m_ownedModel(std::make_unique<AppModel>(std::make_unique<QSettingsStore>(),
                                              std::make_shared<SecretKeyStore>(), arguments)),
      m_environment(Environment::standard(m_ownedModel.get())) {}

MorvaintApp::MorvaintApp(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)) {}

MorvaintApp::~MorvaintApp() {
    // Windows hold pages that read the model; they go first.
    for (const QPointer<MainWindow>& window : m_windows) {
        delete window.data();
    }
}

MainWindow* MorvaintApp::openWindow() {
    auto* window = new MainWindow(m_environment);
    connect(window, &MainWindow::newWindowRequested, this, &MorvaintApp::openWindow);
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    window->show();
    return window;
}

QList<MainWindow*> MorvaintApp::windows() const {
    QList<MainWindow*> open;
    for (const QPointer<MainWindow>& window : m_windows) {
        if (window) {
            open.append(window);
        }
    }
    return open;
}

} // namespace morvaint
