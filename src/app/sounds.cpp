/*
 * Prepares one player per sound name at construction and replays it on request. Each candidate
 * file is opened and parsed first, and only files that pass reach the factory, whose non-null
 * players go into a map keyed by name. Playing is then a lookup in that map, so a sound that
 * failed to load is silent and raises no error. The default factory wraps QSoundEffect, which
 * stays confined to the unnamed namespace here.
 */
#include "app/sounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "app/wav_file.h"

namespace morvaint {

namespace {

class SoundEffectPlayer final : public Sounds::Player {
public:
    explicit SoundEffectPlayer(const QUrl& source) { m_effect.setSource(source); }

    void setVolume(float volume) override { m_effect.setVolume(volume); }
    // QSoundEffect has no seek: a stopped effect plays again from its start.
    void rewind() override { m_effect.stop(); }
    void play() override { m_effect.play(); }

private:
    QSoundEffect m_effect;
};

std::unique_ptr<Sounds::Player> makeSoundEffect(const QString& path) {
    // QFile understands ":/sounds/move.wav", but QSoundEffect takes a URL, so the resource path
    // becomes "qrc:/sounds/move.wav". Other paths are treated as local files.
    const QUrl source = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                          : QUrl::fromLocalFile(path);
    return std::make_unique<SoundEffectPlayer>(source);
}

} // namespace

const QStringList& Sounds::names() {
    static const QStringList list = {QStringLiteral("move"), QStringLiteral("capture"),
                                     QStringLiteral("check"), QStringLiteral("bell"),
                                     QStringLiteral("chime")};
    return list;
}

Sounds& Sounds::shared() {
    // Owned by the application object so the effects go before the audio
    // backend does; a QPointer notices if that has already happened.
    static QPointer<Sounds> instance;
    if (!instance)
        instance = new Sounds(QStringLiteral(":/sounds"), {}, QCoreApplication::instance());
    return *instance;
}

Sounds::Sounds(const QString& directory, PlayerFactory factory, QObject* parent) : QObject(parent) {
    // An empty std::function tests false, which is how the default argument selects QSoundEffect.
    if (!factory)
        factory = makeSoundEffect;
    for (const QString& name : names()) {
        const QString path = directory + QLatin1Char('/') + name + QStringLiteral(".wav");
        QFile file(path);
        // QFile reads resources and disk files alike, so this check serves both. The parsed result
        // is discarded; only its success counts.
        if (!file.open(QIODevice::ReadOnly) || !WavFile::parse(file.readAll()))
            continue;
        if (auto player = factory(path))
            m_players.emplace(name, std::move(player));
    }
}

Sounds::~Sounds() = default;

void Sounds::play(const QString& name, bool enabled, float volume) {
    if (!enabled)
        return;
    const auto found = m_players.find(name);
    if (found == m_players.end())
        return;
    // The volume is set before playback starts, and rewinding first makes a sound that is still
    // running start over when moves come quickly.
    Player& player = *found->second;
    player.setVolume(volume);
    player.rewind();
    player.play();
}

void Sounds::playMove(bool capture, bool check, bool enabled) {
    // One move makes one sound: a capture that also gives check plays "check".
    const QString name = check     ? QStringLiteral("check")
                         : capture ? QStringLiteral("capture")
                                   : QStringLiteral("move");
    play(name, enabled, 0.8f);
}

bool Sounds::hasPlayer(const QString& name) const {
    return m_players.contains(name);
}

} // namespace morvaint
