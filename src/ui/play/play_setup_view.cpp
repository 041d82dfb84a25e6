/*
 * Keeps the stored settings and the page's widgets in step and turns those settings into a game. A
 * control writes its value through changeSettings, and refreshSettings puts the stored values back
 * on the widgets when the app model signals a change, so the settings are the state that the
 * controls and startGame share. Starting runs from begin, through the master picker if there is a
 * choice, to startGame and then push, which holds the game for as long as its screen lives.
 * Without an app model the page shows default settings, drops changes and offers the on-device
 * master alone.
 */
#include "ui/play/play_setup_view.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "game/game_config.h"
#include "game/game_model.h"
#include "ui/kit/adaptive_grid.h"
#include "ui/kit/card.h"
#include "ui/kit/form_section.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"
#include "ui/play/game_view.h"
#include "ui/play/level_tile.h"
#include "ui/play/master_picker_sheet.h"

namespace morvaint {

namespace {

constexpr int recentGameCount = 5;
// An id for Level::level, as settings.lastLevel is, not a position in the tile grid.
constexpr int demoLevel = 5;

// An outcome that is neither "win" nor "loss", an empty one included, gets the half-filled circle.
// outcomeColor tests the same two strings, so a new outcome has to be added to both.
QString outcomeSymbol(const QString& outcome) {
    if (outcome == QLatin1String("win")) {
        return QStringLiteral("circle.fill");
    }
    if (outcome == QLatin1String("loss")) {
        return QStringLiteral("circle");
    }
    return QStringLiteral("circle.lefthalf.filled");
}

QColor outcomeColor(const QString& outcome) {
    if (outcome == QLatin1String("win")) {
        return Color::sage();
    }
    if (outcome == QLatin1String("loss")) {
        return Color::ember();
    }
    return Color::paperDim();
}

// The row is returned without a parent and gets one when refreshRecentGames adds it to the layout.
// The labels are created in the order opponent, summary, date, and recentGameRows reads them back
// in that child order, so moving one here changes its text there.
QWidget* recentGameRow(const GameRecord& record) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(
        new SymbolView(outcomeSymbol(record.outcome), 13, outcomeColor(record.outcome), row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(new TextLabel(QStringLiteral("vs ") + record.opponent, TextLook(), row));
    texts->addWidget(
        new TextLabel(record.summary, TextLook(TextStyle::caption, Color::paperDim()), row));
    layout->addLayout(texts, 1);
    // Converted to local time before the day is taken: a game that ended at 23:30 UTC shows the
    // next day's date in a zone two hours ahead.
    auto* date = new TextLabel(
        QLocale::system().toString(record.date.toLocalTime().date(), QLocale::ShortFormat),
        TextLook(TextStyle::caption, Color::paperDim()), row);
    date->setWordWrap(false);
    layout->addWidget(date);
    return row;
}

} // namespace

// The widgets in the initializer list start without a parent and are given their place in the page
// below. The argument has been moved from by then, so the body reads m_environment.
PlaySetupView::PlaySetupView(Environment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_page(new ScrollPage(20)),
      m_blurb(new TextLabel(QString(), TextLook(TextStyle::callout, Color::paperDim()).serif())),
      m_colour(new SegmentedPicker(
          {QStringLiteral("White"), QStringLiteral("Random"), QStringLiteral("Black")})),
      m_pause(
          new ToggleRow(QStringLiteral("Mindful pause"),
                        QStringLiteral("One slow breath on the board before each of your moves."))),
      m_masterSymbol(new SymbolView(QString(), 17, Color::gold())),
      m_masterName(new TextLabel(QString())),
      m_masterHint(new TextLabel(QString(), TextLook(TextStyle::caption, Color::paperDim()))),
      m_begin(new PrimaryButton(QStringLiteral("Begin"), Color::sage())), m_recent(new QWidget),
      m_recentRows(new QVBoxLayout) {
    setWindowTitle(QStringLiteral("Play"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_page);

    m_page->add(new TextLabel(QStringLiteral("Choose your opponent"),
                              TextLook(TextStyle::title2).serif().semibold()));

    auto* grid = new QWidget;
    auto* tiles = new AdaptiveGridLayout(150, 12, grid);
    for (const Level& level : Level::all()) {
        auto* tile = new LevelTile(level, grid);
        tiles->addWidget(tile);
        // The lambda holds its own copy of the level, so a later click doesn't depend on the
        // loop's reference.
        connect(tile, &QAbstractButton::clicked, this, [this, level] { selectLevel(level); });
        m_tiles.append(tile);
    }
    m_page->add(grid);
    m_page->add(m_blurb);

    auto* colour = new QVBoxLayout;
    colour->setSpacing(10);
    colour->addWidget(new TextLabel(QStringLiteral("You play"), TextLook(TextStyle::headline)));
    m_colour->setAccessibleName(QStringLiteral("Colour"));
    colour->addWidget(m_colour, 0, Qt::AlignLeft);
    m_page->addLayout(colour);

    auto* card = new Card(16);
    card->contentLayout()->setSpacing(12);
    card->contentLayout()->addWidget(m_pause);
    card->contentLayout()->addWidget(new Divider);
    auto* masterLine = new QHBoxLayout;
    masterLine->setSpacing(8);
    masterLine->addWidget(m_masterSymbol, 0, Qt::AlignVCenter);
    auto* masterTexts = new QVBoxLayout;
    masterTexts->setSpacing(2);
    masterTexts->addWidget(m_masterName);
    masterTexts->addWidget(m_masterHint);
    masterLine->addLayout(masterTexts, 1);
    card->contentLayout()->addLayout(masterLine);
    m_page->add(card);

    m_begin->setSymbol(QStringLiteral("play.fill"));
    m_page->add(m_begin);

    auto* recent = new QVBoxLayout(m_recent);
    recent->setContentsMargins(0, 0, 0, 0);
    recent->setSpacing(10);
    recent->addWidget(new TextLabel(QStringLiteral("Recent games"), TextLook(TextStyle::headline)));
    m_recentRows->setSpacing(10);
    recent->addLayout(m_recentRows);
    m_page->add(m_recent);

    // The segment's index is stored as it is, so the order White, Random, Black given to the
    // picker has to agree with sideFor, which reads 0 as White and 2 as Black.
    connect(m_colour, &SegmentedPicker::activated, this,
            [this](int index) { changeSettings([index](Settings& s) { s.lastColour = index; }); });
    connect(m_pause, &QAbstractButton::toggled, this,
            [this](bool on) { changeSettings([on](Settings& s) { s.mindfulPause = on; }); });
    connect(m_begin, &QAbstractButton::clicked, this, &PlaySetupView::begin);
    // With no app model there is nothing to follow, and the page stays as the two calls below fill
    // it.
    if (AppModel* app = m_environment.app) {
        connect(app, &AppModel::settingsChanged, this, &PlaySetupView::refreshSettings);
        connect(app, &AppModel::progressChanged, this, &PlaySetupView::refreshRecentGames);
        connect(app, &AppModel::keysVersionChanged, this, &PlaySetupView::refreshProviders);
    }
    // This also runs refreshSettings, so the widgets are filled without a separate call.
    refreshProviders();
    refreshRecentGames();
}

PlaySetupView::~PlaySetupView() = default;

// Changes a fresh copy of the whole settings and stores it back, so fields the callback leaves
// alone keep their latest values. The widgets aren't touched here; they follow through
// settingsChanged.
void PlaySetupView::changeSettings(const std::function<void(Settings&)>& change) {
    if (m_environment.app == nullptr) {
        return;
    }
    Settings settings = m_environment.app->settings();
    change(settings);
    m_environment.app->setSettings(settings);
}

void PlaySetupView::refreshProviders() {
    // Reads the key store: on building the page and when a key changes only.
    m_providers = m_environment.app != nullptr ? m_environment.app->availableProviders()
                                               : QList<Provider>{Provider::apple};
    // The master's name and hint depend on m_providers as well as on the settings, so they are set
    // again once the list is new.
    refreshSettings();
}

void PlaySetupView::refreshSettings() {
    const Settings settings =
        m_environment.app != nullptr ? m_environment.app->settings() : Settings{};
    for (LevelTile* tile : m_tiles) {
        // Compared by id, so a stored level that has no tile leaves all tiles unselected.
        tile->setSelected(tile->level().id == settings.lastLevel);
    }
    m_blurb->setPlainText(QString::fromStdString(Level::level(settings.lastLevel).blurb));
    m_colour->setCurrentIndex(settings.lastColour);
    m_pause->showChecked(settings.mindfulPause);

    m_masterSymbol->setSymbol(symbol(settings.master));
    // A cloud master whose key has gone is named as the on-device one.
    const QString masterName =
        name(m_providers.contains(settings.master) ? settings.master : Provider::apple);
    m_masterName->setPlainText(QStringLiteral("Master: ") + masterName);
    // The same split as in begin: with one provider it starts the game at once, with two or more
    // it opens the picker this hint announces.
    m_masterHint->setPlainText(
        m_providers.size() > 1
            ? QStringLiteral("You'll choose your master before the game.")
            : QStringLiteral(
                  "Add ChatGPT, Claude, Gemini or DeepSeek keys in Settings to play them."));
}

// Rebuilds the rows from nothing. takeAt hands over the layout item but deleting the item doesn't
// delete its widget, so both are deleted; otherwise old rows would stay on the page as children of
// m_recent.
void PlaySetupView::refreshRecentGames() {
    while (QLayoutItem* item = m_recentRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<GameRecord> games =
        m_environment.app != nullptr ? m_environment.app->progress().games : QList<GameRecord>{};
    // Takes games from the front of the list in its own order: 3 games give 3 rows, 12 give 5.
    for (qsizetype i = 0; i < std::min<qsizetype>(recentGameCount, games.size()); ++i) {
        m_recentRows->addWidget(recentGameRow(games[i]));
    }
    // Hides the heading together with the rows when there are no games.
    m_recent->setVisible(!games.isEmpty());
}

QStringList PlaySetupView::recentGameRows() const {
    QStringList rows;
    for (int i = 0; i < m_recentRows->count(); ++i) {
        QStringList parts;
        for (const TextLabel* label :
             m_recentRows->itemAt(i)->widget()->findChildren<TextLabel*>()) {
            parts << label->plainText();
        }
        rows << parts.join(QStringLiteral(" | "));
    }
    return rows;
}

// Asks whether the section would show if the page did, so the answer also holds while the page
// itself is hidden; isVisible would be false then.
bool PlaySetupView::showsRecentGames() const {
    return m_recent->isVisibleTo(this);
}

// Only stores the id. The tile's selection mark and the blurb change when refreshSettings runs.
void PlaySetupView::selectLevel(const Level& level) {
    changeSettings([&level](Settings& s) { s.lastLevel = level.id; });
}

void PlaySetupView::begin() {
    if (m_providers.size() < 2) {
        startGame(Provider::apple);
        return;
    }
    // The picker answers later, when this page may already be destroyed; the guarded pointer is
    // null then and the answer is dropped.
    const QPointer<PlaySetupView> self(this);
    MasterPickerSheet::present(this, m_environment, [self](Provider provider, bool playsMoves) {
        if (self) {
            self->beginWithMaster(provider, playsMoves);
        }
    });
}

// Both choices are stored before startGame, because it reads masterPlaysMoves and the provider's
// model back from the settings; only the provider is passed on directly.
void PlaySetupView::beginWithMaster(Provider provider, bool playsMoves) {
    changeSettings([provider](Settings& s) { s.master = provider; });
    changeSettings([playsMoves](Settings& s) { s.masterPlaysMoves = playsMoves; });
    startGame(provider);
}

// The generator is drawn from only when the choice is neither 0 nor 2, and bounded(2) yields 0 or
// 1. Passing in a seeded generator makes the result repeatable.
Side PlaySetupView::sideFor(int lastColour, QRandomGenerator& random) {
    switch (lastColour) {
    case 0:
        return Side::white;
    case 2:
        return Side::black;
    default:
        return random.bounded(2) == 0 ? Side::white : Side::black;
    }
}

// The level, colour and pause come from the settings at this moment, not from the widgets. A
// random colour is settled here, once, so the config carries a definite side.
void PlaySetupView::startGame(Provider provider) {
    const Settings settings =
        m_environment.app != nullptr ? m_environment.app->settings() : Settings{};
    GameConfig config;
    config.level = Level::level(settings.lastLevel);
    config.userSide = sideFor(settings.lastColour, *QRandomGenerator::system());
    config.master = provider;
    config.model = settings.model(provider);
    // The stored wish may date from a game with a cloud master, so it counts only if this provider
    // is a cloud one; for any other the result is false even when the setting is true.
    config.masterPlaysMoves = isCloud(provider) && settings.masterPlaysMoves;
    config.mindfulPause = settings.mindfulPause;
    push(m_environment.newGame(config));
}

// Uses a fixed config instead of the stored settings, so the demonstration doesn't depend on
// earlier choices. It does nothing while another game is active.
void PlaySetupView::openDemoGame() {
    if (m_environment.app == nullptr || m_activeGame ||
        m_environment.app->demoScreen() != QStringLiteral("game")) {
        return;
    }
    GameConfig config;
    config.level = Level::level(demoLevel);
    config.userSide = Side::white;
    config.master = Provider::apple;
    config.masterPlaysMoves = false;
    config.mindfulPause = false;
    std::shared_ptr<GameModel> game = m_environment.newGame(config);
    // Loaded before push, so the game screen is built over a game that already has its demo
    // content.
    game->loadDemo();
    // Set before the screen is pushed, so when the page is shown again after going back, showEvent
    // doesn't open the demo a second time.
    m_demoOpened = true;
    push(std::move(game));
}

// Outside a navigation stack the new game is released on return and the active game stays as it
// was. m_activeGame is set before the screen is built from it.
void PlaySetupView::push(std::shared_ptr<GameModel> game) {
    NavigationStack* stack = NavigationStack::of(this);
    if (stack == nullptr) {
        return;
    }
    m_activeGame = std::move(game);
    auto* screen = new GameView(m_environment, m_activeGame);
    // Going back destroys the screen; the page lets go of its game then
    // (the game's own pending work may still hold it a while).
    connect(screen, &QObject::destroyed, this, [this, model = m_activeGame.get()] {
        // The captured address is only compared, never followed. If a second game has been pushed
        // since, the first screen's end doesn't match and the newer game is kept.
        if (m_activeGame.get() == model) {
            m_activeGame.reset();
        }
    });
    stack->push(screen);
}

void PlaySetupView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_demoOpened) {
        return;
    }
    // After the page is on screen, not while it is being shown.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the page may have been hidden since, or shown twice, which queues
        // two of these calls before the first has opened the demo.
        if (!m_demoOpened && isVisible()) {
            openDemoGame();
        }
    });
}

} // namespace morvaint
