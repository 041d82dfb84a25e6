/*
 * Checks the built-in sound files, the parser for WAV headers and the order in which Sounds drives
 * its players. The parser is fed the shipped files and small files built in memory with chosen
 * size fields. For playback, a factory hands Sounds players that write to one shared log, which is
 * compared with the expected calls. The log is declared before the Sounds object because the
 * players keep a pointer to it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "app/sounds.h"
#include "app/wav_file.h"

using namespace morvaint;

namespace {

// One call to a player. The volume means something only for "volume"; the other two leave it at 0,
// so they compare equal.
struct Call {
    QString name;
    QString what; // "volume", "rewind" or "play"
    float volume = 0;
};

// Stands in for the audio backend and logs what the player is asked to do.
class LoggingPlayer final : public Sounds::Player {
public:
    // The log is borrowed, not owned, and must outlive the player.
    LoggingPlayer(QString name, QList<Call>* log) : m_name(std::move(name)), m_log(log) {}
    void setVolume(float volume) override { m_log->append({m_name, "volume", volume}); }
    void rewind() override { m_log->append({m_name, "rewind"}); }
    void play() override { m_log->append({m_name, "play"}); }

private:
    QString m_name;
    QList<Call>* m_log;
};

// Players made by one factory share the log, so the order of calls across sounds can be seen. A
// player is named after its file: :/sounds/move.wav logs as move.
Sounds::PlayerFactory logging(QList<Call>* log) {
    return [log](const QString& path) {
        return std::make_unique<LoggingPlayer>(QFileInfo(path).baseName(), log);
    };
}

// What a single play must cause, in this order: the volume is set before the sound starts, and
// rewinding lets a sound that is still running begin again.
QList<Call> playing(const QString& name, float volume) {
    return {{name, "volume", volume}, {name, "rewind"}, {name, "play"}};
}

// Lets QCOMPARE compare whole logs. Comparing floats exactly works here because the volume is
// passed on without arithmetic.
bool operator==(const Call& a, const Call& b) {
    return a.name == b.name && a.what == b.what && a.volume == b.volume;
}

// Writes the bytes in WAV's order on any machine. The type named at the call sets the width of the
// field: a quint16 of 1 becomes 01 00.
template <typename T> void appendLe(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

// A mono 16-bit PCM file of four samples; the size fields can be made to
// claim more than is there.
QByteArray wavBytes(quint32 rate, quint32 extraRiff = 0, quint32 extraData = 0) {
    QByteArray bytes = "RIFF";
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header and 8 of samples, 44 in a file of 52.
    appendLe<quint32>(bytes, 36 + 8 + extraRiff);
    bytes += "WAVEfmt ";
    appendLe<quint32>(bytes, 16);
    appendLe<quint16>(bytes, 1); // PCM
    appendLe<quint16>(bytes, 1); // mono
    appendLe<quint32>(bytes, rate);
    // Bytes per second: one channel of two bytes at the given rate.
    appendLe<quint32>(bytes, rate * 2);
    appendLe<quint16>(bytes, 2);
    appendLe<quint16>(bytes, 16);
    bytes += "data";
    appendLe<quint32>(bytes, 8 + extraData);
    bytes += QByteArray(8, '\0');
    return bytes;
}

// A copy of the built-in sounds in a directory, optionally without some.
void copySounds(const QTemporaryDir& dir, const QStringList& leaveOut = {}) {
    // A name left out has no file in the folder, so a test can leave it missing or write its own.
    for (const QString& name : Sounds::names())
        if (!leaveOut.contains(name))
            QFile::copy(":/sounds/" + name + ".wav", dir.filePath(name + ".wav"));
}

} // namespace

class SoundsTest : public QObject {
    Q_OBJECT

private slots:
    // Short and quiet: every sound peaks well below full scale.
    void builtInFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("seconds");
        QTest::newRow("move") << "move" << 0.16;
        QTest::newRow("capture") << "capture" << 0.24;
        QTest::newRow("check") << "check" << 0.20;
        QTest::newRow("bell") << "bell" << 4.5;
        QTest::newRow("chime") << "chime" << 1.4;
    }
    void builtInFiles() {
        QFETCH(QString, name);
        QFETCH(double, seconds);
        QFile file(":/sounds/" + name + ".wav");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto wav = WavFile::parse(file.readAll());
        QVERIFY(wav);
        QCOMPARE(wav->sampleRate, 44100);
        QCOMPARE(wav->bitsPerSample, 16);
        QCOMPARE(wav->channels, 1);
        // Pins the length, for example 7056 frames at 44,100 Hz for the 0.16 seconds of a move.
        QCOMPARE(wav->seconds(), seconds);

        int peak = 0;
        const auto* samples = reinterpret_cast<const uchar*>(wav->data.constData());
        // With one channel of 16 bits, frame i starts at byte 2 * i. Widening to int before abs()
        // matters for -32768, which has no positive counterpart in 16 bits.
        for (qint64 i = 0; i < wav->frames(); ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(samples + 2 * i))));
        // The peak must lie below 16383, half of full scale, and above 1638, a twentieth of it.
        QVERIFY2(peak < 32767 / 2, qPrintable(QString::number(peak)));
        QVERIFY(peak > 32767 / 20); // audible at all
        // Ends in silence, so a restart or the end never clicks.
        QCOMPARE(qFromLittleEndian<qint16>(samples + 2 * (wav->frames() - 1)), qint16(0));
    }

    void wavHeaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rate"); // 0 when the file is refused
        QTest::newRow("44.1 kHz") << wavBytes(44100) << 44100;
        // This row and the next are the ends of the accepted range, 1 to 1,000,000 Hz; the rows
        // after them step just outside it.
        QTest::newRow("1 Hz") << wavBytes(1) << 1;
        QTest::newRow("1 MHz") << wavBytes(1'000'000) << 1'000'000;
        QTest::newRow("rate 0") << wavBytes(0) << 0;
        QTest::newRow("rate above 1 MHz") << wavBytes(1'000'001) << 0;
        QTest::newRow("rate 0xFFFFFFFF") << wavBytes(0xFFFFFFFF) << 0;
        // Claims 45 bytes where 44 follow.
        QTest::newRow("RIFF size past the end") << wavBytes(44100, 1) << 0;
        // The subtraction makes up for the 44 added in wavBytes, so the field holds exactly
        // 0xFFFFFFFF; the data row below does the same with 8. Such sizes catch sums that wrap
        // round.
        QTest::newRow("RIFF size 0xFFFFFFFF") << wavBytes(44100, 0xFFFFFFFF - 44) << 0;
        QTest::newRow("data size past the end") << wavBytes(44100, 0, 2) << 0;
        QTest::newRow("data size 0xFFFFFFFF") << wavBytes(44100, 0, 0xFFFFFFFF - 8) << 0;
        // Bytes after the RIFF chunk belong to no chunk of it.
        QTest::newRow("data past the RIFF chunk")
            << wavBytes(44100, 0, 4) + QByteArray(4, '\0') << 0;
        // Extra bytes behind a correct RIFF chunk do no harm. In the row above, the data chunk
        // claims 12 bytes that the file does have, but four of them lie outside the RIFF chunk, so
        // it is refused.
        QTest::newRow("trailing bytes after the RIFF chunk")
            << wavBytes(44100) + QByteArray(3, '\0') << 44100;
    }
    void wavHeaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rate);
        const auto wav = WavFile::parse(bytes);
        // A refused file counts as rate 0, which no accepted file can have.
        QCOMPARE(wav ? wav->sampleRate : 0, rate);
        if (wav)
            QCOMPARE(wav->frames(), qint64(4));
    }

    void sharedPlayerHasEverySound() {
        Sounds& sounds = Sounds::shared();
        QCOMPARE(&sounds, &Sounds::shared());
        for (const QString& name : Sounds::names())
            QVERIFY2(sounds.hasPlayer(name), qPrintable(name));
        sounds.play("chime", true, 0.5f); // must not fail without an audio device
    }

    void playMoveChoosesTheSound_data() {
        QTest::addColumn<bool>("capture");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("name");
        QTest::newRow("quiet move") << false << false << "move";
        QTest::newRow("capture") << true << false << "capture";
        QTest::newRow("check") << false << true << "check";
        // Check outranks capture when a move is both.
        QTest::newRow("capture with check") << true << true << "check";
    }
    void playMoveChoosesTheSound() {
        QFETCH(bool, capture);
        QFETCH(bool, check);
        QFETCH(QString, name);
        QList<Call> log;
        Sounds sounds(":/sounds", logging(&log));
        sounds.playMove(capture, check, true);
        // The move sounds are played at a fixed volume of 0.8.
        QCOMPARE(log, playing(name, 0.8f));
    }

    void disabledTouchesNoPlayer() {
        QList<Call> log;
        Sounds sounds(":/sounds", logging(&log));
        // The second argument switches sound off; then not even the volume is set.
        sounds.play("chime", false, 0.5f);
        sounds.playMove(true, true, false);
        QVERIFY(log.isEmpty());
    }

    void replayRestartsAtTheNewVolume() {
        QList<Call> log;
        Sounds sounds(":/sounds", logging(&log));
        sounds.play("chime", true, 0.5f);
        sounds.play("chime", true, 0.4f);
        // The second play repeats all three calls, rewind included, and does not keep the old
        // volume.
        QCOMPARE(log, playing("chime", 0.5f) + playing("chime", 0.4f));
    }

    void missingOrBrokenFilesAreSkipped() {
        QTemporaryDir dir;
        // Both are left out, but check.wav is then written with bytes that do not parse, so bell
        // covers the missing file and check the broken one.
        copySounds(dir, {"bell", "check"});
        QFile broken(dir.filePath("check.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF\x10\0\0\0WAVEjunk");
        // Closed before Sounds is made, so the bytes are in the file when it is read.
        broken.close();

        QList<Call> log;
        Sounds sounds(dir.path(), logging(&log));
        QVERIFY(!sounds.hasPlayer("bell"));
        QVERIFY(!sounds.hasPlayer("check"));
        // A sound without a player, an empty name and an unknown name are passed over in silence.
        sounds.play("bell", true, 0.6f);
        sounds.play("", true, 0.6f);
        sounds.play("gong", true, 0.6f);
        QVERIFY(log.isEmpty());
        // One bad file must not cost the others their players. The log is cleared for each name so
        // that only its own calls are compared.
        for (const QString& name : QStringList{"move", "capture", "chime"}) {
            log.clear();
            sounds.play(name, true, 0.6f);
            QCOMPARE(log, playing(name, 0.6f));
        }
    }
};

QTEST_GUILESS_MAIN(SoundsTest)
#include "sounds_test.moc"
