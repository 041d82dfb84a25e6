#pragma once

#include <QDate>
#include <QList>

#include "curriculum/exercise.h"
#include "curriculum/stage.h"
#include "game/environment.h"
#include "ui/journey/stage_stone.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

class PlainButton;
class ProgressRing;
class TextLabel;

// The root page of the Journey tab, "The Path": how far the learner has
// walked (the progress ring, the rank title, the teacher's name and the
// saying of the day) and the eight stages as a path of stones, each opening
// its stage page; locked stones are shown but inert. It changes nothing and
// follows every change of the progress.
//
// The journey's pages are opened through `pageFor`, one builder per kind of
// value they push (a stage, a lesson, an exercise), so the shell's demo
// screens open exactly what a click would.
class JourneyView : public ScrollPage {
    Q_OBJECT

public:
    explicit JourneyView(Environment environment, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* pageFor(const Environment& environment, const Stage& stage);
    [[nodiscard]] static QWidget* pageFor(const Environment& environment, const Lesson& lesson);
    [[nodiscard]] static QWidget* pageFor(const Environment& environment, const Exercise& exercise);

    // How a stage stands on the path for the learner's progress.
    [[nodiscard]] static StoneState stone(const AppModel& app, const Stage& stage);
    // The saying shown on `date`: one per calendar day, in table order.
    [[nodiscard]] static QString sayingOf(QDate date);

    [[nodiscard]] ProgressRing* ring() const { return m_ring; }
    [[nodiscard]] TextLabel* rankLabel() const { return m_rank; }
    [[nodiscard]] TextLabel* sayingLabel() const { return m_saying; }
    [[nodiscard]] const QList<PlainButton*>& stoneLinks() const { return m_links; }
    [[nodiscard]] const QList<StageStone*>& stones() const { return m_stones; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Environment m_environment;
    ProgressRing* m_ring;
    TextLabel* m_rank;
    TextLabel* m_saying;
    QList<PlainButton*> m_links;
    QList<StageStone*> m_stones;
};

} // namespace morvaint
