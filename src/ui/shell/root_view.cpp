/*
 * Lays five pages under one tab bar and decides which is in view. A click reaches setTab through
 * the bar's activated signal and the demo screen calls setTab directly, so both take the same
 * path. The stacks are built once, in the constructor, and switching merely changes the index
 * shown, so pages pushed on a stack stay there. The first show asks for the speed measurement and
 * then applies the demo screen.
 */
#include "ui/shell/root_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "engine/device_profile.h"
#include "ui/calm/meditate_view.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/practice_hub_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/play/play_setup_view.h"
#include "ui/shell/settings_view.h"
#include "ui/shell/tab_bar.h"

namespace morvaint {

namespace {

// The order must follow RootView::Tab, since a row's index here is also its page index: Practice
// is the third row, index 2, the value of practice.
const QList<TabBar::Tab>& tabs() {
    static const QList<TabBar::Tab> table{
        {QStringLiteral("Journey"),
         QStringLiteral("point.topright.arrow.triangle.backward.to.point.bottomleft.scurvepath")},
        {QStringLiteral("Play"), QStringLiteral("checkerboard.rectangle")},
        {QStringLiteral("Practice"), QStringLiteral("puzzlepiece")},
        {QStringLiteral("Meditate"), QStringLiteral("wind")},
        {QStringLiteral("Settings"), QStringLiteral("gearshape")},
    };
    return table;
}

} // namespace

RootView::RootView(Environment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_tabBar(new TabBar(tabs(), this)),
      m_pages(new QStackedWidget(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabBar);
    column->addWidget(m_pages, 1);
    // Adding in index order ties page i to tab i. QStackedWidget shows the first page added, which
    // matches the bar's own start at index 0, so nothing needs selecting here.
    for (int i = 0; i < tabCount; ++i) {
        m_stacks[i] = new NavigationStack(makeRoot(i), m_pages);
        m_pages->addWidget(m_stacks[i]);
    }
    connect(m_tabBar, &TabBar::activated, this, &RootView::setTab);
}

QWidget* RootView::makeRoot(int tab) {
    switch (tab) {
    case journey:
        return new JourneyView(m_environment);
    case play:
        return new PlaySetupView(m_environment);
    case practice:
        return new PracticeHubView(m_environment);
    case meditate:
        return new MeditateView(m_environment);
    case settings:
    default:
        return new SettingsView(m_environment);
    }
}

int RootView::tab() const {
    return m_pages->currentIndex();
}

// An index out of range or the current tab is dropped, so tabChanged tells of real changes only.
// Updating the bar does not emit activated, so there is no loop back into this method.
void RootView::setTab(int tab) {
    if (tab < 0 || tab >= tabCount || tab == this->tab()) {
        return;
    }
    m_tabBar->setCurrent(tab);
    m_pages->setCurrentIndex(tab);
    emit tabChanged(tab);
}

// Qt sends this event again whenever a hidden window is shown, so the flag keeps the work to the
// first time.
void RootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    if (m_environment.device != nullptr) {
        // Returns at once when the run has measured already.
        m_environment.device->measure();
    }
    applyDemoScreen();
}

void RootView::applyDemoScreen() {
    if (m_environment.app == nullptr || !m_environment.app->demoScreen()) {
        return;
    }
    const QString& value = *m_environment.app->demoScreen();
    const std::optional<Stage> stage = Curriculum::stage(3);
    if (!stage) {
        return;
    }
    NavigationStack* journeyStack = m_stacks[journey];
    if (value == QLatin1String("stage") || value == QLatin1String("lesson") ||
        value == QLatin1String("exercise")) {
        // Each page over the one before, so going back walks the way a click came.
        journeyStack->push(JourneyView::pageFor(m_environment, *stage));
        // "stage" stops after one page, "lesson" after two, and "exercise" goes on to a third. The
        // empty checks also keep front() from being called on an empty list.
        if (value == QLatin1String("stage") || stage->lessons.empty()) {
            return;
        }
        const Lesson& lesson = stage->lessons.front();
        journeyStack->push(JourneyView::pageFor(m_environment, lesson));
        if (value == QLatin1String("lesson") || lesson.exercises.empty()) {
            return;
        }
        journeyStack->push(JourneyView::pageFor(m_environment, lesson.exercises.front()));
    } else if (value == QLatin1String("game")) {
        setTab(play);
    } else if (value == QLatin1String("breath")) {
        setTab(meditate);
    }
}

} // namespace morvaint
