// The letter checker: finds what a learner's English letter, business e-mail
// or informal note gets wrong by the course's rules, with messages in English,
// Russian and Uzbek. No toolkit: the workshop window and the `letters --check`
// command are both thin faces of this library.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::checker {

enum class Kind { Letter, Email, Informal };
enum class Lang { En, Ru, Uz };

// Where a finding lies and what it says.
//
// Spans: `line` is 1-based (lines end at \n; a \r before it belongs to the
// line break, not to the line). `column` is 1-based and counts Unicode code
// points from the start of that line; `length` is the span's length in code
// points and never reaches past the end of the line. A span of length 0 marks
// a place where something is missing.
//
// Fixes: when `fix` is not empty, replacing exactly the span with `fix` is the
// mechanical correction (see applyFix). An empty `fix` means there is none:
// the learner must write the missing or wrong part.
struct Finding {
    std::string rule;
    int line = 0;
    int column = 0;
    int length = 0;
    std::string message;
    std::string fix;
    int section = 0;  // the course section that teaches it, 1 to 12
};

// The same text in the three languages of the course.
struct Texts {
    std::string_view en, ru, uz;
    std::string_view in(Lang lang) const { return lang == Lang::Ru ? ru : lang == Lang::Uz ? uz : en; }
};

class Document;
class Report;

// A text a rule must find, with the fix it must give, or must leave alone.
// Each row carries its own, and one test runs them all.
struct Example {
    Kind kind;
    std::string_view text;  // a whole text (a line may do), checked as `kind`
    bool finds;             // exactly one finding of the rule, or none
    std::string_view fix;   // the fix that finding gives; empty when it has none
};

// Bits of Rule::kinds.
constexpr unsigned kindBit(Kind k) { return 1u << static_cast<unsigned>(k); }
constexpr unsigned kAllKinds = kindBit(Kind::Letter) | kindBit(Kind::Email) | kindBit(Kind::Informal);

// One row of the rule table: adding a rule is adding a row.
struct Rule {
    std::string_view id;
    unsigned kinds;                   // kindBit() of each kind it checks
    int section;                      // the section that teaches it; a finding may name a closer one
    Texts title;                      // what the rule asks for, for a list of rules
    std::span<const Texts> messages;  // a finding's message; {1}, {2}, {3} take the quoted words
    void (*check)(const Document&, Report&);
    std::span<const Example> examples;  // what it finds (and the fix) and what it leaves alone
    bool appliesTo(Kind k) const { return (kinds & kindBit(k)) != 0; }
};

std::span<const Rule> rules();
const Rule* findRule(std::string_view id);

// Every finding of every rule that applies to `kind`, ordered by place. The
// text must be valid UTF-8 (see isValidUtf8); invalid bytes count as one code
// point each.
std::vector<Finding> check(std::string_view utf8Text, Kind kind, Lang lang);

// The text with the finding's span replaced by its fix (unchanged when it has
// none or the span does not lie in the text).
std::string applyFix(std::string_view utf8Text, const Finding& finding);

bool isValidUtf8(std::string_view bytes);

// "letter", "email", "informal"; "en", "ru", "uz".
std::optional<Kind> parseKind(std::string_view name);
std::optional<Lang> parseLang(std::string_view name);
std::string_view kindName(Kind kind);
std::string_view langName(Lang lang);

}  // namespace kestu::checker
