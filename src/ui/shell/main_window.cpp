#include "ui/shell/main_window.h"

#include <QApplication>
#include <QMenuBar>

#include "ui/shell/root_view.h"

namespace morvaint {

MainWindow::MainWindow(Environment environment, QWidget* parent)
    : QMainWindow(parent), m_root(new RootView(std::move(environment), this)) {
    setWindowTitle(QStringLiteral("Morvaint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(minimumSize);
    resize(defaultSize);
    setCentralWidget(m_root);

    QMenu* window = menuBar()->addMenu(tr("&Window"));
    QAction* newWindow = window->addAction(tr("New Window"));
    newWindow->setShortcut(QKeySequence::New);
    connect(newWindow, &QAction::triggered, this, &MainWindow::newWindowRequested);
    QAction* close = window->addAction(tr("Close Window"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    window->addSeparator();
    QAction* quit = window->addAction(tr("Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

} // namespace morvaint
