#include "letters/Findings.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace kestu::letters {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// A place to find: line and code point (both 1-based; the code point may be
// one past the line's last).
struct Place {
    int line;
    int column;
};

// The UTF-16 index of every place, -1 for one the text does not have: the
// places sorted, then found in one walk from the start of the text.
std::vector<int> indicesOf(std::u16string_view text, const std::vector<Place>& places) {
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(places[a].line, places[a].column) < std::tie(places[b].line, places[b].column);
    });
    std::vector<int> out(places.size(), -1);
    const int size = static_cast<int>(text.size());
    int line = 1, column = 1;  // where `at` stands
    int at = 0;
    bool ended = false;  // no line beyond the last
    for (const std::size_t k : order) {
        const Place& p = places[k];
        if (p.line < 1 || p.column < 1) continue;
        while (line < p.line && !ended) {
            // Past the rest of this line and its break.
            while (at < size && text[at] != u'\n') ++at;
            if (at >= size) {
                ended = true;
                break;
            }
            ++at;
            ++line;
            column = 1;
        }
        if (line != p.line) continue;
        while (column < p.column && at < size && text[at] != u'\n') {
            at += (isHighSurrogate(text[at]) && at + 1 < size) ? 2 : 1;
            ++column;
        }
        if (column == p.column) out[k] = at;
    }
    return out;
}

TextSpan underlineOf(std::u16string_view text, TextSpan span) {
    if (!span.valid() || span.length > 0) return span;
    const auto size = static_cast<int>(text.size());
    const auto isText = [&](int i) { return i >= 0 && i < size && text[i] != u'\n' && text[i] != u'\r'; };
    if (isText(span.start)) {
        span.length = (isHighSurrogate(text[span.start]) && span.start + 1 < size) ? 2 : 1;
        return span;
    }
    if (isText(span.start - 1)) {
        const bool pair = span.start >= 2 && isHighSurrogate(text[span.start - 2]);
        span.length = pair ? 2 : 1;
        span.start -= span.length;
        return span;
    }
    return {};
}

}  // namespace

std::vector<TextSpan> findingSpans(std::u16string_view text, std::span<const checker::Finding> findings) {
    // Starts and ends as places of their own: a span's end is found by the
    // same walk, never by counting again from its start.
    std::vector<Place> places;
    places.reserve(findings.size() * 2);
    for (const checker::Finding& f : findings) {
        const bool sane = f.line >= 1 && f.column >= 1 && f.length >= 0;
        places.push_back(sane ? Place{f.line, f.column} : Place{0, 0});
        places.push_back(sane ? Place{f.line, f.column + f.length} : Place{0, 0});
    }
    const std::vector<int> at = indicesOf(text, places);
    std::vector<TextSpan> out(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const int start = at[2 * i], end = at[2 * i + 1];
        if (start >= 0 && end >= 0) out[i] = {start, end - start};
    }
    return out;
}

std::vector<TextSpan> underlineSpans(std::u16string_view text, std::span<const checker::Finding> findings) {
    std::vector<TextSpan> out = findingSpans(text, findings);
    for (TextSpan& span : out) span = underlineOf(text, span);
    return out;
}

TextSpan findingSpan(std::u16string_view text, const checker::Finding& finding) {
    // One finding: straight to its line, no sorting.
    if (finding.line < 1 || finding.column < 1 || finding.length < 0) return {};
    std::size_t lineStart = 0;
    for (int line = 1; line < finding.line; ++line) {
        const auto nl = text.find(u'\n', lineStart);
        if (nl == std::u16string_view::npos) return {};
        lineStart = nl + 1;
    }
    const std::vector<int> at =
        indicesOf(text.substr(lineStart), {Place{1, finding.column}, Place{1, finding.column + finding.length}});
    if (at[0] < 0 || at[1] < 0) return {};
    return {static_cast<int>(lineStart) + at[0], at[1] - at[0]};
}

TextSpan underlineSpan(std::u16string_view text, const checker::Finding& finding) {
    return underlineOf(text, findingSpan(text, finding));
}

}  // namespace kestu::letters
