/*
 * Turns the phrases of the course book into the rows the panel shows, with a warning on those that
 * do not suit the kind of letter. panelPhrases goes through the book once, keeps or rewrites what
 * a learner can reuse and drops repeats. panelRows filters that list by a query, has phraseFinding
 * try each remaining phrase in a sample letter with the checker, and sorts the result. A row
 * refers to its phrase by index, so rows must be read against the same list they were made from.
 * The other functions answer questions about the learner's own text or prepare a phrase for
 * insertion.
 */
#include "letters/PhrasePanel.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "checker/Document.h"

namespace kestu::letters {

namespace {

using checker::Kind;

// More than one byte in UTF-8, so code that steps over it adds kGap.size(), not 1.
constexpr std::string_view kGap = "…";

// Expressions the course teaches inside its sample letters, as the learner
// reuses them: the sample's key word gives the translation. `entry` is the
// start of the sample's English, `word` the English of its key word.
struct Expression {
    // `entry` is matched as a prefix of the phrase after oneLine, so it is spelled with plain
    // single spaces; `word` must equal the key word's English exactly, dots and curly apostrophes
    // included.
    std::string_view entry, word, form;
    // Each language falls back on its own: an empty one takes the key word's translation.
    std::string_view ru = {}, uz = {};  // when the key word's translation does not say it
};

// An entry whose start or key word no longer matches the book gives no row and no error, so a
// change of wording in the book has to be made here too.
constexpr Expression kExpressions[] = {
    {"I am writing to confirm the dates of our review", "I am writing to confirm", "I am writing to confirm …"},
    {"At each meeting we will review", "We would be grateful if you could…", "We would be grateful if you could …"},
    {"Thank you for your letter of 5", "your letter of 5 May", "Thank you for your letter of …",
     "Благодарю вас за письмо от …", "…dagi xatingiz uchun tashakkur"},
    {"I would like to remind you of our meeting", "remind (somebody) of", "I would like to remind you of …"},
    {"I am writing to draw your attention", "draw (somebody’s) attention to",
     "I am writing to draw your attention to …"},
    {"If I have not heard from you within", "take the matter further",
     "If I have not heard from you within …, I shall have to take the matter further."},
    {"To compensate for the inconvenience", "compensate for",
     "To compensate for the inconvenience, we are enclosing …"},
    {"I am writing to confirm our meeting on", "I am writing to …", "I am writing to …"},
    {"Thanks for sending the agenda", "Thanks for sending …", "Thanks for sending …"},
    {"Could we possibly start", "Could we possibly …?", "Could we possibly …?"},
    {"I’ve attached the draft report", "I’ve attached", "I’ve attached …"},
    {"Looking forward to seeing you on Thursday", "look forward to", "Looking forward to seeing you …!"},
    {"We would like to remind you that our invoice", "remind", "We would like to remind you that …"},
    {"We wrote to you on", "according to our records", "According to our records, …"},
    {"We would ask you to settle it", "settle", "We would ask you to settle …"},
    {"We are concerned that", "be concerned that", "We are concerned that …"},
    {"We must ask you to take immediate action", "take immediate action",
     "We must ask you to take immediate action to …"},
    {"Unless we receive payment in full", "have no alternative but to", "We shall have no alternative but to …"},
    {"This report has been written at the request of", "at the request of",
     "This report has been written at the request of …"},
    {"The purpose of this report is to", "the purpose of this report is to", "The purpose of this report is to …"},
    {"I would be grateful for your comments", "comments on", "I would be grateful for your comments on … by …"},
    {"Subject: Order 4512", "Subject:", "Subject: …"},
    {"Invoice No. 4471", "No.", "Invoice No. …"},
};

// A salutation with a name, as its form: the name is the learner's to write.
struct Form {
    std::string_view entry, form, ru, uz;
};

// Matched against the whole phrase, comma included. A phrase that phrasePart takes for a
// salutation with some other name is not offered, because asWritten turns it down.
constexpr Form kForms[] = {
    {"Dear Mr Brown,", "Dear Mr …,", "Уважаемый господин …", "Hurmatli janob …"},
    {"Dear Ms Green,", "Dear Ms …,", "Уважаемая госпожа …", "Hurmatli … xonim"},
    {"Dear Alan,", "Dear …,", "Здравствуйте, …! (по имени)", "Assalomu alaykum, …! (ism bilan)"},
    {"Hi Tom,", "Hi …,", "Привет, …! (коллеге, другу)", "Salom, …! (hamkasbga, doʻstga)"},
};

// Wishes whose capitals are holidays, not a sample's names.
constexpr std::string_view kWishes[] = {
    "Season’s Greetings and best wishes",
    "Thank you for your cooperation this year.",
    "Happy New Year! May the coming year",
    "Warmest greetings on your National Day",
    "Warmest greetings on Independence Day",
    "Happy Navruz!",
    "Eid Mubarak!",
    "Our warmest wishes to you and your family on Eid",
};

// Sentences of a sample that read as phrases but speak of its own story.
constexpr std::string_view kStories[] = {
    "By the way, I’ll bring the fabric samples",
    "Customers are rarely told",
};

constexpr std::string_view kCloses[] = {"Yours sincerely,", "Yours faithfully,", "Kind regards,", "Best regards,",
                                        "Best wishes,"};

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// ASCII only: a word that starts with a multi-byte letter does not count as capitalised.
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// A sentence, or sentences, to use as written: a capital first, an end
// mark last, no figures, no capital inside a sentence but "I" (a name, a
// town, a day), and short.
bool reusableSentence(std::string_view t) {
    // Expects text that went through oneLine: with single spaces and trimmed ends no word below is
    // empty, which w.front() and w.back() rely on.
    if (t.empty() || !isUpper(t.front())) return false;
    const char last = t.back();
    if (last != '.' && last != '!' && last != '?' && last != ':') return false;
    if (t.find_first_of("0123456789@|<[") != std::string_view::npos) return false;
    int words = 0;
    bool sentenceStart = true;
    for (std::size_t at = 0; at < t.size();) {
        std::size_t end = t.find(' ', at);
        if (end == std::string_view::npos) end = t.size();
        const std::string_view w = t.substr(at, end - at);
        ++words;
        const bool capital = isUpper(w.front());
        // "Thank you. We agree." passes, since "you." lets the next word start a sentence; "We met
        // Anna there." fails at "Anna".
        if (capital && !sentenceStart && w != "I" && !startsWith(w, "I’") && !startsWith(w, "I'")) return false;
        const char e = w.back();
        sentenceStart = e == '.' || e == '!' || e == '?' || e == ':';
        at = end + 1;
    }
    return words >= 3 && words <= 18;
}

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
// In the translations: the Russian months as a date has them, the Uzbek ones
// before their endings ("12-apreldagi", "16 maydagi").
constexpr std::string_view kMonthsRu[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                          "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
constexpr std::string_view kMonthsUz[] = {"yanvar", "fevral", "mart",    "aprel",  "may",    "iyun",
                                          "iyul",   "avgust", "sentabr", "oktabr", "noyabr", "dekabr"};

// A form's sample date ("of 12 April", "by 15 March") as a gap: the date is
// the learner's. `wholeWord`: the month ends a word (not so in Uzbek).
std::string datesAsGaps(std::string_view t, std::span<const std::string_view> months, bool wholeWord) {
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        // At most two digits are taken as the day. In "by 15 March" i is 3 and j is 5, the month
        // follows the space, and the result is "by …".
        std::size_t j = i;
        while (j < t.size() && j - i < 2 && t[j] >= '0' && t[j] <= '9') ++j;
        // Without this the "12" at the end of a longer figure such as "2012 April" would pass for
        // a day.
        const bool wordStart = i == 0 || t[i - 1] == ' ';
        if (j > i && wordStart && j < t.size() && (t[j] == ' ' || t[j] == '-')) {
            bool month = false;
            for (std::string_view m : months)
                if (t.substr(j + 1, m.size()) == m) {
                    const std::size_t end = j + 1 + m.size();
                    // For Uzbek the ending stays behind the gap: "16 maydagi" becomes "…dagi".
                    if (!wholeWord || end == t.size() || t[end] == ' ' || t[end] == ',' || t[end] == '.') {
                        out += kGap;
                        // Goes on right after the month, so a comma or an ending that follows is
                        // copied as it is.
                        i = end;
                        month = true;
                        break;
                    }
                }
            if (month) continue;
        }
        out += t[i++];
    }
    return out;
}

// A phrase of the course as the panel offers it, when it is one.
bool asWritten(std::string_view t) {
    // Stories come first because the later tests could accept them as ordinary sentences.
    for (std::string_view s : kStories)
        if (startsWith(t, s)) return false;
    // Wishes are let through before reusableSentence, which would refuse them for capitals such as
    // "Year".
    for (std::string_view w : kWishes)
        if (startsWith(t, w)) return true;
    // Closes end in a comma, which reusableSentence does not take as an end mark, so they are
    // accepted here.
    for (std::string_view c : kCloses)
        if (t == c) return true;
    const LetterPart part = phrasePart(t);
    if (part == LetterPart::Heading) return false;
    // A salutation without a name as it stands; one with a name as its form (kForms).
    if (part == LetterPart::Salutation) return t == "Dear Sir or Madam," || t == "Dear Sirs,";
    // A phrase with a gap is a pattern, so length and end mark are not tested; it need only start
    // with a capital and not be a "Dear +" scheme.
    if (t.find(kGap) != std::string_view::npos) return !t.starts_with("Dear +") && isUpper(t.front());
    return reusableSentence(t);
}

// Skeletons a phrase is checked in: correct texts of the kind, the phrase in
// its part. {S} the salutation, {C} the close, {P} the phrase's paragraph.
struct Skeleton {
    // Empty strings are unused places that phraseFinding skips. The first salutation must stay
    // filled and carry a name, as panelRows uses it when the letter has none yet.
    std::array<std::string_view, 3> salutations;
    std::array<std::string_view, 3> closes;
};

Skeleton skeletonOf(Kind kind) {
    switch (kind) {
        case Kind::Letter:
            return {{"Dear Ms Brown,", "Dear Sir or Madam,", ""}, {"Yours sincerely,", "Yours faithfully,", ""}};
        case Kind::Email:
            return {{"Dear Ms Brown,", "Dear Sir or Madam,", "Hello Tom,"}, {"Kind regards,", "Best regards,", ""}};
        case Kind::Informal:
            return {{"Hi Tom,", "Dear Tom,", ""}, {"Best wishes,", "See you soon,", ""}};
    }
    // For a kind outside the three above, both lists are empty, so phraseFinding tries nothing and
    // reports nothing.
    return {};
}

// The variable places of a sample text. `heading` and `subject` stay empty unless the phrase under
// test goes there; the three paragraphs get filler from baseSlots.
struct Slots {
    std::string heading, subject, salutation, opening, body, closing, close;
};

// Lays the slots out in the order of the kind. The phrase under test should be the one thing the
// checker can object to, so the fixed text around it has to stay correct for the checker.
std::string textOf(Kind kind, const Slots& s) {
    std::string t;
    if (kind == Kind::Letter) {
        t = "Anna Clark\n12 Navoi Street\nTashkent 100000\n" + s.heading +
            "\n16 May 2027\n\nMs Laura Brown\n"
            "Brown and Partners\n8 Park Row\nYork YO1 6DT\n\n" +
            s.salutation + "\n\n";
        // In a letter the reference line goes under the salutation and is left out when empty; an
        // e-mail has its subject on the first line and gets a default one.
        if (!s.subject.empty()) t += s.subject + "\n\n";
    } else if (kind == Kind::Email) {
        t = (s.subject.empty() ? std::string("Subject: Our prices") : s.subject) + "\n" + s.heading + "\n" +
            s.salutation + "\n\n";
    } else {
        t = s.heading + "\n" + s.salutation + "\n\n";
    }
    // Three paragraphs with blank lines between, so that the opening is the first and the closing
    // the last, as LetterPart describes them.
    t += s.opening + "\n\n" + s.body + "\n\n" + s.closing + "\n\n" + s.close + "\n";
    t += kind == Kind::Informal ? "Anna\n" : kind == Kind::Email ? "Anna Clark\n" : "\nAnna Clark\n";
    return t;
}

// Leaves salutation and close empty; the caller has to set both before textOf.
Slots baseSlots(Kind kind) {
    Slots s;
    s.opening = kind == Kind::Informal ? "Thanks for your e-mail." : "I am writing to ask about your prices.";
    s.body = "The prices are on the first page.";
    s.closing = "I look forward to hearing from you.";
    return s;
}

// The line of the text where the phrase stands, 1-based.
int lineOf(const std::string& text, std::string_view phrase) {
    // The first occurrence counts. A phrase that is not there gives 0, which is no line of the
    // text.
    const std::size_t at = text.find(phrase);
    if (at == std::string::npos) return 0;
    return int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
}

}  // namespace

// Each gap gets square brackets: "Dear Mr …," becomes "Dear Mr […],". signedName takes a line with
// "[" for a placeholder still to be filled in.
std::string insertForm(std::string_view en) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t gap = en.find(kGap, at);
        if (gap == std::string_view::npos) {
            out += en.substr(at);
            return out;
        }
        out += en.substr(at, gap - at);
        out += "[…]";
        at = gap + kGap.size();
    }
}

// One book phrase can give several entries: a salutation form, itself as written, and the
// expressions found in it. Each keeps the index `i` and the section of its source.
std::vector<PanelPhrase> panelPhrases(std::span<const Phrase> book) {
    std::vector<PanelPhrase> out;
    std::vector<std::string> seen;
    const auto add = [&](PanelPhrase p) {
        // Repeats are judged by the folded English alone, so of two entries with different
        // translations the earlier one stays.
        const std::string key = foldForSearch(p.en);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        seen.push_back(key);
        out.push_back(std::move(p));
    };
    for (std::size_t i = 0; i < book.size(); ++i) {
        const Phrase& p = book[i];
        const std::string t = oneLine(p.en);
        for (const Form& f : kForms)
            if (t == f.entry)
                add({std::string(f.form), std::string(f.ru), std::string(f.uz), i, p.section, LetterPart::Salutation});
        if (asWritten(t)) {
            if (t.find(kGap) == std::string::npos) {
                add({t, oneLine(p.ru), oneLine(p.uz), i, p.section, phrasePart(t)});
            } else {
                const std::string form = datesAsGaps(t, kMonths, true);
                // The translations lose their dates only if the English lost one; otherwise a date
                // there would turn into a gap the English does not have.
                const bool dated = form != t;
                add({form, dated ? datesAsGaps(oneLine(p.ru), kMonthsRu, true) : oneLine(p.ru),
                     dated ? datesAsGaps(oneLine(p.uz), kMonthsUz, false) : oneLine(p.uz), i, p.section,
                     phrasePart(t)});
            }
        }
        for (const Expression& e : kExpressions) {
            // The loop does not stop at a match, so one sample sentence may yield more than one
            // expression.
            if (!startsWith(t, e.entry)) continue;
            for (const PhraseWord& w : p.words)
                if (e.word == w.en)
                    add({std::string(e.form), e.ru.empty() ? oneLine(w.ru) : std::string(e.ru),
                         e.uz.empty() ? oneLine(w.uz) : std::string(e.uz), i, p.section, phrasePart(e.form)});
        }
    }
    return out;
}

// Tries the phrase in every pairing of the kind's salutations and closes, and one pairing without
// findings clears it. So "Yours faithfully," is not faulted merely because it does not fit a named
// salutation. If none is clean, the finding comes from the text with the fewest. An e-mail takes
// up to 3 × 2 = 6 checker runs, the other kinds up to 4.
std::optional<checker::Finding> phraseFinding(std::string_view en, LetterPart part, Kind kind, checker::Lang lang,
                                              std::string_view salutation) {
    const std::string phrase(en);
    Skeleton sk = skeletonOf(kind);
    // A close is right or wrong by the salutation above it, so when the letter has one, it
    // replaces the samples.
    if (part == LetterPart::Close && !salutation.empty()) sk.salutations = {salutation, "", ""};
    std::optional<checker::Finding> best;
    std::size_t fewest = SIZE_MAX;
    for (std::string_view salutation : sk.salutations) {
        if (salutation.empty()) continue;
        for (std::string_view close : sk.closes) {
            if (close.empty()) continue;
            Slots s = baseSlots(kind);
            s.salutation = salutation;
            s.close = close;
            switch (part) {
                case LetterPart::Heading:
                    s.heading = phrase;
                    break;
                case LetterPart::Subject:
                    s.subject = phrase;
                    break;
                case LetterPart::Salutation:
                    // Overwrites the sample salutation set above, so for this part just the close
                    // varies between texts.
                    s.salutation = phrase;
                    break;
                case LetterPart::Opening:
                    s.opening = phrase;
                    break;
                case LetterPart::Body:
                    s.body = phrase;
                    break;
                case LetterPart::Closing:
                    s.closing = phrase;
                    break;
                case LetterPart::Close:
                    s.close = phrase;
                    break;
            }
            const std::string text = textOf(kind, s);
            const auto found = checker::check(text, kind, lang);
            if (found.empty()) return std::nullopt;
            // Strictly fewer, so on a tie the earlier pairing keeps its finding.
            if (found.size() < fewest) {
                fewest = found.size();
                // The finding on the phrase's own line, else the first.
                const int line = lineOf(text, phrase);
                const auto own =
                    std::find_if(found.begin(), found.end(), [&](const checker::Finding& f) { return f.line == line; });
                // front() is valid here, as an empty result has already returned above.
                best = own != found.end() ? *own : found.front();
            }
        }
    }
    return best;
}

// The salutation line, trimmed and copied, in the shape phraseFinding and PanelQuery take; empty
// when the text has none.
std::string letterSalutation(std::string_view text, Kind kind) {
    const checker::Document doc(text, kind);
    if (!doc.salutation().found()) return {};
    std::string_view line = doc.line(doc.salutation().line);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    return std::string(line);
}

// True when `line` already holds the same element as the phrase: the salutation, the close or a
// "Subject:" line. Paragraph and heading phrases give false, as does a line outside the text.
bool phraseReplacesLine(std::string_view text, int line, Kind kind, LetterPart part) {
    const checker::Document doc(text, kind);
    if (line < 0 || line >= doc.lineCount()) return false;
    switch (part) {
        case LetterPart::Salutation:
            return doc.salutation().found() && doc.salutation().line == line;
        case LetterPart::Close:
            return doc.close().found() && doc.close().line == line;
        case LetterPart::Subject: {
            std::string_view l = doc.line(line);
            // On a blank line the search returns npos; min turns that into the line's length, so
            // the whole line is removed instead of running past its end.
            l.remove_prefix(std::min(l.find_first_not_of(" \t"), l.size()));
            return l.starts_with("Subject:") || l.starts_with("subject:") || l.starts_with("SUBJECT:");
        }
        default:
            return false;
    }
}

// Book sections for a kind, in order of preference; panelRows makes the position a rank, so
// reordering a list reorders the panel. Section 7 ranks 9th for a letter but 2nd for an e-mail.
// The arrays are static because the returned span points into them.
std::span<const int> kindSections(Kind kind) {
    static constexpr int letter[] = {2, 3, 4, 5, 6, 8, 1, 12, 7};
    static constexpr int email[] = {10, 7, 2};
    static constexpr int informal[] = {11, 7, 10};
    switch (kind) {
        case Kind::Letter:
            return letter;
        case Kind::Email:
            return email;
        case Kind::Informal:
            return informal;
    }
    return {};
}

// `rows` must come from panelRows with this same `phrases`, since r.phrase is used as an index
// unchecked.
bool rowsHavePart(std::span<const PanelPhrase> phrases, std::span<const PanelRow> rows, LetterPart part) {
    return std::any_of(rows.begin(), rows.end(), [&](const PanelRow& r) { return phrases[r.phrase].part == part; });
}

std::vector<PanelRow> panelRows(std::span<const PanelPhrase> phrases, const PanelQuery& query) {
    const std::string q = foldForSearch(query.search);
    const std::span<const int> taught = kindSections(query.kind);
    // Compared left to right: own part before others, suitable before phrases to avoid, then the
    // section's tier, then the position in `phrases`. That last number is unique, so no two keys
    // are equal and the order does not depend on std::sort being stable.
    struct Keyed {
        std::tuple<int, int, int, std::size_t> key;
        PanelRow row;
    };
    // With the cursor on the close, the close the checker expects after the
    // letter's salutation (after a named one when it has none yet) leads.
    Slots slots = baseSlots(query.kind);
    slots.salutation = query.salutation.empty() ? std::string(skeletonOf(query.kind).salutations[0]) : query.salutation;
    slots.close = "Yours sincerely,";
    // Copied into a string within this statement, because the Document is a temporary. The comma
    // is added since the closes in the phrase list end with one.
    const std::string expected =
        std::string(checker::Document(textOf(query.kind, slots), query.kind).expectedClose()) + ",";
    std::vector<Keyed> rows;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const PanelPhrase& p = phrases[i];
        const bool searching = !q.empty();
        if (searching) {
            // The line breaks keep a search from matching the end of one language joined to the
            // start of the next.
            const std::string folded = foldForSearch(p.en) + '\n' + foldForSearch(p.ru) + '\n' + foldForSearch(p.uz);
            if (folded.find(q) == std::string::npos) continue;
        }
        const bool ownPart = p.part == query.part;
        // A search looks through every part even without allParts; the cursor's part still comes
        // first through the sort key.
        if (!ownPart && !query.allParts && !searching) continue;
        PanelRow row;
        row.phrase = i;
        // Done after the filters, as it runs the checker several times per phrase. A phrase with a
        // finding stays in the list, marked and with the reason.
        if (const auto f = phraseFinding(p.en, p.part, query.kind, query.lang, query.salutation)) {
            row.avoid = true;
            row.reason = f->message;
        }
        const auto at = std::find(taught.begin(), taught.end(), p.section);
        // 0 for the section asked for (kindSection 0 asks for none), 1 and up by place in
        // kindSections, and 100 for the rest, beyond the longest list's 9.
        int tier = query.kindSection != 0 && p.section == query.kindSection ? 0
                   : at != taught.end()                                     ? 1 + int(at - taught.begin())
                                                                            : 100;
        // Goes ahead of tier 0, but `avoid` is compared before the tier, so a flagged close would
        // still sort below the suitable ones.
        if (query.part == LetterPart::Close && p.part == LetterPart::Close && p.en == expected) tier = -1;
        rows.push_back({{ownPart ? 0 : 1, row.avoid ? 1 : 0, tier, i}, std::move(row)});
    }
    // A part with no phrases of its own (the heading's addresses and date)
    // shows every part's rather than an empty list.
    if (rows.empty() && !query.allParts && q.empty()) {
        PanelQuery all = query;
        // Also ends the recursion, since the condition above requires allParts to be off.
        all.allParts = true;
        return panelRows(phrases, all);
    }
    std::sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<PanelRow> out;
    out.reserve(rows.size());
    for (Keyed& k : rows) out.push_back(std::move(k.row));
    return out;
}

}  // namespace kestu::letters
