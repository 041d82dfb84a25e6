/*
 * Builds the settings page from five sections and keeps what it shows in step with the application
 * model. A control copies the current settings, changes one field and hands the copy to the model;
 * the settingsChanged signal then leads to showSettings, which refreshes the toggles and theme
 * tiles together. The key count and engine caption follow signals of their own in the same way.
 * The local model has no such signal here, so it is asked each time the page is shown, and the
 * answer arrives later through a coroutine.
 */
#include "ui/shell/settings_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "engine/device_profile.h"
#include "ui/board/board_theme.h"
#include "ui/calm/about_view.h"
#include "ui/calm/library_view.h"
#include "ui/kit/confirmation_dialog.h"
#include "ui/kit/form_section.h"
#include "ui/kit/link_row.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/symbol_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"
#include "ui/shell/masters_view.h"
#include "ui/shell/theme_tile.h"

namespace morvaint {

namespace {

// A phrase rather than a bare address, made to fill the %1 of the "no server" text in
// localModelText. The two-argument arg() replaces both markers in one pass, so a percent sign
// inside a value is not taken for a marker.
const QString localModelAddress() {
    return QStringLiteral("the address in %1, by default %2")
        .arg(QLatin1String(LocalModel::urlVariable), QLatin1String(LocalModel::defaultUrl));
}

// A label with its symbol over a quiet caption, for the rows that only tell.
QWidget* infoRow(const QString& symbol, const QString& title, TextLabel* caption) {
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The layout belongs to the row, so adding the label and caption makes the row their parent;
    // the caller's caption pointer stays valid only as long as the row lives.
    column->addWidget(new SymbolLabel(symbol, title));
    column->addWidget(caption);
    return row;
}

// Starts empty, because the callers keep the pointer and the text is set afterwards, and again
// whenever the state it describes is read anew.
TextLabel* caption() {
    return new TextLabel(QString(), TextLook(TextStyle::caption, Color::paperDim()));
}

} // namespace

// Without a shared device profile the page makes its own as a child, so m_device is never null and
// a fallback is deleted with the page. The environment must carry an application model, since
// showSettings reads through it during construction. The sections come before the connections and
// the first show calls because those calls write through the row and caption pointers the sections
// set.
SettingsView::SettingsView(Environment environment, QWidget* parent)
    : ScrollPage(22, 20, parent), m_environment(std::move(environment)),
      m_device(m_environment.device != nullptr ? m_environment.device : new DeviceProfile(this)) {
    setWindowTitle(QStringLiteral("Settings"));
    add(boardSection());
    add(feelSection());
    add(masterSection());
    add(librarySection());
    add(aboutSection());

    AppModel* app = m_environment.app;
    connect(app, &AppModel::settingsChanged, this, &SettingsView::showSettings);
    connect(app, &AppModel::keysVersionChanged, this, &SettingsView::showKeyCount);
    connect(m_device, &DeviceProfile::nodesPerSecondChanged, this, &SettingsView::showEngine);
    // The signals tell of later changes only, so the starting values are filled in by hand.
    showSettings();
    showKeyCount();
    showEngine();
}

QWidget* SettingsView::boardSection() {
    auto* section = new FormSection(QStringLiteral("Board"));
    // The tiles keep room round their boards for the rings; the boards
    // stand 12 apart and 6 from the row's top and bottom.
    constexpr int room = ThemeTile::margin;
    // Each tile adds its margin on both sides of its board, so the strip's spacing gives that much
    // back. With a margin of 4, for example, the spacing would be 12 - 8 = 4, and 4 + 4 + 4 puts
    // the boards 12 apart.
    auto* strip = new HorizontalStrip(12 - 2 * room);
    for (const BoardTheme& theme : BoardTheme::all()) {
        auto* tile = new ThemeTile(theme);
        // The id is copied into the handler, which runs long after the loop's theme reference has
        // ended.
        connect(tile, &ThemeTile::clicked, this, [this, id = theme.id] { chooseTheme(id); });
        strip->add(tile);
        m_tiles.push_back(tile);
    }
    auto* themes = new QWidget;
    auto* padding = new QVBoxLayout(themes);
    padding->setContentsMargins(0, 6 - room, 0, 6 - room);
    padding->addWidget(strip);
    section->addRow(themes);
    addToggle(section, QStringLiteral("Coordinates"), &Settings::coordinates);
    addToggle(section, QStringLiteral("Show legal moves"), &Settings::legalDots);
    addToggle(section, QStringLiteral("Always promote to a queen"), &Settings::autoQueen);
    addToggle(section, QStringLiteral("Evaluation bar"), &Settings::showEvaluation);
    return section;
}

QWidget* SettingsView::feelSection() {
    auto* section = new FormSection(QStringLiteral("Feel"));
    addToggle(section, QStringLiteral("Sounds"), &Settings::sound);
    addToggle(section, QStringLiteral("Haptics"), &Settings::haptics);
    addToggle(section, QStringLiteral("Mindful pause in games"), &Settings::mindfulPause);
    addToggle(section, QStringLiteral("Talkative master"), &Settings::chatty);
    return section;
}

QWidget* SettingsView::masterSection() {
    auto* section = new FormSection(QStringLiteral("The master"));
    m_mastersLink = new LinkRow(QStringLiteral("key"), QStringLiteral("Masters and AI keys"));
    // The stack is looked up at the click, not while building: RootView creates this page first
    // and only then hands it to its NavigationStack. Each click pushes a newly made page.
    connect(m_mastersLink, &LinkRow::clicked, this,
            [this] { NavigationStack::of(this)->push(new MastersView(m_environment)); });
    section->addRow(m_mastersLink);

    m_localModelCaption = caption();
    // Stands until the first answer of showLocalModel, which is asked when the page is shown.
    m_localModelCaption->setPlainText(QStringLiteral("Looking for a local model server\u2026"));
    section->addRow(infoRow(QStringLiteral("apple.intelligence"), QStringLiteral("On-device model"),
                            m_localModelCaption));
    m_engineCaption = caption();
    section->addRow(
        infoRow(QStringLiteral("cpu"), QStringLiteral("Engine on this device"), m_engineCaption));
    return section;
}

QWidget* SettingsView::librarySection() {
    auto* section = new FormSection(QStringLiteral("Library"));
    m_libraryLink = new LinkRow(QStringLiteral("books.vertical"),
                                QStringLiteral("Books and the calm checklist"));
    connect(m_libraryLink, &LinkRow::clicked, this,
            [this] { NavigationStack::of(this)->push(new LibraryView(m_environment)); });
    section->addRow(m_libraryLink);
    return section;
}

QWidget* SettingsView::aboutSection() {
    auto* section = new FormSection(QStringLiteral("About"));
    m_aboutLink = new LinkRow(QStringLiteral("info.circle"), QStringLiteral("About Morvaint"));
    connect(m_aboutLink, &LinkRow::clicked, this,
            [this] { NavigationStack::of(this)->push(new AboutView(m_environment)); });
    section->addRow(m_aboutLink);
    // Kept in a local of its real type for setColor and the clicked signal, as m_reset is a plain
    // QWidget pointer.
    auto* reset = new TextButton(QStringLiteral("Reset my progress"));
    reset->setColor(Color::ember());
    connect(reset, &TextButton::clicked, this, &SettingsView::askForReset);
    m_reset = reset;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(reset);
    // The stretch takes the spare width, so the button keeps to the left instead of spreading
    // across the row.
    line->addStretch(1);
    section->addRow(row);
    return section;
}

// Ties a row to one field through a pointer to member, so one handler serves each switch:
// "Coordinates" carries &Settings::coordinates. The settings are copied when the switch is
// toggled, not when the row is built, so writing the whole copy back keeps changes made to other
// fields meanwhile. Listing the row in m_toggles is what lets showSettings refresh it.
void SettingsView::addToggle(FormSection* section, const QString& title, bool Settings::*field) {
    auto* row = new ToggleRow(title);
    connect(row, &ToggleRow::toggled, this, [this, field](bool on) {
        Settings settings = m_environment.app->settings();
        settings.*field = on;
        m_environment.app->setSettings(settings);
    });
    section->addRow(row);
    m_toggles.push_back({row, field});
}

// Finds a row by its exact title, and gives null when none has it.
ToggleRow* SettingsView::toggle(const QString& title) const {
    for (const Toggle& toggle : m_toggles) {
        if (toggle.row->text() == title) {
            return toggle.row;
        }
    }
    return nullptr;
}

// Marks no tile itself; the selection moves when settingsChanged brings showSettings round.
void SettingsView::chooseTheme(const QString& id) {
    Settings settings = m_environment.app->settings();
    settings.boardTheme = id;
    m_environment.app->setSettings(settings);
}

void SettingsView::resetProgress() {
    m_environment.app->setProgress(Progress{});
}

// The page may be gone by the time the dialog is answered. The QPointer is null then, and the
// callback does nothing.
void SettingsView::askForReset() {
    ConfirmationDialog::ask(this,
                            QStringLiteral("Reset all progress? Your lessons, seals, games and "
                                           "meditation time will be cleared."),
                            QStringLiteral("Reset"), [page = QPointer<SettingsView>(this)] {
                                if (page) {
                                    page->resetProgress();
                                }
                            });
}

// Refreshes the toggles and tiles whichever field changed, so a change made elsewhere through the
// same model shows here too.
void SettingsView::showSettings() {
    const Settings& settings = m_environment.app->settings();
    for (const Toggle& toggle : m_toggles) {
        toggle.row->showChecked(settings.*(toggle.field));
    }
    // Exact comparison: an unknown stored id selects no tile.
    for (ThemeTile* tile : m_tiles) {
        tile->setSelected(tile->theme().id == settings.boardTheme);
    }
}

// With the on-device provider and two cloud providers available, the list has 3 entries and the
// row reads "2 added".
void SettingsView::showKeyCount() {
    // The on-device provider is always listed; the rest have a stored key.
    const qsizetype cloudKeys = m_environment.app->availableProviders().size() - 1;
    m_mastersLink->setDetail(QStringLiteral("%1 added").arg(cloudKeys));
}

// Runs once during construction and again whenever the measured speed changes, so a measurement
// that ends while the page is open updates the caption.
void SettingsView::showEngine() {
    m_engineCaption->setPlainText(engineText(m_device->summary()));
}

QString SettingsView::engineText(const QString& summary) {
    return summary + QStringLiteral(". The strongest levels think for a set time, so a faster "
                                    "computer plays them deeper.");
}

// The switch has no default, so a compiler can warn when an availability is added without a text.
// The unavailable case breaks out to the shared return at the end, which also gives a value
// outside the enumeration a text.
QString SettingsView::localModelText(LocalModel::Availability availability) {
    switch (availability) {
    case LocalModel::Availability::available:
        return QStringLiteral("Ready on this device.");
    case LocalModel::Availability::noServer:
        return QStringLiteral("No local model server is running, so the master speaks from the "
                              "app's built-in teachings; start one (llama.cpp's server or Ollama) "
                              "at %1, to hear its own words.")
            .arg(localModelAddress());
    case LocalModel::Availability::noModel:
        return QStringLiteral("The local model server lists no model, so the built-in teachings "
                              "are used meanwhile; install or load a model there (%1 chooses one "
                              "by name) to hear the master's own words.")
            .arg(QLatin1String(LocalModel::modelVariable));
    case LocalModel::Availability::unavailable:
        break;
    }
    // Every other outcome: a server that answered something unreadable, an
    // error status, an address that is no web address.
    return QStringLiteral("Not available right now. The built-in teachings are used.");
}

// Asking at each show lets a server started in the meantime be noticed on coming back to the page.
// The returned task is not awaited; a QCoro task starts at once and runs on by itself.
void SettingsView::showEvent(QShowEvent* event) {
    ScrollPage::showEvent(event);
    showLocalModel();
}

// Each call takes a number, and only the latest may write the caption. If the page is shown twice
// quickly, the calls hold 1 and 2; the answer to 1 finds the counter at 2 and is dropped, in
// whichever order the two arrive. After the wait the page may be deleted, so members are reached
// through self, and its null check must come before the counter is read.
QCoro::Task<> SettingsView::showLocalModel() {
    const QPointer<SettingsView> self(this);
    const int ask = ++m_localModelAsks;
    // A copy in this frame, so the answer may arrive after the page is gone.
    const LocalModel model = m_environment.localModel;
    const LocalModel::Availability availability = co_await model.availability();
    if (!self || ask != self->m_localModelAsks) {
        co_return;
    }
    self->m_localModelCaption->setPlainText(localModelText(availability));
}

} // namespace morvaint
