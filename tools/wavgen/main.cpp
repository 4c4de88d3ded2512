// kestu-wavgen RECIPE OUT.wav: renders the click sound described by a small
// key = value recipe into a 16-bit mono wave file. The output depends on the
// recipe alone (fixed noise seed, no clock), so every build gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Recipe = std::map<std::string, double>;

// Serves as both the allow-list and the required list: readRecipe refuses a key that isn't here
// and a recipe that lacks one that is. A new setting read in render must be added here too, or
// recipes that use it are rejected.
const char* const Keys[] = {
    "sample_rate", "duration_ms", "peak_dbfs", "seed",
    "tick_hz", "tick_q", "tick_attack_ms", "tick_decay_ms", "tick_level",
    "tock_hz", "tock_pitch_drop", "tock_decay_ms", "tock_overtone", "tock_overtone_level", "tock_level",
    "fade_in_ms", "fade_out_ms",
};

Recipe readRecipe(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    Recipe r;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        std::string key, eq;
        double value;
        // Extraction splits on whitespace, so the spaces around '=' are required: "seed = 7"
        // parses, while "seed=7" arrives as one token and is an error.
        if (!(ls >> key >> eq >> value) || eq != "=")
            throw std::runtime_error(path + ":" + std::to_string(n) + ": expected 'key = number'");
        if (std::find(std::begin(Keys), std::end(Keys), key) == std::end(Keys))
            throw std::runtime_error(path + ":" + std::to_string(n) + ": unknown key '" + key + "'");
        // A repeated key overwrites the earlier value, so the last one wins.
        r[key] = value;
    }
    for (const char* key : Keys)
        if (!r.count(key)) throw std::runtime_error(path + ": missing key '" + key + "'");
    // Keeps the normalised peak under full scale, so the 16-bit conversion in render can't
    // overflow.
    if (r["peak_dbfs"] >= 0) throw std::runtime_error(path + ": peak_dbfs must stay below 0 dBFS");
    if (r["sample_rate"] < 8000 || r["duration_ms"] <= 0) throw std::runtime_error(path + ": bad rate or duration");
    return r;
}

// Band-pass biquad (0 dB peak gain), after the well-known audio EQ cookbook.
struct BandPass {
    // The x1 coefficient of this band-pass is zero, so there is no b1. The x and y members hold
    // the last two inputs and outputs, so one instance must see a single signal in order.
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double hz, double q, double rate) {
        const double w = 2 * std::numbers::pi * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values shift first; storing x or y earlier would lose the one-sample history.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

std::vector<std::int16_t> render(Recipe& r) {
    const double rate = r["sample_rate"];
    const auto count = std::size_t(std::lround(rate * r["duration_ms"] / 1000));
    std::vector<double> mix(count);

    // Xorshift would stay at zero forever from a zero state, so the low bit is forced on. Seeds 6
    // and 7 therefore give the same noise.
    std::uint32_t noise = std::uint32_t(r["seed"]) | 1;  // xorshift32: fixed, portable
    BandPass band(r["tick_hz"], r["tick_q"], rate);
    double phase = 0, overtonePhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double ms = 1000.0 * double(i) / rate;
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        const double white = double(noise) / 2147483648.0 - 1.0;
        const double tickEnv = std::min(1.0, ms / r["tick_attack_ms"]) * std::exp(-ms / r["tick_decay_ms"]);
        const double tick = band(white) * tickEnv;

        // Pitch falls exponentially with a 4 ms time constant: 1000 Hz with a drop of 0.5 starts
        // at 1500 Hz and is near 1184 Hz after 4 ms.
        const double hz = r["tock_hz"] * (1 + r["tock_pitch_drop"] * std::exp(-ms / 4));
        // Phase is accumulated because hz changes with each sample; computing it as hz times
        // elapsed time would distort the glide.
        phase += 2 * std::numbers::pi * hz / rate;
        overtonePhase += 2 * std::numbers::pi * hz * r["tock_overtone"] / rate;
        const double body = std::exp(-ms / r["tock_decay_ms"]);
        // The overtone is multiplied by body twice, so it dies away twice as fast as the
        // fundamental.
        const double tock = body * (std::sin(phase) + r["tock_overtone_level"] * body * std::sin(overtonePhase));

        mix[i] = r["tick_level"] * tick + r["tock_level"] * tock;
    }

    // DC blocker, so a lopsided transient leaves no offset behind.
    double xPrev = 0, yPrev = 0;
    for (double& s : mix) {
        const double y = s - xPrev + 0.995 * yPrev;
        // s refers into mix, so the input must be saved in xPrev before s is overwritten.
        xPrev = s, yPrev = y, s = y;
    }

    // Raised-cosine edges.
    const auto fadeIn = std::size_t(rate * r["fade_in_ms"] / 1000), fadeOut = std::size_t(rate * r["fade_out_ms"] / 1000);
    // Runs after the DC blocker so that the fades have the last word at the edges. A fade of zero
    // samples never enters its branch, which also avoids dividing by zero.
    for (std::size_t i = 0; i < count; ++i) {
        double g = 1;
        if (i < fadeIn) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fadeIn));
        if (const std::size_t left = count - 1 - i; left < fadeOut)
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(left) / double(fadeOut));
        mix[i] *= g;
    }

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // The peak is measured after filtering and fading, so the result meets peak_dbfs: -6 gives
    // about 0.501, or a largest sample of 16422. An all-zero mix stays silent.
    const double scale = peak > 0 ? std::pow(10.0, r["peak_dbfs"] / 20) / peak : 0;
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::int16_t(std::lround(mix[i] * scale * 32767));
    return out;
}

void put(std::string& b, std::uint32_t v, int bytes) {
    // Low byte first, as RIFF requires: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i) & 0xff);
}

std::string wave(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    const auto dataSize = std::uint32_t(samples.size() * 2);
    std::string b = "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // header, plus the samples.
    put(b, 36 + dataSize, 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, 1, 2);         // PCM
    put(b, 1, 2);         // mono
    put(b, rate, 4);
    put(b, rate * 2, 4);  // bytes per second
    put(b, 2, 2);         // bytes per frame
    put(b, 16, 2);        // bits per sample
    b += "data";
    put(b, dataSize, 4);
    for (std::int16_t s : samples) put(b, std::uint16_t(s), 2);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPE OUT.wav\n", argv[0]);
        return 2;
    }
    try {
        Recipe recipe = readRecipe(argv[1]);
        const std::string bytes = wave(render(recipe), std::uint32_t(recipe["sample_rate"]));
        // Written aside and renamed, so a failed run never leaves half a file.
        const std::filesystem::path out = argv[2], part = out.string() + ".part";
        std::filesystem::create_directories(out.parent_path().empty() ? "." : out.parent_path());
        {
            // The enclosing block closes the stream before the rename. Checking flush catches a
            // failed open as well as a failed write.
            std::ofstream f(part, std::ios::binary | std::ios::trunc);
            f.write(bytes.data(), std::streamsize(bytes.size()));
            if (!f.flush()) throw std::runtime_error("cannot write " + part.string());
        }
        std::filesystem::rename(part, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestu-wavgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
