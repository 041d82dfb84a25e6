// gensounds: writes the application's five sounds as WAV files.
//
// Every sound is synthesised from a few damped partials and a little
// filtered noise, so the build needs no recorded audio. The output is
// deterministic (fixed-seed noise), 44.1 kHz, 16-bit mono, and quiet: each
// sound is normalised to a fixed peak well below full scale.
//
// Usage: gensounds <output directory>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double twoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0);
}

// Small deterministic noise source; std::rand would be global state.
class Noise {
public:
    double next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t m_state = 0x9E3779B97F4A7C15ULL;
};

struct Partial {
    double frequency; // Hz
    double amplitude;
    double decay; // seconds for the amplitude to fall by 1/e
};

// Adds damped sinusoids starting at `start`, with a short attack so the onset
// does not click.
void addPartials(Samples& out, double start, const std::vector<Partial>& partials,
                 double attack = 0.002) {
    const auto first = static_cast<std::size_t>(std::lround(start * sampleRate));
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        const double envelopeIn = std::min(1.0, t / attack);
        double value = 0.0;
        for (const Partial& p : partials)
            value += p.amplitude * std::exp(-t / p.decay) * std::sin(twoPi * p.frequency * t);
        out[i] += envelopeIn * value;
    }
}

// A burst of low-passed noise: the "knock" of wood on wood.
void addKnock(Samples& out, double start, double amplitude, double decay, double smoothing,
              Noise& noise) {
    const auto first = static_cast<std::size_t>(std::lround(start * sampleRate));
    double filtered = 0.0;
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        filtered += smoothing * (noise.next() - filtered);
        out[i] += amplitude * std::exp(-t / decay) * filtered;
    }
}

// Scales to the given peak and fades the tail to silence so the end never clicks.
void finish(Samples& s, double peak, double fadeSeconds = 0.01) {
    const std::size_t fade = std::min<std::size_t>(
        s.size(), static_cast<std::size_t>(std::lround(fadeSeconds * sampleRate)));
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    double highest = 0.0;
    for (double v : s)
        highest = std::max(highest, std::abs(v));
    if (highest > 0.0)
        for (double& v : s)
            v *= peak / highest;
}

Samples woodTap(double peak, double pitch, Noise& noise) {
    Samples s = silence(0.16);
    addPartials(s, 0.0,
                {{pitch, 1.0, 0.018}, {pitch * 2.3, 0.45, 0.010}, {pitch * 4.1, 0.15, 0.006}});
    addKnock(s, 0.0, 0.6, 0.006, 0.25, noise);
    finish(s, peak);
    return s;
}

Samples moveSound(Noise& noise) {
    return woodTap(0.30, 520.0, noise);
}

Samples captureSound(Noise& noise) {
    Samples s = silence(0.24);
    for (double start : {0.0, 0.075}) {
        addPartials(s, start,
                    {{440.0, 1.0, 0.022}, {440.0 * 2.4, 0.5, 0.012}, {440.0 * 3.9, 0.2, 0.007}});
        addKnock(s, start, 0.8, 0.007, 0.3, noise);
    }
    finish(s, 0.40);
    return s;
}

Samples checkSound(Noise& noise) {
    Samples s = silence(0.20);
    addPartials(s, 0.0,
                {{1180.0, 1.0, 0.035}, {1180.0 * 2.0, 0.35, 0.020}, {1180.0 * 3.0, 0.12, 0.012}});
    addKnock(s, 0.0, 0.35, 0.004, 0.5, noise);
    finish(s, 0.32);
    return s;
}

// Singing bowl: inharmonic partials, each a pair of close frequencies whose
// beating gives the slow shimmer, all decaying over seconds.
Samples bellSound() {
    Samples s = silence(4.5);
    const double f0 = 262.0;
    std::vector<Partial> partials;
    const Partial modes[] = {
        {1.0, 1.0, 1.9}, {2.76, 0.5, 1.3}, {5.40, 0.22, 0.8}, {8.93, 0.08, 0.5}};
    for (const Partial& mode : modes) {
        partials.push_back({f0 * mode.frequency, mode.amplitude * 0.5, mode.decay});
        partials.push_back({f0 * mode.frequency * 1.0025, mode.amplitude * 0.5, mode.decay});
    }
    addPartials(s, 0.0, partials, 0.008);
    finish(s, 0.35, 0.8);
    return s;
}

Samples chimeSound() {
    Samples s = silence(1.4);
    struct Note {
        double start;
        double frequency;
    };
    for (const auto [start, f] : {Note{0.0, 659.25}, Note{0.18, 987.77}})
        addPartials(s, start, {{f, 1.0, 0.45}, {f * 2.0, 0.18, 0.25}, {f * 3.0, 0.05, 0.15}},
                    0.006);
    finish(s, 0.30, 0.2);
    return s;
}

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);             // fmt chunk size
    putLe(out, 1, 2);              // PCM
    putLe(out, 1, 2);              // mono
    putLe(out, sampleRate, 4);     // sample rate
    putLe(out, sampleRate * 2, 4); // byte rate
    putLe(out, 2, 2);              // block align
    putLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (double v : samples) {
        const auto sample =
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        putLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "gensounds: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    Noise noise;
    const std::vector<std::pair<std::string, Samples>> sounds = {{"move", moveSound(noise)},
                                                                 {"capture", captureSound(noise)},
                                                                 {"check", checkSound(noise)},
                                                                 {"bell", bellSound()},
                                                                 {"chime", chimeSound()}};
    for (const auto& [name, samples] : sounds) {
        const auto path = dir / (name + ".wav");
        if (!writeWav(path, samples)) {
            std::fprintf(stderr, "gensounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
