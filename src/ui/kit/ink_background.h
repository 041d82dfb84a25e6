#pragma once

class QWidget;

namespace morvaint {

// The page background of every screen: ink behind the content, and no
// frame or system base colour of a scroll area, list or form showing through.
namespace InkBackground {

void apply(QWidget* widget);

} // namespace InkBackground

} // namespace morvaint
