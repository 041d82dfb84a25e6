/*
 * Reads a WAV header and its samples out of a byte array, checking each length before touching the
 * bytes it covers. The parser walks the chunks in order, takes the format from "fmt " and returns
 * at the first "data" chunk that follows it. Chunks with other ids are skipped. The duration
 * helpers work from the parsed fields alone.
 */
#include "app/wav_file.h"

namespace morvaint {

namespace {

// Callers have checked that the bytes are there.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width) {
    // Starts at the last byte, the most significant: 44 AC 00 00 in hex gives 0xAC44, or 44100.
    // The cast to uchar stops bytes above 127 from being sign-extended over the higher bits.
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uchar>(bytes.at(at + i));
    return value;
}

quint32 le32(const QByteArray& bytes, qsizetype at) {
    return littleEndian(bytes, at, 4);
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint16>(littleEndian(bytes, at, 2));
}

} // namespace

std::optional<WavFile> WavFile::parse(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    // The chunks are those inside the RIFF chunk, which must fit the file.
    const qint64 end = 8 + qint64(le32(bytes, 4));
    if (end < 12 || end > bytes.size())
        return std::nullopt;
    bool haveFormat = false;
    WavFile wav;
    qsizetype at = 12;
    while (at + 8 <= end) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Comparing with the space that remains keeps the body inside the RIFF chunk.
        if (size > end - body)
            return std::nullopt;
        if (id == "fmt ") {
            // The fields read below end at byte 15 of the body, so 16 bytes are the least that
            // will do.
            if (size < 16 || le16(bytes, body) != 1) // 1: uncompressed PCM
                return std::nullopt;
            const quint32 rate = le32(bytes, body + 4);
            if (rate < minSampleRate || rate > maxSampleRate)
                return std::nullopt;
            wav.channels = le16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(rate);
            wav.bitsPerSample = le16(bytes, body + 14);
            if (wav.channels == 0 || (wav.bitsPerSample != 8 && wav.bitsPerSample != 16 &&
                                      wav.bitsPerSample != 24 && wav.bitsPerSample != 32))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            wav.data = bytes.mid(body, static_cast<qsizetype>(size));
            return wav;
        }
        // A 5-byte chunk with its body at 20 is followed by the next header at 26.
        at = body + static_cast<qsizetype>(size) + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

qint64 WavFile::frames() const {
    // Stereo 16-bit sound has 4 bytes per frame, so 10 bytes of data count as 2 frames and the
    // incomplete one is dropped. A default-constructed value gives 0.
    const int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 ? data.size() / frameBytes : 0;
}

double WavFile::seconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
}

} // namespace morvaint
