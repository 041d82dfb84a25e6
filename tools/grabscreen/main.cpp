// Saves what an X display shows to a PNG file, from outside the program
// being looked at: `grabscreen <out.png> [seconds to wait]`.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: grabscreen <out.png> [seconds]\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    if (argc > 2) {
        QThread::msleep(static_cast<unsigned long>(std::atof(argv[2]) * 1000));
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "grabscreen: no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "grabscreen: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
