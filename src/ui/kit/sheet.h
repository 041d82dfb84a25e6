#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

namespace morvaint {

// An in-window modal panel over the dimmed window, the way the program asks
// for a choice or shows a result without leaving the page. The sheet covers
// its window, takes every click and key while it is shown, and owns its
// content; it closes by Escape or by its content calling `dismiss`, tells its
// owner through `closed`, and is then destroyed with its content.
class Sheet : public QWidget {
    Q_OBJECT

public:
    enum class Size {
        medium,  // 560 wide, 60 % of the window's height
        large,   // 80 % of the window's width, 90 % of its height
        compact, // as large as the content asks, for small dialogs
    };

    // Shows `content` over the window `anchor` lives in. Never smaller than
    // `minimum`; content taller than the panel should scroll itself.
    static Sheet* present(QWidget* anchor, QWidget* content, Size size, QSize minimum = {});
    // The sheet `widget` is shown in, or null.
    [[nodiscard]] static Sheet* of(const QWidget* widget);

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] bool isDismissed() const { return m_dismissed; }
    // The panel's size for a window of `window` size.
    [[nodiscard]] static QSize panelSize(Size size, QSize window, QSize minimum, QSize content);

public slots:
    // Closes the sheet once; later calls do nothing.
    void dismiss();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Sheet(QWidget* window, QWidget* content, Size size, QSize minimum);
    void place();

    QWidget* m_panel;
    QWidget* m_content;
    Size m_size;
    QSize m_minimum;
    QPointer<QWidget> m_previousFocus;
    bool m_dismissed = false;
};

} // namespace morvaint
