#pragma once

#include <QWidget>

namespace morvaint {

// The card of the calm-move checklist: one numbered row per step, a gold
// badge with the number beside the step's title and its explanation. Shown
// at the foot of the meditation page and on the library page.
class ChecklistView : public QWidget {
    Q_OBJECT

public:
    explicit ChecklistView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace morvaint
