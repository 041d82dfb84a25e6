#pragma once

#include <QScrollArea>

class QVBoxLayout;
class QBoxLayout;

namespace morvaint {

// The frame every scrolling page shares: a frameless vertical scroll area on
// ink whose content is one column, padded on every edge, inside the page
// frame (at most 860 wide and centred). Items stretch to the column's width
// unless added with an alignment; the column starts at the top.
class ScrollPage : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollPage(int spacing, int padding = 20, QWidget* parent = nullptr);

    void add(QWidget* item, Qt::Alignment alignment = {});
    void addLayout(QLayout* layout);
    // Extra space before the next item, on top of the column's spacing.
    void addSpacing(int points);
    // The column the items go into, for the rare page that arranges it itself.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // The widget holding the column (inside the page frame).
    [[nodiscard]] QWidget* columnWidget() const { return m_columnWidget; }

private:
    QVBoxLayout* m_column;
    QWidget* m_columnWidget;
};

// A row that scrolls sideways without a scroll bar, for strips of tiles and
// boards: a trackpad's sideways swipe or Shift with the wheel moves it, and
// a tile that takes the keyboard focus is scrolled into view.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QBoxLayout* m_row;
};

} // namespace morvaint
