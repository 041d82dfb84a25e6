#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QFuture>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include "chess/position.h"

class QIODevice;

namespace morvaint {

// How fast this machine searches, measured once per run by timing a small
// fixed move-tree count off the main thread. The two strongest levels scale
// their thinking time by `speed`; the settings page shows `summary`. The
// fields live on the main thread and notify only when they change.
class DeviceProfile : public QObject {
    Q_OBJECT
    Q_PROPERTY(double nodesPerSecond READ nodesPerSecond NOTIFY nodesPerSecondChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY nodesPerSecondChanged)

public:
    // The timed count; it runs on a pool thread and gives leaves per second.
    using Benchmark = std::function<double()>;

    explicit DeviceProfile(QObject* parent = nullptr);
    // With another count, so that tests need not time the machine.
    explicit DeviceProfile(Benchmark benchmark, QObject* parent = nullptr);

    // The one instance of the run, made on first use on the main thread.
    [[nodiscard]] static DeviceProfile& shared();

    // 0 until measured.
    [[nodiscard]] double nodesPerSecond() const { return m_nodesPerSecond; }
    // 1.0 until measured, then within 0.6 … 1.5.
    [[nodiscard]] double speed() const { return m_speed; }
    [[nodiscard]] QString summary() const;

    // Measures once: a call while the measurement runs waits for that one,
    // and later calls return at once.
    QCoro::Task<> measure();

    // Sets both fields from a measured rate, as the measurement does.
    void setMeasurement(double nodesPerSecond);

    // The speed factor for a measured rate.
    [[nodiscard]] static double speedFor(double nodesPerSecond);
    // "Measuring…" or "<model>: about 3.5 million positions a second".
    [[nodiscard]] static QString summaryFor(const QString& model, double nodesPerSecond);
    // DMI product name, else CPU model name, else the kernel's machine name.
    [[nodiscard]] static QString hardwareModel();
    // The first "model name" of /proc/cpuinfo text; empty when there is none.
    [[nodiscard]] static QString cpuModelName(QIODevice& cpuInfo);
    // Leaves of the legal-move tree to a depth.
    [[nodiscard]] static std::uint64_t perft(const Position& position, int depth);

signals:
    void nodesPerSecondChanged();
    void speedChanged();

private:
    Benchmark m_benchmark;
    std::optional<QFuture<double>> m_running;
    double m_nodesPerSecond = 0.0;
    double m_speed = 1.0;
};

} // namespace morvaint
