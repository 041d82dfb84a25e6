#pragma once

#include <optional>

#include <QByteArray>

namespace morvaint {

// The format and sample data of a PCM WAV file. The sound player checks a
// file with it before preparing a player, so a broken file is skipped instead
// of failing later inside the audio backend.
struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray data; // the interleaved samples, little-endian

    // Nothing unless the bytes hold a RIFF/WAVE file with an uncompressed PCM
    // format chunk and a data chunk that lies inside the file.
    [[nodiscard]] static std::optional<WavFile> parse(const QByteArray& bytes);

    [[nodiscard]] qint64 frames() const;
    [[nodiscard]] double seconds() const;
};

} // namespace morvaint
