/*
 * Finds the bracketed gaps in the editor's UTF-16 text and plans how a phrase goes in, without
 * touching the document. placeholderSpans does the one scan; the lookups around a cursor and the
 * choice of what to select after an insertion rest on its list, so they agree on what a gap is.
 * Nothing is kept between calls, and a returned position holds for the text that was passed in.
 * The caller carries out a plan: it replaces the given units, then selects the given span.
 */
#include "letters/Placeholders.h"

#include <algorithm>

namespace kestu::letters {

namespace {

bool blank(std::u16string_view line) {
    return line.find_first_not_of(u" \t\r") == std::u16string_view::npos;
}

bool space(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x00A0;
}

}  // namespace

std::vector<TextSpan> placeholderSpans(std::u16string_view text) {
    std::vector<TextSpan> out;
    std::size_t open = std::u16string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            open = std::u16string_view::npos;
        } else if (c == u'[') {
            open = i;
        } else if (c == u']' && open != std::u16string_view::npos && i > open + 1) {
            // "[a]" at the start gives start 0 and length 3; "[]" gives nothing, since its close
            // stands at open + 1.
            out.push_back({int(open), int(i + 1 - open)});
            open = std::u16string_view::npos;
        }
    }
    return out;
}

std::optional<TextSpan> nextPlaceholder(std::u16string_view text, int from) {
    const auto spans = placeholderSpans(text);
    if (spans.empty()) return std::nullopt;
    // A gap's end is exclusive: with gaps at 0..3 and 5..8, a cursor at 3 goes to the second and
    // one at 8 wraps round to the first.
    for (const TextSpan& s : spans)
        if (s.start + s.length > from) return s;
    return spans.front();
}

std::optional<TextSpan> previousPlaceholder(std::u16string_view text, int from) {
    const auto spans = placeholderSpans(text);
    if (spans.empty()) return std::nullopt;
    for (auto s = spans.rbegin(); s != spans.rend(); ++s)
        if (s->start < from) return *s;
    return spans.back();
}

std::optional<TextSpan> placeholderAt(std::u16string_view text, int at) {
    for (const TextSpan& s : placeholderSpans(text))
        if (at >= s.start && at <= s.start + s.length) return s;
    return std::nullopt;
}

Insertion planInsertion(std::u16string_view text, int selStart, int selEnd, std::u16string_view phrase,
                        bool wholeLine) {
    const int size = int(text.size());
    selStart = std::clamp(selStart, 0, size);
    selEnd = std::clamp(selEnd, selStart, size);
    Insertion out;
    std::u16string before, after;
    // The search starts one unit before the cursor, so a "\n" right at the cursor ends its line
    // and does not begin it. Position 0 is kept apart because 0 - 1 would wrap round.
    const std::size_t lineStart =
        selStart == 0 ? std::u16string_view::npos : text.rfind(u'\n', std::size_t(selStart) - 1);
    const std::size_t first = lineStart == std::u16string_view::npos ? 0 : lineStart + 1;
    std::size_t last = text.find(u'\n', std::size_t(selStart));
    if (last == std::u16string_view::npos) last = text.size();
    if (wholeLine && !blank(text.substr(first, last - first))) {
        out.at = int(first);
        out.remove = int(last - first);
    } else if (selStart != selEnd) {
        out.at = selStart;
        out.remove = selEnd - selStart;
    } else {
        const std::u16string_view line = text.substr(first, last - first);
        if (blank(line)) {
            // A paragraph of its own: an empty line above and below where text is.
            const auto lineAbove = [&]() -> std::optional<std::u16string_view> {
                if (first == 0) return std::nullopt;
                const std::size_t end = first - 1;
                const std::size_t start = end == 0 ? 0 : text.rfind(u'\n', end - 1);
                const std::size_t from = start == std::u16string_view::npos || end == 0 ? 0 : start + 1;
                return text.substr(from, end - from);
            };
            const auto lineBelow = [&]() -> std::optional<std::u16string_view> {
                if (last >= text.size()) return std::nullopt;
                std::size_t end = text.find(u'\n', last + 1);
                if (end == std::u16string_view::npos) end = text.size();
                return text.substr(last + 1, end - last - 1);
            };
            const auto above = lineAbove();
            const auto below = lineBelow();
            out.at = int(first);
            out.remove = int(last - first);
            // The "\n" that ends the line above is already there, so one more makes the empty
            // line: "A\n" with the cursor at 2 becomes "A\n\n" and the phrase.
            if (above && !blank(*above)) before = u"\n";
            if (below && !blank(*below)) after = u"\n";
        } else {
            out.at = selStart;
            if (selStart > int(first) && !space(text[std::size_t(selStart) - 1])) before = u" ";
            if (selStart < int(last) && !space(text[std::size_t(selStart)])) after = u" ";
        }
    }
    out.text = before + std::u16string(phrase) + after;
    const auto spans = placeholderSpans(phrase);
    const int phraseAt = out.at + int(before.size());
    // The phrase's spans count from its own start, so they move by the insertion point and by what
    // was put before it.
    out.select = spans.empty() ? TextSpan{phraseAt + int(phrase.size()), 0}
                               : TextSpan{phraseAt + spans.front().start, spans.front().length};
    return out;
}

}  // namespace kestu::letters
