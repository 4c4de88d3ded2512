/*
 * Splits a text into lines and finds the parts of a letter in it: salutation, close, the name
 * under the close, and date. The constructor runs the three searches in a fixed order, because the
 * close is looked for below the salutation and the date above whichever of the two was found. Each
 * search compares words, reduced to keys, with small fixed tables and rejects lines that are too
 * long or hold other words. The helpers for months, numeric dates and closes work on a single line
 * or key and keep no state.
 */
#include "checker/Document.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kestu::checker {

using text::Word;

namespace {

// The comparison is exact, so the caller passes a key in the same lower-case form as the lists.
template <std::size_t N>
bool among(std::string_view k, const std::array<std::string_view, N>& list) {
    return std::find(list.begin(), list.end(), k) != list.end();
}

// Closes and salutations are short; a longer line is body text, and skipping
// it early keeps the layout scan linear with a small constant.
constexpr std::size_t kLongestPartLine = 80;

constexpr std::array<std::string_view, 8> kTitles{"mr", "mrs", "ms", "miss", "dr", "prof", "professor", "mx"};
constexpr std::array<std::string_view, 10> kImpersonal{
    "sir or madam", "madam or sir", "sir madam", "madam sir", "sir", "madam",
    "sirs", "gentlemen", "sir and madam", "ladies and gentlemen"};
// Positions a letter may be addressed to when the name is not known.
constexpr std::array<std::string_view, 17> kRoles{
    "manager", "director", "editor", "officer", "secretary", "coordinator", "representative", "customer",
    "department", "head", "chairman", "chairperson", "chair", "president", "administrator", "supervisor",
    "agent"};
// Groups: no pairing rule is sure about them.
constexpr std::array<std::string_view, 16> kGroups{
    "colleagues", "colleague", "friends", "friend", "all", "team", "everyone", "everybody",
    "partners", "customers", "members", "participants", "students", "teachers", "guests", "parents"};

// Joins the keys of words from up to but not including to with single spaces. Whatever stood
// between the words is dropped, so the phrase tables need no variants for punctuation or spacing.
std::string joinedKeys(std::string_view line, const std::vector<Word>& ws, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += text::key(line, ws[i]);
    }
    return out;
}

bool capitalised(std::string_view line, const Word& w) {
    std::size_t len;
    const char32_t c = text::decode(line, w.begin, len);
    // Capitals of basic Latin, of Russian (Ё lies outside the main Cyrillic range) and of Latin-1,
    // where the multiplication sign 0xD7 sits among the letters and is left out.
    return (c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401 || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// A full stop is not in the set, so in "Dear Mr. Lee," the search passes the abbreviation's dot
// and stops at the comma.
bool isSalutationMark(char c) { return c == ',' || c == '!' || c == ':' || c == ';'; }

bool isDay(std::string_view k) {
    std::size_t digits = 0;
    while (digits < k.size() && text::isDigit(static_cast<unsigned char>(k[digits]))) ++digits;
    // At most two digits go on, so the std::stoi below has digits to read and cannot overflow.
    // "3rd" gives 3, while "32" fails the range and "3x" the suffix.
    if (digits == 0 || digits > 2) return false;
    const std::string_view suffix = k.substr(digits);
    if (!suffix.empty() && suffix != "st" && suffix != "nd" && suffix != "rd" && suffix != "th") return false;
    const int v = std::stoi(std::string(k.substr(0, digits)));
    return v >= 1 && v <= 31;
}

// Four digits from 1000 to 2999, the same range numericDateAt accepts.
bool isYear(std::string_view k) {
    return k.size() == 4 && std::all_of(k.begin(), k.end(), [](char c) { return text::isDigit(static_cast<unsigned char>(c)); }) &&
           (k[0] == '1' || k[0] == '2');
}

constexpr std::array<std::string_view, 14> kWeekdays{"monday", "tuesday", "wednesday", "thursday", "friday",
                                                     "saturday", "sunday", "mon", "tue", "wed", "thu", "fri",
                                                     "sat", "sun"};

// A word that may name a town beside a date: capitalised letters, with
// hyphens inside ("Termiz", "Ust-Kamenogorsk", "Ташкент").
bool isTownWord(std::string_view token) {
    std::size_t len;
    const char32_t c = text::decode(token, 0, len);
    if (!((c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401 || (c >= 0xC0 && c <= 0xDE && c != 0xD7)))
        return false;
    for (std::size_t i = 0; i < token.size(); i += len) {
        const char32_t d = text::decode(token, i, len);
        if (!text::isLetter(d) && d != '-' && !text::isApostrophe(d)) return false;
    }
    return true;
}

// A line that is only a date: "16 May 2026", "May 16, 2026", "Monday, 3rd of
// June 2026", "Date: 16.05.2026"; or a whole date with its town before or
// after it, as Russian and Uzbek letters write it ("Termiz, 3 March 2027",
// "3 March 2027, Termiz", "Tashkent 05.03.2027"). A town asks for the year,
// so that an address ("12 May Street") is no date.
bool isDateLine(std::string_view line) {
    const std::size_t b = text::firstNonSpace(line), e = text::endNonSpace(line);
    if (b >= e || e - b > 72) return false;
    // A template's "[date, e.g. 16 May 2027]" left as it is: the date's
    // place, which the placeholder rule already points at.
    if (line[b] == '[' && line[e - 1] == ']' && text::key(line.substr(b, e - b)).find("date") != std::string::npos)
        return true;
    // Four flags record which parts of a date were seen; the order of day, month and year is not
    // checked, so "16 May 2026" and "May 16, 2026" pass alike.
    bool month = false, day = false, year = false, figures = false;
    int tokens = 0, townWords = 0;
    // Before holds until the first date token, InDate until a town word follows it. A date token
    // in After ends the search, so "3 March Termiz 2027" is no date line.
    enum { Before, InDate, After } where = Before;
    std::size_t i = b;
    while (i < e) {
        std::size_t len;
        const char32_t c = text::decode(line, i, len);
        if (text::isSpace(c) || c == ',') {
            i += len;
            continue;
        }
        std::size_t j = i;
        while (j < e) {
            const char32_t d = text::decode(line, j, len);
            if (text::isSpace(d) || d == ',') break;
            j += len;
        }
        std::string_view token = line.substr(i, j - i);
        while (!token.empty() && token.back() == '.') token.remove_suffix(1);
        NumericDate nd;
        bool dateToken = true;
        // The numeric date must fill the whole token. Its end leaves out trailing separators, and
        // the token has lost its trailing full stops, so "16.05.2026." still matches.
        if (text::isDigit(c) && numericDateAt(line, i, nd) && nd.end == i + token.size()) {
            figures = true;
        } else {
            const std::string k = text::key(token);
            if (isMonthName(k)) {
                month = true;
            } else if (isDay(k)) {
                day = true;
            } else if (isYear(k)) {
                year = true;
            } else if (!(k == "of" || k == "the" || among(k, kWeekdays) ||
                         (tokens == 0 && (k == "date" || k == "date:")))) {
                dateToken = false;
            }
        }
        if (dateToken) {
            if (where == After) return false;
            where = InDate;
        } else {
            // Town words stand together, before the date or after it.
            if (!isTownWord(token) || ++townWords > 3) return false;
            // Town words ahead of the date leave the state at Before, so the date can still begin
            // after them.
            if (where == InDate) where = After;
        }
        ++tokens;
        i = j;
    }
    // Town words have their own limit of three, so only the date's words are counted here:
    // "Monday, the 3rd of June 2026" has six.
    if (tokens - townWords > 7) return false;
    if (townWords > 0) return (month && day && year) || figures;
    // Without a town, a month needs only a day or a year beside it: "16 May" and "May 2026" both
    // pass, "May" alone does not.
    return (month && (day || year)) || figures;
}

}  // namespace

bool isMonthName(std::string_view key) { return monthNumber(key) != 0; }

// Gives 1 to 12, or 0 for no month. Besides full names it takes the first three letters, so "sep"
// gives 9, and "sept" is the one longer short form accepted.
int monthNumber(std::string_view k) {
    static constexpr std::array<std::string_view, 12> full{"january", "february", "march",     "april",
                                                           "may",     "june",     "july",      "august",
                                                           "september", "october", "november", "december"};
    for (std::size_t m = 0; m < full.size(); ++m) {
        if (k == full[m] || (k.size() == 3 && full[m].substr(0, 3) == k)) return static_cast<int>(m) + 1;
    }
    return k == "sept" ? 9 : 0;
}

bool numericDateAt(std::string_view line, std::size_t at, NumericDate& out) {
    const auto isSep = [](char c) { return c == '/' || c == '.' || c == '-'; };
    // Does not check the bound itself; each use must first make sure that k lies inside the line.
    const auto digit = [&](std::size_t k) { return text::isDigit(static_cast<unsigned char>(line[k])); };
    if (at >= line.size() || !digit(at)) return false;
    // The character before decides whether the digits start a figure of their own: in "No.
    // #12.05.2026" the # rules a date out.
    if (at > 0) {
        std::size_t len;
        const char32_t p = text::decodeBefore(line, at, len);
        // Part of a longer figure, an amount or a number: not a date.
        if (text::isLetter(p) || text::isDigit(p)) return false;
        if (p < 0x80 && std::string_view(".,/-+#$_").find(static_cast<char>(p)) != std::string_view::npos) return false;
        if (p == 0xA3 || p == 0x20AC || p == 0x2116) return false;  // £ € №
    }
    // Takes the whole run of digits and separators first, so that extra parts are seen and refused
    // instead of being cut off.
    std::size_t j = at;
    while (j < line.size() && (digit(j) || isSep(line[j]))) ++j;
    if (j < line.size()) {
        const char c = line[j];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
    }
    // Separators at the end belong to the sentence: "16.05.2026." ends before its last full stop.
    std::size_t end = j;
    while (end > at && isSep(line[end - 1])) --end;
    // A separator left over means more parts followed: "1.2.3.4", "02/03/2027-1".
    int parts[3];
    std::size_t lengths[3];
    char seps[2];
    int n = 0;
    std::size_t k = at;
    while (k < end) {
        if (n == 3) return false;
        std::size_t s = k;
        int v = 0;
        while (k < end && digit(k)) {
            // Only the first five digits are added up, so v stays below 100000 and a long figure
            // cannot overflow. The length still counts them all and fails the checks below.
            if (k - s < 5) v = v * 10 + (line[k] - '0');
            ++k;
        }
        // Two separators in a row leave an empty part, as in "16..2026".
        if (k == s) return false;
        parts[n] = v;
        lengths[n] = k - s;
        if (k < end) {
            if (n == 2) return false;
            seps[n] = line[k];
            ++k;
        }
        ++n;
    }
    // Both separators must be the same, so "16.05/2026" is refused.
    if (n != 3 || seps[0] != seps[1]) return false;
    int day, month, year;
    // The lengths of the parts choose the order: a first part of four digits means year, month,
    // day, as in 2026-05-16.
    if (lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2) {
        year = parts[0], month = parts[1], day = parts[2];
    } else if (lengths[0] <= 2 && lengths[1] <= 2 && (lengths[2] == 2 || lengths[2] == 4)) {
        const int a = parts[0], b = parts[1];
        if (a >= 1 && a <= 31 && b >= 1 && b <= 12) {
            day = a, month = b;  // the day first, as in Britain and at the learners' home
        } else if (a >= 1 && a <= 12 && b >= 1 && b <= 31) {
            month = a, day = b;
        } else {
            return false;
        }
        // Two-digit years up to 69 fall in the 2000s and the rest in the 1900s: 69 gives 2069, 70
        // gives 1970.
        year = lengths[2] == 2 ? (parts[2] < 70 ? 2000 : 1900) + parts[2] : parts[2];
    } else {
        return false;
    }
    // The month must be checked before it indexes the table of days; the year-first branch has not
    // checked it.
    if (year < 1000 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > days[month - 1]) return false;
    // The table allows 29 days in February, and this takes the day back in common years: 2000 and
    // 2028 keep it, 2100 does not.
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return false;
    // Written only on success, so a failed call leaves the caller's value as it was.
    out = NumericDate{at, end, day, month, year};
    return true;
}

// Matches the word after "Yours", misspelt or not, to a known adverb, or gives an empty view.
// "sincerly" is one edit from "sincerely" and counts as it.
std::string_view closeAdverb(std::string_view k) {
    const auto& adverbs = kYoursAdverbs;
    if (among(k, adverbs)) return k == "sincerely" ? adverbs[0] : k == "faithfully" ? adverbs[1] : adverbs[2];
    if (k.size() < 4 || k.size() > 14) return {};
    const int s = text::editDistance(k, "sincerely"), f = text::editDistance(k, "faithfully"),
              t = text::editDistance(k, "truly");
    // Two edits are allowed for the long adverbs, and the nearer one must win outright. The short
    // "truly" gets one edit, since two would let in many unrelated words.
    if (s <= 2 && s < f) return adverbs[0];
    if (f <= 2 && f < s) return adverbs[1];
    if (t <= 1) return adverbs[2];
    return {};
}

Document::Document(std::string_view text, Kind kind) : kind_(kind) {
    // Even an empty text gives one empty line, and a newline at the very end gives a last empty
    // one, so there is at least one line.
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view l = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines_.push_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (int i = 0; i < lineCount(); ++i) {
        const std::string_view l = line(i);
        if (text::firstNonSpace(l) < l.size()) {
            if (firstLine_ < 0) firstLine_ = i;
            lastLine_ = i;
        }
    }
    // The order matters: findClose starts below the salutation, and findDate stops at the
    // salutation or, without one, at the close.
    findSalutation();
    findClose();
    findDate();
}

void Document::findSalutation() {
    // "Dear ..." (or its calques) first: a greeting-like or "Sir ..." line
    // may be part of an address ("Good Morning Bakery", "Sir John Reid").
    for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < lineCount(); ++i) {
        const std::string_view l = line(i);
        const std::size_t b = text::firstNonSpace(l);
        if (b >= l.size()) continue;
        // Only the start of a long line is looked at: a salutation may share
        // its line with the first sentence.
        const std::vector<Word> ws = text::words(l.substr(0, std::min(l.size(), b + kLongestPartLine)));
        // The first word must open the line, so a bullet, quotation mark or number in front rules
        // the line out.
        if (ws.empty() || ws[0].begin != b) continue;
        const std::string k0 = text::key(l, ws[0]);
        const std::string k1 = ws.size() > 1 ? text::key(l, ws[1]) : std::string();
        const auto respected = [](std::string_view k) {
            return k == "respected" || k == "esteemed" || k == "honoured" || k == "honored";
        };
        // How many words stand before the addressee in calques such as "Respected Mr Lee" (1) or
        // "Much respected Mr Lee" (2); 0 for "Dear" and the rest.
        int opener = 0;
        std::size_t rest = 0;  // first word after "Dear" or the opener
        bool greeting = false;
        if (respected(k0)) {
            opener = 1;
        } else if ((k0 == "much" || k0 == "deeply" || k0 == "highly" || k0 == "most" || k0 == "very" || k0 == "dear") &&
                   respected(k1)) {
            opener = 2;
        } else if (k0 == kDear) {
            rest = 1;
        } else if (isGreeting(k0, k1)) {
            greeting = true;
        } else if (k0 == "gentlemen" || k0 == "sirs" || k0 == "sir" || k0 == "madam" || k0 == "ladies") {
            rest = 0;
        } else {
            continue;
        }
        if (opener > 0) rest = static_cast<std::size_t>(opener);
        const bool formal = opener > 0 || k0 == kDear;
        // The first pass takes only "Dear" and the calques, the second only greetings and bare
        // "Sir" forms. A "Dear" line therefore wins even when a greeting stands above it.
        if (formal != (pass == 0)) continue;
        // The salutation ends at its punctuation, or with the line.
        std::size_t mark = std::string_view::npos;
        for (std::size_t j = ws[0].end; j < l.size() && j < b + kLongestPartLine; ++j) {
            if (isSalutationMark(l[j])) {
                mark = j;
                break;
            }
        }
        std::vector<Word> sw;
        for (const Word& w : ws) {
            // Keeps the words before the mark: "Dear Mr Lee, thank you" leaves three.
            if (mark != std::string_view::npos && w.begin > mark) break;
            sw.push_back(w);
        }
        // More than seven words before the mark read as a sentence, not a salutation.
        if (sw.size() > 7) continue;
        const std::size_t e = text::endNonSpace(l);
        std::size_t markEnd = mark;
        if (mark == std::string_view::npos) {
            // No punctuation: the whole line, if it reads as a salutation
            // ("Dear Mr Lee", "Hi Tom", "Gentlemen").
            if (sw.size() != ws.size() || l.size() > b + kLongestPartLine) continue;
            // A greeting or bare "Sir" without punctuation is weak evidence, so more than two
            // words, as in "Good Morning Bakery", are refused.
            if (!formal && sw.size() > 2) continue;
            const char last = l[e - 1];
            if (last == '.' || last == '?') continue;
            // An empty span at the end of the text, so equal markBegin and markEnd mean that the
            // punctuation is missing.
            mark = markEnd = e;
        } else {
            markEnd = mark;
            while (markEnd < l.size() && isSalutationMark(l[markEnd])) ++markEnd;
        }
        Salutation s;
        s.line = i;
        s.words = sw;
        s.begin = sw.front().begin;
        s.end = sw.back().end;
        s.markBegin = mark;
        s.markEnd = markEnd;
        s.opener = opener;
        // Whom it addresses.
        if (greeting) {
            s.addressee = Addressee::Greeting;
        } else if (rest >= sw.size()) {
            s.addressee = (k0 == kDear || opener > 0) ? Addressee::Unknown : Addressee::Impersonal;
            if (k0 == "ladies") s.addressee = Addressee::Unknown;
        } else {
            // The tests below run from the surest to the weakest, and the first that fits decides.
            // Whole phrases such as "sir or madam" come first, and a capitalised word counts as a
            // first name only when nothing else has matched.
            const std::string named = joinedKeys(l, sw, rest, sw.size());
            const std::string first = text::key(l, sw[rest]);
            bool role = false;
            for (std::size_t j = rest; j < sw.size(); ++j) role = role || among(text::key(l, sw[j]), kRoles);
            if (among(named, kImpersonal)) {
                s.addressee = Addressee::Impersonal;
            } else if (among(first, kTitles) && sw.size() > rest + 1) {
                s.addressee = Addressee::Named;
                s.title = static_cast<int>(rest);
            } else if (role) {
                // Without this test "Dear Hiring Manager" would pass for a first name, as it
                // starts with a capital.
                s.addressee = Addressee::Impersonal;
            } else if (among(first, kGroups) || !capitalised(l, sw[rest])) {
                s.addressee = Addressee::Unknown;
            } else {
                s.addressee = Addressee::FirstName;
            }
        }
        salutation_ = std::move(s);
        return;
    }
}

std::optional<Close> closeOnLine(std::string_view l) {
    const std::size_t b = text::firstNonSpace(l), e = text::endNonSpace(l);
    // At most 40 bytes, half the limit for other parts, because a close stands alone on its line.
    if (b >= e || e - b > kLongestPartLine / 2) return std::nullopt;
    const std::vector<Word> ws = text::words(l);
    if (ws.empty() || ws.size() > 4 || ws[0].begin != b) return std::nullopt;
    // Nothing but spaces and words inside; a comma, full stop or
    // exclamation mark after them.
    for (std::size_t j = 0; j + 1 < ws.size(); ++j) {
        for (std::size_t k = ws[j].end; k < ws[j + 1].begin;) {
            std::size_t len;
            if (!text::isSpace(text::decode(l, k, len))) return std::nullopt;
            k += len;
        }
    }
    for (std::size_t k = ws.back().end; k < e; ++k)
        if (l[k] != ',' && l[k] != '.' && l[k] != '!') return std::nullopt;
    Close c;
    // Only a placeholder, as a single line does not know its number; findClose sets the real one.
    c.line = 0;
    c.words = ws;
    c.begin = ws.front().begin;
    c.end = ws.back().end;
    const std::string all = joinedKeys(l, ws, 0, ws.size());
    const std::string k0 = text::key(l, ws[0]);
    const std::string klast = text::key(l, ws.back());
    std::string_view adverb;
    // The adverb is set inside the condition. When the second word is no known adverb it stays
    // empty, and the later tests and the tables get their turn.
    if (ws.size() == 2 && among(k0, kYoursWords) && !(adverb = closeAdverb(text::key(l, ws[1]))).empty()) {
        // Set only for the forms with the yours word first. "Sincerely" alone or "Sincerely yours"
        // gets the same family without it.
        c.yours = true;
    } else if (ws.size() <= 2 && (k0 == "sincerely" || k0 == "faithfully") && (ws.size() == 1 || klast == "yours")) {
        adverb = k0 == "sincerely" ? "sincerely" : "faithfully";
    } else if (all == "yours very truly" || all == "very truly yours" || all == "truly yours") {
        adverb = "truly";
    }
    if (!adverb.empty()) {
        c.family = adverb == "sincerely"    ? CloseFamily::Sincerely
                   : adverb == "faithfully" ? CloseFamily::Faithfully
                                            : CloseFamily::Truly;
    } else if (among(all, kRegardsCloses)) {
        c.family = CloseFamily::Regards;
    } else if (among(all, kFriendlyCloses)) {
        c.family = CloseFamily::Friendly;
    } else if (k0 == "with" && klast == "respect" && ws.size() <= 3) {
        c.family = CloseFamily::Respect;
    } else {
        return std::nullopt;
    }
    return c;
}

// Goes through all lines below the salutation, so the last close found wins. A friendly one is
// kept aside and used only when no other kind turns up.
void Document::findClose() {
    Close friendly;
    for (int i = std::max(0, salutation_.line + 1); i < lineCount(); ++i) {
        std::optional<Close> c = closeOnLine(line(i));
        if (!c) continue;
        c->line = i;
        // A friendly "Thanks!" in a postscript must not hide the real close.
        if (c->family == CloseFamily::Friendly) {
            friendly = std::move(*c);
        } else {
            close_ = std::move(*c);
        }
    }
    if (!close_.found()) close_ = std::move(friendly);
    if (close_.found()) {
        // The first line with text below the close is taken as the name, whatever it says;
        // nameLine_ stays untouched if there is none.
        for (int i = close_.line + 1; i < lineCount(); ++i) {
            if (text::firstNonSpace(line(i)) < line(i).size()) {
                nameLine_ = i;
                break;
            }
        }
    }
}

void Document::findDate() {
    // The line of the salutation or close is itself left out. With neither found, the whole text
    // is searched, and the first date line wins.
    const int end = salutation_.found() ? salutation_.line : close_.found() ? close_.line : lineCount();
    for (int i = 0; i < end; ++i) {
        if (isDateLine(line(i))) {
            dateLine_ = i;
            return;
        }
    }
}

std::string_view Document::expectedClose() const {
    switch (kind_) {
    case Kind::Letter:
        // Only an impersonal addressee calls for "Yours faithfully"; any other gets "Yours
        // sincerely". The e-mail and informal closes do not depend on the salutation.
        return salutation_.addressee == Addressee::Impersonal ? "Yours faithfully" : "Yours sincerely";
    case Kind::Email:
        return "Kind regards";
    case Kind::Informal:
        return "Best wishes";
    }
    return "Yours sincerely";
}

}  // namespace kestu::checker
