// The kinds of letter the course teaches, each with a template laid out the
// way section 1 (letters) or section 10 (e-mails) shows, its parts to fill in
// marked as [placeholders].
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

// What the learner can have a text checked as ("Check as:"), in the order
// the window lists them.
enum class CheckAs { Letter, Email, Informal, Report };

struct CheckChoice {
    CheckAs as;
    checker::Kind kind;      // whose rules check it
    checker::Texts name;     // as listed: "business e-mail"
    std::string_view title;  // a PDF's title when no template names the text
};

inline constexpr std::array<CheckChoice, 4> kCheckChoices{{
    {CheckAs::Letter, checker::Kind::Letter, {"letter", "письмо", "xat"}, "Letter"},
    {CheckAs::Email, checker::Kind::Email, {"business e-mail", "деловое e-mail", "rasmiy e-mail"}, "Business e-mail"},
    {CheckAs::Informal,
     checker::Kind::Informal,
     {"informal e-mail", "неофициальное e-mail", "norasmiy e-mail"},
     "Informal e-mail"},
    // A report has no salutation or close: only the rules for its words and
    // dates apply, the ones an informal e-mail is checked by.
    {CheckAs::Report, checker::Kind::Informal, {"report", "отчёт", "hisobot"}, "Report"},
}};

constexpr const CheckChoice& checkChoice(CheckAs as) {
    return kCheckChoices[static_cast<std::size_t>(as)];
}

// The choice to show for a text now checked as `kind`: the one shown now
// when it checks as `kind` (a report stays a report), else the first that does.
CheckAs checkChoiceFor(checker::Kind kind, CheckAs shown);

struct LetterKind {
    std::string_view id;    // "enquiry", the --kind name
    CheckAs checkAs;        // what its text is checked as
    int section;            // the course section that teaches it
    checker::Texts title;   // its name for the learner
    std::string_view text;  // the template, UTF-8, lines ending in \n
    checker::Kind check = checkChoice(checkAs).kind;  // which rules apply to it
};

std::span<const LetterKind> letterKinds();
const LetterKind* findLetterKind(std::string_view id);
// "enquiry, complaint, ..." for a usage line.
std::string letterKindNames();

// A [placeholder] in a text: byte offset and length, brackets included.
struct Placeholder {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view name(std::string_view text) const { return text.substr(offset + 1, length - 2); }
};

// Every [placeholder] on one line, in order. A bracket left open at the end
// of a line is no placeholder.
std::vector<Placeholder> placeholders(std::string_view text);

}  // namespace kestu::letters
