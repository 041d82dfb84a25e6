#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include "chess/position.h"
#include "engine/device_profile.h"

using namespace morvaint;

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
        QCOMPARE(DeviceProfile::summaryFor(QStringLiteral("ThinkPad X1"), 0.0),
                 QStringLiteral("Measuring\u2026"));
        QVERIFY(!DeviceProfile::hardwareModel().isEmpty());
    }

    void notifiesOnlyOnChange() {
        DeviceProfile profile;
        QSignalSpy rateSpy(&profile, &DeviceProfile::nodesPerSecondChanged);
        QSignalSpy speedSpy(&profile, &DeviceProfile::speedChanged);
        profile.setMeasurement(2'500'000.0);
        profile.setMeasurement(2'500'000.0);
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
        QCOMPARE(DeviceProfile::perft(Position::start(), 3), std::uint64_t{8902});

        DeviceProfile profile;
        QCoro::waitFor(profile.measure());
        const double measured = profile.nodesPerSecond();
        QVERIFY(measured > 0.0);
        QCOMPARE(profile.speed(), DeviceProfile::speedFor(measured));
        QVERIFY(profile.summary().endsWith(QStringLiteral(" million positions a second")));

        QSignalSpy rateSpy(&profile, &DeviceProfile::nodesPerSecondChanged);
        QCoro::waitFor(profile.measure());
        QCOMPARE(rateSpy.count(), 0);
        QCOMPARE(profile.nodesPerSecond(), measured);
    }
};

QTEST_GUILESS_MAIN(DeviceProfileTest)
#include "device_profile_test.moc"
