#pragma once

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;
class QBoxLayout;

namespace morvaint {

// The frame every scrolling page shares: a frameless vertical scroll area on
// ink whose content is one column, padded on every edge, inside the page
// frame (at most 860 wide and centred). Items stretch to the column's width
// unless added with an alignment; the column starts at the top. The page
// takes no focus of its own: it scrolls by the arrow, page, Home and End
// keys wherever the focus is inside it (keys the focused control uses stay
// with it), and a control that gets the focus by keyboard is scrolled into
// view.
class ScrollPage : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollPage(int spacing, int padding = 20, QWidget* parent = nullptr);
    ~ScrollPage() override;

    void add(QWidget* item, Qt::Alignment alignment = {});
    void addLayout(QLayout* layout);
    // Extra space before the next item, on top of the column's spacing.
    void addSpacing(int points);
    // The column the items go into, for the rare page that arranges it itself.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // The widget holding the column (inside the page frame).
    [[nodiscard]] QWidget* columnWidget() const { return m_columnWidget; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFocus(QWidget* focused);
    void growToContent();

    QVBoxLayout* m_column;
    QWidget* m_columnWidget;
    // The focused plain button inside the page, whose upright arrows scroll.
    QPointer<QWidget> m_focusedButton;
    QMetaObject::Connection m_focusWatch;
};

// A row that scrolls sideways without a scroll bar, for strips of tiles and
// boards. As views that scroll only sideways do, it turns the wheel's upright
// turns into sideways scrolling, and hands them on to the page around it
// once it is at that end or cannot scroll at all; a sideways swipe or Shift
// with the wheel moves it too. It takes no focus itself, scrolls by the left
// and right arrows, and scrolls a tile that takes the focus into view.
class HorizontalStrip : public QScrollArea {
    Q_OBJECT

public:
    explicit HorizontalStrip(int spacing, QWidget* parent = nullptr);

    void add(QWidget* item);
    [[nodiscard]] QBoxLayout* row() const { return m_row; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QBoxLayout* m_row;
};

} // namespace morvaint
