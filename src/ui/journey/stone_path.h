#pragma once

#include <QList>
#include <QWidget>

namespace morvaint {

// The journey's column of stone links, each as tall as its row and the next
// one starting `overlap` above its end: the halo room above a stone lies
// over the end of the line coming down from the stone before, so the line
// meets the stone and the stones keep the rhythm of stone plus line.
class StonePath : public QWidget {
    Q_OBJECT

public:
    explicit StonePath(int overlap, QWidget* parent = nullptr);

    void add(QWidget* link);
    [[nodiscard]] const QList<QWidget*>& links() const { return m_links; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] int linkHeight(const QWidget* link, int width) const;
    void place();

    QList<QWidget*> m_links;
    int m_overlap;
};

} // namespace morvaint
