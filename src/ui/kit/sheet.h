#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

namespace morvaint {

// An in-window modal panel over the dimmed pages, the way the program asks
// for a choice or shows a result without leaving the page. The sheet covers
// the window's page area (below a main window's menu bar, which stays in
// reach), takes every click and key there while it is shown, and owns its
// content; it closes by Escape or by its content calling `dismiss`, tells
// its owner through `closed`, and is then destroyed with its content. To
// assistive technology it is a modal dialog named by its content's title.
class Sheet : public QWidget {
    Q_OBJECT

public:
    enum class Size {
        medium,  // 560 wide, 60 % of the page area's height
        large,   // 80 % of the page area's width, 90 % of its height
        compact, // as large as the content needs, for small dialogs
    };

    // Shows `content` over the page area of the window `anchor` lives in.
    // Never smaller than `minimum`; content taller than the panel should
    // scroll itself.
    static Sheet* present(QWidget* anchor, QWidget* content, Size size, QSize minimum = {});
    // The sheet `widget` is shown in, or null.
    [[nodiscard]] static Sheet* of(const QWidget* widget);
    // Where sheets over `anchor`'s window lie: a main window's central
    // widget, otherwise the window itself.
    [[nodiscard]] static QWidget* pageArea(const QWidget* anchor);

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] bool isDismissed() const { return m_dismissed; }
    // The content's navigation title: the title of a navigation stack, else
    // the content's window title.
    [[nodiscard]] QString title() const;
    // The panel's size for a page area of `area` size; `content` is what a
    // compact sheet's content needs.
    [[nodiscard]] static QSize panelSize(Size size, QSize area, QSize minimum, QSize content);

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
    Sheet(QWidget* area, QWidget* content, Size size, QSize minimum);
    void place();
    // The panel a compact sheet needs within `room`: the content's own
    // width within its minimum and maximum, and the height for that width.
    [[nodiscard]] QSize compactSize(QSize room) const;

    QWidget* m_panel;
    QWidget* m_content;
    Size m_size;
    QSize m_minimum;
    QPointer<QWidget> m_previousFocus;
    bool m_dismissed = false;
};

} // namespace morvaint
