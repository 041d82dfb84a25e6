/*
 * Checks which name an opponent goes by, one table row for each mix of master, playsMoves and
 * level, and when two configurations or two messages count as equal.
 */
#include <QTest>

#include "game/game_config.h"
#include "game/master_message.h"

using namespace morvaint;

class GameConfigTest : public QObject {
    Q_OBJECT

private slots:
    void opponentName_data()
    {
        QTest::addColumn<Provider>("master");
        QTest::addColumn<bool>("playsMoves");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cloud plays") << Provider::gemini << true << 5 << "Gemini";
        QTest::newRow("cloud talks only") << Provider::gemini << false << 5 << "Crane \u00B7 1400";
        // The apple provider gives the level's name even with playsMoves set, so the flag alone
        // does not decide: the provider's own name needs a cloud master that also plays the moves.
        QTest::newRow("on-device never plays") << Provider::apple << true << 1 << "Pebble \u00B7 400";
        QTest::newRow("deepseek") << Provider::deepseek << true << 8 << "DeepSeek";
    }
    void opponentName()
    {
        QFETCH(Provider, master);
        QFETCH(bool, playsMoves);
        QFETCH(int, level);
        QFETCH(QString, expected);
        const GameConfig config{Level::level(level), Side::white, master, {}, playsMoves, false,
                                std::nullopt};
        QCOMPARE(config.opponentName(), expected);
    }

    void equality()
    {
        GameConfig ordinary{Level::level(3), Side::black, Provider::apple, {}, true, false,
                            std::nullopt};
        GameConfig trial = ordinary;
        trial.trialStage = 3;
        QVERIFY(ordinary != trial);

        const auto a = MasterMessage::make(QStringLiteral("Breathe."), MoveQuality::good,
                                           MasterMessage::masterName());
        // Text, quality and speaker are all taken from a, so the inequality below has to come from
        // something make() gives each message besides its arguments.
        const auto b = MasterMessage::make(a.text, a.quality, a.speaker);
        QVERIFY(a != b);
        QCOMPARE(MasterMessage::masterName(), QStringLiteral("Master K\u016B"));
    }
};

QTEST_GUILESS_MAIN(GameConfigTest)
#include "game_config_test.moc"
