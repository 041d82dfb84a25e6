#include "ui/shell/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "ui/calm/meditate_view.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_label.h"
#include "ui/shell/root_view.h"

namespace morvaint {

MainWindow::MainWindow(Environment environment, QWidget* parent)
    : QMainWindow(parent), m_root(new RootView(std::move(environment))),
      m_saveNotice(new TextLabel(QString(), TextLook(TextStyle::callout, Color::ember()))) {
    setWindowTitle(QStringLiteral("Morvaint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(minimumSize);
    resize(defaultSize);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_saveNotice->setContentsMargins(20, 8, 20, 8);
    m_saveNotice->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_saveNotice);
    column->addWidget(m_root, 1);
    setCentralWidget(central);
    if (AppModel* app = m_root->environment().app) {
        connect(app, &AppModel::saveFailureChanged, this, &MainWindow::showSaveFailure);
    }
    showSaveFailure();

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

    // A sheet stays below the menu bar, so the tallest one needs the bar's
    // height on top of its own.
    setMinimumHeight(std::max(minimumSize.height(),
                              MeditateView::sheetMinimumHeight + menuBar()->sizeHint().height()));
}

void MainWindow::showSaveFailure() {
    const AppModel* app = m_root->environment().app;
    const QString reason = app ? app->saveFailure() : QString();
    m_saveNotice->setPlainText(
        reason.isEmpty() ? QString() : tr("Your progress could not be saved: %1.").arg(reason));
    m_saveNotice->setVisible(!reason.isEmpty());
}

} // namespace morvaint
