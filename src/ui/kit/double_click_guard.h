#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace morvaint {

// Keeps the rest of a double-click away from what its first click brought
// up. When the first click pushes a page or opens a sheet, the second click
// reaches the new widget under the pointer as a double-click event with no
// press before it, and a button takes a double-click for a press. An armed
// area ignores such a double-click, and the release after it, when it comes
// before any press and within the double-click interval. A genuine click
// always starts with a press, which disarms the guard, so a click right
// after a page appears works at once and nothing is locked for a set time.
class DoubleClickGuard final : public QObject {
    Q_OBJECT

public:
    // Arms the guard of `area`, made on first use and owned by the area.
    static void arm(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DoubleClickGuard(QWidget* area);
    void start();
    void stop();
    [[nodiscard]] bool covers(const QObject* object) const;

    QWidget* m_area;
    QElapsedTimer m_since;
    bool m_armed = false;
    bool m_releasePending = false;
};

} // namespace morvaint
