/*
 * Runs a table of rules over one text and turns what they report into findings placed by line and
 * code point. The text is split into a Document first; then each rule that applies to the kind
 * writes into one shared list through its own Report, in byte offsets that are cheap for rules to
 * produce. Once all rules have run, the offsets become columns and lengths, and the findings are
 * sorted by place. Applying a fix goes the other way, from line and column back to bytes in the
 * same text.
 */
#include "checker/Checker.h"

#include <algorithm>
#include <tuple>

#include "checker/Document.h"

namespace kestu::checker {

// Takes a 0-based line and byte offsets within it, while the stored finding gets a 1-based line.
// The message number indexes the rule's messages unchecked, so it must be below their count.
void Report::add(int line, std::size_t begin, std::size_t end, std::size_t message,
                 std::initializer_list<std::string_view> args, std::string_view fix, int section) {
    const std::size_t size = doc_.line(line).size();
    Finding f;
    f.rule = std::string(rule_.id);
    f.line = line + 1;
    const std::string_view pattern = rule_.messages[message].in(lang_);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder is exactly a brace, a digit 1 to 9 and a brace: {2} takes the second
        // argument. One without a matching argument vanishes from the message, and any other brace
        // is copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) f.message += *(args.begin() + n);
            i += 2;
        } else {
            f.message += pattern[i];
        }
    }
    f.fix = std::string(fix);
    f.section = section != 0 ? section : rule_.section;
    // Begin is capped first, since std::clamp needs its lower bound not above its upper one. On a
    // line of 10 bytes, 12 to 15 becomes 10 to 10, an empty span at the line's end.
    begin = std::min(begin, size);
    out_.push_back({std::move(f), begin, std::clamp(end, begin, size)});
}

namespace {

// Byte offsets into code-point columns: every offset of a line sorted, then
// counted off in one walk along the line.
std::vector<Finding> withColumns(const Document& doc, std::vector<PendingFinding>& found) {
    // Points straight at the column or length to fill in, so the list of pending findings must not
    // grow or move while marks exist.
    struct Mark {
        int line;
        std::size_t offset;
        int* codePoints;
    };
    std::vector<Mark> marks;
    marks.reserve(found.size() * 2);
    for (PendingFinding& p : found) {
        marks.push_back({p.finding.line - 1, p.begin, &p.finding.column});
        // Length holds the code points up to the span's end for now; the last loop turns it into a
        // real length.
        marks.push_back({p.finding.line - 1, p.end, &p.finding.length});
    }
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return std::tie(a.line, a.offset) < std::tie(b.line, b.offset); });
    int line = -1;
    std::size_t at = 0;
    int counted = 0;
    for (const Mark& m : marks) {
        if (m.line != line) {
            line = m.line;
            at = 0;
            counted = 0;
        }
        const std::string_view l = doc.line(line);
        // Marks come in rising order within a line, so the walk goes on from the previous one and
        // reads no character twice. An offset inside a character counts that whole character.
        while (at < m.offset && at < l.size()) {
            std::size_t len;
            text::decode(l, at, len);
            at += len;
            ++counted;
        }
        *m.codePoints = counted;
    }
    std::vector<Finding> out;
    out.reserve(found.size());
    for (PendingFinding& p : found) {
        // Length is worked out before the column becomes 1-based. With 2 code points before the
        // span and 5 up to its end, the length is 3 and the column 3.
        p.finding.length -= p.finding.column;
        p.finding.column += 1;
        out.push_back(std::move(p.finding));
    }
    return out;
}

}  // namespace

const Rule* findRule(std::string_view id) {
    for (const Rule& r : rules())
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<Finding> check(std::string_view utf8Text, Kind kind, Lang lang) {
    const Document doc(utf8Text, kind);
    std::vector<PendingFinding> found;
    for (const Rule& rule : rules()) {
        if (!rule.appliesTo(kind)) continue;
        Report report(doc, rule, lang, found);
        rule.check(doc, report);
    }
    std::vector<Finding> out = withColumns(doc, found);
    // Stable, so findings at the same place keep the order of the rule table.
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.line, a.column) < std::tie(b.line, b.column);
    });
    return out;
}

std::string applyFix(std::string_view utf8Text, const Finding& finding) {
    std::string out(utf8Text);
    if (finding.fix.empty() || finding.line < 1 || finding.column < 1 || finding.length < 0) return out;
    // Find the line's start, then walk code points to the span.
    std::size_t start = 0;
    for (int l = 1; l < finding.line; ++l) {
        const std::size_t nl = utf8Text.find('\n', start);
        if (nl == std::string_view::npos) return out;
        start = nl + 1;
    }
    std::size_t lineEnd = utf8Text.find('\n', start);
    if (lineEnd == std::string_view::npos) lineEnd = utf8Text.size();
    if (lineEnd > start && utf8Text[lineEnd - 1] == '\r') --lineEnd;
    // Gives npos when the line ends before the count is used up. A count of 0 succeeds even at the
    // line's end, which lets an empty span there insert its fix.
    const auto advance = [&](std::size_t at, int count) {
        for (; count > 0 && at < lineEnd; --count) {
            std::size_t len;
            text::decode(utf8Text, at, len);
            at += len;
        }
        return count == 0 ? at : std::string_view::npos;
    };
    const std::size_t begin = advance(start, finding.column - 1);
    if (begin == std::string_view::npos) return out;
    const std::size_t end = advance(begin, finding.length);
    if (end == std::string_view::npos) return out;
    // The offsets were measured in the input, and they hold for the copy because nothing in it has
    // changed yet.
    out.replace(begin, end - begin, finding.fix);
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len;
        if (text::decode(bytes, i, len) == 0xFFFD &&
            !(len == 3 && bytes.substr(i, 3) == "\xEF\xBF\xBD"))  // a real U+FFFD is valid
            return false;
        i += len;
    }
    return true;
}

std::optional<Kind> parseKind(std::string_view name) {
    if (name == "letter") return Kind::Letter;
    if (name == "email") return Kind::Email;
    if (name == "informal") return Kind::Informal;
    return std::nullopt;
}

std::optional<Lang> parseLang(std::string_view name) {
    if (name == "en") return Lang::En;
    if (name == "ru") return Lang::Ru;
    if (name == "uz") return Lang::Uz;
    return std::nullopt;
}

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Letter: return "letter";
    case Kind::Email: return "email";
    case Kind::Informal: return "informal";
    }
    return "letter";
}

std::string_view langName(Lang lang) {
    switch (lang) {
    case Lang::En: return "en";
    case Lang::Ru: return "ru";
    case Lang::Uz: return "uz";
    }
    return "en";
}

}  // namespace kestu::checker
