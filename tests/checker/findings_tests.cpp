// The workshop's mapping of findings to places in its UTF-16 text: all of a
// check's findings in one walk, in any order, agreeing with the plainest
// mapping of one finding at a time (counted here from the start of the text).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "letters/Findings.h"

using namespace kestu;
using letters::TextSpan;

namespace {

bool high(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// One finding, walked from the start of the text: the reference.
TextSpan plainSpan(std::u16string_view text, const checker::Finding& f) {
    if (f.line < 1 || f.column < 1 || f.length < 0) return {};
    std::size_t i = 0;
    for (int line = 1; line < f.line; ++line) {
        while (i < text.size() && text[i] != u'\n') ++i;
        if (i == text.size()) return {};
        ++i;
    }
    const auto walk = [&](std::size_t from, int count) -> long {
        for (; count > 0; --count) {
            if (from >= text.size() || text[from] == u'\n') return -1;
            from += high(text[from]) && from + 1 < text.size() ? 2 : 1;
        }
        return static_cast<long>(from);
    };
    const long start = walk(i, f.column - 1);
    if (start < 0) return {};
    const long end = walk(static_cast<std::size_t>(start), f.length);
    if (end < 0) return {};
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

bool operator==(const TextSpan& a, const TextSpan& b) {
    return a.start == b.start && a.length == b.length;
}

TEST(FindingSpans, OneWalkAgreesWithEachFindingCountedFromTheStart) {
    struct Row {
        const char* name;
        std::u16string text;
    };
    const Row rows[] = {
        {"plain", u"Dear Mr Lee,\n\nThank you.\n\nYours sincerely,\nTom\n"},
        {"surrogate_pairs", u"\U0001F600 a\U0001F601b\n\U0001F602\n\nc\U0001F603"},
        {"empty_lines_and_no_final_break", u"\n\nab\n\ncd"},
        {"one_long_line", std::u16string(300, u'x') + u"\U0001F600" + std::u16string(50, u'y')},
        {"lone_high_surrogate_at_the_end", u"ab\xD83D"},
        {"empty", u""},
    };
    std::mt19937 random(7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every place a finding may name, and some it may not, in a shuffled order.
        std::vector<checker::Finding> fs;
        for (int line = 0; line <= 7; ++line)
            for (int column = 0; column <= 12; ++column)
                for (int length : {-1, 0, 1, 2, 5}) fs.push_back({"rule", line, column, length, "", "", 1});
        fs.push_back({"rule", 1, 290, 20, "", "", 1});
        fs.push_back({"rule", 1, 301, 3, "", "", 1});
        fs.push_back({"rule", 1, 352, 0, "", "", 1});
        std::shuffle(fs.begin(), fs.end(), random);
        const auto spans = letters::findingSpans(row.text, fs);
        const auto underlines = letters::underlineSpans(row.text, fs);
        ASSERT_EQ(spans.size(), fs.size());
        ASSERT_EQ(underlines.size(), fs.size());
        int valid = 0;
        for (std::size_t i = 0; i < fs.size(); ++i) {
            const checker::Finding& f = fs[i];
            const TextSpan want = plainSpan(row.text, f);
            EXPECT_TRUE(spans[i] == want) << f.line << ":" << f.column << "+" << f.length << " got " << spans[i].start
                                          << "+" << spans[i].length << " want " << want.start << "+" << want.length;
            // The one-finding form is the same walk.
            EXPECT_TRUE(letters::findingSpan(row.text, f) == want);
            EXPECT_TRUE(letters::underlineSpan(row.text, f) == underlines[i]);
            valid += want.valid();
        }
        if (!row.text.empty()) {
            EXPECT_GE(valid, 5);  // the table reaches into the text, not only past it
        }
    }
}

TEST(FindingSpans, UnderlinesShowAMissingPartBesideItsPlace) {
    const std::u16string text = u"ab\n\ncd\U0001F600\n";
    const std::vector<checker::Finding> fs{
        {"r", 1, 1, 0, "", "", 1},  // before a letter: that letter
        {"r", 1, 3, 0, "", "", 1},  // at the end of a line: the letter before
        {"r", 2, 1, 0, "", "", 1},  // an empty line: nothing to underline
        {"r", 3, 4, 0, "", "", 1},  // after a surrogate pair: the whole pair
        {"r", 3, 2, 1, "", "", 1},  // a span as it is
    };
    const auto got = letters::underlineSpans(text, fs);
    const std::vector<std::pair<int, int>> want{{0, 1}, {1, 1}, {-1, 0}, {6, 2}, {5, 1}};
    for (std::size_t i = 0; i < fs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].start, want[i].first);
        EXPECT_EQ(got[i].length, want[i].second);
    }
}

}  // namespace
