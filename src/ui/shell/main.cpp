#include <QApplication>

#include "ui/kit/appearance.h"
#include "ui/shell/morvaint_app.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The settings store lives under these names.
    QApplication::setOrganizationName(QStringLiteral("Morvaint"));
    QApplication::setApplicationName(QStringLiteral("Morvaint"));
    QApplication::setApplicationVersion(QStringLiteral(MORVAINT_VERSION));
    morvaint::applyAppearance();

    morvaint::MorvaintApp app(QApplication::arguments());
    app.openWindow();
    return QApplication::exec();
}
