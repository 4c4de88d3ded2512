// A learner's text split into lines, with the parts of a letter found once
// (salutation, close, date, name) so that every rule reads the same layout.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"
#include "checker/Text.h"
#include "checker/Vocabulary.h"

namespace kestu::checker {

// Whom the salutation addresses, which decides the close.
enum class Addressee {
    Unknown,     // nothing the pairing rules can rely on
    Impersonal,  // Dear Sir or Madam, Dear Sirs, Dear Sales Manager: Yours faithfully
    Named,       // Dear Ms Brown: Yours sincerely
    FirstName,   // Dear Alan: Yours sincerely or a friendlier close
    Greeting,    // Hello Tom, Hi Anna: an e-mail's or a note's
};

enum class CloseFamily {
    Faithfully,  // Yours faithfully, also misspelt or miscapitalised
    Sincerely,   // Yours sincerely, likewise
    Truly,       // Yours truly
    Regards,     // Kind regards, Best regards, Regards
    Friendly,    // Best wishes, Many thanks, Cheers, Love
    Respect,     // With respect, With deep respect: a translation of «С уважением»
};

struct Salutation {
    int line = -1;
    std::size_t begin = 0, end = 0;      // its words, without the punctuation after them
    std::size_t markBegin = 0, markEnd = 0;  // the punctuation after it (",", "!", ...), may be empty
    std::vector<text::Word> words;       // words of [begin, end)
    int opener = 0;                      // words of a calque opener ("Respected", "Much respected")
    int title = -1;                      // index in words of Mr, Ms, Dr... or -1
    Addressee addressee = Addressee::Unknown;
    bool found() const { return line >= 0; }
};

struct Close {
    int line = -1;
    std::size_t begin = 0, end = 0;  // its words, without the punctuation after them
    std::vector<text::Word> words;
    CloseFamily family = CloseFamily::Friendly;
    bool yours = false;  // the "Yours sincerely" shape: Yours/Your + one adverb
    bool found() const { return line >= 0; }
};

class Document {
public:
    Document(std::string_view text, Kind kind);

    Kind kind() const { return kind_; }
    const std::vector<std::string_view>& lines() const { return lines_; }
    std::string_view line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    const Salutation& salutation() const { return salutation_; }
    const Close& close() const { return close_; }
    int dateLine() const { return dateLine_; }          // -1 when there is none
    int nameLine() const { return nameLine_; }          // first line after the close, -1 when none
    int firstLine() const { return firstLine_; }        // first non-empty line, -1 for an empty text
    int lastLine() const { return lastLine_; }          // last non-empty line, -1 for an empty text

    // The close that suits the salutation in this kind of text ("Yours
    // sincerely", "Kind regards", ...).
    std::string_view expectedClose() const;

private:
    void findSalutation();
    void findClose();
    void findDate();

    Kind kind_;
    std::vector<std::string_view> lines_;
    Salutation salutation_;
    Close close_;
    int dateLine_ = -1;
    int nameLine_ = -1;
    int firstLine_ = -1;
    int lastLine_ = -1;
};

// A finding as a rule reports it: its span still in bytes of its line.
// check() turns every span into code-point columns at the end, one walk over
// each line that has findings, so that many findings on one long line cost no
// more than the line's length.
struct PendingFinding {
    Finding finding;
    std::size_t begin = 0, end = 0;
};

// What a rule's check hands back: spans in bytes of one line and a message in
// the reader's language.
class Report {
public:
    Report(const Document& doc, const Rule& rule, Lang lang, std::vector<PendingFinding>& out)
        : doc_(doc), rule_(rule), lang_(lang), out_(out) {}
    // `message` indexes the rule's messages; `args` fill {1}, {2}, {3};
    // `section` 0 means the rule's own.
    void add(int line, std::size_t begin, std::size_t end, std::size_t message,
             std::initializer_list<std::string_view> args = {}, std::string_view fix = {}, int section = 0);

private:
    const Document& doc_;
    const Rule& rule_;
    Lang lang_;
    std::vector<PendingFinding>& out_;
};

// Recognisers shared by the layout and the rules.
bool isMonthName(std::string_view key);
int monthNumber(std::string_view key);  // 1-12 or 0
// A date written in figures starting at byte `at` of the line ("02/03/2027"):
// its end, and the day, month and year it stands for; false when the figures
// there are not such a date (an amount, a time, a reference number).
struct NumericDate {
    std::size_t begin = 0, end = 0;
    int day = 0, month = 0, year = 0;
};
bool numericDateAt(std::string_view line, std::size_t at, NumericDate& out);
// A line that is a close as it stands ("Yours sincerely,", "Kind regards",
// "Thanks!"): its words and its family, `line` 0; nullopt for any other line.
std::optional<Close> closeOnLine(std::string_view line);
// Whether a close word is a misspelling of one of the "Yours ..." adverbs:
// the adverb it means, or empty.
std::string_view closeAdverb(std::string_view key);

}  // namespace kestu::checker
