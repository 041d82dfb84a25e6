#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QWidget;

namespace morvaint {

class ScrollPage;

// One image of a screen state: the window at `size`, or, when `whole` is
// set, the whole length of that scrolling page at the size's width, grown
// from a window of the size's height.
struct Shot {
    QString name; // the image's file name, without ".png"
    QSize size;
    ScrollPage* whole = nullptr;
};

// What is done at each screen state a scene brings its window to. The
// scenes reach every state once; the screenshot tool writes the state's
// images, the screen-state test looks at the window at the program's window
// sizes. Either way the window is left at the size it had.
class Capture {
public:
    virtual ~Capture() = default;

    // `window` shows the state `name` of a scene; `shots` are its images.
    virtual void state(const QString& name, QWidget& window, const QList<Shot>& shots) = 0;
    // Lets animations run on for about `milliseconds`, where an image wants
    // them caught part way (a breathing circle half grown, a piece's slide
    // done). Nothing a scene waits for depends on it.
    virtual void letRun(int milliseconds) = 0;
    // The scene `scene` did not get to the state it waited for.
    virtual void missed(const QString& scene, const QString& what) = 0;
    // Whether scenes show their pages in the program's own window, over its
    // menu and tabs, rather than in a window holding the page alone.
    [[nodiscard]] virtual bool inProgramWindow() const { return false; }
};

} // namespace morvaint
