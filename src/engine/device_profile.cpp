/*
 * Times a small chess move count to rate the machine, turns the rate into a bounded speed factor,
 * and describes the hardware in one line. measure() runs the benchmark on a worker thread, lets
 * overlapping callers share that run, and passes the rate to setMeasurement, which stores it and
 * signals changes. A stored rate of zero means not yet measured: it lets measure() start and makes
 * the summary show its waiting text. The model name is found separately and kept for the rest of
 * the run.
 */
#include "engine/device_profile.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QFile>
#include <QIODevice>
#include <QSysInfo>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

#include <QCoroFuture>

#ifdef Q_OS_UNIX
#include <sys/utsname.h>
#endif

#include "chess/perft.h"
#include "engine/job_priority.h"

namespace morvaint {

namespace {

// The rate that counts as factor 1.0.
constexpr double referenceRate = 2'000'000.0;
// These bounds equal the range that Bot::thinkingTime applies to the speed it is given, so
// changing one side alone would leave the other still limiting the result.
constexpr double slowestFactor = 0.6;
constexpr double fastestFactor = 1.5;

// The first line of a small system file, trimmed; empty when unreadable.
QString firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readLine(4096)).trimmed();
}

QString systemCpuModelName() {
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return DeviceProfile::cpuModelName(file);
}

QString kernelMachineName() {
#ifdef Q_OS_UNIX
    // The structure starts zeroed and is read only when uname reports success with 0; otherwise
    // Qt's architecture name is used.
    utsname names{};
    if (uname(&names) == 0) {
        return QString::fromUtf8(names.machine).trimmed();
    }
#endif
    return QSysInfo::currentCpuArchitecture();
}

double measureRate() {
    // A steady clock is needed because a change to the system time during the count would distort
    // the elapsed time or even make it negative.
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t leaves = DeviceProfile::perft(Position::start(), 3);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // The floor of one millisecond prevents division by zero and caps the result. Three plies from
    // the start position give 8,902 leaves, so the highest possible rate is about 8.9 million, and
    // a count taking 4 ms gives about 2.2 million.
    return static_cast<double>(leaves) / std::max(elapsed.count(), 0.001);
}

} // namespace

DeviceProfile::DeviceProfile(QObject* parent) : DeviceProfile(&measureRate, parent) {}

DeviceProfile::DeviceProfile(Benchmark benchmark, QObject* parent)
    : QObject(parent), m_benchmark(std::move(benchmark)) {}

DeviceProfile& DeviceProfile::shared() {
    // Built on the first call, with initialisation guarded by the language if threads race to it,
    // and given no parent, so no other QObject deletes it.
    static DeviceProfile profile;
    return profile;
}

QString DeviceProfile::summary() const {
    return summaryFor(hardwareModel(), m_nodesPerSecond);
}

QCoro::Task<> DeviceProfile::measure() {
    // A finished measurement is kept, so later calls return at once without running the benchmark
    // again.
    if (m_nodesPerSecond != 0.0) {
        co_return;
    }
    // A caller arriving while a count is under way skips the launch and joins it. The task gets
    // its own copy of the benchmark, so the worker does not reach back into this object. No lock
    // protects these members, so callers have to stay on one thread.
    if (!m_running) {
        m_running =
            QtConcurrent::task(Benchmark(m_benchmark)).withPriority(JobPriority::utility).spawn();
    }
    // Every caller waits for the one count; whichever resumes first sets the
    // fields, and the others set the same values, which notifies nobody.
    QFuture<double> running = *m_running;
    // The wait is on a local copy of the future, which shares the same result. Another caller may
    // resume first and reset m_running, and the copy keeps this one's result reachable.
    const double rate = co_await running;
    m_running.reset();
    setMeasurement(rate);
}

// Each signal fires only when its own value changed. Going from 4 to 5 million positions a second
// announces the new rate, but the speed stays at 1.5 and is not announced.
void DeviceProfile::setMeasurement(double nodesPerSecond) {
    const double speed = speedFor(nodesPerSecond);
    if (nodesPerSecond != m_nodesPerSecond) {
        m_nodesPerSecond = nodesPerSecond;
        emit nodesPerSecondChanged();
    }
    if (speed != m_speed) {
        m_speed = speed;
        emit speedChanged();
    }
}

double DeviceProfile::speedFor(double nodesPerSecond) {
    // For example, 2.4 million gives 1.2, while 1 million gives 0.5 and is raised to 0.6, and 4
    // million gives 2.0 and is cut to 1.5.
    const double factor = nodesPerSecond / referenceRate;
    // Written so that NaN also lands on the lower bound.
    return factor >= slowestFactor ? std::min(factor, fastestFactor) : slowestFactor;
}

QString DeviceProfile::summaryFor(const QString& model, double nodesPerSecond) {
    // The negated comparison sends zero, negative rates and NaN alike to the waiting text. A rate
    // of 2,340,000 passes and is shown as 2.3 million.
    if (!(nodesPerSecond > 0.0)) {
        return QStringLiteral("Measuring\u2026");
    }
    return model + QStringLiteral(": about ") +
           QString::asprintf("%.1f", nodesPerSecond / 1'000'000.0) +
           QStringLiteral(" million positions a second");
}

QString DeviceProfile::hardwareModel() {
    // The machine does not change during a run: read the system files once.
    static const QString model = [] {
        // Sources are tried from the most specific to the most general: the product name, then the
        // processor model, then the kernel's machine name. An unreadable or blank source gives an
        // empty string, which is what moves the search on.
        QString name = firstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
        if (name.isEmpty()) {
            name = systemCpuModelName();
        }
        if (name.isEmpty()) {
            name = kernelMachineName();
        }
        return name;
    }();
    return model;
}

QString DeviceProfile::cpuModelName(QIODevice& cpuInfo) {
    // Read line by line until nothing comes: /proc files report size 0, so
    // atEnd() holds before the first read.
    for (QByteArray line = cpuInfo.readLine(4096); !line.isEmpty(); line = cpuInfo.readLine(4096)) {
        // The first match wins, so on a machine with several processors the first one listed names
        // it. Blank lines between processor blocks still hold their newline and so do not end the
        // loop.
        if (line.startsWith("model name")) {
            const qsizetype colon = line.indexOf(':');
            if (colon >= 0) {
                // Cutting at the first colon keeps any later colon as part of the name, and
                // trimming removes the space after it and the line end.
                return QString::fromUtf8(line.mid(colon + 1)).trimmed();
            }
        }
    }
    return {};
}

std::uint64_t DeviceProfile::perft(const Position& position, int depth) {
    // The namespace qualifier is essential: a bare perft here would find this member function
    // first and call itself without end.
    return morvaint::perft(position, depth);
}

} // namespace morvaint
