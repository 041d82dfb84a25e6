/*
 * Builds a page with a row per offered provider, a switch for cloud providers and a button that
 * hands the selection to a callback. The rows are made from the app's provider list and rebuilt
 * when its keys change; both a rebuild and a click on a row end in choose(), which brings marks,
 * switch, explanation and button text in line with m_choice. Whether the on-device model is
 * available is asked asynchronously, and the answer rewrites the second line of that row when it
 * arrives. The switch writes to m_playsMoves, which outlives changes of provider and is read when
 * the user begins.
 */
#include "ui/play/master_picker_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/shapes.h"
#include "ui/kit/sheet.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"

namespace morvaint {

namespace {

constexpr qreal rowRadius = 14;

// Content padded on a card-coloured rounded rectangle, like the rows.
class RoundedPanel : public QWidget {
public:
    explicit RoundedPanel(QWidget* parent = nullptr) : QWidget(parent) {
        // Leaves the corners outside the rounded shape unfilled, so what lies behind the panel
        // shows there.
        setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 14, 14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(QRectF(rect()), rowRadius), Color::card());
    }
};

QString playsMovesCaption(const QString& name) {
    return QStringLiteral("Off: the engine plays at your chosen level and ") + name +
           QStringLiteral(" only teaches. If ") + name +
           QStringLiteral(" ever answers with an illegal move, the engine steps in.");
}

} // namespace

MasterPickerSheet::MasterPickerSheet(Environment environment, OnBegin onBegin, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_onBegin(std::move(onBegin)),
      m_rowsLayout(new QVBoxLayout), m_switchPanel(new RoundedPanel),
      m_switch(new ToggleRow(QString())),
      m_explanation(new TextLabel(QStringLiteral("The engine plays at the level you chose; the "
                                                 "master comments and teaches."),
                                  TextLook(TextStyle::caption, Color::paperDim()))),
      m_begin(new PrimaryButton(QString(), Color::sage())) {
    setWindowTitle(QStringLiteral("Your master"));
    QAction* cancel =
        NavigationStack::addToolbarItem(this, ToolbarPlace::cancellation, QStringLiteral("Cancel"));
    connect(cancel, &QAction::triggered, this, [this] {
        // Outside a sheet there is nothing to dismiss and the action does nothing. The callback is
        // not called on this path.
        if (Sheet* sheet = Sheet::of(this)) {
            sheet->dismiss();
        }
    });

    // The app may be null; then the switch keeps the member's initial value, true.
    if (m_environment.app != nullptr) {
        // The stored setting, not the start value, is what the switch shows.
        m_playsMoves = m_environment.app->settings().masterPlaysMoves;
    }

    auto* page = new ScrollPage(14);
    page->add(new TextLabel(QStringLiteral("Who will be your master for this game?"),
                            TextLook(TextStyle::title3).serif()));
    m_rowsLayout->setSpacing(14);
    // The still empty rows layout takes its place above the switch now, so rows added by later
    // rebuilds stay in that position.
    page->addLayout(m_rowsLayout);
    m_switchPanel->layout()->addWidget(m_switch);
    page->add(m_switchPanel);
    page->add(m_explanation);
    page->add(m_begin);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);

    // The state is kept in the member because the switch is shared by the cloud providers;
    // choose() puts it back after a change of row.
    connect(m_switch, &QAbstractButton::toggled, this,
            [this](bool checked) { m_playsMoves = checked; });
    connect(m_begin, &QAbstractButton::clicked, this, &MasterPickerSheet::begin);
    if (m_environment.app != nullptr) {
        // A key saved or removed in another window changes the rows.
        connect(m_environment.app, &AppModel::keysVersionChanged, this,
                &MasterPickerSheet::rebuildRows);
    }
    // Comes after the switch, explanation and button exist, because the rebuild ends in choose(),
    // which touches them. The on-device row starts with the wording for an unavailable model, as
    // the flag is still false.
    rebuildRows();
    askAvailability(QPointer<MasterPickerSheet>(this), m_environment.localModel);
}

MasterPickerSheet::~MasterPickerSheet() = default;

Sheet* MasterPickerSheet::present(QWidget* anchor, Environment environment, OnBegin onBegin) {
    auto* page = new MasterPickerSheet(std::move(environment), std::move(onBegin));
    return Sheet::present(anchor, new NavigationStack(page), Sheet::Size::medium, QSize(440, 480));
}

// Static, with its arguments by value: a coroutine keeps those copies in its own frame, whereas
// `this` could dangle if the sheet were closed during the wait. The QPointer turns null in that
// case.
QCoro::Task<> MasterPickerSheet::askAvailability(QPointer<MasterPickerSheet> sheet,
                                                 LocalModel model) {
    const LocalModel::Availability availability = co_await model.availability();
    // Nothing suspends after this check, so the sheet stays valid to the end of the function.
    if (!sheet) {
        co_return;
    }
    // Stored before the rows are visited, since onDeviceSubtitle() reads it, and kept so that a
    // later rebuild uses the same answer.
    sheet->m_onDeviceAvailable = availability == LocalModel::Availability::available;
    for (const Row& row : sheet->m_rows) {
        if (row.provider == Provider::apple) {
            row.subtitle->setPlainText(sheet->onDeviceSubtitle());
        }
    }
}

QString MasterPickerSheet::onDeviceSubtitle() const {
    return m_onDeviceAvailable ? QStringLiteral("On this computer, private")
                               : QStringLiteral("Built-in teachings on this device");
}

void MasterPickerSheet::rebuildRows() {
    for (const Row& row : m_rows) {
        // The labels and the mark are children of the button and go with it, so the pointers in
        // the row are stale until the list is cleared.
        delete row.button;
    }
    m_rows.clear();
    // Without an app the on-device provider is the sole choice, and default settings are used.
    m_providers = m_environment.app != nullptr ? m_environment.app->availableProviders()
                                               : QList<Provider>{Provider::apple};
    const Settings settings =
        m_environment.app != nullptr ? m_environment.app->settings() : Settings{};
    for (const Provider provider : m_providers) {
        auto* button = new PlainButton;
        button->setBackground(Color::card(), rowRadius);
        button->setAccessibleName(name(provider));
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(14, 14, 14, 14);
        layout->setSpacing(12);
        auto* symbolView = new SymbolView(symbol(provider), 17, Color::gold(), button);
        symbolView->setFixedWidth(28);
        layout->addWidget(symbolView);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new TextLabel(name(provider), TextLook(), button);
        title->setWordWrap(false);
        texts->addWidget(title);
        // A cloud row reads as vendor, middle dot and the model set for that provider; the
        // on-device row gives its availability instead.
        auto* subtitle =
            new TextLabel(isCloud(provider) ? vendor(provider) + QStringLiteral(" \u00B7 ") +
                                                  settings.model(provider)
                                            : onDeviceSubtitle(),
                          TextLook(TextStyle::caption, Color::paperDim()), button);
        texts->addWidget(subtitle);
        layout->addLayout(texts, 1);
        // Created without a symbol: the call to choose() at the end gives it its symbol and
        // colour.
        auto* mark = new SymbolView(QString(), 17, Color::paperDim(), button);
        layout->addWidget(mark);
        m_rowsLayout->addWidget(button);
        // The provider is captured by value because the loop variable is gone when the click
        // comes. The connection ends with the button at the next rebuild.
        connect(button, &QAbstractButton::clicked, this, [this, provider] { choose(provider); });
        m_rows.append({provider, button, subtitle, mark});
    }
    // A cloud provider whose key was removed is no longer in the list, so the choice falls back to
    // the on-device one.
    if (!m_providers.contains(m_choice)) {
        m_choice = Provider::apple;
    }
    // Needed even when the choice has not changed, as the new rows carry blank marks.
    choose(m_choice);
}

// Does not check that the provider has a row; rebuildRows() sees to that before it calls, and a
// click comes from an existing row.
void MasterPickerSheet::choose(Provider provider) {
    m_choice = provider;
    for (const Row& row : m_rows) {
        const bool chosen = row.provider == provider;
        row.mark->setSymbol(chosen ? QStringLiteral("largecircle.fill.circle")
                                   : QStringLiteral("circle"));
        row.mark->setColor(chosen ? Color::sage() : Color::paperDim());
    }
    const bool cloud = isCloud(provider);
    // Exactly one of the two is visible: the switch for a cloud provider, the explanation for the
    // on-device one.
    m_switchPanel->setVisible(cloud);
    m_explanation->setVisible(!cloud);
    if (cloud) {
        m_switch->setTitle(name(provider) + QStringLiteral(" plays the moves"));
        m_switch->setCaption(playsMovesCaption(name(provider)));
        // Moving from one cloud provider to another, or by way of the on-device row, keeps what
        // the user set.
        m_switch->showChecked(m_playsMoves);
    }
    m_begin->setText(QStringLiteral("Begin with ") + name(provider));
}

void MasterPickerSheet::begin() {
    // Everything needed later is copied out first, so nothing after dismiss() reads a member of a
    // sheet that may be going away.
    const Provider provider = m_choice;
    const bool playsMoves = m_playsMoves;
    OnBegin onBegin = m_onBegin;
    // Closed first; the sheet is gone (later) when the game is pushed.
    if (Sheet* sheet = Sheet::of(this)) {
        sheet->dismiss();
    }
    // Calling an empty std::function would throw, so a sheet without a callback simply closes.
    if (onBegin) {
        onBegin(provider, playsMoves);
    }
}

PlainButton* MasterPickerSheet::row(Provider provider) const {
    for (const Row& row : m_rows) {
        if (row.provider == provider) {
            return row.button;
        }
    }
    return nullptr;
}

// Returns the label's present text, so the on-device answer can change once availability is known.
// A provider without a row gives an empty string.
QString MasterPickerSheet::subtitle(Provider provider) const {
    for (const Row& row : m_rows) {
        if (row.provider == provider) {
            return row.subtitle->plainText();
        }
    }
    return {};
}

} // namespace morvaint
