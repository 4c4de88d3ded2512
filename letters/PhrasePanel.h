// What the workshop's phrase panel offers: the course's reusable expressions,
// never its sample names, addresses and dates, each checked by the checker in
// a letter of the learner's kind so that the panel never recommends a form the
// checker then flags; and the order the panel lists them in.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"
#include "letters/Parts.h"
#include "runtime/core/Phrases.h"

namespace kestu::letters {

struct PanelPhrase {
    std::string en;      // as listed and inserted, one line; "…" marks a gap the learner fills
    std::string ru, uz;  // its translation
    std::size_t source;  // the phrase of the course it comes from (its section, its place)
    int section;         // the section that teaches it
    LetterPart part;
    const std::string& translation(checker::Lang lang) const { return lang == checker::Lang::Uz ? uz : ru; }
};

// The panel's phrases, in the course's order: a phrase of the course that is
// a reusable form as it stands (a salutation or close without a name, a
// sentence with a gap "…", a short sentence with no figures and no names);
// from a sample letter's paragraph, the expressions among its key words; a
// named salutation as its form with a gap ("Dear Ms …,"). Sample names,
// addresses, dates, signatures and the screens' labels are left out.
std::vector<PanelPhrase> panelPhrases(std::span<const Phrase> book);

// The finding the checker gives a phrase in a text of that kind when it
// stands in its part of an otherwise correct text, in every such text the
// kind allows (a salutation with each close, a close after each salutation);
// none when some correct text of the kind holds it unflagged. With the
// learner's own salutation, a close is checked after that one alone: the
// close that suits it, and the reason names it.
std::optional<checker::Finding> phraseFinding(std::string_view en, LetterPart part, checker::Kind kind,
                                              checker::Lang lang, std::string_view salutation = {});

// The letter's salutation line as the checker finds it, trimmed; empty when none.
std::string letterSalutation(std::string_view text, checker::Kind kind);

// What the panel is asked to list.
struct PanelQuery {
    LetterPart part = LetterPart::Opening;  // where the cursor is
    checker::Kind kind = checker::Kind::Letter;
    int kindSection = 0;     // the section of the template the letter came from; 0 for none
    bool allParts = false;   // "show all", or a search: every part, the cursor's first
    std::string search;      // as typed; empty for none
    std::string salutation;  // the letter's own (see letterSalutation); empty for none
    checker::Lang lang = checker::Lang::En;
};

struct PanelRow {
    std::size_t phrase;  // index in the panel's phrases
    bool avoid = false;  // a form the checker flags in this kind: listed last, marked, not inserted
    std::string reason;  // the checker's message, in the learner's language
};

// The rows in their order: the cursor's part first (the only one unless
// allParts or a search); within it, forms to use before forms to avoid; then
// on the close, the close the checker expects after the letter's salutation;
// the phrases of the template's own section, then those of the sections
// that teach this kind of text (letters, business e-mail, informal notes) in
// the order kindSections gives, then the rest, each in the course's order.
// A part with no phrases of its own lists every part's.
std::vector<PanelRow> panelRows(std::span<const PanelPhrase> phrases, const PanelQuery& query);

// Whether a phrase of that part is among the rows: the panel's label then
// names the part, else says it has no phrases of its own.
bool rowsHavePart(std::span<const PanelPhrase> phrases, std::span<const PanelRow> rows, LetterPart part);

// The sections that teach a kind of text, best first.
std::span<const int> kindSections(checker::Kind kind);

// Whether a phrase of that part takes the place of line `line` (0-based)
// rather than going in at the cursor: a salutation over the letter's
// salutation, a close over its close, a subject over its "Subject:" line.
bool phraseReplacesLine(std::string_view text, int line, checker::Kind kind, LetterPart part);

// The text that goes into the letter: each gap "…" as a placeholder "[…]",
// which the learner then moves to and types over.
std::string insertForm(std::string_view en);

}  // namespace kestu::letters
