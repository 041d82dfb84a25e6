#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "game/environment.h"

namespace morvaint {

class AppModel;
class MainWindow;

// The application: the one application model of the run, created before the
// first window from the stored records and the command line, and every
// window over it. Each window has its own tabs and pages; a change made in
// one shows in all. The run ends when the last window closes.
class MorvaintApp : public QObject {
    Q_OBJECT

public:
    // The real settings store and keyring, and the process's arguments.
    explicit MorvaintApp(const QStringList& arguments, QObject* parent = nullptr);
    // Around a model and services made elsewhere (tests); the model must
    // outlive the application.
    explicit MorvaintApp(Environment environment, QObject* parent = nullptr);
    ~MorvaintApp() override;

    MainWindow* openWindow();
    [[nodiscard]] AppModel& model() const { return *m_environment.app; }
    [[nodiscard]] QList<MainWindow*> windows() const;

private:
    std::unique_ptr<AppModel> m_ownedModel;
    Environment m_environment;
    QList<QPointer<MainWindow>> m_windows;
};

} // namespace morvaint
