/*
 * Leads one sitting through its breath cycles as a coroutine that starts when the page is first
 * shown. run() sets the phases and waits in breathe(), which also wakes for the countdown's ticks;
 * elapsed time is always measured from m_started, so late timers do not add up. Two flags end a
 * run: m_finished says the sitting has been dealt with, m_cancelled tells the coroutine to stop at
 * its next wake. The page can be destroyed while a wait is pending, so code after a wait must
 * learn that the page still exists before it touches a member.
 */
#include "ui/calm/practice_session_view.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/app_model.h"
#include "app/sounds.h"
#include "ui/calm/breathing_circle.h"
#include "ui/kit/palette.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/sheet.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

using namespace std::chrono_literals;

constexpr float bellVolume = 0.6f;
constexpr int stepFadeMilliseconds = 350;

// Patterns give their lengths as fractional seconds; the cast brings them to the steady clock's
// own unit so they can be added to a time point.
std::chrono::steady_clock::duration seconds(double value) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(value));
}

// A column item with horizontal padding around it.
QWidget* padded(QWidget* item, int horizontal) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(horizontal, 0, horizontal, 0);
    layout->addWidget(item);
    return box;
}

} // namespace

// Members are initialised in the order the header declares them, so m_practice is filled before
// m_title reads it, and m_environment before m_started asks it for the time.
PracticeSessionView::PracticeSessionView(Environment environment, Practice practice,
                                         QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_practice(std::move(practice)),
      m_started(m_environment.timing.now()), m_close(new TextButton(tr("Close"))),
      m_clock(new TabularLabel(clockText(0), TextLook(TextStyle::body, Color::paperDim()))),
      m_title(new TextLabel(QString::fromStdString(m_practice.title),
                            TextLook(TextStyle::title2).serif().semibold())),
      m_circle(new BreathingCircle),
      m_step(new TextLabel(
          QString(), TextLook(TextStyle::body, Color::withOpacity(Color::paper(), 0.9)).serif())),
      m_return(new PrimaryButton(tr("Return"), Color::sage())) {
    // The practice's name is what a sheet showing it is called by.
    setWindowTitle(m_title->plainText());
    m_close->setColor(Color::paperDim());
    m_title->setAlignment(Qt::AlignCenter);
    m_step->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_step->setMinimumHeight(70);
    auto* fade = new QGraphicsOpacityEffect(m_step);
    // The first instruction is fully visible without an animation; only later steps fade in.
    fade->setOpacity(1);
    m_step->setGraphicsEffect(fade);
    m_stepFade = new QPropertyAnimation(fade, "opacity", this);
    m_stepFade->setDuration(stepFadeMilliseconds);
    m_stepFade->setEasingCurve(QEasingCurve::InOutQuad);
    m_stepFade->setStartValue(0.0);
    m_stepFade->setEndValue(1.0);
    // Set on the circle directly, so no phaseChanged is emitted for this waiting state.
    m_circle->setPhase(tr("Settle"));
    showStepText();

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    header->addWidget(m_close);
    header->addStretch(1);
    header->addWidget(m_clock);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(28);
    column->addLayout(header);
    column->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_circle, 0, Qt::AlignHCenter);
    column->addWidget(padded(m_step, 32));
    column->addStretch(1);
    column->addWidget(padded(m_return, 40));
    m_return->hide();

    // The focus the sheet gives its content, and the stop Tab comes back to
    // round the sheet, is "Close": the screen itself would be a stop that
    // shows nothing and acts on no key.
    setFocusProxy(m_close);

    connect(m_close, &QAbstractButton::clicked, this, &PracticeSessionView::close);
    connect(m_return, &QAbstractButton::clicked, this, &PracticeSessionView::dismiss);
}

PracticeSessionView::~PracticeSessionView() = default;

QString PracticeSessionView::phase() const {
    return m_circle->phase();
}

QString PracticeSessionView::clockText(int seconds) {
    return QString::asprintf("%d:%02d", seconds / 60, seconds % 60);
}

// The closing sentence takes precedence over the steps. Otherwise the index wraps round: with 3
// steps, index 4 gives 4 % 3 = 1, the second step. The check for an empty list also keeps the
// remainder from dividing by zero.
QString PracticeSessionView::stepText() const {
    if (m_finished) {
        return tr("Carry this stillness to the board.");
    }
    if (m_practice.steps.empty()) {
        return QString();
    }
    const auto count = static_cast<int>(m_practice.steps.size());
    return QString::fromStdString(m_practice.steps[static_cast<std::size_t>(m_stepIndex % count)]);
}

void PracticeSessionView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once, for instance after being hidden; the practice must
    // start only the first time.
    if (m_launched) {
        return;
    }
    m_launched = true;
    // The sheet closing by any way but this page's own buttons cancels the run.
    if (Sheet* sheet = Sheet::of(this)) {
        connect(sheet, &Sheet::closed, this, [this] { m_cancelled = true; });
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and carries on after
    // its handle is gone.
    run();
}

void PracticeSessionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient fall(0, 0, 0, height());
    fall.setColorAt(0, QColor::fromRgbF(0.07f, 0.08f, 0.10f));
    fall.setColorAt(1, QColor::fromRgbF(0.11f, 0.13f, 0.15f));
    painter.fillRect(rect(), fall);
}

QCoro::Task<> PracticeSessionView::run() {
    const QPointer<PracticeSessionView> self(this);
    m_running = true;
    const int total = m_practice.minutes * 60;
    const BreathPattern breath = m_practice.breath;
    setRemaining(total);
    // The time starts again here, because the constructor may have run well before the page was
    // shown.
    m_started = m_environment.timing.now();
    bell();
    // The first tick is due one second in; a practice of zero minutes has no countdown at all.
    m_countdown = {total > 0, m_started + 1s};

    int cycles = 0;
    // A new cycle starts only while more than half a cycle is left, so the end falls on a whole
    // breath near the set time. With 180 seconds and a 16-second cycle, the last start must come
    // before 172: the cycle begun at 160 ends at 176, and the run stops there.
    while (elapsed() < total - breath.cycle() / 2 && !m_cancelled && !m_finished) {
        setPhase(tr("Breathe in"));
        m_circle->animateScale(1.0, breath.inhale);
        // After a false result the page may be gone, so the coroutine leaves without touching a
        // member; if the page is still there, breathe() has already emitted runEnded().
        if (!co_await breathe(breath.inhale)) {
            co_return;
        }
        if (breath.hold > 0) {
            setPhase(tr("Hold"));
            if (!co_await breathe(breath.hold)) {
                co_return;
            }
        }
        setPhase(tr("Breathe out"));
        m_circle->animateScale(BreathingCircle::restingScale, breath.exhale);
        if (!co_await breathe(breath.exhale)) {
            co_return;
        }
        if (breath.rest > 0) {
            setPhase(tr("Rest"));
            if (!co_await breathe(breath.rest)) {
                co_return;
            }
        }
        // Cycles count from 0, so the instruction moves on after the second, fourth and sixth
        // cycle: each step lasts two breaths.
        if (cycles % 2 == 1) {
            advanceStep();
        }
        ++cycles;
    }
    // A countdown that has started writes the clock one last time as it stops.
    if (cycles > 0) {
        stopCountdown();
    }
    if (!m_cancelled && !m_finished) {
        finish();
    }
    if (self) {
        m_running = false;
        emit runEnded();
    }
}

QCoro::Task<bool> PracticeSessionView::breathe(double duration) {
    const QPointer<PracticeSessionView> self(this);
    // The timing is copied into the coroutine's frame, so the sleep does not depend on the page
    // staying alive.
    const GameTiming timing = m_environment.timing;
    const TimePoint until = timing.now() + seconds(duration);
    for (;;) {
        // Wakes at whichever comes first, the end of the breath or the next tick; a four-second
        // breath is thus cut into several short sleeps while the clock counts.
        const TimePoint wake = m_countdown.counting ? std::min(until, m_countdown.nextTick) : until;
        // Rounded up, so a remainder smaller than the sleep's unit does not become a run of
        // zero-length sleeps; an overdue tick gives a negative wait, which is raised to zero.
        const auto wait = std::chrono::ceil<GameTiming::Duration>(wake - timing.now());
        co_await timing.sleep(std::max(wait, GameTiming::Duration::zero()));
        if (!self) {
            co_return false;
        }
        // Cancelling does not interrupt a sleep. It is noticed at the next wake, which is about a
        // second away at most while the countdown runs.
        if (m_cancelled) {
            m_running = false;
            emit runEnded();
            co_return false;
        }
        const TimePoint now = timing.now();
        // The tick comes before the test for the end of the breath, so when both fall due together
        // the clock is still written.
        if (m_countdown.counting && now >= m_countdown.nextTick) {
            tick();
        }
        // A timer may fire a little early; the breath is never cut short.
        if (now >= until) {
            co_return true;
        }
    }
}

void PracticeSessionView::tick() {
    const int total = m_practice.minutes * 60;
    // Worked out from the elapsed time instead of counted down by one: 1.2 seconds into 180 leaves
    // 178.8, shown as 178. A cycle running past the set time stays at 0.
    setRemaining(std::max(0, static_cast<int>(std::trunc(total - elapsed()))));
    if (m_remaining > 0) {
        m_countdown.nextTick = m_environment.timing.now() + 1s;
    } else {
        m_countdown.counting = false;
    }
}

void PracticeSessionView::stopCountdown() {
    if (m_countdown.counting) {
        tick();
        // tick() leaves the countdown running while time remains, so it has to be switched off
        // afterwards.
        m_countdown.counting = false;
    }
}

void PracticeSessionView::finish() {
    if (m_finished) {
        return;
    }
    // Set before showStepText(), which picks the closing sentence by this flag, and it keeps
    // close() from recording the sitting a second time.
    m_finished = true;
    setPhase(tr("Still"));
    bell();
    record();
    showStepText();
    m_return->show();
}

void PracticeSessionView::record() {
    // The time really spent is recorded, not the practice's set length: a run that ends on its
    // breath at 176 seconds counts about 176.
    const double sitting = elapsed();
    if (sitting <= minimumSittingSeconds || m_environment.app == nullptr) {
        return;
    }
    m_environment.app->recordSitting(sitting);
}

void PracticeSessionView::close() {
    // A sitting that ran to its end was recorded by finish(); only one broken off is recorded
    // here.
    if (!m_finished) {
        record();
    }
    m_finished = true;
    dismiss();
}

void PracticeSessionView::dismiss() {
    // Set before the sheet is looked for, so the run stops even when the page is not inside one.
    m_cancelled = true;
    if (Sheet* sheet = Sheet::of(this)) {
        sheet->dismiss();
    }
}

void PracticeSessionView::bell() {
    if (m_environment.sounds != nullptr) {
        m_environment.sounds->play(QStringLiteral("bell"), soundOn(), bellVolume);
    }
}

void PracticeSessionView::setPhase(const QString& phase) {
    if (phase != m_circle->phase()) {
        m_circle->setPhase(phase);
        emit phaseChanged(phase);
    }
}

void PracticeSessionView::setRemaining(int seconds) {
    m_remaining = seconds;
    m_clock->setPlainText(clockText(seconds));
}

void PracticeSessionView::advanceStep() {
    ++m_stepIndex;
    showStepText();
    // Starting an animation that is already running does nothing, so it is stopped first to make
    // the fade begin again from transparent.
    m_stepFade->stop();
    m_stepFade->start();
}

void PracticeSessionView::showStepText() {
    const QString text = stepText();
    if (text != m_step->plainText()) {
        m_step->setPlainText(text);
        emit stepChanged(text);
    }
}

double PracticeSessionView::elapsed() const {
    return std::chrono::duration<double>(m_environment.timing.now() - m_started).count();
}

// Asked at each bell, so a change of the setting during the practice reaches the closing one.
bool PracticeSessionView::soundOn() const {
    return m_environment.app != nullptr && m_environment.app->settings().sound;
}

} // namespace morvaint
