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

    // Rates outside this range are a broken header, not a sound.
    static constexpr quint32 minSampleRate = 1;
    static constexpr quint32 maxSampleRate = 1'000'000;

    // Nothing unless the bytes hold a RIFF/WAVE file, its RIFF size within
    // the file, with an uncompressed PCM format chunk at a sample rate in the
    // range above and a data chunk that lies inside the RIFF chunk.
    [[nodiscard]] static std::optional<WavFile> parse(const QByteArray& bytes);

    [[nodiscard]] qint64 frames() const;
    [[nodiscard]] double seconds() const;
};

} // namespace morvaint
