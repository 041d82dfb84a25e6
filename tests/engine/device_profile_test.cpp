/*
 * Checks how DeviceProfile turns a measured node rate into a speed factor and a summary text, and
 * how it obtains that rate. Tables of inputs cover the static conversions and the reading of a CPU
 * name from a device. Signal spies then count what setMeasurement() announces for each stored
 * rate. The coroutine measure() is run to its end with the real count and with an injected one
 * held back by a semaphore, so that both finished and running measurements are seen to be reused.
 */
#include <algorithm>
#include <atomic>
#include <utility>

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include "chess/position.h"
#include "engine/device_profile.h"

using namespace morvaint;

namespace {

// Serves text as /proc files do: a random-access file that reports size 0,
// so that atEnd() holds before anything has been read.
class ProcLikeFile : public QIODevice {
public:
    explicit ProcLikeFile(QByteArray text) : m_text(std::move(text)) {
        open(QIODevice::ReadOnly | QIODevice::Text);
    }
    [[nodiscard]] qint64 size() const override { return 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // With 10 bytes left and room for 16384 this gives 10; once the text is used up it gives 0
        // and nothing is copied. The offset moves forward only, so the text can be read once.
        const qint64 count = std::min(maxSize, m_text.size() - m_offset);
        std::copy_n(m_text.constData() + m_offset, count, data);
        m_offset += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_text;
    qint64 m_offset = 0;
};

} // namespace

class DeviceProfileTest : public QObject {
    Q_OBJECT

private slots:
    void beforeMeasuring() {
        DeviceProfile profile;
        QCOMPARE(profile.nodesPerSecond(), 0.0);
        QCOMPARE(profile.speed(), 1.0);
        QCOMPARE(profile.summary(), QStringLiteral("Measuring\u2026"));
    }

    void speedFactor_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("speed");
        // The rows fit a factor of rate / 2,000,000: 2,500,000 gives 1.25, while 1,000,000 would
        // give 0.5 and is raised to 0.6, and 4,000,000 would give 2.0 and is lowered to 1.5.
        QTest::newRow("slow machine held at 0.6") << 1'000'000.0 << 0.6;
        QTest::newRow("in range") << 2'500'000.0 << 1.25;
        QTest::newRow("fast machine held at 1.5") << 4'000'000.0 << 1.5;
        QTest::newRow("tiny rate") << 0.5 << 0.6;
    }

    void speedFactor() {
        QFETCH(double, rate);
        QFETCH(double, speed);
        QCOMPARE(DeviceProfile::speedFor(rate), speed);
    }

    void summaryText() {
        QCOMPARE(DeviceProfile::summaryFor(QStringLiteral("ThinkPad X1"), 3'456'789.0),
                 QStringLiteral("ThinkPad X1: about 3.5 million positions a second"));
        // A rate of 0 means nothing has been measured yet, so the model name is left out too.
        QCOMPARE(DeviceProfile::summaryFor(QStringLiteral("ThinkPad X1"), 0.0),
                 QStringLiteral("Measuring\u2026"));
        QVERIFY(!DeviceProfile::hardwareModel().isEmpty());
    }

    void cpuModelName_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("model");
        // The line "model : 142" comes before "model name", so matching on "model" alone would
        // return 142. The second processor's name differs to show that the first one wins.
        QTest::newRow("first of several processors")
            << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 142\n"
                          "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"
                          "flags\t\t: fpu vme de pse\n\nprocessor\t: 1\n"
                          "model name\t: Another CPU\n")
            << "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz";
        QTest::newRow("no model name (many ARM machines)")
            << QByteArray("processor\t: 0\nBogoMIPS\t: 108.00\nFeatures\t: fp asimd\n"
                          "CPU implementer\t: 0x41\nmodel\t\t: 1\n")
            << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void cpuModelName() {
        QFETCH(QByteArray, text);
        QFETCH(QString, model);
        ProcLikeFile file(text);
        // Confirms the trap is set: a reader that loops while atEnd() is false would stop here
        // without reading a line.
        QVERIFY(file.atEnd());
        QCOMPARE(DeviceProfile::cpuModelName(file), model);
    }

    void cpuModelNameOfThisMachine() {
        QFile probe(QStringLiteral("/proc/cpuinfo"));
        // The newline put in front lets the very first line match as well, while "model name" in
        // the middle of a line does not count.
        if (!probe.open(QIODevice::ReadOnly) ||
            !("\n" + probe.readAll()).contains("\nmodel name")) {
            QSKIP("this machine's /proc/cpuinfo names no CPU model");
        }
        QFile file(QStringLiteral("/proc/cpuinfo"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY(!DeviceProfile::cpuModelName(file).isEmpty());
    }

    void notifiesOnlyOnChange() {
        DeviceProfile profile;
        QSignalSpy rateSpy(&profile, &DeviceProfile::nodesPerSecondChanged);
        QSignalSpy speedSpy(&profile, &DeviceProfile::speedChanged);
        profile.setMeasurement(2'500'000.0);
        profile.setMeasurement(2'500'000.0);
        // The first call moves the rate from 0 to 2,500,000 and the factor from 1.0 to 1.25; the
        // repeated call changes neither, so each spy stays at one.
        QCOMPARE(rateSpy.count(), 1);
        QCOMPARE(speedSpy.count(), 1);
        // A different rate that clamps to the same factor moves only the rate.
        profile.setMeasurement(5'000'000.0);
        profile.setMeasurement(6'000'000.0);
        QCOMPARE(rateSpy.count(), 3);
        QCOMPARE(speedSpy.count(), 2);
        QCOMPARE(profile.speed(), 1.5);
    }

    void measuresOnce() {
        // From the starting position there are 20 positions after one ply, 400 after two and 8902
        // after three.
        QCOMPARE(DeviceProfile::perft(Position::start(), 3), std::uint64_t{8902});

        DeviceProfile profile;
        QCoro::waitFor(profile.measure());
        const double measured = profile.nodesPerSecond();
        QVERIFY(measured > 0.0);
        QCOMPARE(profile.speed(), DeviceProfile::speedFor(measured));
        QVERIFY(profile.summary().endsWith(QStringLiteral(" million positions a second")));

        QSignalSpy rateSpy(&profile, &DeviceProfile::nodesPerSecondChanged);
        // The spy was created after the first measurement, so one signal here would mean that a
        // second call had stored a new rate.
        QCoro::waitFor(profile.measure());
        QCOMPARE(rateSpy.count(), 0);
        QCOMPARE(profile.nodesPerSecond(), measured);
    }

    // A second window asks while the first measurement still runs: it waits
    // for that one instead of counting again.
    void callWhileMeasuringJoinsIt() {
        std::atomic<int> counts = 0;
        QSemaphore gate;
        // The count blocks until the gate opens, so measure() has to run it on another thread; on
        // this one, release(2) would not be reached. The lambda refers to counts and gate, which
        // are declared before profile and so outlive it.
        DeviceProfile profile([&counts, &gate] {
            ++counts;
            gate.acquire();
            return 2'500'000.0;
        });
        QSignalSpy rateSpy(&profile, &DeviceProfile::nodesPerSecondChanged);

        QCoro::Task<> first = profile.measure();
        QCoro::Task<> second = profile.measure();
        gate.release(2); // room for a second count, were one started
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(counts.load(), 1);
        QCOMPARE(profile.nodesPerSecond(), 2'500'000.0);
        QCOMPARE(profile.speed(), 1.25);
        QCOMPARE(rateSpy.count(), 1);

        // One permit is still left in the gate, so a wrongly started count would show up in the
        // comparison below instead of hanging the test.
        QCoro::waitFor(profile.measure());
        QCOMPARE(counts.load(), 1);
    }
};

QTEST_GUILESS_MAIN(DeviceProfileTest)
#include "device_profile_test.moc"
