// screenshots [output directory]
//
// Renders the program's screens to PNG files, for looking at the design:
// the boards in every theme, the shared widgets and the pieces, then every
// page in its states, wide and narrow. Runs on the offscreen platform unless
// told otherwise; set QT_SCALE_FACTOR=2 for double-density images
// (`make screenshots` writes both). Exits non-zero when a scene never got
// to a state it waited for.

#include <QApplication>
#include <QDir>

#include "tools/screenshots/image_capture.h"
#include "tools/screenshots/scenes.h"
#include "ui/kit/appearance.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    morvaint::applyAppearance();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);

    morvaint::saveBoardShots(outDir);
    morvaint::ImageCapture capture(outDir);
    morvaint::allScenes(capture);
    return capture.complete() ? 0 : 1;
}
