#include "letters/Findings.h"

namespace kestu::letters {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The UTF-16 index where the line's code point `column` (1-based) starts,
// counting from `lineStart`; -1 when the line is shorter.
int advance(std::u16string_view text, int from, int codePoints) {
    int i = from;
    for (int n = 0; n < codePoints; ++n) {
        if (i >= static_cast<int>(text.size()) || text[i] == u'\n') return -1;
        i += (isHighSurrogate(text[i]) && i + 1 < static_cast<int>(text.size())) ? 2 : 1;
    }
    return i;
}

}  // namespace

TextSpan findingSpan(std::u16string_view text, const checker::Finding& f) {
    if (f.line < 1 || f.column < 1 || f.length < 0) return {};
    int lineStart = 0;
    for (int line = 1; line < f.line; ++line) {
        const auto nl = text.find(u'\n', static_cast<std::size_t>(lineStart));
        if (nl == std::u16string_view::npos) return {};
        lineStart = static_cast<int>(nl) + 1;
    }
    const int start = advance(text, lineStart, f.column - 1);
    if (start < 0) return {};
    const int end = advance(text, start, f.length);
    if (end < 0) return {};
    return {start, end - start};
}

TextSpan underlineSpan(std::u16string_view text, const checker::Finding& f) {
    TextSpan span = findingSpan(text, f);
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

}  // namespace kestu::letters
