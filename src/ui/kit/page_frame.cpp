#include "ui/kit/page_frame.h"

#include <QHBoxLayout>

namespace morvaint {

PageFrame::PageFrame(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The expanding content takes all the width up to its maximum; only then
    // do the two spacers share what is left, so it stays centred.
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    row->addWidget(content);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    QSizePolicy policy = content->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    content->setSizePolicy(policy);
    content->setMaximumWidth(maximumContentWidth);
    setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
}

} // namespace morvaint
