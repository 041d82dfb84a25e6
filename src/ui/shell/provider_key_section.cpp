#include "ui/shell/provider_key_section.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "masters/cloud.h"
#include "masters/cloud_error.h"
#include "masters/key_store.h"
#include "masters/master.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/spinner.h"
#include "ui/kit/symbol_label.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

struct VendorKeys {
    Provider provider;
    const char* hint; // how the vendor's keys begin
    const char* page; // where the vendor hands them out
};

constexpr VendorKeys vendorKeys[] = {
    {Provider::openai, "sk-", "https://platform.openai.com/api-keys"},
    {Provider::anthropic, "sk-ant-", "https://console.anthropic.com/settings/keys"},
    {Provider::gemini, "AIza", "https://aistudio.google.com/apikey"},
    {Provider::deepseek, "sk-", "https://platform.deepseek.com/api_keys"},
};

const VendorKeys* vendorKeysOf(Provider provider) {
    for (const VendorKeys& entry : vendorKeys) {
        if (entry.provider == provider) {
            return &entry;
        }
    }
    return nullptr;
}

int graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

// Any space character (no-break and wide spaces too), or a tab.
bool isSpaceOrTab(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString trimmed(const QString& text, bool (*trims)(QChar)) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && trims(text.at(start))) {
        ++start;
    }
    while (end > start && trims(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

const QString& couldNotSave() {
    static const QString text = QStringLiteral(
        "The key could not be saved: no keyring service took it. Start one (such as GNOME "
        "Keyring) and unlock it, then save again.");
    return text;
}

constexpr const char* testSystem = "Reply with one short calm sentence.";
constexpr const char* testPrompt = "Say hello to a chess student.";
constexpr int testTokens = 60;
// Room for the longest model ids without the field running across the page.
constexpr int modelFieldWidth = 320;

QWidget* rowWidget(QBoxLayout* layout) {
    auto* row = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
    return row;
}

} // namespace

ProviderKeySection::ProviderKeySection(Environment environment, Provider provider, QWidget* parent)
    : FormSection(QString(), Rows::card, parent), m_environment(std::move(environment)),
      m_app(m_environment.app), m_provider(provider) {
    setHeaderWidget(new SymbolLabel(
        symbol(provider), name(provider) + QStringLiteral(" \u00B7 ") + vendor(provider),
        TextLook(TextStyle::subheadline, Color::paperDim()).semibold()));
    addRow(keyRows());
    addRow(modelRow());
    addRow(testRows());
    m_keyPageLink = new TextButton(QStringLiteral("Get an API key from ") + vendor(provider));
    m_keyPageLink->setLabelFont(textFont(TextStyle::caption));
    connect(m_keyPageLink, &TextButton::clicked, this,
            [provider] { QDesktopServices::openUrl(keyPage(provider)); });
    auto* link = new QHBoxLayout;
    link->addWidget(m_keyPageLink);
    link->addStretch(1);
    addRow(rowWidget(link));

    connect(m_app, &AppModel::settingsChanged, this, &ProviderKeySection::showModel);
    showModel();
    setRowVisible(m_testRows, false);
    showTypedKey();
}

QWidget* ProviderKeySection::keyRows() {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(9);

    auto* saved = new QHBoxLayout;
    saved->setSpacing(8);
    saved->addWidget(new SymbolView(QStringLiteral("checkmark.seal.fill"),
                                    pixelSize(TextStyle::body), Color::sage()));
    saved->addWidget(new TextLabel(QStringLiteral("Key saved"), TextLook(TextStyle::body)));
    saved->addStretch(1);
    m_removeButton = new TextButton(QStringLiteral("Remove"));
    m_removeButton->setColor(Color::ember());
    connect(m_removeButton, &TextButton::clicked, this, &ProviderKeySection::remove);
    saved->addWidget(m_removeButton);
    m_savedRow = rowWidget(saved);
    rows->addWidget(m_savedRow);

    auto* unsaved = new QVBoxLayout;
    unsaved->setSpacing(9);
    m_keyField =
        new TextField(QStringLiteral("API key (") + keyFormatHint(m_provider) + QLatin1Char(')'));
    m_keyField->setEchoMode(QLineEdit::Password);
    m_keyField->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                    Qt::ImhNoAutoUppercase | Qt::ImhHiddenText);
    connect(m_keyField, &QLineEdit::textChanged, this, [this] {
        setSaveProblem(QString());
        showTypedKey();
    });
    connect(m_keyField, &QLineEdit::returnPressed, this, &ProviderKeySection::save);
    unsaved->addWidget(m_keyField);
    unsaved->addWidget(new Divider);
    m_saveButton = new TextButton(QStringLiteral("Save key"));
    connect(m_saveButton, &TextButton::clicked, this, &ProviderKeySection::save);
    auto* button = new QHBoxLayout;
    button->addWidget(m_saveButton);
    button->addStretch(1);
    unsaved->addWidget(rowWidget(button));
    m_saveProblem = new TextLabel(QString(), TextLook(TextStyle::caption, Color::ember()));
    m_saveProblem->hide();
    unsaved->addWidget(m_saveProblem);
    m_unsavedRows = rowWidget(unsaved);
    rows->addWidget(m_unsavedRows);
    return rowWidget(rows);
}

QWidget* ProviderKeySection::modelRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* label =
        new TextLabel(QStringLiteral("Model"), TextLook(TextStyle::body, Color::paperDim()));
    label->setWordWrap(false);
    row->addWidget(label);
    m_modelField = new TextField(Settings::defaultModel(m_provider));
    m_modelField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_modelField->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_modelField->setMaximumWidth(modelFieldWidth);
    connect(m_modelField, &QLineEdit::textEdited, this, &ProviderKeySection::writeModel);
    row->addStretch(1);
    row->addWidget(m_modelField, 1);
    return rowWidget(row);
}

QWidget* ProviderKeySection::testRows() {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(6);
    m_testButton = new PlainButton;
    m_testButton->setText(QStringLiteral("Test connection"));
    m_testButton->setAccessibleName(QStringLiteral("Test connection"));
    m_testButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* label = new QHBoxLayout(m_testButton);
    label->setContentsMargins(0, 0, 0, 0);
    auto* text =
        new TextLabel(QStringLiteral("Test connection"), TextLook(TextStyle::body, Color::sage()));
    text->setWordWrap(false);
    label->addWidget(text);
    label->addStretch(1);
    m_testSpinner = new Spinner(16);
    m_testSpinner->hide();
    label->addWidget(m_testSpinner);
    // The ring round the label, as round the text buttons of the section:
    // along the button's edge it would cross the label's first letter.
    m_testButton->setFocusRingOutline([text] { return focusRingAroundText(text->geometry()); });
    connect(m_testButton, &PlainButton::clicked, this, &ProviderKeySection::testConnection);
    rows->addWidget(m_testButton);
    m_testResultLabel = new TextLabel(QString(), TextLook(TextStyle::caption, Color::sage()));
    m_testResultLabel->hide();
    rows->addWidget(m_testResultLabel);
    m_testRows = rowWidget(rows);
    return m_testRows;
}

bool ProviderKeySection::isLongEnough(const QString& typed) {
    return graphemeCount(trimmed(typed, isSpaceOrTab)) >= minimumKeyLength;
}

QString ProviderKeySection::trimmedKey(const QString& typed) {
    return trimmed(typed, [](QChar c) { return isSpaceOrTab(c) || isLineBreak(c); });
}

std::optional<QString> ProviderKeySection::refusal(const QString& key) {
    // The key travels as a header value, where a control character would
    // end the header or break the request.
    for (const QChar c : key) {
        if (c.category() == QChar::Other_Control || isLineBreak(c)) {
            return QStringLiteral("This key has a line break, a tab or another control character "
                                  "inside it. Copy it again as one unbroken line.");
        }
    }
    return std::nullopt;
}

QString ProviderKeySection::keyFormatHint(Provider provider) {
    const VendorKeys* keys = vendorKeysOf(provider);
    return keys != nullptr ? QString::fromLatin1(keys->hint) + QChar(0x2026) : QString();
}

QUrl ProviderKeySection::keyPage(Provider provider) {
    const VendorKeys* keys = vendorKeysOf(provider);
    return keys != nullptr ? QUrl(QString::fromLatin1(keys->page)) : QUrl();
}

void ProviderKeySection::showEvent(QShowEvent* event) {
    FormSection::showEvent(event);
    refreshSaved();
}

void ProviderKeySection::save() {
    if (m_busy || m_saved) {
        return;
    }
    const QString key = trimmedKey(m_keyField->text());
    if (graphemeCount(key) < minimumKeyLength) {
        return;
    }
    if (const std::optional<QString> why = refusal(key)) {
        setSaveProblem(*why);
        return;
    }
    runSave(key);
}

void ProviderKeySection::remove() {
    if (m_busy || !m_saved) {
        return;
    }
    runRemove();
}

void ProviderKeySection::testConnection() {
    if (!m_saved) {
        return;
    }
    runTest();
}

void ProviderKeySection::refreshSaved() {
    runRefresh();
}

QCoro::Task<> ProviderKeySection::runSave(QString key) {
    const QPointer<ProviderKeySection> self(this);
    const QPointer<AppModel> app = m_app;
    const Provider provider = m_provider;
    m_busy = true;
    setSaveProblem(QString());
    showTypedKey();
    const bool stored = co_await saveInBackground(app->sharedKeyStore(), std::move(key), provider);
    // Told even when the page is gone, so every list of masters follows. A
    // refused key changed nothing: the store keeps what it held.
    if (app && stored) {
        app->noteKeyChange(provider, true);
    }
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    // A reading of the store asked before now may have missed this save.
    ++self->m_refreshes;
    if (stored) {
        self->m_keyField->clear();
        self->setSaved(true);
    } else {
        self->setSaveProblem(couldNotSave());
    }
    self->showTypedKey();
    emit self->keyStateShown();
}

QCoro::Task<> ProviderKeySection::runRemove() {
    const QPointer<ProviderKeySection> self(this);
    const QPointer<AppModel> app = m_app;
    const Provider provider = m_provider;
    m_busy = true;
    // A test of the key that is going shows nothing any more.
    ++m_testGeneration;
    setTesting(false);
    setTestResult(std::nullopt);
    showTypedKey();
    co_await removeInBackground(app->sharedKeyStore(), provider);
    if (app) {
        app->noteKeyChange(provider, false);
        if (app->settings().master == provider) {
            Settings settings = app->settings();
            settings.master = Provider::apple;
            app->setSettings(settings);
        }
    }
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    ++self->m_refreshes;
    self->setSaved(false);
    self->showTypedKey();
    emit self->keyStateShown();
}

QCoro::Task<> ProviderKeySection::runTest() {
    const QPointer<ProviderKeySection> self(this);
    const int generation = m_testGeneration;
    setTesting(true);
    setTestResult(std::nullopt);
    // Copies in this frame: the section may be gone when the answer comes.
    const Cloud::Client cloud =
        m_environment.master != nullptr ? m_environment.master->cloud() : Cloud::Client();
    const Provider provider = m_provider;
    const QString model = m_app->settings().model(provider);
    QString line;
    try {
        const QString answer =
            co_await cloud.complete(provider, model, QString::fromLatin1(testSystem),
                                    QString::fromLatin1(testPrompt), testTokens);
        line = QStringLiteral("\u2713 ") + answer;
    } catch (const std::exception& error) {
        line = QStringLiteral("\u2717 ") + errorDescription(error);
    }
    if (!self || generation != self->m_testGeneration) {
        co_return;
    }
    self->setTestResult(line);
    self->setTesting(false);
}

QCoro::Task<> ProviderKeySection::runRefresh() {
    const QPointer<ProviderKeySection> self(this);
    const QPointer<AppModel> app = m_app;
    const int refresh = ++m_refreshes;
    const std::optional<QString> key = co_await loadInBackground(app->sharedKeyStore(), m_provider);
    // A save or removal asked meanwhile shows its own outcome.
    if (!self || refresh != self->m_refreshes || self->m_busy) {
        co_return;
    }
    self->setSaved(key.has_value());
    self->showTypedKey();
    emit self->keyStateShown();
}

void ProviderKeySection::setSaved(bool saved) {
    m_known = true;
    m_saved = saved;
    setRowVisible(m_testRows, saved);
}

void ProviderKeySection::setTesting(bool testing) {
    m_testing = testing;
    m_testSpinner->setVisible(testing);
}

void ProviderKeySection::setTestResult(const std::optional<QString>& result) {
    m_testResult = result;
    m_testResultLabel->setPlainText(result.value_or(QString()));
    m_testResultLabel->setColor(result && result->startsWith(QChar(0x2713)) ? Color::sage()
                                                                            : Color::ember());
    m_testResultLabel->setVisible(result.has_value());
}

void ProviderKeySection::setSaveProblem(const QString& problem) {
    m_saveProblem->setPlainText(problem);
    m_saveProblem->setVisible(!problem.isEmpty());
}

void ProviderKeySection::showTypedKey() {
    // Until the store has answered neither state is shown.
    m_savedRow->setVisible(m_known && m_saved);
    m_unsavedRows->setVisible(m_known && !m_saved);
    m_saveButton->setEnabled(!m_busy && isLongEnough(m_keyField->text()));
    m_removeButton->setEnabled(!m_busy);
}

void ProviderKeySection::showModel() {
    if (!m_app) {
        return;
    }
    const auto& models = m_app->settings().models;
    const auto found = models.find(rawValue(m_provider));
    const QString model = found != models.end() ? found->second : QString();
    if (m_modelField->text() != model) {
        m_modelField->setText(model);
    }
}

void ProviderKeySection::writeModel(const QString& model) {
    // Stored exactly as typed; trimming and the default are applied where
    // the model is used.
    Settings settings = m_app->settings();
    settings.models[rawValue(m_provider)] = model;
    m_app->setSettings(settings);
}

} // namespace morvaint
