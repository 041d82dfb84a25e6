#pragma once

#include <chrono>

#include <QWidget>
#include <QCoroTask>

#include "curriculum/practice.h"
#include "game/environment.h"

class QPropertyAnimation;

namespace morvaint {

class BreathingCircle;
class PrimaryButton;
class TabularLabel;
class TextButton;
class TextLabel;

// One timed breathing practice, shown in a sheet. When it appears it rings a
// bell, counts the minutes down and leads through breath cycles of the
// practice's pattern, one step of the instructions after another; when the
// time is up it rings again and adds the sitting to the progress.
//
// A sitting of 20 seconds or less is not counted. "Close" counts the sitting
// so far and ends the run without a second bell; closing the sheet any other
// way (Escape) cancels the run and counts nothing. Every wait goes through
// the environment's timing, so tests run the minutes on a virtual clock; the
// countdown's ticks are taken inside the breath's own waits, so there is only
// ever one wait in flight.
class PracticeSessionView : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumSittingSeconds = 20;

    PracticeSessionView(Environment environment, Practice practice, QWidget* parent = nullptr);
    ~PracticeSessionView() override;

    [[nodiscard]] const Practice& practice() const { return m_practice; }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] int stepIndex() const { return m_stepIndex; }
    [[nodiscard]] int remaining() const { return m_remaining; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    // "%d:%02d" of whole minutes and seconds: 180 reads 3:00, 65 reads 1:05.
    [[nodiscard]] static QString clockText(int seconds);
    [[nodiscard]] QString stepText() const;

    [[nodiscard]] TextButton* closeButton() const { return m_close; }
    [[nodiscard]] PrimaryButton* returnButton() const { return m_return; }
    [[nodiscard]] BreathingCircle* circle() const { return m_circle; }
    [[nodiscard]] TabularLabel* clockLabel() const { return m_clock; }
    [[nodiscard]] TextLabel* stepLabel() const { return m_step; }

signals:
    void phaseChanged(const QString& phase);
    void stepChanged(const QString& text);
    // The run has ended, by time, by "Close" or by the sheet closing.
    void runEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The countdown's next tick while it still counts.
    struct Countdown {
        bool counting = false;
        TimePoint nextTick{};
    };

    QCoro::Task<> run();
    // Waits `seconds` of the breath, writing the clock at each countdown tick
    // on the way. False when the run was cancelled (the page may be gone).
    QCoro::Task<bool> breathe(double seconds);
    void tick();
    void stopCountdown();
    void finish();
    void record();
    void close();
    void dismiss();
    void bell();

    void setPhase(const QString& phase);
    void setRemaining(int seconds);
    void advanceStep();
    void showStepText();
    [[nodiscard]] double elapsed() const;
    [[nodiscard]] bool soundOn() const;

    Environment m_environment;
    Practice m_practice;
    TimePoint m_started;
    int m_stepIndex = 0;
    int m_remaining = 0;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_launched = false;
    bool m_running = false;
    Countdown m_countdown;

    TextButton* m_close;
    TabularLabel* m_clock;
    TextLabel* m_title;
    BreathingCircle* m_circle;
    TextLabel* m_step;
    QPropertyAnimation* m_stepFade;
    PrimaryButton* m_return;
};

} // namespace morvaint
