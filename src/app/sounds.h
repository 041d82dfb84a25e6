#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

namespace morvaint {

// The application's five short sounds, each loaded once and replayed from its
// start on demand. Callers pass the user's sound setting, so the player keeps
// no settings. The audio backend sits behind Player so that only sounds.cpp
// depends on Qt Multimedia and tests can watch what is played.
class Sounds : public QObject {
    Q_OBJECT

public:
    // One prepared sound.
    class Player {
    public:
        virtual ~Player() = default;
        virtual void setVolume(float volume) = 0;
        virtual void rewind() = 0;
        virtual void play() = 0;
    };
    // Makes a player for a WAV file that has been checked to read; null when
    // it cannot. The default one uses QSoundEffect.
    using PlayerFactory = std::function<std::unique_ptr<Player>(const QString& path)>;

    // "move", "capture", "check", "bell", "chime", in loading order.
    [[nodiscard]] static const QStringList& names();

    // The one instance of the application, created on first use from the
    // built-in resources ":/sounds/<name>.wav".
    [[nodiscard]] static Sounds& shared();

    // Loads `<directory>/<name>.wav` for each name; a file that is missing or
    // not a readable WAV simply has no player.
    explicit Sounds(const QString& directory, PlayerFactory factory = {},
                    QObject* parent = nullptr);
    ~Sounds() override;

    void play(const QString& name, bool enabled, float volume);
    // "check" before "capture" before "move", at volume 0.8.
    void playMove(bool capture, bool check, bool enabled);

    [[nodiscard]] bool hasPlayer(const QString& name) const;

private:
    std::map<QString, std::unique_ptr<Player>> m_players;
};

} // namespace morvaint
