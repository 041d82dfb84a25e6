/*
 * Builds a scrolling column of breathing practices and runs at most one of them at a time in a
 * sheet. The constructor lays out the whole column, and a click on a row leads to open(), which
 * marks the practice as active and hands it to a PracticeSessionView. The sheet's closed signal
 * clears that mark, so that another practice can start. The totals are read again from the app
 * model at each progressChanged signal. The app pointer is used without a null check, so the
 * environment must carry an app model.
 */
#include "ui/calm/meditate_view.h"

#include <cmath>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "curriculum/curriculum.h"
#include "ui/calm/checklist_view.h"
#include "ui/calm/practice_session_view.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/stats_card.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr qreal rowRadius = 14;

TextLabel* heading(const QString& text) {
    return new TextLabel(text, TextLook(TextStyle::headline, Color::paper()));
}

} // namespace

MeditateView::MeditateView(Environment environment, QWidget* parent)
    : ScrollPage(18, 20, parent), m_environment(std::move(environment)) {
    setWindowTitle(QStringLiteral("Meditate"));
    add(new TextLabel(QStringLiteral("Chess is a practice of attention. So is this."),
                      TextLook(TextStyle::title3, Color::paper()).serif()));
    // Creates the two labels that showStats() writes to, so it has to come before the call at the
    // end of the constructor.
    add(statsCard());
    add(heading(QStringLiteral("Breath")));
    for (const Practice& practice : breathPractices()) {
        addPracticeRow(practice);
    }
    addSpacing(6);
    add(heading(QStringLiteral("Practices of the path")));
    // Every stage, open on the journey or not.
    for (const Stage& stage : Curriculum::stages()) {
        addPracticeRow(stage.practice, QStringLiteral("Stage %1").arg(stage.id));
    }
    addSpacing(6);
    add(heading(QStringLiteral("The calm move checklist")));
    add(new ChecklistView);

    connect(m_environment.app, &AppModel::progressChanged, this, &MeditateView::showStats);
    showStats();
}

const std::vector<Practice>& MeditateView::breathPractices() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid. The order matters: the rows follow it, and openDemoPractice() takes the first
    // entry.
    static const std::vector<Practice> practices{
        {PracticeKind::arrival,
         "Calm breath",
         "In for four, out for six. Settles the body before a game.",
         {"Breathe in through the nose.", "Breathe out slowly, a little longer than the in-breath.",
          "Let the shoulders fall with each out-breath."},
         3,
         BreathPattern::calm},
        {PracticeKind::stillHands,
         "Box breathing",
         "Four counts in, hold, out, hold. Steady focus under pressure.",
         {"In for four.", "Hold for four.", "Out for four.", "Rest for four."},
         4,
         BreathPattern::box},
        {PracticeKind::rain,
         "Settling breath",
         "In for four, hold for seven, out for eight. For after a hard game.",
         {"In quietly for four.", "Hold gently for seven.",
          "Out slowly for eight, like a long sigh."},
         3,
         BreathPattern::settling},
    };
    return practices;
}

QString MeditateView::detailLine(const Practice& practice, const QString& label) {
    QStringList parts;
    // With the label "Stage 2" and 5 minutes the line starts "Stage 2 · 5 min · "; the breath
    // practices pass no label, so theirs starts with the minutes and has no stray separator.
    if (!label.isEmpty()) {
        parts << label;
    }
    parts << QStringLiteral("%1 min").arg(practice.minutes)
          << QString::fromStdString(practice.summary);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QWidget* MeditateView::statsCard() {
    auto* card = new StatsCard(TextStyle::title);
    m_minutes = card->addCell(QStringLiteral("minutes"));
    m_sittings = card->addCell(QStringLiteral("sittings"));
    return card;
}

void MeditateView::addPracticeRow(const Practice& practice, const QString& label) {
    auto* row = new PlainButton;
    row->setBackground(Color::card(), rowRadius);
    row->setText(QString::fromStdString(practice.title));
    row->setAccessibleName(QString::fromStdString(practice.title));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 14, 14, 14);
    line->setSpacing(14);
    const qreal symbolSize = pixelSize(TextStyle::title2);
    line->addWidget(new SymbolView(QStringLiteral("circle.dotted"), symbolSize, Color::mist()), 0,
                    Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new TextLabel(QString::fromStdString(practice.title),
                                   TextLook(TextStyle::headline, Color::paper())));
    texts->addWidget(new TextLabel(detailLine(practice, label),
                                   TextLook(TextStyle::caption, Color::paperDim())));
    line->addLayout(texts, 1);
    line->addWidget(new SymbolView(QStringLiteral("play.circle"), symbolSize, Color::sage()), 0,
                    Qt::AlignVCenter);
    // The lambda keeps its own copy of the practice, so the row does not depend on how long the
    // caller's reference lives.
    connect(row, &PlainButton::clicked, this, [this, practice] { open(practice); });
    add(row);
    // Rows are listed in the order they are added, so the order of the calls in the constructor is
    // the order practiceRows() promises.
    m_rows.push_back(row);
}

void MeditateView::showStats() {
    const Progress& progress = m_environment.app->progress();
    // Whole minutes, cut toward zero: 59.9 seconds are still 0.
    m_minutes->setPlainText(
        QString::number(static_cast<long long>(std::trunc(progress.meditationSeconds / 60))));
    m_sittings->setPlainText(QString::number(progress.meditationSessions));
}

void MeditateView::open(const Practice& practice) {
    // A second request is ignored, not queued: the sheet already open keeps its practice until it
    // closes.
    if (m_active) {
        return;
    }
    // Set before the sheet is presented, so a call arriving during the presentation already finds
    // a practice active.
    m_active = practice;
    m_sheet = Sheet::present(this, new PracticeSessionView(m_environment, practice),
                             Sheet::Size::medium, QSize(sheetMinimumWidth, sheetMinimumHeight));
    // Closed however it closes, by the practice's own buttons or otherwise.
    connect(m_sheet, &Sheet::closed, this, [this] {
        m_active.reset();
        m_sheet = nullptr;
    });
}

// Qt drops a queued call when its receiver has been destroyed, so openDemoPractice() never runs on
// a deleted page.
void MeditateView::showEvent(QShowEvent* event) {
    ScrollPage::showEvent(event);
    // After the showing is done, so the sheet opens over a window that is
    // there; the page may be gone by then.
    QMetaObject::invokeMethod(this, &MeditateView::openDemoPractice, Qt::QueuedConnection);
}

void MeditateView::openDemoPractice() {
    const std::optional<QString>& demo = m_environment.app->demoScreen();
    // The conditions are tested when the queued call runs, not when it was posted: the page may be
    // hidden again by then, and of two calls queued by two quick showings the second finds a
    // practice active.
    if (demo && *demo == QLatin1String("breath") && !m_active && isVisible()) {
        open(breathPractices().front());
    }
}

} // namespace morvaint
