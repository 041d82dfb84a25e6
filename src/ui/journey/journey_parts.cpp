/*
 * Makes the padded row button the journey's pages use as a link, and ties a button to a page that
 * is built only when the button is clicked.
 */
#include "ui/journey/journey_parts.h"

#include <QHBoxLayout>

#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"

namespace morvaint::JourneyParts {

PlainButton* cardRow(int padding) {
    auto* button = new PlainButton;
    button->setBackground(Color::card(), 14);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(12);
    return button;
}

void opens(QAbstractButton* link, std::function<QWidget*()> page) {
    QObject::connect(link, &QAbstractButton::clicked, link, [link, page = std::move(page)] {
        // The stack is looked up at the click, so a link can be wired before it is placed in one;
        // outside a stack no page is made.
        if (NavigationStack* stack = NavigationStack::of(link)) {
            stack->push(page());
        }
    });
}

} // namespace morvaint::JourneyParts
