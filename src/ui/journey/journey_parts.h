#pragma once

#include <functional>
#include <string>

#include <QString>

class QAbstractButton;
class QWidget;

namespace morvaint {

class PlainButton;

// Small pieces the journey's pages share.
namespace JourneyParts {

[[nodiscard]] inline QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A whole-row link on the card colour: the row's layout is the button's,
// padded by `padding` and 12 apart.
[[nodiscard]] PlainButton* cardRow(int padding);

// Clicking `link` pushes the page `page` makes onto the stack it is in.
void opens(QAbstractButton* link, std::function<QWidget*()> page);

} // namespace JourneyParts
} // namespace morvaint
