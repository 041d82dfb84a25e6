#include "ui/board/page_frame.h"

#include <QHBoxLayout>

namespace morvaint {

PageFrame::PageFrame(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // The content takes all the width up to its maximum; the two stretches
    // share what is left, so it stays centred.
    row->addWidget(content, 1000);
    row->addStretch(1);
    content->setMaximumWidth(maximumContentWidth);
    setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
}

} // namespace morvaint
