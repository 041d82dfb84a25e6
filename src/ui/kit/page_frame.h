#pragma once

#include <QWidget>

namespace morvaint {

// Keeps a page readable on wide windows: the content is at most 860 wide and
// centred; on narrower windows it takes the whole width.
class PageFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumContentWidth = 860;

    explicit PageFrame(QWidget* content, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
};

} // namespace morvaint
