/*
 * Builds a stage's page once, from top to bottom, in the constructor; after that a change of
 * progress only touches the widgets kept in members. refresh() reads the progress into the lesson
 * marks, the solved counts and the trial's seal, once at the end of construction and again on
 * progressChanged. The practice sheet and the trial game are each held in a member while they are
 * open, and let go when the sheet closes or the game screen is destroyed. Without an app in the
 * environment the page is still built, but it shows no progress and starts no trial.
 */
#include "ui/journey/stage_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "engine/level.h"
#include "ui/calm/practice_session_view.h"
#include "ui/journey/dot_label.h"
#include "ui/journey/journey_parts.h"
#include "ui/journey/journey_view.h"
#include "ui/journey/master_choice.h"
#include "ui/play/game_view.h"
#include "ui/kit/card.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

using JourneyParts::text;

// A column of its own with no margins.
QVBoxLayout* columnOf(QWidget* owner, int spacing) {
    // Passing the owner installs the layout on it, so the owner must not have a layout already.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A headed section of the page: the heading above its body, 10 apart.
QWidget* section(const QString& heading, QWidget* body) {
    auto* box = new QWidget;
    QVBoxLayout* layout = columnOf(box, 10);
    layout->addWidget(new TextLabel(heading, TextLook(TextStyle::headline)));
    layout->addWidget(body);
    return box;
}

// Counts over the lesson's own exercises, not over the solved ids, so solutions from other lessons
// add nothing: with three exercises here and two of their ids in the progress, the result is 2.
int solvedCount(const Lesson& lesson, const Progress& progress) {
    return static_cast<int>(
        std::count_if(lesson.exercises.begin(), lesson.exercises.end(), [&](const Exercise& e) {
            return progress.solvedExercises.contains(text(e.id));
        }));
}

} // namespace

StageView::StageView(Environment environment, Stage stage, QWidget* parent)
    : ScrollPage(20, 20, parent), m_environment(std::move(environment)), m_stage(std::move(stage)) {
    setWindowTitle(tr("Stage %1").arg(m_stage.id));

    auto* header = new QWidget;
    QVBoxLayout* headerColumn = columnOf(header, 8);
    headerColumn->addWidget(
        new TextLabel(text(m_stage.plainName).toUpper(),
                      TextLook(TextStyle::caption, Color::paperDim()).bold().tracked(1.5)));
    headerColumn->addWidget(
        new TextLabel(text(m_stage.zenName), TextLook(TextStyle::largeTitle).serif().semibold()));
    headerColumn->addWidget(new TextLabel(
        text(m_stage.koan), TextLook(TextStyle::title3, Color::gold()).serif().italic()));
    add(header);

    add(new TextLabel(text(m_stage.intro),
                      TextLook(TextStyle::body, Color::withOpacity(Color::paper(), 0.9)).serif()));

    auto* goals = new QWidget;
    QVBoxLayout* goalColumn = columnOf(goals, 6);
    for (const std::string& goal : m_stage.goals) {
        goalColumn->addWidget(new DotLabel(text(goal)));
    }
    add(section(tr("You will learn"), goals));

    m_practiceButton = makePracticeCard();
    add(section(tr("Practice before you begin"), m_practiceButton));

    auto* lessons = new QWidget;
    QVBoxLayout* lessonColumn = columnOf(lessons, 10);
    for (const Lesson& lesson : m_stage.lessons) {
        PlainButton* row = makeLessonRow(lesson);
        lessonColumn->addWidget(row);
        m_lessonRows.append(row);
    }
    add(section(tr("Lessons"), lessons));

    add(section(tr("The trial"), makeTrialCard()));

    auto* reading = new QWidget;
    QVBoxLayout* readingColumn = columnOf(reading, 6);
    for (const std::string& book : m_stage.reading) {
        readingColumn->addWidget(
            new TextLabel(text(book), TextLook(TextStyle::callout, Color::paperDim()).serif()));
    }
    add(section(tr("Further reading"), reading));

    if (m_environment.app != nullptr) {
        connect(m_environment.app, &AppModel::progressChanged, this, &StageView::refresh);
    }
    // Comes last because it writes to the lesson marks and the trial seal, which the make
    // functions above have to create first.
    refresh();
}

StageView::~StageView() = default;

PlainButton* StageView::makePracticeCard() {
    auto* button = new PlainButton;
    auto* card = new Card(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(
        new SymbolView(QStringLiteral("wind"), pixelSize(TextStyle::title2), Color::mist()), 0,
        Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(3);
    const Practice& practice = m_stage.practice;
    words->addWidget(new TextLabel(text(practice.title), TextLook(TextStyle::headline)));
    // The summary is filled in last, so a percent sign followed by a digit inside it is not taken
    // for a place marker.
    words->addWidget(
        new TextLabel(tr("%1 min · %2").arg(practice.minutes).arg(text(practice.summary)),
                      TextLook(TextStyle::caption, Color::paperDim())));
    row->addLayout(words, 1);
    row->addWidget(
        new SymbolView(QStringLiteral("play.circle"), pixelSize(TextStyle::title2), Color::sage()),
        0, Qt::AlignVCenter);
    card->contentLayout()->addLayout(row);
    columnOf(button, 0)->addWidget(card);
    // No fill of its own: the radius rounds the focus ring like the card.
    button->setBackground(QColor(), Card::cornerRadius);
    // The title is drawn by a label inside the card, not set as the button's text, so assistive
    // technology is given the name separately.
    button->setAccessibleName(text(practice.title));
    connect(button, &QAbstractButton::clicked, this, &StageView::practise);
    return button;
}

// Besides building the row, this appends its mark and its count to the lists that refresh() walks
// by index. It must therefore run exactly once per lesson, in the order of m_stage.lessons.
PlainButton* StageView::makeLessonRow(const Lesson& lesson) {
    PlainButton* button = JourneyParts::cardRow(14);
    // The cast is unchecked: it relies on cardRow() giving the button a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(button->layout());
    auto* state =
        new SymbolView(QStringLiteral("circle"), pixelSize(TextStyle::title3), Color::paperDim());
    row->addWidget(state, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(3);
    words->addWidget(new TextLabel(text(lesson.id) + QStringLiteral("  ") + text(lesson.title),
                                   TextLook(TextStyle::headline)));
    words->addWidget(
        new TextLabel(text(lesson.idea), TextLook(TextStyle::caption, Color::paperDim())));
    row->addLayout(words, 1);
    // Stays null for a lesson without exercises, which would otherwise read 0/0. A real count
    // starts empty and gets its text from refresh().
    TabularLabel* count = nullptr;
    if (!lesson.exercises.empty()) {
        count = new TabularLabel(QString(), TextLook(TextStyle::caption, Color::paperDim()));
        row->addWidget(count, 0, Qt::AlignVCenter);
    }
    row->addWidget(new SymbolView(QStringLiteral("chevron.right"), pixelSize(TextStyle::caption),
                                  Color::paperDim()),
                   0, Qt::AlignVCenter);
    button->setAccessibleName(text(lesson.id) + QLatin1Char(' ') + text(lesson.title));
    m_lessonStates.append(state);
    // A null count is appended too, so that index i means the same lesson in both lists.
    m_lessonCounts.append(count);
    // The lambda holds its own copies of the environment and the lesson, so it refers to nothing
    // owned by this page. The lesson's page is built when the lambda is called, not along with the
    // row.
    JourneyParts::opens(button, [environment = m_environment, lesson] {
        return JourneyView::pageFor(environment, lesson);
    });
    return button;
}

QWidget* StageView::makeTrialCard() {
    // The same lookup as in trialConfig(), so the level named on the card is the one the trial is
    // played against.
    const Level& level = Level::level(m_stage.trialLevel);
    auto* card = new Card(16);
    card->contentLayout()->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_trialSeal =
        new SymbolView(QStringLiteral("seal"), pixelSize(TextStyle::title2), Color::gold());
    row->addWidget(m_trialSeal, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(8);
    m_trialTitle = new TextLabel(tr("Play %1 · %2").arg(text(level.name)).arg(level.elo),
                                 TextLook(TextStyle::headline));
    words->addWidget(m_trialTitle);
    words->addWidget(new TextLabel(tr("Win to earn this stage's seal. No hints or take-backs; a "
                                      "mindful pause after each reply."),
                                   TextLook(TextStyle::caption, Color::paperDim())));
    row->addLayout(words, 1);
    card->contentLayout()->addLayout(row);
    m_trialButton = new PrimaryButton(tr("Begin the trial"), Color::gold());
    card->contentLayout()->addWidget(m_trialButton);
    connect(m_trialButton, &QAbstractButton::clicked, this, &StageView::beginTrial);
    return card;
}

void StageView::refresh() {
    // Without an app the marks keep the look they were built with: open circles, empty counts and
    // an unfilled seal.
    if (m_environment.app == nullptr) {
        return;
    }
    const Progress& progress = m_environment.app->progress();
    // Index i stands for the same lesson in m_stage.lessons, m_lessonStates and m_lessonCounts.
    for (int i = 0; i < m_lessonStates.size(); ++i) {
        const Lesson& lesson = m_stage.lessons[static_cast<std::size_t>(i)];
        const bool completed = progress.completedLessons.contains(text(lesson.id));
        // Symbol and colour are set for both outcomes, so a lesson that is no longer completed
        // goes back to the dim circle.
        m_lessonStates[i]->setSymbol(completed ? QStringLiteral("checkmark.circle.fill")
                                               : QStringLiteral("circle"));
        m_lessonStates[i]->setColor(completed ? Color::sage() : Color::paperDim());
        if (TabularLabel* count = m_lessonCounts[i]) {
            count->setPlainText(QStringLiteral("%1/%2")
                                    .arg(solvedCount(lesson, progress))
                                    .arg(lesson.exercises.size()));
        }
    }
    // Won trials are looked up by the stage's id as it is, while lessons and exercises are looked
    // up by their ids turned into text.
    m_trialSeal->setSymbol(progress.trialsWon.contains(m_stage.id) ? QStringLiteral("seal.fill")
                                                                   : QStringLiteral("seal"));
}

GameConfig StageView::trialConfig(const Stage& stage, const AppModel& app) {
    // Only the provider and the model come from the learner's choice; the rest is fixed here or
    // taken from the stage.
    const MasterChoice master = MasterChoice::of(app);
    GameConfig config;
    config.level = Level::level(stage.trialLevel);
    config.userSide = Side::white;
    config.master = master.provider;
    config.model = master.model;
    config.masterPlaysMoves = false;
    config.mindfulPause = true;
    // The same id that refresh() looks up in trialsWon to fill the seal.
    config.trialStage = stage.id;
    return config;
}

void StageView::practise() {
    // A second click while the sheet is open does nothing. The QPointer also turns null by itself
    // if the sheet is deleted.
    if (m_practiceSheet) {
        return;
    }
    m_practiceSheet = Sheet::present(this, new PracticeSessionView(m_environment, m_stage.practice),
                                     Sheet::Size::medium, practiceMinimum);
    // Closed however it closes, it is no longer open (it is deleted later).
    connect(m_practiceSheet, &Sheet::closed, this, [this] { m_practiceSheet = nullptr; });
}

void StageView::beginTrial() {
    if (m_environment.app == nullptr) {
        return;
    }
    NavigationStack* stack = NavigationStack::of(this);
    // Checked before the game is created, so a page outside a navigation stack does not end up
    // holding a trial that has no screen.
    if (stack == nullptr) {
        return;
    }
    // A fresh game each time; this page keeps it while its screen is open.
    m_trial = m_environment.newGame(trialConfig(m_stage, *m_environment.app));
    auto* screen = new GameView(m_environment, m_trial);
    // The page gives up its share of the game when the screen is destroyed, however that comes
    // about. With `this` as context, the connection ends if the page goes first.
    connect(screen, &QObject::destroyed, this, [this] { m_trial.reset(); });
    stack->push(screen);
}

} // namespace morvaint
