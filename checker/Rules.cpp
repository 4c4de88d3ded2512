// The rule table: each row names a rule, the kinds of text it checks, the
// course section that teaches it, its messages in three languages and its
// check. The checks read the layout the Document found and scan each line
// once, so checking stays linear in the length of the text.
#include <algorithm>
#include <array>
#include <string>

#include "checker/Document.h"

namespace kestu::checker {

using text::Word;

namespace {

// Kinds are bits so that a row of the table can join several with |. Rules about formal
// letter-writing name kLetter | kEmail or kLetter alone, which keeps them off notes altogether;
// their checks therefore need no test for Kind::Informal.
constexpr unsigned kLetter = kindBit(Kind::Letter);
constexpr unsigned kEmail = kindBit(Kind::Email);

// Takes an end, not a length, since spans are kept as begin and end. The begin must not pass the
// line's size, or substr throws, and end must not be below begin, or the subtraction wraps and the
// slice runs to the end of the line. The result is a view into the line and owns nothing.
std::string_view slice(std::string_view line, std::size_t begin, std::size_t end) {
    return line.substr(begin, end - begin);
}
std::string_view slice(std::string_view line, const Word& w) { return slice(line, w.begin, w.end); }

// Both look at the first byte alone and both are false for an empty string. They are not
// opposites: a word that starts with a figure is neither, so "not startsUpper" must not be read as
// "startsLower".
bool startsUpper(std::string_view s) { return !s.empty() && text::isUpper(s[0]); }
bool startsLower(std::string_view s) { return !s.empty() && text::isLower(s[0]); }

// The replacement written the way the learner wrote the original: "Don't"
// gives "Do not", "ATTACHED" gives "ENCLOSED".
std::string likeCase(std::string_view model, std::string_view replacement) {
    std::string out(replacement);
    // Only letters are counted, so an apostrophe does not spoil the match: "DON'T" has 4 letters,
    // 4 of them capitals, while "Don't" has 4 and 1.
    int letters = 0, upper = 0;
    for (char c : model) {
        letters += text::isUpper(c) || text::isLower(c);
        upper += text::isUpper(c);
    }
    // More than one letter is needed, because a single capital cannot tell a word in capitals from
    // a word that merely begins with one.
    if (letters > 1 && upper == letters) {
        for (char& c : out)
            if (text::isLower(c)) c = static_cast<char>(c - 'a' + 'A');
    } else if (startsUpper(model) && !out.empty() && text::isLower(out[0])) {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    return out;
}

// Words side by side with nothing but spaces between them.
bool adjacent(std::string_view line, const Word& a, const Word& b) {
    // Steps by the decoded length, as a space may take more than one byte. Word a must come before
    // b. When the two touch with nothing between them the loop does not run and the answer is
    // true; a comma, a stop or a hyphen between them makes it false.
    for (std::size_t k = a.end; k < b.begin;) {
        std::size_t len;
        if (!text::isSpace(text::decode(line, k, len))) return false;
        k += len;
    }
    return true;
}

// ---------------------------------------------------------------- missing-part

enum { kNoDate, kNoSalutation, kNoSalutationEmail, kNoClose, kNoCloseEmail, kNoName, kNoNameEmail };
// The enum above gives the index of each row here and is what the check passes to Report::add, so
// the two must keep the same order. Within a row the languages go English, Russian, Uzbek, as in
// the other message tables.
constexpr std::array<Texts, 7> kMissingPart{{
    {"The date is missing: write it above the salutation, with the month as a word (16 May 2027).",
     "Нет даты: поставьте её над обращением и напишите месяц словом (16 May 2027).",
     "Sana yoʻq: uni murojaatdan yuqoriga yozing, oyni esa soʻz bilan (16 May 2027)."},
    {"The salutation is missing: begin with “Dear Ms Brown,” or, if you do not know the name, “Dear Sir or "
     "Madam,”.",
     "Нет обращения: начните письмо с «Dear Ms Brown,», а если имя адресата неизвестно — с «Dear Sir or Madam,».",
     "Murojaat yoʻq: xatni “Dear Ms Brown,” bilan boshlang, qabul qiluvchining ismini bilmasangiz — “Dear Sir or "
     "Madam,” bilan."},
    {"The salutation is missing: begin the e-mail with “Dear Ms Hall,” (or “Hello Tom,” to a colleague you know).",
     "Нет обращения: начните письмо с «Dear Ms Hall,» (или «Hello Tom,», если пишете знакомому коллеге).",
     "Murojaat yoʻq: xatni “Dear Ms Hall,” bilan boshlang (tanish hamkasbga — “Hello Tom,”)."},
    {"The complimentary close is missing: end with “Yours sincerely,” (“Yours faithfully,” after “Dear Sir or "
     "Madam,”).",
     "Нет заключительной формулы вежливости: закончите письмо словами «Yours sincerely,» (после «Dear Sir or "
     "Madam,» — «Yours faithfully,»).",
     "Yakunlovchi xushmuomalalik iborasi yoʻq: xatni “Yours sincerely,” bilan tugating (“Dear Sir or Madam,” "
     "murojaatidan keyin — “Yours faithfully,” bilan)."},
    {"The close is missing: end the e-mail with “Kind regards,” and your name below it.",
     "Нет заключительной формулы: закончите письмо словами «Kind regards,» и ниже напишите своё имя.",
     "Yakunlovchi ibora yoʻq: xatni “Kind regards,” bilan tugating va uning ostiga ismingizni yozing."},
    {"Your name is missing: under the close leave room for the signature, then write your full name and position.",
     "Нет вашего имени: под заключительной формулой оставьте место для подписи, затем напишите полное имя и "
     "должность.",
     "Ismingiz yoʻq: yakunlovchi ibora ostida imzo uchun joy qoldiring, soʻng toʻliq ismingiz va lavozimingizni "
     "yozing."},
    {"Your name is missing: write it on the line under the close.",
     "Нет вашего имени: напишите его на строке под заключительной формулой.",
     "Ismingiz yoʻq: uni yakunlovchi iboradan keyingi qatorga yozing."},
}};

// Where to point when a part is missing: the start of a line, or its end.
std::size_t lineStart(const Document& doc, int line) { return line < 0 ? 0 : text::firstNonSpace(doc.line(line)); }
// A line of -1 stands for "no such line" and gives position 0 before doc.line() is reached: line()
// casts its argument to an unsigned index, so -1 would read far outside the vector.
std::size_t lineEnd(const Document& doc, int line) { return line < 0 ? 0 : text::endNonSpace(doc.line(line)); }

// A line a signature is made of: a name, a position, a firm, a telephone
// number; short, and no sentence ("Ltd." and "Co." may end with a stop).
bool signatureLike(std::string_view l) {
    // The limit of 48 is in bytes, not characters: a Cyrillic letter takes two bytes in UTF-8, so
    // a line in Russian reaches it after about half as many letters. A blank line has b >= e and
    // is refused here, which the callers rely on.
    const std::size_t b = text::firstNonSpace(l), e = text::endNonSpace(l);
    if (b >= e || e - b > 48) return false;
    const std::vector<Word> ws = text::words(l.substr(b, e - b));
    if (ws.size() > 6) return false;
    const char last = l[e - 1];
    // A comma or a colon at the end marks a salutation or a close, not a name, so "Dear Ms Hall,"
    // cannot be taken for part of the signature.
    if (last == '?' || last == '!' || last == ',' || last == ':' || last == ';') return false;
    if (last == '.') {
        static constexpr std::array<std::string_view, 8> abbreviations{"ltd", "co",   "inc", "plc",
                                                                       "llc", "corp", "jr",  "sr"};
        const std::string_view s = l.substr(b, e - b);
        // The word positions count from the start of the trimmed slice s, not of l. The last word
        // must touch the stop: in "Reid Trading Ltd." s has 17 bytes, the last word ends at 16,
        // and its key "ltd" is in the list, so the line passes. "The goods left today." fails
        // because "today" is not.
        if (ws.empty() || ws.back().end != s.size() - 1 ||
            std::find(abbreviations.begin(), abbreviations.end(), text::key(s, ws.back())) == abbreviations.end())
            return false;
    }
    std::size_t len;
    // The first character is decoded whole because a Cyrillic capital is two bytes; 0x410 to 0x42F
    // are А to Я. A line that begins with a small letter or a bracket is refused.
    const char32_t first = text::decode(l, b, len);
    // Names and firms start with a capital; telephones and addresses with a figure or +.
    return text::isDigit(first) || first == '+' || (first >= 'A' && first <= 'Z') || (first >= 0x410 && first <= 0x42F);
}

// The first line of the signature block that ends the text, when the text
// has a body above it (and after its salutation); -1 when there is none.
int signatureStart(const Document& doc) {
    // Climbs from the last non-empty line while the lines above look like a signature, then asks
    // whether a body stands over the block. checkMissingPart uses the answer to put a missing
    // close before the name and not after it.
    const int last = doc.lastLine();
    if (last < 0) return -1;
    // The limit last - start < 3 lets start go at most three lines up: with the last line at 10
    // the block can begin at 7 but not at 6. A blank line ends the climb, so a block is one
    // unbroken run of lines.
    int start = last;
    // Up to four lines, as a name, a position, a firm and a number.
    while (start > 0 && last - start < 3 && signatureLike(doc.line(start - 1)) &&
           text::firstNonSpace(doc.line(start - 1)) < doc.line(start - 1).size())
        --start;
    if (!signatureLike(doc.line(last))) return -1;
    for (int i = start; i <= last; ++i)
        if (!signatureLike(doc.line(i))) return -1;
    // A body line above it, below the salutation.
    const int floor = doc.salutation().found() ? doc.salutation().line + 1 : 0;
    for (int i = start - 1; i >= floor; --i) {
        if (text::firstNonSpace(doc.line(i)) >= doc.line(i).size()) continue;
        return signatureLike(doc.line(i)) ? -1 : start;
    }
    // Nothing but blank lines down from the floor: the short lines would be the whole text, so
    // they are not called a signature.
    return -1;
}

// Reports each absent part as an empty span, begin equal to end, at the place where the part
// should be written. No fix is offered, since the name, the date or the reader is the learner's to
// supply.
void checkMissingPart(const Document& doc, Report& r) {
    const bool email = doc.kind() == Kind::Email;
    // The rule's row names section 1, so an e-mail's findings must override it with 10. The
    // finding about the date passes no section, because only a letter can get it and the row's own
    // section is then right.
    const int section = email ? 10 : 1;
    const Salutation& sal = doc.salutation();
    const Close& close = doc.close();
    const int first = std::max(doc.firstLine(), 0);
    if (!email && doc.dateLine() < 0) {
        // The message asks for the date above the salutation, so the finding stands at the start
        // of the salutation's line, or of the first non-empty line when there is no salutation
        // either.
        const int at = sal.found() ? sal.line : first;
        r.add(at, lineStart(doc, at), lineStart(doc, at), kNoDate);
    }
    if (!sal.found()) {
        // Where the salutation belongs: under the date or an e-mail's subject
        // line, or at the top.
        int at = first;
        // The line after which the salutation is looked for: the date if there is one, else an
        // e-mail's subject line at the top, else -1. The date comes first, so the header test is
        // made only when there is none.
        int above = doc.dateLine();
        if (above < 0 && email && doc.firstLine() >= 0) {
            const HeaderField* field = headerFieldOf(doc.line(first));
            if (field != nullptr && field->subject) above = first;
        }
        for (int i = above + 1; above >= 0 && i < doc.lineCount(); ++i) {
            if (lineStart(doc, i) < doc.line(i).size()) {
                at = i;
                break;
            }
        }
        r.add(at, lineStart(doc, at), lineStart(doc, at), email ? kNoSalutationEmail : kNoSalutation, {}, {},
              section);
    }
    if (!close.found()) {
        // The close goes between the body and the name: before a signature
        // that ends the text, else after the last line.
        const int signature = signatureStart(doc);
        // The place and the line go together: before a signature it is the start of that line,
        // otherwise the end of the last line. Changing one without the other would put the close
        // in the middle of a line's neighbours.
        const int at = signature >= 0 ? signature : std::max(doc.lastLine(), 0);
        const std::size_t place = signature >= 0 ? lineStart(doc, at) : lineEnd(doc, at);
        r.add(at, place, place, email ? kNoCloseEmail : kNoClose, {}, {}, section);
    } else if (doc.nameLine() < 0) {
        // Reached only when a close was found, because nameLine() is counted from the close. A
        // text with neither close nor name gets one finding, for the close, and the name is asked
        // for once the close is there.
        const std::size_t end = lineEnd(doc, close.line);
        r.add(close.line, end, end, email ? kNoNameEmail : kNoName, {}, {}, section);
    }
}

// ------------------------------------------------------------ salutation-close

enum { kWantFaithfully, kWantSincerely, kEmailClose };
// {1} is the salutation as written, {2} the close as written and {3} the close that suits. The
// first two messages use {1} alone, so their calls pass a single argument.
constexpr std::array<Texts, 3> kSalutationClose{{
    {"After “{1}” the close is “Yours faithfully,”: you have not named the reader.",
     "После «{1}» пишут «Yours faithfully,»: вы не назвали адресата по имени.",
     "“{1}” murojaatidan keyin “Yours faithfully,” yoziladi: siz qabul qiluvchining ismini yozmagansiz."},
    {"After “{1}” the close is “Yours sincerely,”: you have named the reader.",
     "После «{1}» пишут «Yours sincerely,»: вы обратились к адресату по имени.",
     "“{1}” murojaatidan keyin “Yours sincerely,” yoziladi: siz qabul qiluvchiga ismi bilan murojaat qilgansiz."},
    {"“{2}” closes an e-mail; a letter that begins “{1}” closes with “{3},”.",
     "«{2}» — концовка электронного письма; письмо, начатое с «{1}», заканчивают словами «{3},».",
     "“{2}” elektron xatni yakunlaydi; “{1}” bilan boshlangan xat “{3},” bilan tugaydi."},
}};

void checkSalutationClose(const Document& doc, Report& r) {
    const Salutation& sal = doc.salutation();
    const Close& close = doc.close();
    // Without both parts there is no pair to judge; checkMissingPart already reports the absent
    // one.
    if (!sal.found() || !close.found()) return;
    const bool email = doc.kind() == Kind::Email;
    const int section = email ? 10 : 1;
    const std::string said = text::quoted(slice(doc.line(sal.line), sal.begin, sal.end));
    const std::string closed = text::quoted(slice(doc.line(close.line), close.begin, close.end));
    // Only Impersonal, Named and FirstName lead to a finding; an Unknown or Greeting salutation
    // matches no branch. Closes of the Truly and Friendly families are let pass here, and so is
    // Respect, which checkCalque handles.
    const Addressee a = sal.addressee;
    const bool named = a == Addressee::Named || a == Addressee::FirstName;
    if (a == Addressee::Impersonal && close.family == CloseFamily::Sincerely) {
        r.add(close.line, close.begin, close.end, kWantFaithfully, {said}, "Yours faithfully", section);
    } else if (named && close.family == CloseFamily::Faithfully) {
        r.add(close.line, close.begin, close.end, kWantSincerely, {said}, "Yours sincerely", section);
    } else if (!email && close.family == CloseFamily::Regards &&
               (a == Addressee::Impersonal || a == Addressee::Named)) {
        // The same text goes into the message and into the fix, so the two cannot disagree.
        // FirstName is left out of the condition: "Kind regards" after "Dear Alan" is accepted
        // even in a letter.
        const std::string_view want = doc.expectedClose();
        r.add(close.line, close.begin, close.end, kEmailClose, {said, closed, want}, want, section);
    }
}

// ------------------------------------------------------------ dated-salutation

constexpr std::array<Texts, 1> kDatedSalutation{{
    {"“{1}” is old-fashioned: write “Dear Sir or Madam,”, or better, the reader's name.",
     "«{1}» — устаревшее обращение: пишите «Dear Sir or Madam,», а лучше обращайтесь к адресату по имени.",
     "“{1}” — eskirgan murojaat: “Dear Sir or Madam,” deb yozing, yaxshisi esa qabul qiluvchiga ismi bilan "
     "murojaat qiling."},
}};

void checkDatedSalutation(const Document& doc, Report& r) {
    const Salutation& sal = doc.salutation();
    // A calque opener such as "Respected" belongs to checkCalque, which replaces it with "Dear";
    // reporting it here as well would give two clashing fixes for the same words.
    if (!sal.found() || sal.opener > 0) return;
    const std::string_view l = doc.line(sal.line);
    std::string said;
    // The keys are joined with single spaces, so the comparison below does not depend on the
    // capitals or the spacing the learner used.
    for (const Word& w : sal.words) said += (said.empty() ? "" : " ") + text::key(l, w);
    // The whole salutation is compared, not searched: "Ladies and Gentlemen" contains "gentlemen"
    // but is not equal to it and is left alone.
    if (said == "dear sirs" || said == "gentlemen" || said == "dear gentlemen")
        r.add(sal.line, sal.begin, sal.end, 0, {text::quoted(slice(l, sal.begin, sal.end))}, "Dear Sir or Madam");
}

// ------------------------------------------------------------- title-full-name

constexpr std::array<Texts, 2> kTitleFullName{{
    {"After Mr, Ms or Dr write the surname alone: “{1}”.", "После Mr, Ms или Dr пишут только фамилию: «{1}».",
     "Mr, Ms yoki Dr unvonidan keyin faqat familiya yoziladi: “{1}”."},
    {"After Mr, Ms or Dr write the surname alone, without the first name: not “{1}”.",
     "После Mr, Ms или Dr пишут только фамилию, без имени: не «{1}».",
     "Mr, Ms yoki Dr unvonidan keyin ismsiz, faqat familiya yoziladi: “{1}” emas."},
}};

// Which of the names after a title is the surname. Russian and Uzbek writers
// often put the surname first ("Ivanova Svetlana"), so the order alone does
// not tell. A small heuristic:
// - an initial ("J.", "S") and a patronymic (-ovich, -evna, ...) never are;
// - a name with a Russian or Uzbek surname ending (-ov, -ova, -ev, -eva,
//   -in, -ina, -sky, -skaya, ...) is, unless it is a common first name that
//   ends so (Marina, Irina, Martin);
// - otherwise a common Russian or Uzbek first name is not, so the other is;
// - with nothing to tell them apart, the last (the English order).
// When the first and the last both look like surnames, or both like first
// names, it is unsure: -1, and the finding offers no fix.
constexpr std::array<std::string_view, 17> kSurnameEndings{"ov",    "ova", "ev",   "eva", "yev", "yeva",
                                                           "in",    "ina", "yn",   "yna", "sky", "skiy",
                                                           "skaya", "ski", "enko", "uk",  "yuk"};
// Consulted only when three or more names follow the title. With two, a name ending in -ovich may
// well be the surname.
constexpr std::array<std::string_view, 6> kPatronymicEndings{"ovich", "evich", "ovna", "evna", "ichna", "ich"};
// Written in small letters, as the entries are compared with a word's key. The list is searched
// before the surname endings, otherwise "marina" and "irina" would count as surnames by their
// -ina. A name added here needs the array's size raised with it; a size set too high compiles and
// leaves empty entries.
constexpr std::array<std::string_view, 86> kFirstNames{
    // Russian
    "aleksandr", "alexander", "aleksey", "alexey", "alexei", "andrey", "andrei", "anna", "anton", "boris", "dmitry",
    "dmitri", "elena", "yelena", "galina", "igor", "irina", "ivan", "kirill", "ksenia", "larisa", "lyudmila", "marina",
    "maria", "mariya", "mikhail", "natalia", "natalya", "nikolay", "nina", "oleg", "olga", "pavel", "polina",
    "sergey", "sergei", "svetlana", "tatiana", "tatyana", "valentina", "vladimir", "yulia", "yuliya", "yuri",
    "alina", "karina", "kristina", "dina", "lev", "maya", "eva",
    // Uzbek
    "alisher", "aziz", "bahodir", "bekzod", "bobur", "dilnoza", "dilshod", "farrukh", "feruza", "gulnora", "jahongir",
    "jasur", "kamola", "laziz", "madina", "malika", "nargiza", "nodira", "otabek", "rustam", "sanjar", "sardor",
    "sevara", "shahnoza", "sherzod", "timur", "ulugbek", "umida", "zarina", "zilola", "erkin", "akmal", "nilufar",
    "sabina", "farida"};
// English names that end like a Russian surname and are no clue to the order.
constexpr std::array<std::string_view, 10> kNotSurnames{"martin", "kevin", "robin", "justin", "edwin",
                                                        "colin",  "austin", "dustin", "franklin", "benjamin"};

// Sorts each name by how it looks, drops those that cannot be a surname, then compares the first
// and the last of the rest. The result is an index in starts, not in words, so the caller must go
// through starts to reach the text; -1 means undecided.
int surnameOf(std::string_view l, const std::vector<Word>& words, const std::vector<std::size_t>& starts) {
    // At least two bytes must stand before the ending, so a short name is not caught by chance:
    // "lin" has 3 bytes and needs more than 3 to count as ending in -in.
    const auto endsWith = [](std::string_view k, std::string_view end) {
        return k.size() > end.size() + 1 && k.substr(k.size() - end.size()) == end;
    };
    enum Sort { Initial, Patronymic, Surname, FirstName, Other };
    // The index is kept beside the sort because dropped names leave gaps: the second entry here
    // may be the third name of the salutation.
    std::vector<std::pair<std::size_t, Sort>> names;  // index in starts, and what it looks like
    for (std::size_t u = 0; u < starts.size(); ++u) {
        // One name runs up to the start of the next, or to the last word. For words "Ivanova",
        // "Petrova", "Anna" with starts at the first and third, the first name ends before "Anna"
        // and is judged by "Petrova".
        const std::size_t end = u + 1 < starts.size() ? starts[u + 1] : words.size();
        // A hyphened or particled name reads by its last part ("Ivanova-Petrova", "van der Berg").
        const Word& w = words[end - 1];
        const std::string k = text::key(l, w);
        Sort sort = Other;
        // Counts code points, not bytes, so a Cyrillic initial of two bytes is still one letter.
        // The name must also be a single word, or a longer name ending in a lone letter would pass
        // for an initial.
        if (end - starts[u] == 1 && text::codePoints(slice(l, w)) == 1) {
            sort = Initial;
        } else if (std::find(kFirstNames.begin(), kFirstNames.end(), k) != kFirstNames.end()) {
            // The order of these tests matters: an exact match in a list must win over an ending,
            // which is only a guess.
            sort = FirstName;
        } else if (std::find(kNotSurnames.begin(), kNotSurnames.end(), k) != kNotSurnames.end()) {
            sort = Other;
        } else if (starts.size() > 2 && k.size() > 6 &&
                   std::any_of(kPatronymicEndings.begin(), kPatronymicEndings.end(),
                               [&](std::string_view e) { return endsWith(k, e); })) {
            sort = Patronymic;  // beside two other names only: in "Roman Abramovich" it is the surname
        } else if (std::any_of(kSurnameEndings.begin(), kSurnameEndings.end(),
                               [&](std::string_view e) { return endsWith(k, e); })) {
            sort = Surname;
        }
        if (sort != Initial && sort != Patronymic) names.emplace_back(u, sort);
    }
    // Initials and nothing else: there is no surname to keep, and the caller reports without a
    // fix.
    if (names.empty()) return -1;
    // One candidate left needs no comparison: in "J. Smith" the initial is dropped and index 1 is
    // returned.
    if (names.size() == 1) return static_cast<int>(names[0].first);
    const Sort first = names.front().second, last = names.back().second;
    const int firstAt = static_cast<int>(names.front().first), lastAt = static_cast<int>(names.back().first);
    // From here each line relies on the ones before it. Exactly one surname-like name settles the
    // matter, wherever it stands. Names between the first and the last are not looked at.
    if (first == Surname && last != Surname) return firstAt;
    if (last == Surname && first != Surname) return lastAt;
    // If the first still looks like a surname at this point, so does the last, since the lines
    // above would have returned. "Ivanov Petrov" ends here with -1.
    if (first == Surname || (first == FirstName && last == FirstName)) return -1;
    // A known first name at the end points to the other one: "Smith Anna" gives index 0. If
    // neither name says anything, as in "John Smith", the last is taken.
    if (last == FirstName && first != FirstName) return firstAt;
    return lastAt;
}

void checkTitleFullName(const Document& doc, Report& r) {
    const Salutation& sal = doc.salutation();
    if (!sal.found() || sal.title < 0) return;
    const std::string_view l = doc.line(sal.line);
    // Names after the title: a double-barrelled one ("Smith-Jones") and one
    // with particles ("van der Berg") count as one.
    static constexpr std::array<std::string_view, 12> particles{"van", "von", "der", "den", "de", "del",
                                                                "da",  "di",  "du",  "la",  "le", "al"};
    // Holds, for each name, the index in sal.words of its first word. Its size is therefore the
    // number of names, and two neighbouring entries mark where a name ends.
    std::vector<std::size_t> starts;
    bool inParticles = false;
    for (std::size_t i = static_cast<std::size_t>(sal.title) + 1; i < sal.words.size(); ++i) {
        const Word& w = sal.words[i];
        const std::string k = text::key(l, w);
        // Two people are addressed, so a second name is no fault. The whole check ends here,
        // whatever was collected before.
        if (k == "and") return;  // Dear Mr Lee and Ms Park
        // A word without a capital is accepted only if it is a known particle. Any other one means
        // that the words are not a plain name, and the check gives up rather than report something
        // wrong.
        const bool particle = !startsUpper(slice(l, w));
        if (particle && std::find(particles.begin(), particles.end(), k) == particles.end()) return;
        // The text between the two words must be exactly a hyphen. The first word after the title
        // is excluded, because the word before it is the title and not part of a name.
        const bool hyphened = i > static_cast<std::size_t>(sal.title) + 1 && slice(l, sal.words[i - 1].end, w.begin) == "-";
        // A word opens a new name only if neither a hyphen nor a particle ties it to the word
        // before. In "Mr van der Berg" only "van" is stored, so the count is 1 and nothing is
        // reported; in "Mr Jan van Berg" it is 2, "Jan" and "van Berg".
        if (!hyphened && !inParticles) starts.push_back(i);
        inParticles = particle;
    }
    if (starts.size() < 2) return;
    const Word& title = sal.words[static_cast<std::size_t>(sal.title)];
    const Word& firstName = sal.words[starts[0]];
    // An initial at the end takes its stop with it: "Mrs Ivanova S.".
    const std::size_t end = sal.end < l.size() && l[sal.end] == '.' ? sal.end + 1 : sal.end;
    const int surname = surnameOf(l, sal.words, starts);
    if (surname < 0) {
        // Which name is the surname is not clear: the finding, without a fix.
        r.add(sal.line, title.begin, end, 1, {text::quoted(slice(l, title.begin, end))});
        return;
    }
    // The unit is a whole name and may span several words; unitEnd is the index of its last word,
    // inclusive, found as the word before the next name's start.
    const std::size_t unit = static_cast<std::size_t>(surname);
    const std::size_t unitEnd = unit + 1 < starts.size() ? starts[unit + 1] - 1 : sal.words.size() - 1;
    // The first slice keeps the title as the learner typed it, with any stop and the space after
    // it; the second is the surname with its particles or hyphen. "Mr John Smith" gives "Mr " and
    // "Smith".
    const std::string fix = std::string(slice(l, title.begin, firstName.begin)) +
                            std::string(slice(l, sal.words[starts[unit]].begin, sal.words[unitEnd].end));
    r.add(sal.line, title.begin, end, 0, {text::quoted(fix)}, fix);
}

// ------------------------------------------------------------------ title-stop

constexpr std::array<Texts, 1> kTitleStop{{
    {"In British English Mr, Mrs, Ms and Dr take no full stop: write “{2}”, not “{1}”.",
     "В британском английском после Mr, Mrs, Ms и Dr точку не ставят: пишите «{2}», а не «{1}».",
     "Britaniya ingliz tilida Mr, Mrs, Ms va Dr dan keyin nuqta qoʻyilmaydi: “{1}” emas, “{2}” deb yozing."},
}};

// Mr, Mrs, Ms and Dr end with the word's own last letter, so the British
// write them without a stop; "Prof." is cut short and may keep it.
void checkTitleStop(const Document& doc, Report& r) {
    // Independent of checkTitleFullName: "Dear Mr. John Smith" breaks both rules and gets both
    // findings.
    const Salutation& sal = doc.salutation();
    if (!sal.found() || sal.title < 0) return;
    const std::string_view l = doc.line(sal.line);
    const Word& w = sal.words[static_cast<std::size_t>(sal.title)];
    const std::string k = text::key(l, w);
    // The bound is tested before l[w.end] is read, as the title may be the last word of its line.
    // The stop must follow the title directly; a word's span does not include it.
    if (!(k == "mr" || k == "mrs" || k == "ms" || k == "dr" || k == "mx") || w.end >= l.size() || l[w.end] != '.')
        return;
    const std::string_view title = slice(l, w);
    // The span takes in the stop and the fix is the title alone, so replacing one with the other
    // removes just that character and leaves the space before the name.
    r.add(sal.line, w.begin, w.end + 1, 0, {slice(l, w.begin, w.end + 1), title}, title);
}

// ---------------------------------------------------------------------- calque

enum { kRespected, kExclamation, kWithRespect, kCongratulateWith };
// {1} is what the learner wrote. {2}, where a message has it, is the English form to use instead,
// and it goes into the finding as the fix too.
constexpr std::array<Texts, 4> kCalque{{
    {"“{1}” is a translation of «Уважаемый» or «Hurmatli»: an English salutation begins with “Dear”.",
     "«{1}» — калька с «Уважаемый»: английское обращение начинается со слова «Dear».",
     "“{1}” — «Hurmatli» soʻzidan koʻchirilgan: inglizcha murojaat “Dear” soʻzi bilan boshlanadi."},
    {"An English salutation ends with a comma, not an exclamation mark: “{1},”.",
     "После английского обращения ставят запятую, а не восклицательный знак: «{1},».",
     "Inglizcha murojaatdan keyin undov belgisi emas, vergul qoʻyiladi: “{1},”."},
    {"“{1}” is a word-for-word translation of «С уважением» or «Hurmat bilan»; the English close is “{2},”.",
     "«{1}» — дословный перевод «С уважением»; по-английски пишут «{2},».",
     "“{1}” — «Hurmat bilan» iborasining soʻzma-soʻz tarjimasi; inglizchada “{2},” deb yoziladi."},
    {"In English you congratulate someone on something: write “{2}”, not “{1}”.",
     "По-английски поздравляют с чем-то через on, а не with: пишите «{2}», а не «{1}».",
     "Inglizchada biror narsa bilan tabriklashda with emas, on ishlatiladi: “{1}” emas, “{2}” deb yozing."},
}};

// Handles both the verb and the noun, with or without an object before "with", and rewrites the
// phrase up to the preposition. It is separate from the salutation and close because it scans
// every line.
void checkCongratulateWith(const Document& doc, Report& r) {
    static constexpr std::array<std::string_view, 9> objects{"you", "him", "her", "them", "us", "me", "everyone",
                                                             "everybody", "all"};
    for (int n = 0; n < doc.lineCount(); ++n) {
        const std::string_view l = doc.line(n);
        // Leaves out the first letter so that "Congratulations" and "congratulate" are both found,
        // and saves splitting into words each line that has neither.
        if (l.find("ongratulat") == std::string_view::npos) continue;
        const std::vector<Word> ws = text::words(l);
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const std::string k = text::key(l, ws[i]);
            // rfind with position 0 tests the beginning of the word only. The exact forms are
            // listed below, so that a relative such as "congratulatory" is passed over.
            if (k.rfind("congratulat", 0) != 0) continue;
            const bool noun = k == "congratulation" || k == "congratulations";
            const bool verb = k == "congratulate" || k == "congratulates" || k == "congratulated" || k == "congratulating";
            if (!noun && !verb) continue;
            // j moves to the word that should be "with". Only the verb may have objects between,
            // and at most two, as in "congratulate you all with": "you" and "all" are passed and j
            // stops at i + 3. A name as object is not in the list, so such a phrase is not
            // reported.
            std::size_t j = i + 1;
            bool object = false;
            while (verb && j < ws.size() && j < i + 3 && adjacent(l, ws[j - 1], ws[j]) &&
                   std::find(objects.begin(), objects.end(), text::key(l, ws[j])) != objects.end()) {
                object = true;
                ++j;
            }
            if (j >= ws.size() || text::key(l, ws[j]) != "with" || !adjacent(l, ws[j - 1], ws[j])) continue;
            // Runs up to the start of "with", so the space before it is already in: "congratulate
            // you " needs only "on" added.
            std::string fix(slice(l, ws[i].begin, ws[j].begin));
            std::size_t end = ws[j].end;
            // Looks past "with" for an object only if none stood before it, and only for the verb.
            // Otherwise "congratulate you with all..." would be read as having its object after
            // the preposition.
            const bool objectAfter = verb && !object && j + 1 < ws.size() && adjacent(l, ws[j], ws[j + 1]) &&
                                     std::find(objects.begin(), objects.end(), text::key(l, ws[j + 1])) != objects.end();
            if (objectAfter) {
                // "congratulate with you": the object moves, the occasion follows as it may.
                fix = std::string(slice(l, ws[i])) + " " + std::string(slice(l, ws[j + 1]));
                end = ws[++j].end;
            } else {
                // A verb with no object at all is given "you", as English needs one there:
                // "congratulate with" becomes "congratulate you on". A noun needs none, so
                // "Congratulations with" becomes "Congratulations on".
                if (verb && !object) fix = std::string(slice(l, ws[i])) + " you ";
                fix += "on";
            }
            r.add(n, ws[i].begin, end, kCongratulateWith, {text::quoted(slice(l, ws[i].begin, end)), fix}, fix, 12);
            // j is the last word the finding covers, and the loop's own step goes on to the one
            // after it, so two findings cannot overlap.
            i = j;
        }
    }
}

// Three places are looked at in turn: the salutation's opening and mark, the close, and the body.
// Each has its own condition, so a text without a salutation or a close still has its other places
// checked.
void checkCalque(const Document& doc, Report& r) {
    const Salutation& sal = doc.salutation();
    if (sal.found()) {
        const std::string_view l = doc.line(sal.line);
        if (sal.opener > 0) {
            // opener is a number of words, so the last of them is at opener - 1: for "Much
            // respected" it is 2 and the span ends with words[1]. The name after it is not
            // touched.
            const std::size_t end = sal.words[static_cast<std::size_t>(sal.opener) - 1].end;
            r.add(sal.line, sal.begin, end, kRespected, {text::quoted(slice(l, sal.begin, end))}, "Dear");
        }
        // The mark may be several characters long; an exclamation mark anywhere in it is enough,
        // and the whole of it is replaced with one comma. Greetings are spared, so "Hi Tom!"
        // passes in a note.
        const std::string_view mark = slice(l, sal.markBegin, sal.markEnd);
        if (sal.addressee != Addressee::Greeting && mark.find('!') != std::string_view::npos)
            r.add(sal.line, sal.markBegin, sal.markEnd, kExclamation, {text::quoted(slice(l, sal.begin, sal.end))}, ",");
    }
    const Close& close = doc.close();
    if (close.found() && close.family == CloseFamily::Respect) {
        // The wording depends on the salutation and the kind of text, so it is asked of the
        // document: after "Dear Mr Lee," in a letter it is "Yours sincerely".
        const std::string_view want = doc.expectedClose();
        r.add(close.line, close.begin, close.end, kWithRespect,
              {text::quoted(slice(doc.line(close.line), close.begin, close.end)), want}, want);
    }
    checkCongratulateWith(doc, r);
}

// ---------------------------------------------------------------- numeric-date

enum { kAmbiguousDate, kFiguresDate };
// Both messages take the figures as {1} and the date in words as {2}. The first hedges about {2},
// because there the figures could be read in either order.
constexpr std::array<Texts, 2> kNumericDate{{
    {"“{1}” is read one way in Britain and another in America: write the month as a word (“{2}” if the day comes "
     "first).",
     "«{1}» в Великобритании и в США читают по-разному: напишите месяц словом («{2}», если первым стоит день).",
     "“{1}” Britaniya va Amerikada turlicha oʻqiladi: oyni soʻz bilan yozing (avval kun kelsa, “{2}”)."},
    {"A date in figures only, “{1}”, is easy to misread: write the month as a word, “{2}”.",
     "Дату только цифрами, «{1}», легко прочитать неверно: напишите месяц словом — «{2}».",
     "Faqat raqamlarda yozilgan sana, “{1}”, notoʻgʻri oʻqilishi mumkin: oyni soʻz bilan yozing — “{2}”."},
}};

// Figures after "No.", "invoice", "order", "ref", "#" are numbers, whatever they look like.
bool afterReference(std::string_view l, std::size_t at) {
    // Walks back from the figures over spaces and colons, then over stops, then over letters, and
    // looks up the word it has collected. In "Invoice No. 02/03/2027" the figures begin at byte
    // 12; p stops at 11, e at 10, b at 8, and "no" is in the list.
    std::size_t p = at;
    std::size_t len;
    while (p > 0) {
        const char32_t c = text::decodeBefore(l, p, len);
        if (!text::isSpace(c) && c != ':') break;
        p -= len;
    }
    // Nothing but spaces or colons before the figures. This must be settled before the next
    // decodeBefore, which needs a character to read.
    if (p == 0) return false;
    const char32_t c = text::decodeBefore(l, p, len);
    if (c == '#' || c == 0x2116) return true;  // # №
    // Stops are passed only after the spaces, so "No." and "ref." match their entries without one.
    // If no letter comes before them, the word is empty and matches nothing.
    std::size_t e = p;
    while (e > 0 && l[e - 1] == '.') --e;
    std::size_t b = e;
    while (b > 0) {
        const char32_t d = text::decodeBefore(l, b, len);
        if (!text::isLetter(d)) break;
        b -= len;
    }
    static constexpr std::array<std::string_view, 27> references{
        "no",     "nr",     "nos",   "number", "num",     "invoice", "order",  "ref",    "reference",
        "account", "acct",  "tel",   "telephone", "phone", "fax",    "mobile", "code",   "item",
        "article", "model", "serial", "version", "part",   "lot",    "batch",  "contract", "po"};
    const std::string k = text::key(l.substr(b, e - b));
    // The whole word is compared, so a word that merely ends in "no" or "po" does not hide a date.
    return std::find(references.begin(), references.end(), k) != references.end();
}

// Goes through each line in runs of figures and tries a date only at the start of a run.
// numericDateAt reads the date; this check decides which message it gets and writes it out in
// words.
void checkNumericDate(const Document& doc, Report& r) {
    static constexpr std::array<std::string_view, 12> months{"January", "February", "March",     "April",
                                                             "May",     "June",     "July",      "August",
                                                             "September", "October", "November", "December"};
    // Separators belong to the run, so "10.30" or "2027-0412" is passed in one go. The cast keeps
    // the bytes of letters outside ASCII from turning into negative values.
    const auto figure = [](char c) { return text::isDigit(static_cast<unsigned char>(c)) || c == '.' || c == '/' || c == '-'; };
    for (int n = 0; n < doc.lineCount(); ++n) {
        const std::string_view l = doc.line(n);
        std::size_t i = 0;
        while (i < l.size()) {
            if (!text::isDigit(static_cast<unsigned char>(l[i]))) {
                ++i;
                continue;
            }
            NumericDate d;
            if (numericDateAt(l, i, d) && !afterReference(l, i)) {
                // Relies on numericDateAt giving a month from 1 to 12, since month - 1 is used as
                // an index without a test.
                const std::string fix =
                    std::to_string(d.day) + " " + std::string(months[static_cast<std::size_t>(d.month) - 1]) + " " +
                    std::to_string(d.year);
                const std::string_view figures = slice(l, d.begin, d.end);
                // Ambiguous when both of the first two numbers could be the month.
                std::size_t cut = 0;
                // Reads the numbers as written, not d.day and d.month, because the question is how
                // a reader might take them. "02/03/2027" gives 2 and 3, ambiguous; "25/03/2027"
                // gives 25, "2027.03.05" gives 2027 and "05/05/2027" two equal numbers, and none
                // of these is.
                int first = 0, second = 0;
                while (cut < figures.size() && text::isDigit(static_cast<unsigned char>(figures[cut])))
                    first = first * 10 + (figures[cut++] - '0');
                // The ++cut at the start steps over the separator, one byte long.
                for (++cut; cut < figures.size() && text::isDigit(static_cast<unsigned char>(figures[cut])); ++cut)
                    second = second * 10 + (figures[cut] - '0');
                const bool ambiguous = first <= 12 && second <= 12 && first != second;
                r.add(n, d.begin, d.end, ambiguous ? kAmbiguousDate : kFiguresDate, {figures, fix}, fix);
            }
            // Past the whole run of figures: no date starts inside one.
            while (i < l.size() && figure(l[i])) ++i;
        }
    }
}

// ----------------------------------------------------------------- contraction

constexpr std::array<Texts, 1> kContraction{{
    {"A formal letter uses full forms: write “{2}”, not “{1}”.",
     "В официальном письме не используют сокращённые формы: пишите «{2}», а не «{1}».",
     "Rasmiy xatda qisqartirilgan shakllar ishlatilmaydi: “{1}” emas, “{2}” deb yozing."},
}};

// One row of the table below. An empty perfect means that the form has a single reading, so the
// next word need not be looked at.
struct Contraction {
    std::string_view form, full, perfect;  // perfect: the full form before "been", "got"
};
// The forms are in small letters with a straight apostrophe and must equal a word's key.
// Possessives are not listed, which is how "the company's order" stays unreported. Full forms
// begin with a small letter, except those with "I", and likeCase adds the capital.
constexpr std::array<Contraction, 70> kContractions{{
    {"i'm", "I am", ""},          {"i've", "I have", ""},        {"i'll", "I will", ""},
    {"i'd", "I would", "I had"},  {"you're", "you are", ""},      {"you've", "you have", ""},
    {"you'll", "you will", ""},   {"you'd", "you would", "you had"}, {"he's", "he is", "he has"},
    {"she's", "she is", "she has"}, {"it's", "it is", "it has"},  {"he'll", "he will", ""},
    {"she'll", "she will", ""},   {"it'll", "it will", ""},       {"he'd", "he would", "he had"},
    {"she'd", "she would", "she had"}, {"it'd", "it would", "it had"}, {"we're", "we are", ""},
    {"we've", "we have", ""},     {"we'll", "we will", ""},       {"we'd", "we would", "we had"},
    {"they're", "they are", ""},  {"they've", "they have", ""},   {"they'll", "they will", ""},
    {"they'd", "they would", "they had"}, {"that's", "that is", "that has"}, {"that'll", "that will", ""},
    {"that'd", "that would", "that had"}, {"there's", "there is", "there has"}, {"there're", "there are", ""},
    {"there'll", "there will", ""}, {"here's", "here is", ""},    {"what's", "what is", "what has"},
    {"who's", "who is", "who has"}, {"who'll", "who will", ""},   {"where's", "where is", ""},
    {"how's", "how is", ""},      {"let's", "let us", ""},        {"don't", "do not", ""},
    {"doesn't", "does not", ""},  {"didn't", "did not", ""},      {"can't", "cannot", ""},
    {"couldn't", "could not", ""}, {"won't", "will not", ""},     {"wouldn't", "would not", ""},
    {"shan't", "shall not", ""},  {"shouldn't", "should not", ""}, {"isn't", "is not", ""},
    {"aren't", "are not", ""},    {"wasn't", "was not", ""},      {"weren't", "were not", ""},
    {"haven't", "have not", ""},  {"hasn't", "has not", ""},      {"hadn't", "had not", ""},
    {"mustn't", "must not", ""},  {"needn't", "need not", ""},    {"mightn't", "might not", ""},
    {"ain't", "is not", ""},      {"could've", "could have", ""}, {"would've", "would have", ""},
    {"should've", "should have", ""}, {"might've", "might have", ""}, {"must've", "must have", ""},
    {"who've", "who have", ""},   {"who'd", "who would", "who had"}, {"what're", "what are", ""},
    {"where'd", "where did", ""}, {"how'd", "how did", ""},       {"why's", "why is", ""},
    {"when's", "when is", ""},
}};

void checkContraction(const Document& doc, Report& r) {
    for (int n = 0; n < doc.lineCount(); ++n) {
        const std::string_view l = doc.line(n);
        // Looks for the three characters used as an apostrophe, the straight one, U+2019 and
        // U+02BC, and skips lines with none before they are split into words.
        if (l.find('\'') == std::string_view::npos && l.find("\u2019") == std::string_view::npos &&
            l.find("\u02BC") == std::string_view::npos)
            continue;
        const std::vector<Word> ws = text::words(l);
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const std::string k = text::key(l, ws[i]);
            if (k.find('\'') == std::string::npos) continue;
            const auto it = std::find_if(kContractions.begin(), kContractions.end(),
                                         [&](const Contraction& c) { return c.form == k; });
            if (it == kContractions.end()) continue;
            std::string_view full = it->full;
            // Chooses between "is" and "has", or "would" and "had", by the next word. "It's been"
            // becomes "It has been". "better" and "already" count only after 'd: "you'd better" is
            // "you had better", but "it's better" remains "it is better".
            if (!it->perfect.empty() && i + 1 < ws.size()) {
                const std::string next = text::key(l, ws[i + 1]);
                if (next == "been" || next == "got" || (k.back() == 'd' && (next == "better" || next == "already")))
                    full = it->perfect;
            }
            const std::string_view word = slice(l, ws[i]);
            // Must be a named string: the views in the argument list and the fix both point into
            // it during the call.
            const std::string fix = likeCase(word, full);
            r.add(n, ws[i].begin, ws[i].end, 0, {word, fix}, fix);
        }
    }
}

// ------------------------------------------------------------------ close-form

enum { kCapitalSecond, kSmallFirst, kYourForYours, kMisspelt, kNoComma };
// The calls pass the same pair for each message: {1} the close as written and {2} the whole
// corrected close, even where a message shows only one of them.
constexpr std::array<Texts, 5> kCloseForm{{
    {"Only the first word of the close has a capital letter: “{2}”.",
     "В заключительной формуле с заглавной буквы пишется только первое слово: «{2}».",
     "Yakunlovchi iborada faqat birinchi soʻz bosh harf bilan yoziladi: “{2}”."},
    {"The close begins with a capital letter: “{2}”.", "Заключительная формула начинается с заглавной буквы: «{2}».",
     "Yakunlovchi ibora bosh harf bilan boshlanadi: “{2}”."},
    {"The close begins with “Yours”, not “Your”: “{2}”.",
     "Заключительная формула начинается с «Yours», а не «Your»: «{2}».",
     "Yakunlovchi ibora “Your” emas, “Yours” bilan boshlanadi: “{2}”."},
    {"“{1}” is misspelt: write “{2}”.", "В «{1}» ошибка в написании: пишите «{2}».",
     "“{1}” xato yozilgan: “{2}” deb yozing."},
    {"The close ends with a comma, as the salutation does: “{2}”.",
     "После заключительной формулы, как и после обращения, ставят запятую: «{2}».",
     "Yakunlovchi iboradan keyin, murojaatdan keyingidek, vergul qoʻyiladi: “{2}”."},
}};

// The close's comma. A letter in open punctuation (no mark after the
// salutation either) leaves it out on purpose; a note may end as it likes,
// and "Thanks!" in an e-mail is its tone, not a slip.
void checkCloseComma(const Document& doc, Report& r) {
    // Needs a close that was found, as its line is used as an index; checkCloseForm makes sure of
    // that before the call.
    const Close& close = doc.close();
    const Salutation& sal = doc.salutation();
    if (doc.kind() == Kind::Informal && !close.yours) return;
    if (sal.found() && sal.markBegin == sal.markEnd) return;
    const std::string_view l = doc.line(close.line);
    const std::size_t e = text::endNonSpace(l);
    // All that stands between the close and the last visible character of the line, so spaces at
    // the end do not count as a mark.
    const std::string_view mark = slice(l, close.end, e);
    if (mark == ",") return;
    if (close.family == CloseFamily::Friendly && !close.yours && mark == "!") return;
    const std::string said = text::quoted(slice(l, close.begin, close.end));
    // With no mark the span is empty and the comma is inserted; with a wrong one the span covers
    // it and the comma takes its place. A mark that is none of the four listed, such as a row of
    // dots, is left without a finding.
    if (mark.empty()) {
        r.add(close.line, close.end, close.end, kNoComma, {said, said + ","}, ",");
    } else if (mark == "." || mark == "!" || mark == ";" || mark == ":") {
        r.add(close.line, close.end, e, kNoComma, {said, said + ","}, ",");
    }
}

void checkCloseForm(const Document& doc, Report& r) {
    const Close& close = doc.close();
    if (!close.found()) return;
    // Done first and apart from the wording, so "Your sincerly" with no comma gets two findings
    // with spans that do not overlap.
    checkCloseComma(doc, r);
    const std::string_view l = doc.line(close.line);
    const std::string_view written = slice(l, close.begin, close.end);
    const std::string said = text::quoted(written);
    if (close.yours) {
        // Both words are there because close.yours stands for exactly this shape, Yours or Your
        // and one adverb.
        const std::string_view first = slice(l, close.words[0]), second = slice(l, close.words[1]);
        const std::string_view adverb = closeAdverb(text::key(second));
        const std::string right = "Yours " + std::string(adverb);
        // One finding for each close at most, as the fix puts right every slip at once. "Your
        // sincerly" has two, is reported as misspelt, and the fix "Yours sincerely" mends the
        // first word as well. The order of the tests sets which message is shown.
        if (text::key(second) != adverb) {
            r.add(close.line, close.begin, close.end, kMisspelt, {said, right}, right);
        } else if (text::key(first) != "yours") {
            r.add(close.line, close.begin, close.end, kYourForYours, {said, right}, right);
        } else if (startsLower(first)) {
            r.add(close.line, close.begin, close.end, kSmallFirst, {said, right}, right);
        } else if (startsUpper(second)) {
            r.add(close.line, close.begin, close.end, kCapitalSecond, {said, right}, right);
        }
        return;
    }
    // "Kind Regards": an e-mail's or a letter's close; a note may be as it likes.
    if (doc.kind() == Kind::Informal || close.words.size() < 2 ||
        (close.family != CloseFamily::Regards && close.family != CloseFamily::Friendly))
        return;
    std::string right(written);
    bool capital = false;
    // Starts from the second word, whose capital is the slip. Positions are moved by close.begin
    // because right begins at the close, not at the line. In "Kind Regards" the second word is at
    // 5 and its R is made small. The pronoun "I" keeps its capital.
    for (std::size_t i = 1; i < close.words.size(); ++i) {
        const std::size_t at = close.words[i].begin - close.begin;
        if (text::isUpper(right[at]) && right.substr(at, close.words[i].end - close.words[i].begin) != "I") {
            right[at] = static_cast<char>(right[at] - 'A' + 'a');
            capital = true;
        }
    }
    if (capital) {
        // "kind Regards" has both slips; the first letter is raised here so that one fix covers
        // them, since the branch below is not reached then.
        if (text::isLower(right[0])) right[0] = static_cast<char>(right[0] - 'a' + 'A');
        r.add(close.line, close.begin, close.end, kCapitalSecond, {said, right}, right);
    } else if (startsLower(written)) {
        right[0] = static_cast<char>(right[0] - 'a' + 'A');
        r.add(close.line, close.begin, close.end, kSmallFirst, {said, right}, right);
    }
}

// ----------------------------------------------------------- attach-in-letter

constexpr std::array<Texts, 1> kAttachInLetter{{
    {"A paper letter encloses papers; an e-mail attaches files: write “{2}”, not “{1}”.",
     "К бумажному письму документы прилагают (enclose), а attach говорят о файлах в электронном письме: пишите "
     "«{2}», а не «{1}».",
     "Qogʻoz xatga hujjatlar ilova qilinadi (enclose), attach esa elektron xatdagi fayllar uchun: “{1}” emas, "
     "“{2}” deb yozing."},
}};

// Swaps each form of "attach" for the same form of "enclose" unless the words after it show that
// no papers are meant. Nouns and verbs part ways at "to": a noun keeps it, a verb before "letter"
// takes "with", and a verb before anything else is not reported.
void checkAttachInLetter(const Document& doc, Report& r) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> forms{{
        {"attach", "enclose"},
        {"attaches", "encloses"},
        {"attached", "enclosed"},
        {"attaching", "enclosing"},
        {"attachment", "enclosure"},
        {"attachments", "enclosures"},
    }};
    // "attach great importance to", "the conditions attached to the offer":
    // no papers there, and "enclose" would be wrong. But "the attachment to
    // this letter" (приложение к письму) is papers, and so is whatever is
    // attached to the letter itself: that one goes "enclosed with" it.
    static constexpr std::array<std::string_view, 5> weight{"importance", "significance", "weight", "value", "priority"};
    // Words that may stand between "attached to" and "letter". At most two are passed over, so
    // "attached to this letter" is recognised.
    static constexpr std::array<std::string_view, 6> determiners{"this", "the", "our", "my", "your", "that"};
    for (int n = 0; n < doc.lineCount(); ++n) {
        const std::string_view l = doc.line(n);
        // Without its first letter "ttach" fits both "attach" and "Attach"; the second search is
        // for words in capitals.
        if (l.find("ttach") == std::string_view::npos && l.find("TTACH") == std::string_view::npos) continue;
        const std::vector<Word> ws = text::words(l);
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const std::string k = text::key(l, ws[i]);
            const auto it = std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == k; });
            if (it == forms.end()) continue;
            const bool noun = k == "attachment" || k == "attachments";
            // The word "to" must follow with only spaces between, so a "to" after a comma opens
            // another phrase and does not count.
            const bool to = i + 1 < ws.size() && text::key(l, ws[i + 1]) == "to" && adjacent(l, ws[i], ws[i + 1]);
            bool toLetter = false;
            if (to && !noun) {
                std::size_t j = i + 2;
                while (j < ws.size() && j < i + 4 &&
                       std::find(determiners.begin(), determiners.end(), text::key(l, ws[j])) != determiners.end())
                    ++j;
                // The word must be "letter" itself. For "attached to this letter" j starts at
                // "this" and stops at "letter"; for "attached to the offer" it stops at "offer",
                // and the word is taken as figurative below.
                toLetter = j < ws.size() && text::key(l, ws[j]) == "letter";
            }
            // The loop after this can only turn the flag on: a word such as "importance" among the
            // next three marks the use as figurative, even without "to", as in "attach great
            // importance".
            bool figurative = to && !noun && !toLetter;
            for (std::size_t j = i + 1; j < ws.size() && j <= i + 3; ++j)
                figurative = figurative || std::find(weight.begin(), weight.end(), text::key(l, ws[j])) != weight.end();
            if (figurative) continue;
            const std::string_view word = slice(l, ws[i]);
            if (toLetter) {
                const std::string_view written = slice(l, ws[i].begin, ws[i + 1].end);
                // Each word takes its own case and the space between them is kept as typed:
                // "attached to" gives "enclosed with", "ATTACHED TO" gives "ENCLOSED WITH".
                const std::string fix = likeCase(word, it->second) + std::string(slice(l, ws[i].end, ws[i + 1].begin)) +
                                        likeCase(slice(l, ws[i + 1]), "with");
                r.add(n, ws[i].begin, ws[i + 1].end, 0, {text::quoted(written), fix}, fix);
                // Steps over "to", which the finding already covers.
                ++i;
                continue;
            }
            const std::string fix = likeCase(word, it->second);
            r.add(n, ws[i].begin, ws[i].end, 0, {word, fix}, fix);
        }
    }
}

// ----------------------------------------------------------------- placeholder

constexpr std::array<Texts, 1> kPlaceholder{{
    {"“{1}” is still the template's placeholder: replace it, brackets and all, with your own words.",
     "«{1}» — место в шаблоне, которое вы ещё не заполнили: замените его вместе со скобками своими словами.",
     "“{1}” — shablonda hali toʻldirilmagan joy: uni qavslari bilan birga oʻz soʻzlaringiz bilan almashtiring."},
}};

// "[your full name]" as the workshop's templates write it: square brackets
// on one line (the innermost opening one starts it) with a word inside.
void checkPlaceholder(const Document& doc, Report& r) {
    for (int n = 0; n < doc.lineCount(); ++n) {
        const std::string_view l = doc.line(n);
        // npos means that no bracket is open. Both variables start afresh on each line, so a
        // bracket opened on one line is not closed by the next.
        std::size_t open = std::string_view::npos;
        bool letter = false;
        for (std::size_t i = 0; i < l.size();) {
            std::size_t len;
            const char32_t c = text::decode(l, i, len);
            if (c == '[') {
                // Another opening bracket moves the start and forgets the letters before it: for
                // "[a [b]" the finding covers "[b]" alone.
                open = i;
                letter = false;
            } else if (c == ']' && open != std::string_view::npos) {
                // Without a letter inside, "[1]" or "[]" is taken for a note number or empty
                // brackets and is not reported. i + 1 takes in the closing bracket, which is one
                // byte.
                if (letter) r.add(n, open, i + 1, 0, {text::quoted(slice(l, open, i + 1))});
                open = std::string_view::npos;
            } else {
                // Letters outside brackets set the flag as well, which does no harm, as an opening
                // bracket clears it. Characters are decoded whole so that Cyrillic text in
                // brackets counts as letters.
                letter = letter || text::isLetter(c);
            }
            i += len;
        }
    }
}

// ------------------------------------------------------------ the examples

constexpr Kind L = Kind::Letter, E = Kind::Email, I = Kind::Informal;
// Name the outcome in the examples: the rule reports something in the text, or leaves it alone.
// The string after it is the fix the finding carries, empty where there is no finding or the rule
// offers no fix.
constexpr bool kFinds = true, kLeaves = false;

// The four texts with a finding lack one part each: the date, the salutation, the name and the
// close. The e-mails have no date and are not asked for one.
constexpr Example kMissingPartExamples[] = {
    {L, "Dear Ms Green,\n\nThank you for your letter.\n\nYours sincerely,\nTom Reid", kFinds, ""},
    {L, "16 May 2027\n\nThank you for your letter.\n\nYours sincerely,\nTom Reid", kFinds, ""},
    {L, "16 May 2027\n\nDear Ms Green,\n\nThank you for your letter.\n\nYours sincerely,", kFinds, ""},
    {E, "Dear Ms Hall,\n\nThe goods left today.\n\nAnna Smith", kFinds, ""},
    {L, "16 May 2027\n\nDear Ms Green,\n\nThank you for your letter.\n\nYours sincerely,\nTom Reid", kLeaves, ""},
    {L, "Termiz, 3 March 2027\n\nDear Ms Green,\n\nThank you for your letter.\n\nYours sincerely,\nTom Reid", kLeaves,
     ""},
    {E, "Hello Tom,\n\nThe goods left today.\n\nThanks,\nAnna", kLeaves, ""},
};
// The last two and the third turn on the kind of text: "Kind regards" after "Dear Ms Green" is
// reported in a letter and accepted in an e-mail.
constexpr Example kSalutationCloseExamples[] = {
    {L, "Dear Ms Green,\nYours faithfully,\nTom", kFinds, "Yours sincerely"},
    {L, "Dear Sir or Madam,\nYours sincerely,\nTom", kFinds, "Yours faithfully"},
    {L, "Dear Ms Green,\nKind regards,\nTom", kFinds, "Yours sincerely"},
    {L, "Dear Ms Green,\nYours sincerely,\nTom", kLeaves, ""},
    {E, "Dear Ms Green,\nKind regards,\nTom", kLeaves, ""},
};
constexpr Example kDatedSalutationExamples[] = {
    {L, "Dear Sirs,", kFinds, "Dear Sir or Madam"},
    {E, "Gentlemen:", kFinds, "Dear Sir or Madam"},
    {L, "Dear Sir or Madam,", kLeaves, ""},
    {L, "Ladies and Gentlemen,", kLeaves, ""},
};
// "Karimov Alisher Rustamovich" shows the steps of surnameOf: the third name is dropped as a
// patronymic, "alisher" is a listed first name, "karimov" ends in -ov, so index 0 is the surname.
constexpr Example kTitleFullNameExamples[] = {
    {L, "Dear Mr John Smith,", kFinds, "Mr Smith"},
    {L, "Dear Mrs Ivanova Svetlana,", kFinds, "Mrs Ivanova"},
    {E, "Dear Mr Karimov Alisher Rustamovich,", kFinds, "Mr Karimov"},
    {L, "Dear Mr Ivanov Petrov,", kFinds, ""},  // which is the surname? no fix rather than a wrong one
    {L, "Dear Mrs Ivanova,", kLeaves, ""},
    {L, "Dear Ms Smith-Jones,", kLeaves, ""},
    {L, "Dear Mr Lee and Ms Park,", kLeaves, ""},
};
// In the last example the stop is there but the text is a note, a kind that the rule's row leaves
// out.
constexpr Example kTitleStopExamples[] = {
    {L, "Dear Mr. Smith,", kFinds, "Mr"},
    {E, "Dear Dr. Lee,", kFinds, "Dr"},
    {L, "Dear Mr Smith,", kLeaves, ""},
    {L, "Dear Prof. Smith,", kLeaves, ""},
    {I, "Dear Mr. Smith,", kLeaves, ""},
};
constexpr Example kCalqueExamples[] = {
    {L, "Respected Mr Lee,", kFinds, "Dear"},
    {L, "Dear Mr Lee!", kFinds, ","},
    {L, "Dear Mr Lee,\nWith respect,\nTom", kFinds, "Yours sincerely"},
    {I, "We congratulate you with the New Year.", kFinds, "congratulate you on"},
    {I, "Hi Tom!", kLeaves, ""},
    {L, "We congratulate you on your appointment.", kLeaves, ""},
};
// The last two must give nothing: "2027-0412" follows "No.", which afterReference knows, and
// "10.30" has no year.
constexpr Example kNumericDateExamples[] = {
    {I, "We wrote on 02/03/2027.", kFinds, "2 March 2027"},
    {L, "Tashkent, 05.03.2027", kFinds, "5 March 2027"},
    {E, "We wrote on 2027.03.05.", kFinds, "5 March 2027"},
    {L, "Invoice No. 2027-0412 is unpaid.", kLeaves, ""},
    {L, "The office opens at 10.30.", kLeaves, ""},
};
constexpr Example kContractionExamples[] = {
    {L, "We can't come.", kFinds, "cannot"},
    {L, "It's been a pleasure.", kFinds, "It has"},
    {E, "We can't come.", kLeaves, ""},
    {L, "The company's order is ready.", kLeaves, ""},
};
// The fourth and the fifth differ only in the comma after the salutation: with it the close needs
// one too, without it the close may go bare.
constexpr Example kCloseFormExamples[] = {
    {L, "Dear Mr Brown,\nYours Sincerely,\nTom", kFinds, "Yours sincerely"},
    {L, "Dear Mr Brown,\nYour sincerly,\nTom", kFinds, "Yours sincerely"},
    {E, "Dear Ms Hall,\nKind Regards,\nAnna", kFinds, "Kind regards"},
    {L, "Dear Mr Brown,\nYours sincerely\nTom", kFinds, ","},
    {L, "Dear Mr Brown\nYours sincerely\nTom", kLeaves, ""},  // open punctuation throughout
    {I, "Dear Olga,\nBest Wishes\nKate", kLeaves, ""},
};
// Each of the first three takes another path: the plain swap, the noun that keeps its "to", and
// the verb before "letter". The two that follow are figurative.
constexpr Example kAttachInLetterExamples[] = {
    {L, "Please find attached our price list.", kFinds, "enclosed"},
    {L, "Please see the attachment to this letter.", kFinds, "enclosure"},
    {L, "The copies attached to this letter are signed.", kFinds, "enclosed with"},
    {L, "We attach great importance to quality.", kLeaves, ""},
    {L, "The conditions attached to the offer are fair.", kLeaves, ""},
    {E, "Please find attached our price list.", kLeaves, ""},
};
constexpr Example kPlaceholderExamples[] = {
    {L, "Dear [Mr or Ms and surname],", kFinds, ""},
    {I, "Hi [first name],", kFinds, ""},
    {E, "[your full name]", kFinds, ""},
    {L, "See note [1] below.", kLeaves, ""},
    {L, "Nothing [] here.", kLeaves, ""},
};

// ------------------------------------------------------------------- the table

constexpr std::array<Rule, 11> kRules{{
    {"missing-part", kLetter | kEmail, 1,
     {"Every part is there: date, salutation, close and name", "Все части на месте: дата, обращение, "
      "заключительная формула и имя", "Barcha qismlar joyida: sana, murojaat, yakunlovchi ibora va ism"},
     kMissingPart, checkMissingPart, kMissingPartExamples},
    {"salutation-close", kLetter | kEmail, 1,
     {"The close matches the salutation", "Заключительная формула соответствует обращению",
      "Yakunlovchi ibora murojaatga mos"},
     kSalutationClose, checkSalutationClose, kSalutationCloseExamples},
    {"dated-salutation", kLetter | kEmail, 2,
     {"No old-fashioned salutation", "Без устаревших обращений", "Eskirgan murojaatlarsiz"}, kDatedSalutation,
     checkDatedSalutation, kDatedSalutationExamples},
    {"title-full-name", kLetter | kEmail, 1,
     {"A title with the surname only", "После Mr, Ms, Dr — только фамилия", "Unvondan keyin faqat familiya"},
     kTitleFullName, checkTitleFullName, kTitleFullNameExamples},
    {"title-stop", kLetter | kEmail, 1,
     {"Mr, Ms and Dr without a full stop", "Mr, Ms и Dr без точки", "Mr, Ms va Dr nuqtasiz"}, kTitleStop,
     checkTitleStop, kTitleStopExamples},
    {"calque", kAllKinds, 1,
     {"No forms carried over from Russian or Uzbek", "Без калек с русского и узбекского",
      "Rus va oʻzbek tillaridan koʻchirilgan shakllarsiz"},
     kCalque, checkCalque, kCalqueExamples},
    {"numeric-date", kAllKinds, 1,
     {"The month written as a word", "Месяц написан словом", "Oy soʻz bilan yozilgan"}, kNumericDate,
     checkNumericDate, kNumericDateExamples},
    {"contraction", kLetter, 1,
     {"Full forms in a formal letter", "Полные формы в официальном письме", "Rasmiy xatda toʻliq shakllar"},
     kContraction, checkContraction, kContractionExamples},
    {"close-form", kAllKinds, 1,
     {"The close written correctly", "Заключительная формула написана правильно",
      "Yakunlovchi ibora toʻgʻri yozilgan"},
     kCloseForm, checkCloseForm, kCloseFormExamples},
    {"attach-in-letter", kLetter, 2,
     {"Enclose, not attach, in a paper letter", "В бумажном письме — enclose, а не attach",
      "Qogʻoz xatda attach emas, enclose"},
     kAttachInLetter, checkAttachInLetter, kAttachInLetterExamples},
    {"placeholder", kAllKinds, 1,
     {"Every placeholder of the template filled in", "Все места шаблона заполнены",
      "Shablondagi barcha joylar toʻldirilgan"},
     kPlaceholder, checkPlaceholder, kPlaceholderExamples},
}};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it
// and the pointers it gives. The rules come in the order of the table.
std::span<const Rule> rules() { return kRules; }

}  // namespace kestu::checker
