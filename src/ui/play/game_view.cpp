/*
 * Builds the screen of one game and keeps its widgets in step with the game model. Clicks and
 * chosen moves call the model; its signals come back to the refresh functions, which read the
 * model again and set the widgets, so no second copy of the position or the score is kept here.
 * The board column and the panel exist once, and arrange moves them between a wide and a narrow
 * page as the size changes. The sheets and the overlay are held by guarded pointers, which turn
 * null once their object is deleted and so tell whether a new one may be made.
 */
#include "ui/play/game_view.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "engine/evaluation.h"
#include "game/game_model.h"
#include "ui/board/board_theme.h"
#include "ui/board/board_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/ink_background.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbol_label.h"
#include "ui/play/ask_master_sheet.h"
#include "ui/play/breath_overlay.h"
#include "ui/play/control_button.h"
#include "ui/play/eval_bar.h"
#include "ui/play/master_card.h"
#include "ui/play/move_strip.h"
#include "ui/play/player_bar.h"
#include "ui/play/result_sheet.h"

namespace morvaint {

namespace {

constexpr int widePadding = 16;
constexpr int narrowSidePadding = 12;
constexpr int narrowBottomPadding = 24;
// How far left of the board the evaluation bar begins. It must stay within the side padding of
// both layouts (12 and 16), or the bar would start outside its page; at 6 wide the bar leaves 4
// pixels before the board.
constexpr int evalBarShift = 10;
constexpr int smallestBoard = 120;

// The sum is in hundredths of a pawn, which is why materialAdvantage divides by 100. An empty list
// gives 0.
int valueOf(const std::vector<Piece>& pieces) {
    int sum = 0;
    for (const Piece& piece : pieces) {
        sum += Evaluation::pieceValues[static_cast<std::size_t>(rawValue(piece.kind))];
    }
    return sum;
}

Side other(Side side) {
    return side == Side::white ? Side::black : Side::white;
}

// The board with the breathing overlay over it, both filling the area.
class BoardArea : public QWidget {
public:
    explicit BoardArea(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Direct children only: the widgets inside the board or the overlay keep the places their
        // own parents give them.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(rect());
        }
    }
    void childEvent(QChildEvent* event) override {
        // A child that arrives after the last resize, as the overlay does, would otherwise keep
        // its default geometry until the next one. The child may still be under construction at
        // this moment, so nothing beyond its QWidget part may be used here.
        if (event->added() && event->child()->isWidgetType()) {
            static_cast<QWidget*>(event->child())->setGeometry(rect());
        }
        QWidget::childEvent(event);
    }
};

// Scrolled content as tall as its width needs: the scroll area would
// otherwise keep it at least as tall as its wrapping texts are at their
// narrowest.
class FittedContent : public QWidget {
public:
    [[nodiscard]] QSize minimumSizeHint() const override {
        // Only the height is given up. The width the layout needs still holds, as there is no
        // horizontal scroll bar to reach what would be cut off.
        return {QWidget::minimumSizeHint().width(), 0};
    }
};

// The area takes ownership of the content. Being resizable, it gives the content the viewport's
// width, from which the wrapped texts then get their height.
QScrollArea* scrollArea(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Acts on no key of its own; the arrows scroll it from the focus inside.
    area->setFocusPolicy(Qt::NoFocus);
    InkBackground::apply(area);
    return area;
}

// The question goes to the game; the sheet holds this call's model.
QCoro::Task<QString> askGame(std::shared_ptr<GameModel> model, QString question) {
    // Both parameters are taken by value, so they live in the coroutine's own frame. The shared
    // pointer there keeps the game alive until the answer has come, even when the screen closes
    // first.
    co_return co_await model->ask(std::move(question));
}

} // namespace

// Members are initialised in the order in which the header declares them, so m_boardArea exists
// before m_board, which takes it as its parent. The widgets made without a parent get one when
// buildLayouts or arrange puts them in place. The body reads m_model, since the parameter has been
// moved from.
GameView::GameView(Environment environment, std::shared_ptr<GameModel> model, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_model(std::move(model)),
      m_pages(new QStackedLayout(this)), m_widePage(new QWidget), m_sideContent(new FittedContent),
      m_narrowContent(new FittedContent), m_boardColumn(new QWidget), m_opponentBar(new PlayerBar),
      m_boardArea(new BoardArea), m_board(new BoardView(m_boardArea)), m_userBar(new PlayerBar),
      m_evalBar(new EvalBar), m_sidePanel(new QWidget),
      m_moveSource(new SymbolLabel(QStringLiteral("cpu"), QString(),
                                   TextLook(TextStyle::caption, Color::paperDim()))),
      m_masterCard(new MasterCard), m_moveStrip(new MoveStrip),
      m_resultAction(NavigationStack::addToolbarItem(this, ToolbarPlace::primaryAction,
                                                     QStringLiteral("Result"))) {
    setWindowTitle(titleFor(*m_model));
    InkBackground::apply(this);
    // Creates the five controls, so it must come before the connections below that look them up.
    buildLayouts();

    const GameConfig& config = m_model->config();
    // A cloud master's own symbol appears only when that master also plays the moves; in every
    // other case the bar shows the "cpu" symbol.
    const bool cloudOpponent = config.masterPlaysMoves && isCloud(config.master);
    m_opponentBar->setName(config.opponentName());
    m_opponentBar->setSymbol(cloudOpponent ? symbol(config.master) : QStringLiteral("cpu"));
    m_userBar->setName(QStringLiteral("You"));
    m_userBar->setSymbol(QStringLiteral("person.fill"));

    connect(m_board, &BoardView::moveChosen, this,
            [this](const Move& move) { m_model->userMove(move.from, move.to, move.promotion); });
    connect(control(Control::hint), &QAbstractButton::clicked, this,
            [this] { m_model->requestHint(); });
    connect(control(Control::takeBack), &QAbstractButton::clicked, this,
            [this] { m_model->takeBack(); });
    connect(control(Control::ask), &QAbstractButton::clicked, this, &GameView::openQuestions);
    connect(control(Control::flip), &QAbstractButton::clicked, this,
            [this] { m_model->setFlipped(!m_model->flipped()); });
    connect(control(Control::resign), &QAbstractButton::clicked, this,
            &GameView::confirmResignation);
    connect(m_resultAction, &QAction::triggered, this, [this] { m_model->setShowResult(true); });

    GameModel* game = m_model.get();
    // The model may outlive this screen. With the screen as the receiver, Qt drops these
    // connections when it is destroyed.
    connect(game, &GameModel::gameChanged, this, &GameView::refreshBoard);
    // One slot serves all these signals because it reads everything it shows from the model again,
    // so their order does not matter. breathingChanged is connected a second time below: here it
    // renews the controls, there it adds or removes the overlay.
    for (const auto signal :
         {&GameModel::thinkingChanged, &GameModel::breathingChanged, &GameModel::messagesChanged,
          &GameModel::qualitiesChanged, &GameModel::moveSourceChanged, &GameModel::hintChanged,
          &GameModel::flippedChanged, &GameModel::evaluationChanged}) {
        connect(game, signal, this, &GameView::refreshState);
    }
    connect(game, &GameModel::breathingChanged, this, &GameView::refreshBreathing);
    connect(game, &GameModel::showResultChanged, this, &GameView::refreshResultSheet);
    if (m_environment.app != nullptr) {
        connect(m_environment.app, &AppModel::settingsChanged, this, &GameView::refreshSettings);
    }
    // Signals report only later changes, so the state at construction is read once by hand. The
    // result sheet is left to showEvent, since it does not open over a hidden screen.
    refreshSettings();
    refreshBoard();
    refreshBreathing();
}

GameView::~GameView() {
    // The sheets this screen opened go with it; they must not outlive it
    // over another page.
    for (const QPointer<Sheet>& sheet : {m_resultSheet, m_askSheet, m_resignSheet}) {
        // A sheet that was closed and deleted earlier has left a null pointer and is skipped.
        if (sheet) {
            sheet->dismiss();
        }
    }
}

QString GameView::titleFor(const GameModel& model) {
    const std::optional<int> stage = model.config().trialStage;
    return stage ? QStringLiteral("Trial \u00B7 Stage ") + QString::number(*stage)
                 : QStringLiteral("Game");
}

int GameView::materialAdvantage(const Game& game, Side userSide) {
    // Integer division truncates toward zero, as a lead in whole pawns should.
    return (valueOf(game.capturedPieces(userSide)) -
            valueOf(game.capturedPieces(other(userSide)))) /
           100;
}

// An area of 920 × 800 compares 92000 with 92000 and stays narrow; 921 × 800 is wide.
bool GameView::usesWideLayout(QSize area) {
    // In whole numbers: 1.15 × h in floating point is a hair below 920 for 800.
    return 100 * area.width() > 115 * area.height();
}

// For 1200 × 800 the height decides: min(720, 680) = 680. For 300 × 200 the result of min(180, 80)
// is raised to the floor of 120, which also covers heights under 120, where the difference is
// negative.
int GameView::boardColumnWidth(QSize area) {
    const int width = std::min(static_cast<int>(0.6 * area.width()), area.height() - 120);
    return std::max(smallestBoard, width);
}

ControlButton* GameView::control(Control which) const {
    return m_controls.at(static_cast<std::size_t>(which));
}

// Builds both pages, but puts the board column and the panel into neither. They are single
// instances, and arrange places them in the page that is in use.
void GameView::buildLayouts() {
    auto* column = new QVBoxLayout(m_boardColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_opponentBar);
    column->addWidget(m_boardArea, 0, Qt::AlignHCenter);
    column->addWidget(m_userBar);
    // The evaluation bar lies outside these layouts and has to follow the board by hand. Both
    // widgets are watched, because a move of the column shifts the board on the screen without a
    // move event of the board's own.
    m_boardColumn->installEventFilter(this);
    m_boardArea->installEventFilter(this);
    m_evalBar->setVisible(false);

    auto* panel = new QVBoxLayout(m_sidePanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(12);
    panel->addWidget(m_moveSource);
    panel->addWidget(m_masterCard);
    panel->addWidget(m_moveStrip);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(10);
    // The rows stand in the order of the Control enumerators, because control() uses the
    // enumerator as an index. A row moved here alone would put its title on a button that does
    // something else.
    const std::array<std::pair<const char*, const char*>, 5> table{{
        {"Hint", "lightbulb"},
        {"Take back", "arrow.uturn.backward"},
        {"Ask", "bubble.left.and.text.bubble.right"},
        {"Flip", "arrow.up.arrow.down"},
        {"Resign", "flag"},
    }};
    for (std::size_t i = 0; i < table.size(); ++i) {
        m_controls[i] = new ControlButton(QString::fromUtf8(table[i].first),
                                          QString::fromUtf8(table[i].second), m_sidePanel);
        // Equal shares of the row, whatever the titles' lengths.
        controls->addWidget(m_controls[i], 1);
    }
    panel->addLayout(controls);
    m_moveSource->setVisible(false);

    // Wide: the board column beside a scrolling panel.
    auto* wide = new QHBoxLayout(m_widePage);
    wide->setContentsMargins(widePadding, widePadding, widePadding, widePadding);
    wide->setSpacing(20);
    auto* side = new QVBoxLayout(m_sideContent);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(12);
    // The stretch stays last, as arrange inserts the panel before it, so spare height gathers
    // below the panel. The narrow column does the same.
    side->addStretch(1);
    m_sideScroll = scrollArea(m_sideContent, m_widePage);
    wide->addWidget(m_sideScroll, 1);

    // Narrow: one scrolling column.
    auto* narrow = new QVBoxLayout(m_narrowContent);
    narrow->setContentsMargins(narrowSidePadding, 0, narrowSidePadding, narrowBottomPadding);
    narrow->setSpacing(12);
    narrow->addStretch(1);
    m_narrowScroll = scrollArea(m_narrowContent, this);

    m_pages->addWidget(m_widePage);
    m_pages->addWidget(m_narrowScroll);
    // The pages are sized from this screen's size, not the other way round:
    // the hidden page's fixed board width must not keep the window from
    // becoming narrower.
    for (QWidget* page : {m_widePage, static_cast<QWidget*>(m_narrowScroll)}) {
        page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    InkBackground::apply(m_widePage);
}

// Runs at every resize. The widgets change pages only when the kind of layout changes, while the
// board's size is set again each time.
void GameView::arrange() {
    const bool wide = usesWideLayout(size());
    // m_wide starts as false, so without m_arranged a first layout that is narrow would look
    // unchanged and the pages would stay empty.
    if (!m_arranged || wide != m_wide) {
        m_arranged = true;
        m_wide = wide;
        // Moving the panels into the other layout takes the focus from the
        // control that has it; it is given back once they stand again.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        if (wide) {
            auto* row = static_cast<QHBoxLayout*>(m_widePage->layout());
            // Inserting the column also takes it out of the other page's layout and makes it a
            // child of this page. The casts here and below rely on the layout types that
            // buildLayouts created.
            row->insertWidget(0, m_boardColumn, 0, Qt::AlignTop);
            auto* side = static_cast<QVBoxLayout*>(m_sideContent->layout());
            side->insertWidget(0, m_sidePanel);
            m_evalBar->setParent(m_widePage);
            m_pages->setCurrentWidget(m_widePage);
        } else {
            auto* column = static_cast<QVBoxLayout*>(m_narrowContent->layout());
            column->insertWidget(0, m_boardColumn, 0, Qt::AlignHCenter);
            column->insertWidget(1, m_sidePanel);
            m_evalBar->setParent(m_narrowContent);
            m_pages->setCurrentWidget(m_narrowScroll);
        }
        // Giving a widget a new parent hides it, so the evaluation bar has to be shown again if
        // the settings ask for it.
        refreshSettings();
        // The focus returns only to a widget inside this screen that the new page shows. A focus
        // held elsewhere in the application is left alone.
        if (focused && isAncestorOf(focused) && focused->isVisibleTo(this) &&
            !focused->hasFocus()) {
            focused->setFocus(Qt::OtherFocusReason);
        }
    }
    int boardSide = 0;
    if (wide) {
        boardSide = boardColumnWidth(size());
    } else {
        // The scroll bar's room is kept, so the board does not change size
        // when the bar comes and goes.
        const int bar = m_narrowScroll->verticalScrollBar()->sizeHint().width();
        // With a width of 400 and a scroll bar of 14 the board gets 400 − 24 − 14 = 362.
        boardSide = std::max(smallestBoard, width() - 2 * narrowSidePadding - bar);
    }
    m_boardColumn->setFixedWidth(boardSide);
    m_boardArea->setFixedSize(boardSide, boardSide);
    placeEvalBar();
}

void GameView::placeEvalBar() {
    QWidget* host = m_evalBar->parentWidget();
    // Before the first arrangement the bar has no parent, and so no coordinates in which it could
    // be placed.
    if (host == nullptr || !m_boardArea->isVisibleTo(host)) {
        return;
    }
    // The board's corner is wanted in the coordinates of the bar's parent, which is not the
    // board's direct parent. In the wide page the board begins at 16, so the bar runs from 6 to
    // 12.
    const QPoint origin = m_boardArea->mapTo(host, QPoint(0, 0));
    m_evalBar->setGeometry(origin.x() - evalBarShift, origin.y(), EvalBar::barWidth,
                           m_boardArea->height());
    m_evalBar->raise();
}

void GameView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

bool GameView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_boardArea || watched == m_boardColumn) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeEvalBar();
    }
    // The events are only observed; the base class's answer lets the watched widgets handle them
    // as usual.
    return QWidget::eventFilter(watched, event);
}

void GameView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Covers a first show that no resize came before.
    if (!m_arranged) {
        arrange();
    }
    const QPointer<GameView> self(this);
    // A zero timer waits for the next turn of the event loop, so the game starts and the sheet
    // opens after the show has been handled. By then the screen may be hidden again, which is why
    // its visibility is checked once more.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible()) {
            return;
        }
        // The game opens once: a Black user's first reply is still on its way
        // (the history empty) when the screen comes back from another tab.
        if (!self->m_started && self->m_model->game().history.empty()) {
            // A game that already has moves never gets here and goes on without start. The flag is
            // set first, so whatever start sets off already finds the game opened.
            self->m_started = true;
            self->m_model->start();
        }
        self->refreshResultSheet();
    });
}

void GameView::refreshSettings() {
    // Without an app model the screen runs on default settings.
    const Settings settings =
        m_environment.app != nullptr ? m_environment.app->settings() : Settings{};
    m_board->setTheme(BoardTheme::named(settings.boardTheme));
    m_board->setCoordinates(settings.coordinates);
    m_board->setLegalDots(settings.legalDots);
    m_board->setAutoQueen(settings.autoQueen);
    m_evalBar->setVisible(settings.showEvaluation);
    placeEvalBar();
}

// Sets what depends on the position and the captured pieces, then ends in refreshState, so one
// gameChanged signal also renews the hint, the move list and the controls.
void GameView::refreshBoard() {
    const Game& game = m_model->game();
    m_board->setPosition(game.position, game.lastMove());
    const Side user = m_model->config().userSide;
    // One figure serves both players. Truncation toward zero is symmetric, so a difference of 230
    // gives 2 for one bar and exactly −2 for the other.
    const int advantage = materialAdvantage(game, user);
    m_opponentBar->setCaptured(game.capturedPieces(other(user)));
    m_opponentBar->setAdvantage(-advantage);
    m_userBar->setCaptured(game.capturedPieces(user));
    m_userBar->setAdvantage(advantage);
    m_resultAction->setVisible(game.isOver());
    if (game.isOver() && m_resignSheet) {
        // The game ended meanwhile (the opponent's mate): nothing is left to resign.
        m_resignSheet->dismiss();
    }
    refreshState();
}

void GameView::refreshState() {
    const GameModel& model = *m_model;
    const GameConfig& config = model.config();
    const bool canMove = model.canMove();
    // The board is given the user's side only while a move may be made, and no side at other
    // times.
    m_board->setUserSide(canMove ? std::optional<Side>(config.userSide) : std::nullopt);
    m_board->setHint(model.hint());
    m_board->setFlipped(model.flipped());
    m_evalBar->setScore(model.evaluation());
    m_evalBar->setFlipped(model.flipped());
    m_opponentBar->setThinking(model.thinking());

    m_moveSource->setVisible(model.moveSource().has_value());
    // An absent source empties the text as well as hiding the label, so an old source is not kept.
    m_moveSource->textLabel()->setPlainText(model.moveSource().value_or(QString()));
    m_masterCard->setMessages(model.messages());
    m_moveStrip->setMoves(model.game().history, model.qualities());

    // Hints are never offered in a trial. Ask and Flip are not set here, so they stay enabled even
    // after the game has ended.
    control(Control::hint)->setEnabled(!config.trialStage && canMove);
    control(Control::takeBack)->setEnabled(model.canTakeBack());
    control(Control::resign)->setEnabled(!model.game().isOver());
}

// Compares the model with the overlay and acts only when they differ, so repeated calls neither
// stack a second overlay nor delete one twice.
void GameView::refreshBreathing() {
    if (m_model->breathing() && !m_overlay) {
        m_overlay = new BreathOverlay(m_environment.timing.sleep, m_boardArea);
        // A child added to a parent that is already visible stays hidden until it is shown. Its
        // size comes from the board area, which fits each child as it is added.
        m_overlay->show();
    } else if (!m_model->breathing() && m_overlay) {
        // Deleting the overlay sets the guarded pointer to null, which lets the next pause create
        // a new one.
        delete m_overlay.data();
    }
}

void GameView::refreshResultSheet() {
    // Shown over this screen only while it is on screen; a game that ends
    // while another tab is shown opens its sheet when the screen returns.
    // A game taken back to before its end has no result to show.
    if (!m_model->showResult() || !m_model->game().isOver() || m_resultSheet || !isVisible()) {
        return;
    }
    const QPointer<GameView> self(this);
    // The callback belongs to the sheet, so it checks that the screen still exists before leaving
    // it.
    m_resultSheet = ResultSheet::present(this, m_model, [self] {
        if (self) {
            self->leave();
        }
    });
    // A weak pointer, so that this connection does not keep the game alive. Closing the sheet
    // clears the model's flag; otherwise showEvent would open the result again each time the
    // screen came back.
    const std::weak_ptr<GameModel> model = m_model;
    connect(m_resultSheet, &Sheet::closed, m_resultSheet, [model] {
        if (const std::shared_ptr<GameModel> game = model.lock()) {
            game->setShowResult(false);
        }
    });
}

void GameView::openQuestions() {
    if (m_askSheet) {
        return;
    }
    // The handler holds the game itself and not the screen, so a question can still be passed on
    // while the sheet is open. Here the pointer is a strong one, unlike in the callbacks of the
    // other two sheets.
    const std::shared_ptr<GameModel> model = m_model;
    m_askSheet = AskMasterSheet::present(this, m_model->config().master, [model](QString question) {
        return askGame(model, std::move(question));
    });
}

void GameView::confirmResignation() {
    if (m_resignSheet) {
        return;
    }
    const std::weak_ptr<GameModel> model = m_model;
    ConfirmationDialog* dialog = ConfirmationDialog::ask(
        this, QStringLiteral("Resign this game?"), QStringLiteral("Resign"), [model] {
            if (const std::shared_ptr<GameModel> game = model.lock()) {
                game->resign();
            }
        });
    // The sheet is remembered so that a second click opens no second dialog and refreshBoard can
    // dismiss it when the game ends.
    m_resignSheet = dialog->sheet();
}

void GameView::leave() {
    NavigationStack* stack = NavigationStack::of(this);
    // Popping removes whatever page is on top, so it is done only while that page is this screen.
    // Outside a navigation stack nothing happens.
    if (stack != nullptr && stack->top() == this) {
        stack->pop();
    }
}

} // namespace morvaint
