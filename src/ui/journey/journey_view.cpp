/*
 * Builds the path's root page once, a header card and one stone for each stage, and from then on
 * only updates those widgets. The constructor fills two parallel lists, in which the link and the
 * stone at one index belong to the same stage, and the refresh walks them together, working out
 * each stone's state from the app model. That refresh runs at the end of construction, on each
 * progress change and whenever the page is shown. A click on a stone goes through the static page
 * builders, which need no instance of the page.
 */
#include "ui/journey/journey_view.h"

#include <chrono>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "ui/journey/exercise_view.h"
#include "ui/journey/journey_parts.h"
#include "ui/journey/lesson_view.h"
#include "ui/journey/progress_ring.h"
#include "ui/journey/stage_view.h"
#include "ui/journey/stone_path.h"
#include "ui/kit/card.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/text_label.h"

namespace morvaint {

JourneyView::JourneyView(Environment environment, QWidget* parent)
    : ScrollPage(22, 20, parent), m_environment(std::move(environment)), m_ring(new ProgressRing),
      m_rank(new TextLabel(QString(), TextLook(TextStyle::title3).serif().semibold())),
      m_saying(new TextLabel(QString(),
                             TextLook(TextStyle::footnote, Color::paperDim()).serif().italic())) {
    setWindowTitle(tr("The Path"));

    auto* header = new Card(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(m_ring, 0, Qt::AlignVCenter);
    // The three lines together in the middle of the row, 4 apart, beside the ring.
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    words->addStretch(1);
    words->addWidget(m_rank);
    words->addWidget(
        new TextLabel(tr("Guided by Master Kū"), TextLook(TextStyle::caption, Color::gold())));
    words->addWidget(m_saying);
    words->addStretch(1);
    row->addLayout(words, 1);
    header->contentLayout()->addLayout(row);
    add(header);

    auto* path = new StonePath(StageStone::haloRoom);
    for (const Stage& stage : Curriculum::stages()) {
        auto* link = new PlainButton;
        auto* stone = new StageStone(stage, {});
        auto* fill = new QVBoxLayout(link);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(stone);
        link->setAccessibleName(QString::fromStdString(stage.zenName));
        // The ring goes round the stone, the stage's own shape, not the whole row.
        link->setFocusRingOutline([link, stone] {
            return stone->focusOutline().translated(stone->mapTo(link, QPoint()));
        });
        // The closure owns copies of the environment and the stage, because the click comes long
        // after the loop's reference has ended.
        JourneyParts::opens(
            link, [environment = m_environment, stage] { return pageFor(environment, stage); });
        path->add(link);
        m_links.append(link);
        m_stones.append(stone);
    }
    add(path);

    // Without an app model the page still shows a saying; the ring, the rank and the stones then
    // stay as they were built.
    if (m_environment.app != nullptr) {
        connect(m_environment.app, &AppModel::progressChanged, this, &JourneyView::refresh);
    }
    refresh();
}

QWidget* JourneyView::pageFor(const Environment& environment, const Stage& stage) {
    return new StageView(environment, stage);
}

QWidget* JourneyView::pageFor(const Environment& environment, const Lesson& lesson) {
    return new LessonView(environment, lesson);
}

QWidget* JourneyView::pageFor(const Environment& environment, const Exercise& exercise) {
    return new ExerciseView(environment, exercise);
}

StoneState JourneyView::stone(const AppModel& app, const Stage& stage) {
    // isLast compares the id with the number of stages, so the ids must count up from 1 without
    // gaps: of eight stages, the one with id 8 is last.
    return {
        .unlocked = app.isUnlocked(stage),
        .fraction = app.stageProgress(stage),
        .sealed = app.progress().trialsWon.contains(stage.id),
        .current = stage.id == app.currentStage().id,
        .isLast = stage.id == static_cast<int>(Curriculum::stages().size()),
    };
}

QString JourneyView::sayingOf(QDate date) {
    // An invalid date has no usable year, month or day to convert, so it keeps day 0 and shows
    // that day's saying.
    long day = 0;
    if (date.isValid()) {
        day = Curriculum::dayNumber(std::chrono::year_month_day(
            std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
            std::chrono::day(static_cast<unsigned>(date.day()))));
    }
    return QString::fromStdString(Curriculum::sayingOfTheDay(day));
}

void JourneyView::showEvent(QShowEvent* event) {
    ScrollPage::showEvent(event);
    // The saying follows the calendar day whenever the path comes back on screen.
    refresh();
}

void JourneyView::refresh() {
    m_saying->setPlainText(sayingOf(QDate::currentDate()));
    const AppModel* app = m_environment.app;
    // The saying depends on the date alone, so it is set before this return.
    if (app == nullptr) {
        return;
    }
    m_ring->setFraction(app->overallProgress());
    m_rank->setPlainText(app->rankTitle());
    // One index serves both lists because the constructor appends to them in the same pass; a
    // stone added without its link would shift the pairs or run past the end.
    for (int i = 0; i < m_stones.size(); ++i) {
        const StoneState state = stone(*app, m_stones[i]->stage());
        m_stones[i]->setState(state);
        // A locked stone neither reacts nor opens anything.
        m_links[i]->setEnabled(state.unlocked);
        // A stone that became or left the current one gained or lost its halo.
        m_links[i]->updateFocusRing();
    }
}

} // namespace morvaint
