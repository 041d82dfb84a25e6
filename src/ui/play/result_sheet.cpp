/*
 * Presents the end of a game and exports it as PGN. The constructor builds all the cards once,
 * then refresh fills, shows or hides them from the model, again at each of three model signals,
 * since messages and ratings can change while the sheet is open. The text getters read the widgets
 * and give an empty result for a part that is hidden. Sharing copies the text to the clipboard
 * first and then offers to save it through a chooser that can be replaced for the whole process.
 */
#include "ui/play/result_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "game/game_model.h"
#include "ui/kit/card.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbol_label.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_label.h"
#include "ui/play/quality_style.h"

namespace morvaint {

namespace {

// Returns an empty path when the dialog is cancelled, which share treats as copying only.
QString fileDialogChooser(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save PGN"), suggested,
                                        QStringLiteral("PGN files (*.pgn)"));
}

// One chooser for all sheets, created at first use and returned by reference so that
// setSavePathChooser can assign to it.
ResultSheet::SavePathChooser& savePathChooser() {
    static ResultSheet::SavePathChooser chooser = fileDialogChooser;
    return chooser;
}

// The time is written with a dot, as in 14.07, because a colon isn't allowed in Windows file
// names. The home folder stands in when the platform reports no documents folder.
QString suggestedPath(const QDateTime& date) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(QStringLiteral("Morvaint game ") +
                                 date.toString(QStringLiteral("yyyy-MM-dd HH.mm")) +
                                 QStringLiteral(".pgn"));
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8() + '\n';
    // Writes are buffered, so a full disk may show only at the flush; both the byte count and the
    // flush have to succeed before the file counts as saved.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// The model must not be null, as the body uses it at once. m_builtAt is taken a single time, so
// the suggested file name and the time passed to the PGN agree however late the user shares. The
// two seal pointers stay null until the body creates the label, which has to happen before refresh
// runs.
ResultSheet::ResultSheet(std::shared_ptr<GameModel> model, std::function<void()> onDone,
                         QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_onDone(std::move(onDone)),
      m_builtAt(QDateTime::currentDateTime()),
      m_headline(new TextLabel(QString(), TextLook(TextStyle::largeTitle).serif().semibold())),
      m_result(new TextLabel(QString(), TextLook(TextStyle::body, Color::paperDim()))),
      m_seal(nullptr), m_sealText(nullptr), m_masterCard(new Card(16)),
      m_speaker(new TextLabel(QString(), TextLook(TextStyle::caption, Color::gold()).semibold())),
      m_words(new TextLabel(QString(), TextLook(TextStyle::body).serif())),
      m_statistics(new Card(16)),
      m_accuracy(new TextLabel(QString(), TextLook(TextStyle::subheadline, Color::paperDim()))),
      m_rows(new QVBoxLayout), m_share(new SecondaryButton(QStringLiteral("Share PGN"))),
      m_status(new TextLabel(QString(), TextLook(TextStyle::caption, Color::paperDim()))),
      m_done(new PrimaryButton(QStringLiteral("Done"), Color::sage())),
      m_look(new SecondaryButton(QStringLiteral("Look at the board"))) {
    auto* page = new ScrollPage(18);
    page->add(m_headline);
    page->add(m_result);

    const std::optional<int> stage = m_model->config().trialStage;
    // Built for every game, also one without a trial, where the text would say stage 0; refresh
    // keeps it hidden then.
    auto* seal = new SymbolLabel(
        QStringLiteral("seal.fill"),
        QStringLiteral("Stage %1 trial passed. Its seal is yours.").arg(stage.value_or(0)),
        TextLook(TextStyle::body, Color::gold()));
    m_sealText = seal->textLabel();
    m_seal = seal;
    page->add(m_seal);

    m_masterCard->contentLayout()->setSpacing(8);
    m_masterCard->contentLayout()->addWidget(m_speaker);
    m_masterCard->contentLayout()->addWidget(m_words);
    page->add(m_masterCard);

    QVBoxLayout* stats = m_statistics->contentLayout();
    stats->setSpacing(10);
    stats->addWidget(new TextLabel(QStringLiteral("Your moves"), TextLook(TextStyle::headline)));
    stats->addWidget(m_accuracy);
    m_rows->setSpacing(10);
    stats->addLayout(m_rows);
    page->add(m_statistics);

    m_share->setSymbol(QStringLiteral("square.and.arrow.up"));
    page->add(m_share);
    m_status->setVisible(false);
    page->add(m_status);
    page->add(m_done);
    page->add(m_look);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);

    connect(m_share, &QAbstractButton::clicked, this, &ResultSheet::share);
    connect(m_look, &QAbstractButton::clicked, this, &ResultSheet::close);
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        // Copied out first because closing may destroy this sheet and m_onDone with it. After
        // close the lambda uses only the local copy, and the callback runs with the sheet already
        // dismissed.
        std::function<void()> onDone = m_onDone;
        close();
        if (onDone) {
            onDone();
        }
    });
    connect(m_model.get(), &GameModel::messagesChanged, this, &ResultSheet::refresh);
    connect(m_model.get(), &GameModel::qualitiesChanged, this, &ResultSheet::refresh);
    connect(m_model.get(), &GameModel::gameChanged, this, &ResultSheet::refresh);
    // The signals report later changes only, so the first fill is made here.
    refresh();
}

ResultSheet::~ResultSheet() = default;

Sheet* ResultSheet::present(QWidget* anchor, std::shared_ptr<GameModel> model,
                            std::function<void()> onDone) {
    auto* content = new ResultSheet(std::move(model), std::move(onDone));
    Sheet* sheet = Sheet::present(anchor, content, Sheet::Size::large, QSize(420, 480));
    // It has no title; a screen reader names the dialog by its headline.
    sheet->setAccessibleName(content->headline());
    return sheet;
}

// An empty function brings back the file dialog, so share doesn't end up calling an empty one.
// Sheets that are already open use the new chooser too.
void ResultSheet::setSavePathChooser(SavePathChooser chooser) {
    savePathChooser() = chooser ? std::move(chooser) : SavePathChooser(fileDialogChooser);
}

// Anything but "win" or "loss" reads as "Balance", an empty outcome included.
QString ResultSheet::headlineFor(const QString& outcome) {
    if (outcome == QLatin1String("win")) {
        return QStringLiteral("Victory");
    }
    if (outcome == QLatin1String("loss")) {
        return QStringLiteral("A lesson");
    }
    return QStringLiteral("Balance");
}

// Can run any number of times: each call sets the texts anew and replaces the rows. The statistics
// come last because their early return ends the method.
void ResultSheet::refresh() {
    const QString outcome = m_model->outcome();
    const std::optional<GameResult> result = m_model->game().result();
    m_headline->setPlainText(headlineFor(outcome));
    // During the constructor's call the content has not been put in a sheet yet, so present sets
    // the first name; later calls keep it equal to the headline.
    if (Sheet* sheet = Sheet::of(this)) {
        sheet->setAccessibleName(headline());
    }
    m_result->setPlainText(result ? QString::fromStdString(result->text()) : QString());
    // Needs both a trial stage and a win: a lost trial and an ordinary victory show no seal.
    m_seal->setVisible(m_model->config().trialStage.has_value() && outcome == QLatin1String("win"));

    const QList<MasterMessage>& messages = m_model->messages();
    m_masterCard->setVisible(!messages.isEmpty());
    // Only the newest message is shown, and back() needs a list that isn't empty.
    if (!messages.isEmpty()) {
        m_speaker->setPlainText(messages.back().speaker);
        m_words->setPlainText(messages.back().text);
    }

    const std::optional<int> accuracy = m_model->accuracy();
    m_statistics->setVisible(accuracy.has_value());
    // The old accuracy and rows stay in the hidden card; accuracyText and statisticRows check its
    // visibility and so don't report them.
    if (!accuracy) {
        return;
    }
    m_accuracy->setPlainText(QString::number(*accuracy) + QStringLiteral("% best or good"));
    // Without this each signal would add another set of rows below the last. Deleting a row's
    // widget takes its labels along, while the layout item has to be deleted separately.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& [quality, count] : m_model->qualityCounts()) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* mark = new TextLabel(QualityStyle::mark(quality),
                                   TextLook(TextStyle::body, QualityStyle::color(quality)));
        mark->setWordWrap(false);
        // Centred in its frame, so marks of one and two signs line up.
        mark->setFixedWidth(24);
        mark->setAlignment(Qt::AlignCenter);
        layout->addWidget(mark);
        auto* label = new TextLabel(QualityStyle::label(quality));
        label->setWordWrap(false);
        layout->addWidget(label);
        layout->addStretch(1);
        // The sheet's own face, its digits of one width so the counts line up.
        layout->addWidget(
            new TabularLabel(QString::number(count), TextLook(TextStyle::body, Color::paperDim())));
        m_rows->addWidget(row);
    }
}

QString ResultSheet::headline() const {
    return m_headline->plainText();
}

QString ResultSheet::resultText() const {
    return m_result->plainText();
}

// Visibility is judged relative to the sheet, so the answer is right even before the sheet is on
// screen.
QString ResultSheet::sealText() const {
    return m_seal->isVisibleTo(this) ? m_sealText->plainText() : QString();
}

bool ResultSheet::showsMasterCard() const {
    return m_masterCard->isVisibleTo(this);
}

QString ResultSheet::masterText() const {
    return showsMasterCard() ? m_speaker->plainText() + QLatin1Char('\n') + m_words->plainText()
                             : QString();
}

bool ResultSheet::showsStatistics() const {
    return m_statistics->isVisibleTo(this);
}

QString ResultSheet::accuracyText() const {
    return showsStatistics() ? m_accuracy->plainText() : QString();
}

QStringList ResultSheet::statisticRows() const {
    QStringList rows;
    if (!showsStatistics()) {
        return rows;
    }
    for (int i = 0; i < m_rows->count(); ++i) {
        QStringList parts;
        const QWidget* row = m_rows->itemAt(i)->widget();
        // The direct children come in the order refresh added them, mark and then name. The count
        // is a TabularLabel and is looked up by its own type; each row holds one, so a row reads
        // as mark, name and count with spaces between.
        for (const TextLabel* label : row->findChildren<TextLabel*>(Qt::FindDirectChildrenOnly)) {
            parts << label->plainText();
        }
        parts << row->findChild<TabularLabel*>()->plainText();
        rows << parts.join(QLatin1Char(' '));
    }
    return rows;
}

// The user is named "You" on their own side: with the user playing Black, White gets the
// opponent's name and Black "You". The build time passes over as milliseconds since the Unix
// epoch, which both clocks count from.
QString ResultSheet::pgn() const {
    const QString you = QStringLiteral("You");
    const QString opponent = m_model->config().opponentName();
    const bool userWhite = m_model->config().userSide == Side::white;
    const std::string white = (userWhite ? you : opponent).toStdString();
    const std::string black = (userWhite ? opponent : you).toStdString();
    return QString::fromStdString(
        m_model->game().pgn(white, black,
                            std::chrono::system_clock::time_point(
                                std::chrono::milliseconds(m_builtAt.toMSecsSinceEpoch()))));
}

QString ResultSheet::shareStatus() const {
    return m_status->isVisibleTo(this) ? m_status->plainText() : QString();
}

// The text is made and copied before the chooser runs, so cancelling still leaves the game on the
// clipboard, and the saved file holds the same text as the copy.
void ResultSheet::share() {
    const QString text = pgn();
    QApplication::clipboard()->setText(text);
    const QPointer<ResultSheet> self(this);
    // The chooser may run a dialog with its own event loop; the sheet may
    // be gone when it returns.
    QString path = savePathChooser()(this, suggestedPath(m_builtAt));
    // Has to come before any member is used; path and text are locals and outlive the sheet.
    if (!self) {
        return;
    }
    QString status = QStringLiteral("Copied");
    if (!path.isEmpty()) {
        // "game" becomes "game.pgn", while "game.PGN" is kept because case is ignored.
        if (!path.endsWith(QLatin1String(".pgn"), Qt::CaseInsensitive)) {
            path += QStringLiteral(".pgn");
        }
        status =
            writeText(path, text)
                ? QStringLiteral("Saved to ") + QDir::toNativeSeparators(path)
                : QStringLiteral("Copied. Could not save to ") + QDir::toNativeSeparators(path);
    }
    m_status->setPlainText(status);
    m_status->setVisible(true);
}

// Does nothing when the content stands outside a sheet.
void ResultSheet::close() {
    if (Sheet* sheet = Sheet::of(this)) {
        sheet->dismiss();
    }
}

} // namespace morvaint
