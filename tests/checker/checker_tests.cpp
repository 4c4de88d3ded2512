// The letter checker: the corpus of correct and faulty texts, each rule's
// table of phrases, spans and fixes, and the messages in three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "checker/Checker.h"
#include "checker/Document.h"
#include "checker/Vocabulary.h"

using namespace kestu::checker;
namespace fs = std::filesystem;

namespace {

// Comes from a macro the build has to define. The cases below read good/, bad/, fixed/ and
// expected.txt under it.
const fs::path kCorpus = KESTU_CHECKER_CORPUS;

// Binary mode keeps \r\n as it stands in the file, so columns and the comparison with fixed/ see
// the true bytes. A file that cannot be opened comes back as an empty text, not as an error.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The part of the file name before its first hyphen is the kind. It must be a spelling parseKind
// accepts, since the result is dereferenced without a test; a new corpus file has to be named
// accordingly.
Kind kindOfFile(const fs::path& p) {
    const std::string name = p.filename().string();
    return *parseKind(name.substr(0, name.find('-')));
}

// Keeps the order check() gave. Tests of a single rule use it so that findings of other rules on
// the same text do not disturb their counts.
std::vector<Finding> ofRule(const std::vector<Finding>& all, std::string_view rule) {
    std::vector<Finding> out;
    for (const Finding& f : all)
        if (f.rule == rule) out.push_back(f);
    return out;
}

// One line for each finding, as rule@line:column+length, then the fix and the message. It is what
// a failed expectation prints, so that the cause can be read without running the checker by hand.
std::string describe(const std::vector<Finding>& fs) {
    std::string out;
    for (const Finding& f : fs)
        out += "  " + f.rule + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) + "+" +
               std::to_string(f.length) + " fix \"" + f.fix + "\" " + f.message + "\n";
    return out;
}

// A correct letter around the parts a case varies: the date on line 1, the
// salutation on line 3, the body on line 5, the close on line 7, the name on 9.
std::string letter(std::string_view salutation, std::string_view body, std::string_view close) {
    // The line numbers hold only while the salutation and the body are single lines: a line break
    // inside either would push down everything after it, and kBodyLine and kCloseLine would no
    // longer fit.
    return "16 May 2026\n\n" + std::string(salutation) + "\n\n" + std::string(body) + "\n\n" + std::string(close) +
           "\n\nTimur Aliyev\n";
}
// Tied to the blank lines letter() puts between the parts; change them together.
constexpr int kBodyLine = 5, kCloseLine = 7;
// Must set off no rule itself: some tests below count all findings of a letter with this body and
// expect exactly one.
constexpr std::string_view kBody = "Thank you for your letter of 10 May.";

// Every fixable finding fixed, one at a time (a fix moves the columns of the
// findings after it on its line), until none is left.
std::string fixAll(std::string text, Kind kind) {
    // The bound ends the loop even if two fixes keep undoing each other. The text is then returned
    // as it stands after 200 fixes, and the comparison in the calling test shows what is wrong.
    for (int round = 0; round < 200; ++round) {
        const auto fs = check(text, kind, Lang::En);
        // An empty fix means the finding offers none, so such findings are passed over and stay in
        // the text.
        const auto it = std::find_if(fs.begin(), fs.end(), [](const Finding& f) { return !f.fix.empty(); });
        if (it == fs.end()) return text;
        const std::string fixed = applyFix(text, *it);
        if (fixed == text) return text;  // the fix changes nothing: the loop would not end
        text = fixed;
    }
    return text;
}

// ------------------------------------------------------------------ the corpus

struct CorpusCase {
    fs::path file;
    Kind kind;
    // Stays empty for the good texts. As a list and not a set, it names a rule twice when the rule
    // is expected twice on one line.
    std::vector<std::pair<std::string, int>> expected;  // rule, line; sorted
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// shown as a dump of the struct's bytes.
void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.file.filename().string(); }

// GoogleTest takes only letters, digits and underscores in a parameter's name, hence the replaced
// hyphens. The kind is part of the name because one good file is run as several kinds, and two
// cases of a suite may not share a name.
std::string caseName(const fs::path& file, Kind kind) {
    std::string name = file.parent_path().filename().string() + "_" + file.stem().string() + "_as_" +
                       std::string(kindName(kind));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Turns each file in good/ into one case for every kind it must pass as. A new file in the folder
// is picked up without a change here.
std::vector<CorpusCase> goodCases() {
    std::vector<CorpusCase> out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kCorpus / "good")) files.push_back(e.path());
    // A directory is listed in no fixed order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        // A letter is also a good e-mail and a good note; an e-mail a good note.
        const Kind own = kindOfFile(f);
        // Compares enum values, so it relies on Kind running from the strictest kind to the
        // loosest. An e-mail file gives two cases, Email and Informal, and a note file just one.
        for (Kind k : {Kind::Letter, Kind::Email, Kind::Informal})
            if (static_cast<int>(k) >= static_cast<int>(own)) out.push_back({f, k, {}});
    }
    return out;
}

// Reads expected.txt, where a line holds a file path relative to the corpus folder and then the
// findings as rule@line, parted by spaces. If the file cannot be read the list is empty, and
// Corpus.EveryRuleIsCaughtSomewhereInIt then fails for each rule.
std::vector<CorpusCase> badCases() {
    std::vector<CorpusCase> out;
    std::ifstream in(kCorpus / "expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines are skipped, and so are lines that begin with #, which can serve as notes in
        // the list.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string file, item;
        words >> file;
        // The kind comes from the file's own name, so a faulty text is checked as one kind only,
        // unlike the good texts.
        CorpusCase c{kCorpus / file, kindOfFile(file), {}};
        while (words >> item) {
            const auto at = item.find('@');
            // "calque@3" becomes the pair "calque", 3. If no number follows the @, stoi throws and
            // the cases are not built.
            c.expected.emplace_back(item.substr(0, at), std::stoi(item.substr(at + 1)));
        }
        // The test sorts what it finds in the same way, so the items may stand in expected.txt in
        // any order.
        std::sort(c.expected.begin(), c.expected.end());
        out.push_back(c);
    }
    return out;
}

class GoodText : public testing::TestWithParam<CorpusCase> {};

// Any finding of any rule fails the case, so a rule that has grown too eager shows up here even if
// its own phrase table still passes.
TEST_P(GoodText, GivesNoFinding) {
    const auto fs = check(readText(GetParam().file), GetParam().kind, Lang::En);
    EXPECT_TRUE(fs.empty()) << describe(fs);
}

// GoogleTest calls goodCases() while it registers the tests, before the first one runs, so a
// missing good/ folder stops the program there with an exception and does not show as a failed
// test.
INSTANTIATE_TEST_SUITE_P(Corpus, GoodText, testing::ValuesIn(goodCases()),
                         [](const auto& info) { return caseName(info.param.file, info.param.kind); });

class FaultyText : public testing::TestWithParam<CorpusCase> {};

// Compares rule and line, with repeats counted: one finding too many fails as surely as one too
// few. Columns, lengths and fixes are left to the tests that follow.
TEST_P(FaultyText, GivesExactlyTheExpectedFindings) {
    const auto fs = check(readText(GetParam().file), GetParam().kind, Lang::En);
    std::vector<std::pair<std::string, int>> got;
    for (const Finding& f : fs) got.emplace_back(f.rule, f.line);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, GetParam().expected) << describe(fs);
}

// Fixes change only what they should: every fixable finding goes, the
// findings without a fix stay as they were, and nothing new appears.
TEST_P(FaultyText, FixesLeaveOnlyTheUnfixableFindings) {
    // Notes the findings without a fix, lets fixAll work on the text until no fix is left, and
    // checks the result again. The two lists must then agree.
    const std::string text = readText(GetParam().file);
    const Kind kind = GetParam().kind;
    std::vector<std::pair<std::string, int>> unfixable;
    for (const Finding& f : check(text, kind, Lang::En))
        if (f.fix.empty()) unfixable.emplace_back(f.rule, f.line);
    const std::string fixed = fixAll(text, kind);
    const auto after = check(fixed, kind, Lang::En);
    std::vector<std::pair<std::string, int>> left;
    for (const Finding& f : after) left.emplace_back(f.rule, f.line);
    // Neither list is sorted, so the order check() returns counts too, and so do the line numbers.
    // A fix that added or removed a line above an unfixable finding would fail here.
    EXPECT_EQ(left, unfixable) << describe(after) << fixed;
}

// Runs through the three languages because the message is made anew for each. Whatever the
// language, a finding has to point into the text and name a rule that applies to this kind.
TEST_P(FaultyText, SpansLieInsideTheirLines) {
    const std::string text = readText(GetParam().file);
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits at \n only, so a file with \r\n keeps the \r as the last character of each line. A
    // final line break adds no empty line, so a finding may not point to a line after it.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (Lang lang : {Lang::En, Lang::Ru, Lang::Uz}) {
        for (const Finding& f : check(text, GetParam().kind, lang)) {
            SCOPED_TRACE(f.rule + "@" + std::to_string(f.line));
            // These two stop the test instead of going on, because the line number is used as an
            // index into lines just below.
            ASSERT_GE(f.line, 1);
            ASSERT_LE(f.line, static_cast<int>(lines.size()));
            // Code points: the corpus uses ’ and £, so bytes would be wrong.
            int cps = 0;
            // In UTF-8 each byte after the first of a character has the form 10xxxxxx, which the
            // mask turns into 0x80. Counting the other bytes counts code points: £ is two bytes
            // and adds one.
            for (char c : lines[static_cast<std::size_t>(f.line) - 1]) cps += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_GE(f.column, 1);
            // Zero is allowed: a finding may mark a point where something belongs and cover no
            // text.
            EXPECT_GE(f.length, 0);
            // Columns start at 1, so a span at column 6 of length 4 ends at column 9. A point just
            // after the last character passes too: on a line of 20 it is 21 + 0 - 1 = 20.
            EXPECT_LE(f.column + f.length - 1, cps);
            EXPECT_FALSE(f.message.empty());
            EXPECT_GE(f.section, 1);
            EXPECT_LE(f.section, 12);
            EXPECT_TRUE(findRule(f.rule) != nullptr && findRule(f.rule)->appliesTo(GetParam().kind));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FaultyText, testing::ValuesIn(badCases()),
                         [](const auto& info) { return caseName(info.param.file, info.param.kind); });

// What the fixes make of a faulty text, where fixed/ holds it under the same
// name: each fix is the one the course teaches, not merely one that quiets
// its rule ("Mrs Ivanova Svetlana" must become "Mrs Ivanova", not "Mrs Svetlana").
std::vector<fs::path> fixedFiles() {
    // The folder need not hold a partner for every faulty text. A file put there is enough to add
    // a case, as long as bad/ has one of the same name.
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kCorpus / "fixed")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

class FixedText : public testing::TestWithParam<fs::path> {};

TEST_P(FixedText, IsWhatTheFixesMakeOfTheFaultyText) {
    // The partner is looked for first, because readText would turn a missing file into an empty
    // text and the comparison would then complain about the wrong thing.
    const fs::path bad = kCorpus / "bad" / GetParam().filename();
    ASSERT_TRUE(fs::exists(bad)) << bad;
    EXPECT_EQ(fixAll(readText(bad), kindOfFile(bad)), readText(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Corpus, FixedText, testing::ValuesIn(fixedFiles()), [](const auto& info) {
    // The file's stem is enough for a name here: the files come from a single folder and each is
    // run once, as the kind its name gives.
    std::string name = info.param.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// Looks at the lists in expected.txt alone and does not run the checker; that the listed findings
// really occur is what FaultyText proves. A rule added to the table needs a faulty text in the
// corpus before this passes.
TEST(Corpus, EveryRuleIsCaughtSomewhereInIt) {
    std::set<std::string> caught;
    for (const CorpusCase& c : badCases())
        for (const auto& [rule, line] : c.expected) caught.insert(rule);
    for (const Rule& r : rules()) EXPECT_TRUE(caught.count(std::string(r.id))) << r.id;
}

// ---------------------------------------------------- one rule, many phrasings

// A text built from a salutation, a body and a close, checked as `kind`: the
// findings of `rule` must be exactly `fix` on `line` (none when line is 0).
struct PhraseCase {
    // Becomes the name of the test, so it must be made of letters, digits and underscores and be
    // unique within its table.
    const char* name;
    Kind kind;
    const char* salutation;
    const char* body;
    const char* close;
    // Other rules may find something in the same text; their findings are left out of the count
    // and only shown when the case fails.
    const char* rule;
    int line;         // 0: no finding of the rule
    const char* fix;  // the fix it offers
    const char* span = nullptr;  // the text the span covers, when it is not obvious from the fix
};

void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.name; }

class Phrase : public testing::TestWithParam<PhraseCase> {};

// Builds the letter, keeps the findings of the one rule, and compares line and fix. Where the row
// names a span its place is checked as well. At the end the fix is applied and the rule must be
// silent on the result.
TEST_P(Phrase, FindsWhatItShould) {
    const PhraseCase& c = GetParam();
    // E-mails and notes get the same frame, date line included, so that the line numbers in the
    // tables mean the same for each kind.
    const std::string text = letter(c.salutation, c.body, c.close);
    const auto all = check(text, c.kind, Lang::En);
    const auto fs = ofRule(all, c.rule);
    if (c.line == 0) {
        EXPECT_TRUE(fs.empty()) << describe(all);
        return;
    }
    // Stops the test here, as the lines below read fs[0].
    ASSERT_EQ(fs.size(), 1u) << describe(all);
    EXPECT_EQ(fs[0].line, c.line);
    EXPECT_EQ(fs[0].fix, c.fix);
    if (c.span != nullptr) {
        // The span is where the fix goes: the fixed text holds the fix in place of it.
        Finding probe = fs[0];
        // Wraps the expected words in marks and lets applyFix put them in place of the span. What
        // stands before the span does not change, so the mark is found at the byte offset where
        // the span starts in the original, with no need to turn a column into bytes. For "Mr." in
        // "Dear Mr. Smith," the marked line is "Dear <Mr.> Smith,", and the original must read
        // "Mr." at that same offset.
        probe.fix = std::string("<") + c.span + ">";
        const std::string marked = applyFix(text, probe);
        EXPECT_NE(marked.find(probe.fix), std::string::npos);
        EXPECT_EQ(text.substr(marked.find(probe.fix), std::string_view(c.span).size()), c.span) << marked;
    }
    // The fix cures it.
    EXPECT_TRUE(ofRule(check(applyFix(text, fs[0]), c.kind, Lang::En), c.rule).empty()) << applyFix(text, fs[0]);
}

// Shared by all the Phrase tables. The same name may appear in two of them, since each table has a
// prefix of its own.
std::string phraseName(const testing::TestParamInfo<PhraseCase>& info) { return info.param.name; }

constexpr Kind L = Kind::Letter, E = Kind::Email, I = Kind::Informal;
// The same sentence as kBody, kept as a plain pointer because PhraseCase holds const char* and a
// string_view does not convert to one. Like kBody it has to stay free of findings.
const char* const B = "Thank you for your letter of 10 May.";

const PhraseCase kPairs[] = {
    {"letter_named_sincerely", L, "Dear Ms Green,", B, "Yours sincerely,", "salutation-close", 0, ""},
    {"letter_named_faithfully", L, "Dear Ms Green,", B, "Yours faithfully,", "salutation-close", 7, "Yours sincerely"},
    {"letter_title_with_stop_faithfully", L, "Dear Dr. Lee,", B, "Yours faithfully,", "salutation-close", 7, "Yours sincerely"},
    {"letter_unknown_faithfully", L, "Dear Sir or Madam,", B, "Yours faithfully,", "salutation-close", 0, ""},
    {"letter_unknown_sincerely", L, "Dear Sir or Madam,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_sir_slash_madam_sincerely", L, "Dear Sir/Madam,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_sir_sincerely", L, "Dear Sir,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_madam_sincerely", L, "Dear Madam,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_nbsp_salutation_sincerely", L, "Dear Sir or\u00a0Madam,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_position_faithfully", L, "Dear Sales Manager,", B, "Yours faithfully,", "salutation-close", 0, ""},
    {"letter_position_sincerely", L, "Dear Sales Manager,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"letter_first_name_sincerely", L, "Dear Alan,", B, "Yours sincerely,", "salutation-close", 0, ""},
    {"letter_first_name_best_wishes", L, "Dear Alan,", B, "Best wishes,", "salutation-close", 0, ""},
    {"letter_first_name_faithfully", L, "Dear Alan,", B, "Yours faithfully,", "salutation-close", 7, "Yours sincerely"},
    {"letter_named_kind_regards", L, "Dear Ms Green,", B, "Kind regards,", "salutation-close", 7, "Yours sincerely"},
    {"letter_named_regards", L, "Dear Ms Green,", B, "Regards,", "salutation-close", 7, "Yours sincerely"},
    {"letter_unknown_best_regards", L, "Dear Sir or Madam,", B, "Best regards,", "salutation-close", 7, "Yours faithfully"},
    {"letter_unknown_misspelt_sincerely", L, "Dear Sir or Madam,", B, "Yours sincerly,", "salutation-close", 7, "Yours faithfully"},
    {"letter_colleagues_either", L, "Dear Colleagues,", B, "Yours faithfully,", "salutation-close", 0, ""},
    {"email_named_kind_regards", E, "Dear Ms Hall,", B, "Kind regards,", "salutation-close", 0, ""},
    {"email_named_best_regards", E, "Dear Ms Hall,", B, "Best regards,", "salutation-close", 0, ""},
    {"email_named_regards", E, "Dear Ms Hall,", B, "Regards,", "salutation-close", 0, ""},
    {"email_unknown_kind_regards", E, "Dear Sir or Madam,", B, "Kind regards,", "salutation-close", 0, ""},
    {"email_named_sincerely", E, "Dear Ms Hall,", B, "Yours sincerely,", "salutation-close", 0, ""},
    {"email_named_faithfully", E, "Dear Ms Hall,", B, "Yours faithfully,", "salutation-close", 7, "Yours sincerely"},
    {"email_unknown_sincerely", E, "Dear Sir or Madam,", B, "Yours sincerely,", "salutation-close", 7, "Yours faithfully"},
    {"email_hello_faithfully", E, "Hello Tom,", B, "Yours faithfully,", "salutation-close", 0, ""},
    {"informal_named_faithfully", I, "Dear Ms Hall,", B, "Yours faithfully,", "salutation-close", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(SalutationClose, Phrase, testing::ValuesIn(kPairs), phraseName);

// Rows for three rules, which do not take over each other's work. For "Dear Ms. Anna Lee"
// title-full-name offers "Ms. Lee" and keeps the stop, and title-stop offers "Ms" and leaves the
// names. The surname is recognised in either order: "Ivan Ivanovich Petrov" and "Petrov Ivan
// Ivanovich" both give "Mr Petrov". Particles stay with it, as in "Dr van der Berg", and a
// no-break space after the title is kept in the fix. Names joined by "and" and a knight's first
// name are left alone.
const PhraseCase kSalutations[] = {
    {"dear_sirs", L, "Dear Sirs,", B, "Yours faithfully,", "dated-salutation", 3, "Dear Sir or Madam", "Dear Sirs"},
    {"gentlemen", L, "Gentlemen,", B, "Yours faithfully,", "dated-salutation", 3, "Dear Sir or Madam"},
    {"gentlemen_colon", L, "Gentlemen:", B, "Yours faithfully,", "dated-salutation", 3, "Dear Sir or Madam", "Gentlemen"},
    {"dear_gentlemen", E, "Dear Gentlemen,", B, "Kind regards,", "dated-salutation", 3, "Dear Sir or Madam"},
    {"dear_sir", L, "Dear Sir,", B, "Yours faithfully,", "dated-salutation", 0, ""},
    {"ladies_and_gentlemen", L, "Ladies and Gentlemen,", B, "Yours faithfully,", "dated-salutation", 0, ""},
    {"dear_sirs_in_a_note", I, "Dear Sirs,", B, "Best wishes,", "dated-salutation", 0, ""},

    {"title_first_name_surname", L, "Dear Mr John Smith,", B, "Yours sincerely,", "title-full-name", 3, "Mr Smith", "Mr John Smith"},
    {"title_with_stop", E, "Dear Ms. Anna Lee,", B, "Kind regards,", "title-full-name", 3, "Ms. Lee"},
    {"title_initial", L, "Dear Mr J. Smith,", B, "Yours sincerely,", "title-full-name", 3, "Mr Smith", "Mr J. Smith"},
    {"title_particles", L, "Dear Dr Anna van der Berg,", B, "Yours sincerely,", "title-full-name", 3, "Dr van der Berg"},
    {"title_nbsp", L, "Dear Ms\u00a0Laura\u00a0Bennett,", B, "Yours sincerely,", "title-full-name", 3, "Ms\u00a0Bennett"},
    {"title_surname", L, "Dear Mr Smith,", B, "Yours sincerely,", "title-full-name", 0, ""},
    {"title_double_barrelled", L, "Dear Ms Smith-Jones,", B, "Yours sincerely,", "title-full-name", 0, ""},
    {"title_particles_surname", L, "Dear Dr van der Berg,", B, "Yours sincerely,", "title-full-name", 0, ""},
    {"title_apostrophe", L, "Dear Mr O'Connor,", B, "Yours sincerely,", "title-full-name", 0, ""},
    {"two_people", L, "Dear Mr Lee and Ms Park,", B, "Yours sincerely,", "title-full-name", 0, ""},
    {"knight", L, "Dear Sir John,", B, "Yours sincerely,", "title-full-name", 0, ""},
    // Russian and Uzbek writers often put the surname first: the fix keeps the surname.
    {"surname_first_ova", L, "Dear Mrs Ivanova Svetlana,", B, "Yours sincerely,", "title-full-name", 3, "Mrs Ivanova",
     "Mrs Ivanova Svetlana"},
    {"surname_first_ov", E, "Dear Mr Karimov Alisher,", B, "Kind regards,", "title-full-name", 3, "Mr Karimov"},
    {"surname_first_eva_with_stop", L, "Dear Ms. Yusupova Dilnoza,", B, "Yours sincerely,", "title-full-name", 3, "Ms. Yusupova"},
    {"surname_first_then_patronymic", L, "Dear Mr Petrov Ivan Ivanovich,", B, "Yours sincerely,", "title-full-name", 3,
     "Mr Petrov"},
    {"first_name_patronymic_surname", L, "Dear Mr Ivan Ivanovich Petrov,", B, "Yours sincerely,", "title-full-name", 3,
     "Mr Petrov"},
    {"surname_last_russian", L, "Dear Ms Svetlana Ivanova,", B, "Yours sincerely,", "title-full-name", 3, "Ms Ivanova"},
    {"first_name_ending_like_a_surname", L, "Dear Ms Petrova Marina,", B, "Yours sincerely,", "title-full-name", 3,
     "Ms Petrova"},
    {"first_name_ending_like_a_surname_first", L, "Dear Ms Marina Petrova,", B, "Yours sincerely,", "title-full-name", 3,
     "Ms Petrova"},
    {"foreign_surname_before_first_name", L, "Dear Ms Kim Olga,", B, "Yours sincerely,", "title-full-name", 3, "Ms Kim"},
    {"surname_then_initial", L, "Dear Mrs Ivanova S.,", B, "Yours sincerely,", "title-full-name", 3, "Mrs Ivanova",
     "Mrs Ivanova S."},
    {"surname_then_initials", L, "Dear Mr Rashidov A. B.,", B, "Yours sincerely,", "title-full-name", 3, "Mr Rashidov"},
    {"english_name_ending_in_in", L, "Dear Mr John Martin,", B, "Yours sincerely,", "title-full-name", 3, "Mr Martin"},
    {"hyphened_first_name", L, "Dear Ms Anna-Maria Smith,", B, "Yours sincerely,", "title-full-name", 3, "Ms Smith"},
    {"double_surname_first", L, "Dear Ms Ivanova-Petrova Olga,", B, "Yours sincerely,", "title-full-name", 3,
     "Ms Ivanova-Petrova"},
    {"russian_surname_alone", L, "Dear Mrs Ivanova,", B, "Yours sincerely,", "title-full-name", 0, ""},

    // The British write Mr, Mrs, Ms and Dr without a stop.
    {"title_stop_mr", L, "Dear Mr. Smith,", B, "Yours sincerely,", "title-stop", 3, "Mr", "Mr."},
    {"title_stop_mrs_exclamation", L, "Dear Mrs. Ivanova!", B, "Yours sincerely,", "title-stop", 3, "Mrs", "Mrs."},
    {"title_stop_dr_email", E, "Dear Dr. Lee,", B, "Kind regards,", "title-stop", 3, "Dr"},
    {"title_stop_with_full_name", E, "Dear Ms. Anna Lee,", B, "Kind regards,", "title-stop", 3, "Ms", "Ms."},
    {"title_without_stop", L, "Dear Mr Smith,", B, "Yours sincerely,", "title-stop", 0, ""},
    {"professor_may_keep_it", L, "Dear Prof. Smith,", B, "Yours sincerely,", "title-stop", 0, ""},
    {"title_stop_in_a_note", I, "Dear Mr. Smith,", B, "Best wishes,", "title-stop", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Salutation, Phrase, testing::ValuesIn(kSalutations), phraseName);

// The close offered for "With respect" depends on the rest of the text: "Yours sincerely" after a
// name, "Yours faithfully" after Sir or Madam, "Kind regards" in an e-mail and "Best wishes" in a
// note. The congratulation fixes keep the verb's form and the person, and supply "you" where it is
// lacking: "congratulate with" becomes "congratulate you on". An exclamation mark is found after
// "Dear Olga" even in a note, but not after "Hi Tom".
const PhraseCase kCalques[] = {
    {"respected", L, "Respected Mr Lee,", B, "Yours sincerely,", "calque", 3, "Dear", "Respected"},
    {"much_respected", L, "Much respected Mr Lee,", B, "Yours sincerely,", "calque", 3, "Dear", "Much respected"},
    {"deeply_respected", E, "Deeply respected Ms Hall,", B, "Kind regards,", "calque", 3, "Dear", "Deeply respected"},
    {"dear_respected", L, "Dear respected colleagues,", B, "Yours sincerely,", "calque", 3, "Dear", "Dear respected"},
    {"esteemed", L, "Esteemed Sir or Madam,", B, "Yours faithfully,", "calque", 3, "Dear", "Esteemed"},
    {"exclamation", L, "Dear Mr Lee!", B, "Yours sincerely,", "calque", 3, ",", "!"},
    {"exclamation_spaced", E, "Dear Ms Hall !", B, "Kind regards,", "calque", 3, ",", "!"},
    {"exclamation_in_a_note", I, "Dear Olga!", B, "Love,", "calque", 3, ","},
    {"hello_exclamation", I, "Hi Tom!", B, "Cheers,", "calque", 0, ""},
    {"with_respect_named", L, "Dear Mr Lee,", B, "With respect,", "calque", 7, "Yours sincerely", "With respect"},
    {"with_respect_unknown", L, "Dear Sir or Madam,", B, "With respect,", "calque", 7, "Yours faithfully"},
    {"with_deep_respect_email", E, "Dear Ms Hall,", B, "With deep respect,", "calque", 7, "Kind regards"},
    {"with_great_respect_note", I, "Dear Olga,", B, "With great respect,", "calque", 7, "Best wishes"},
    {"congratulate_you_with", L, "Dear Mr Lee,", "We congratulate you with the New Year.", "Yours sincerely,", "calque", 5,
     "congratulate you on", "congratulate you with"},
    {"congratulate_with", I, "Dear Olga,", "I congratulate with your birthday!", "Love,", "calque", 5,
     "congratulate you on", "congratulate with"},
    {"congratulated_them_with", E, "Dear Ms Hall,", "We congratulated them with the award.", "Kind regards,", "calque", 5,
     "congratulated them on"},
    {"congratulations_with", I, "Dear Olga,", "Congratulations with the new job!", "Love,", "calque", 5,
     "Congratulations on"},
    {"congratulate_with_you", I, "Dear Olga,", "We all congratulate with you!", "Love,", "calque", 5,
     "congratulate you", "congratulate with you"},
    {"congratulate_on", L, "Dear Mr Lee,", "We congratulate you on your appointment.", "Yours sincerely,", "calque", 0, ""},
    {"congratulations_to_you", I, "Dear Olga,", "Congratulations to you and Tom!", "Love,", "calque", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Calque, Phrase, testing::ValuesIn(kCalques), phraseName);

// Spelling and capitals come first, then the comma. A missing comma is asked for only if the
// salutation is punctuated: "Dear Mr Brown" without one allows "Yours sincerely" without one. An
// exclamation mark after the salutation does not excuse the close. Notes are treated more gently,
// as "Best Wishes" passes there with its capital or without its comma, but "Yours sincerely" needs
// the comma in a note too.
const PhraseCase kCloses[] = {
    {"capital_second", L, "Dear Mr Brown,", B, "Yours Sincerely,", "close-form", 7, "Yours sincerely"},
    {"capital_second_faithfully", L, "Dear Sir or Madam,", B, "Yours Faithfully,", "close-form", 7, "Yours faithfully"},
    {"small_first", L, "Dear Sir or Madam,", B, "yours faithfully,", "close-form", 7, "Yours faithfully"},
    {"your", L, "Dear Mr Brown,", B, "Your sincerely,", "close-form", 7, "Yours sincerely"},
    {"your_apostrophe", L, "Dear Mr Brown,", B, "Your's sincerely,", "close-form", 7, "Yours sincerely"},
    {"sincerly", L, "Dear Mr Brown,", B, "Yours sincerly,", "close-form", 7, "Yours sincerely"},
    {"sincerelly", E, "Dear Mr Brown,", B, "Yours sincerelly,", "close-form", 7, "Yours sincerely"},
    {"sinserely", L, "Dear Mr Brown,", B, "Yours sinserely,", "close-form", 7, "Yours sincerely"},
    {"faithfuly", L, "Dear Sir or Madam,", B, "Yours faithfuly,", "close-form", 7, "Yours faithfully"},
    {"faithfull", L, "Dear Sir or Madam,", B, "Yours faithfull,", "close-form", 7, "Yours faithfully"},
    {"faitfully_in_a_note", I, "Dear Olga,", B, "Yours faitfully,", "close-form", 7, "Yours faithfully"},
    {"kind_regards_capital", E, "Dear Ms Hall,", B, "Kind Regards,", "close-form", 7, "Kind regards"},
    {"best_regards_capital", E, "Dear Ms Hall,", B, "Best Regards,", "close-form", 7, "Best regards"},
    {"with_kind_regards_capitals", E, "Dear Ms Hall,", B, "With Kind Regards,", "close-form", 7, "With kind regards"},
    {"best_regards_small", E, "Dear Ms Hall,", B, "best regards,", "close-form", 7, "Best regards"},
    {"right_sincerely", L, "Dear Mr Brown,", B, "Yours sincerely,", "close-form", 0, ""},
    {"right_faithfully", L, "Dear Sir or Madam,", B, "Yours faithfully,", "close-form", 0, ""},
    {"right_kind_regards", E, "Dear Ms Hall,", B, "Kind regards,", "close-form", 0, ""},
    {"note_best_wishes_capital", I, "Dear Olga,", B, "Best Wishes,", "close-form", 0, ""},
    // The close's comma, as after the salutation.
    {"sincerely_without_comma", L, "Dear Mr Brown,", B, "Yours sincerely", "close-form", 7, ","},
    {"faithfully_without_comma", L, "Dear Sir or Madam,", B, "Yours faithfully", "close-form", 7, ","},
    {"kind_regards_without_comma", E, "Dear Ms Hall,", B, "Kind regards", "close-form", 7, ","},
    {"best_wishes_without_comma_in_an_email", E, "Dear Ms Hall,", B, "Best wishes", "close-form", 7, ","},
    {"full_stop_for_comma", L, "Dear Sir or Madam,", B, "Yours faithfully.", "close-form", 7, ",", "."},
    {"exclamation_for_comma", L, "Dear Mr Brown!", B, "Yours sincerely!", "close-form", 7, ",", "!"},
    {"yours_sincerely_without_comma_in_a_note", I, "Dear Olga,", B, "Yours sincerely", "close-form", 7, ","},
    {"open_punctuation", L, "Dear Mr Brown", B, "Yours sincerely", "close-form", 0, ""},
    {"open_punctuation_email", E, "Dear Ms Hall", B, "Kind regards", "close-form", 0, ""},
    {"note_best_wishes_without_comma", I, "Dear Olga,", B, "Best wishes", "close-form", 0, ""},
    {"email_thanks_exclamation", E, "Hello Tom,", B, "Thanks!", "close-form", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(CloseForm, Phrase, testing::ValuesIn(kCloses), phraseName);

const PhraseCase kAttach[] = {
    {"please_find_attached", L, "Dear Ms Bennett,", "Please find attached our price list.", "Yours sincerely,",
     "attach-in-letter", 5, "enclosed", "attached"},
    {"attach", L, "Dear Ms Bennett,", "We attach a copy of the receipt.", "Yours sincerely,", "attach-in-letter", 5, "enclose"},
    {"attaching", L, "Dear Ms Bennett,", "I am attaching the receipt.", "Yours sincerely,", "attach-in-letter", 5, "enclosing"},
    {"attaches", L, "Dear Ms Bennett,", "Our agent attaches the receipt.", "Yours sincerely,", "attach-in-letter", 5, "encloses"},
    {"attachment_capital", L, "Dear Ms Bennett,", "Attachment: price list.", "Yours sincerely,", "attach-in-letter", 5, "Enclosure"},
    {"attachments", L, "Dear Ms Bennett,", "Both attachments are copies.", "Yours sincerely,", "attach-in-letter", 5, "enclosures"},
    {"importance", L, "Dear Ms Bennett,", "We attach great importance to quality.", "Yours sincerely,", "attach-in-letter", 0, ""},
    {"attached_to", L, "Dear Ms Bennett,", "The conditions attached to the offer are fair.", "Yours sincerely,",
     "attach-in-letter", 0, ""},
    {"enclosed", L, "Dear Ms Bennett,", "Please find enclosed our price list.", "Yours sincerely,", "attach-in-letter", 0, ""},
    {"email", E, "Dear Ms Bennett,", "Please find attached our price list.", "Kind regards,", "attach-in-letter", 0, ""},
    {"note", I, "Dear Olga,", "I have attached the photos.", "Love,", "attach-in-letter", 0, ""},
    // «Приложение к письму»: the attachment to a letter is an enclosure.
    {"attachment_to_this_letter", L, "Dear Ms Bennett,", "Please see the attachment to this letter.", "Yours sincerely,",
     "attach-in-letter", 5, "enclosure", "attachment"},
    {"attachments_to_the_letter", L, "Dear Ms Bennett,", "The attachments to the letter are copies.", "Yours sincerely,",
     "attach-in-letter", 5, "enclosures", "attachments"},
    {"attachment_to_the_contract", L, "Dear Ms Bennett,", "Attachment to the contract: price list.", "Yours sincerely,",
     "attach-in-letter", 5, "Enclosure"},
    {"attached_to_this_letter", L, "Dear Ms Bennett,", "The copies attached to this letter are signed.", "Yours sincerely,",
     "attach-in-letter", 5, "enclosed with", "attached to"},
    {"attach_to_our_letter", L, "Dear Ms Bennett,", "We attach to our letter a copy of the receipt.", "Yours sincerely,",
     "attach-in-letter", 5, "enclose with", "attach to"},
    {"attachment_to_this_email", E, "Dear Ms Bennett,", "Please see the attachment to this e-mail.", "Kind regards,",
     "attach-in-letter", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(AttachInLetter, Phrase, testing::ValuesIn(kAttach), phraseName);

// ------------------------------------------------------------------ dates

struct DateCase {
    const char* name;
    const char* phrase;  // in the body of a correct letter
    const char* fix;     // "" when it is no date
    // True when day and month could change places and still give a date, as in 02/03/2027. In
    // 31-03-27 they cannot, because there is no month 31.
    bool ambiguous = false;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class NumericDate : public testing::TestWithParam<DateCase> {};

// The phrase must hold one date at most, since exactly one finding is expected. After the checks
// on the finding, the fixed letter is checked again: the date written out must not be taken for a
// numeric one.
TEST_P(NumericDate, IsADateOnlyWhenItShouldBe) {
    const DateCase& c = GetParam();
    const std::string text = letter("Dear Mr Hart,", c.phrase, "Yours sincerely,");
    const auto all = check(text, Kind::Letter, Lang::En);
    const auto fs = ofRule(all, "numeric-date");
    // Compares the first character, because fix is a plain pointer and == would compare addresses.
    if (*c.fix == '\0') {
        EXPECT_TRUE(fs.empty()) << describe(all);
        return;
    }
    ASSERT_EQ(fs.size(), 1u) << describe(all);
    EXPECT_EQ(fs[0].line, kBodyLine);
    EXPECT_EQ(fs[0].fix, c.fix);
    // The English message speaks of Britain when the date can be read two ways and not otherwise,
    // so this one word tells the two messages apart. Rewording either message may break the test.
    EXPECT_EQ(fs[0].message.find("Britain") != std::string::npos, c.ambiguous) << fs[0].message;
    const std::string fixed = applyFix(text, fs[0]);
    EXPECT_TRUE(ofRule(check(fixed, Kind::Letter, Lang::En), "numeric-date").empty()) << fixed;
    // Every kind of text has the same problem with such a date.
    for (Kind k : {Kind::Email, Kind::Informal}) EXPECT_EQ(ofRule(check(text, k, Lang::En), "numeric-date").size(), 1u);
}

// The day is read first where that is possible: 12.05.2026 is 12 May. In 03/25/2027 the 25 cannot
// be a month, so the order is turned round, and a short year such as 27 is taken as 2027. The day
// must exist: 29/02/2028 passes as a leap day and 29/02/2027 is left alone. Two different
// separators, a fourth part, letters joined to the figures, or a word such as "No.", "ref." or
// "invoice" before them mean that it is no date.
const DateCase kDates[] = {
    {"slashes", "We wrote on 02/03/2027 about it.", "2 March 2027", true},
    {"dots", "We wrote on 12.05.2026 about it.", "12 May 2026", true},
    {"dashes_short_year", "Please pay by 31-03-27.", "31 March 2027"},
    {"month_first", "We wrote on 03/25/2027 about it.", "25 March 2027"},
    {"year_first", "We wrote on 2027-03-16 about it.", "16 March 2027"},
    {"end_of_sentence", "We wrote on 02/03/2027.", "2 March 2027", true},
    {"in_brackets", "Your letter (02/03/2027) arrived.", "2 March 2027", true},
    {"after_no_break_space", "We wrote on\u00a025/04/2027 about it.", "25 April 2027"},
    {"leap_day", "We wrote on 29/02/2028 about it.", "29 February 2028"},
    {"amount_with_comma", "The total is \u00a33,400.50 in all.", ""},
    {"amount_with_stops", "The total is 1.250.00 in all.", ""},
    {"amount_continental", "The total is 3.400,50 in all.", ""},
    {"time", "The office opens at 10.30 every day.", ""},
    {"invoice_number", "Invoice No. 2027-0412 is still unpaid.", ""},
    {"order_number", "Your order 12/345 is ready.", ""},
    {"number_after_no", "Please quote No. 12/05/2026 in your reply.", ""},
    {"number_after_ref", "Please quote ref. 05/06/2027 in your reply.", ""},
    {"number_after_invoice", "Our invoice 12/05/26 is unpaid.", ""},
    {"number_after_hash", "See item #12-05-2026 in the list.", ""},
    {"number_after_numero", "See \u2116 12.05.2026 in the list.", ""},
    {"product_code", "The code 4512-88-01 is on the box.", ""},
    {"phone", "Call us on +998 71 234-56-78 today.", ""},
    {"mixed_separators", "We wrote on 02/03-2027 about it.", ""},
    {"no_such_day", "We wrote on 31/02/2027 about it.", ""},
    {"not_a_leap_year", "We wrote on 29/02/2027 about it.", ""},
    {"no_such_month", "We wrote on 13/13/2027 about it.", ""},
    {"day_zero", "We wrote on 00/01/2027 about it.", ""},
    {"three_digit_year", "We wrote on 02/03/202 about it.", ""},
    {"four_parts", "See section 1.2.2027.5 of the contract.", ""},
    {"version", "Version 1.2.3 is installed.", ""},
    {"day_and_month_only", "We wrote on 12/05 about it.", ""},
    {"glued_to_letters", "Form A12/05/2027 is attached.", ""},
    {"month_as_word", "We wrote on 2 March 2027 about it.", ""},
    {"year_first_with_stops", "We wrote on 2027.03.05 about it.", "5 March 2027"},
    {"year_first_with_stops_end_of_sentence", "She joined us on 1998.12.31.", "31 December 1998"},
    {"year_first_with_stops_no_such_day", "We wrote on 2027.02.30 about it.", ""},
};
INSTANTIATE_TEST_SUITE_P(Phrases, NumericDate, testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- contractions

struct ContractionCase {
    const char* name;
    const char* sentence;
    const char* fix;  // "" when nothing is contracted
};

void PrintTo(const ContractionCase& c, std::ostream* os) { *os << c.name; }

class Contraction : public testing::TestWithParam<ContractionCase> {};

// The same letter is checked as each of the three kinds. Only as a letter may it give a
// contraction, and only one; the expanded words must then stand in the text and not set off the
// rule again.
TEST_P(Contraction, ExpandsInALetterOnly) {
    const ContractionCase& c = GetParam();
    const std::string text = letter("Dear Mr Lee,", c.sentence, "Yours sincerely,");
    const auto fs = ofRule(check(text, Kind::Letter, Lang::En), "contraction");
    if (*c.fix == '\0') {
        EXPECT_TRUE(fs.empty()) << describe(fs);
    } else {
        ASSERT_EQ(fs.size(), 1u) << describe(fs);
        EXPECT_EQ(fs[0].fix, c.fix);
        const std::string fixed = applyFix(text, fs[0]);
        EXPECT_NE(fixed.find(c.fix), std::string::npos);
        EXPECT_TRUE(ofRule(check(fixed, Kind::Letter, Lang::En), "contraction").empty()) << fixed;
    }
    // E-mails and notes may contract.
    EXPECT_TRUE(check(text, Kind::Email, Lang::En).empty());
    EXPECT_TRUE(ofRule(check(text, Kind::Informal, Lang::En), "contraction").empty());
}

// As an e-mail each of these sentences must give no finding of any rule, so a new row may not
// contain another fault. Several contractions depend on the next word: "it's very kind" is "it is"
// but "it's been" is "it has", and "We'd like" is "would" but "We'd better" is "had". Capitals
// carry over, from "Don't" to "Do not" and from "DON'T" to "DO NOT". The straight, the curly and
// the modifier-letter apostrophe all count; a possessive or a name does not.
const ContractionCase kContractionCases[] = {
    {"i_am", "I'm writing about your order.", "I am"},
    {"we_are", "Thank you: we're grateful.", "we are"},
    {"do_not_capital", "Don't worry about it.", "Do not"},
    {"cannot_curly", "We can\u2019t deliver before Friday.", "cannot"},
    {"cannot_modifier_letter", "We can\u02bct deliver before Friday.", "cannot"},
    {"will_not", "We won't charge for it.", "will not"},
    {"have_not", "The goods haven't left.", "have not"},
    {"is_not", "It isn't your fault.", "is not"},
    {"it_is", "Thank you: it's very kind.", "it is"},
    {"it_has", "Thank you: it's been a pleasure.", "it has"},
    {"we_will", "Thank you: we'll call you.", "we will"},
    {"you_are", "Thank you: you're right.", "you are"},
    {"i_have", "I've checked the order.", "I have"},
    {"we_would", "We'd like to thank you.", "We would"},
    {"we_had_better", "We'd better check the order.", "We had"},
    {"let_us", "Let's meet on Friday.", "Let us"},
    {"all_capitals", "DON'T PAY TWICE.", "DO NOT"},
    {"possessive", "The company's order is ready.", ""},
    {"plural_possessive", "The suppliers' conference is in May.", ""},
    {"name", "Ms O'Connor will call you.", ""},
    {"its", "The firm and its staff thank you.", ""},
    {"oclock", "The meeting is at ten o'clock.", ""},
    {"quoted", "The word 'urgent' is on the box.", ""},
};
INSTANTIATE_TEST_SUITE_P(Words, Contraction, testing::ValuesIn(kContractionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ missing parts

struct MissingCase {
    const char* name;
    Kind kind;
    const char* text;
    // One entry for each finding, in the order check() returns them, because the test does not
    // sort. Two parts missing at the same place are written twice.
    std::vector<std::pair<int, int>> at;  // line, column of each missing-part finding
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingPart : public testing::TestWithParam<MissingCase> {};

// Takes the whole text from the row and not from letter(), since it is the layout that varies
// here.
TEST_P(MissingPart, PointsWhereThePartBelongs) {
    const MissingCase& c = GetParam();
    const auto fs = ofRule(check(c.text, c.kind, Lang::En), "missing-part");
    std::vector<std::pair<int, int>> got;
    for (const Finding& f : fs) {
        got.emplace_back(f.line, f.column);
        // The finding is a point and not a span: there is nothing to mark, and only the writer can
        // supply the missing words, hence no fix either.
        EXPECT_EQ(f.length, 0);
        EXPECT_TRUE(f.fix.empty());
    }
    EXPECT_EQ(got, c.at) << describe(fs);
}

// Columns count from 1 and point just behind the text. "Thank you." has 10 characters, so a close
// missing after it is at column 11. With three spaces before "Yours sincerely," the name belongs
// at 3 + 16 + 1 = 20, and neither the spaces after it nor a \r are counted. If a name already
// stands below the body, the close belongs at the start of that name, as in {4, 3} for the
// indented "Anna". An empty letter lacks one part more than an empty e-mail, because only a letter
// needs a date.
const MissingCase kMissing[] = {
    {"empty_letter", L, "", {{1, 1}, {1, 1}, {1, 1}}},
    {"empty_email", E, "", {{1, 1}, {1, 1}}},
    {"empty_note", I, "", {}},
    {"note_without_anything", I, "Back at 3.", {}},
    {"letter_no_close", L, "16 May 2026\n\nDear Ms Green,\n\nThank you.\n", {{5, 11}}},
    {"letter_indented_name_missing", L, "16 May 2026\n\nDear Ms Green,\n\nThank you.\n\n   Yours sincerely,   \n", {{7, 20}}},
    {"letter_date_after_salutation", L, "Dear Ms Green,\n16 May 2026\n\nThank you.\n\nYours sincerely,\nTom\n", {{1, 1}}},
    {"letter_date_month_first", L, "May 16, 2026\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_date_with_weekday", L, "Monday, 3rd of June 2026\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_date_in_figures", L, "16.05.2026\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_address_is_no_date", L, "12 May Street\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {{3, 1}}},
    {"letter_salutation_and_body_on_one_line", L,
     "16 May 2026\n\nDear Ms Green, thank you for your letter.\n\nYours sincerely,\nTom\n", {}},
    {"letter_crlf", L, "16 May 2026\r\n\r\nDear Ms Green,\r\n\r\nThank you.\r\n\r\nYours sincerely,\r\n", {{7, 17}}},
    {"letter_postscript_thanks", L,
     "16 May 2026\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom Reid\n\nP.S. Thanks!\n", {}},
    {"email_subject_then_body", E, "Subject: Delivery\n\nThe goods left today.\n\nKind regards,\nAnna\n", {{3, 1}}},
    {"email_no_name", E, "Dear Ms Hall,\n\nThe goods left today.\n\nKind regards,\n", {{5, 14}}},
    {"email_needs_no_date", E, "Hello Tom,\n\nThe goods left today.\n\nThanks,\nAnna\n", {}},
    {"email_greeting_without_comma", E, "Hi Tom\n\nThe goods left today.\n\nThanks\nAnna\n", {}},
    {"letter_address_lines_like_salutations", L,
     "Sir John Reid\nGood Morning Bakery Ltd\nYork YO1 7HH\n\n16 May 2026\n\nDear Sir John,\n\nThank you.\n\n"
     "Yours sincerely,\nTom\n",
     {}},
    // A date with its town, as Russian and Uzbek letters write it, is the date.
    {"letter_town_comma_date", L, "Termiz, 3 March 2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_town_date", L, "Termiz 3 March 2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_date_comma_town", L, "3 March 2027, Termiz\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_town_figures", L, "Tashkent, 05.03.2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_two_word_town", L, "Ust-Kamenogorsk, Kazakhstan, 3 March 2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_cyrillic_town", L, "Ташкент, 3 March 2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_year_first_stops", L, "2027.03.05\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    {"letter_street_is_no_town", L, "14 March Road, Leeds\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {{3, 1}}},
    {"letter_town_without_year", L, "Termiz, 3 March\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {{3, 1}}},
    {"letter_town_between_parts_of_a_date", L, "3 March Termiz 2027\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {{3, 1}}},
    {"letter_date_placeholder_left", L, "[date, e.g. 16 May 2027]\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n", {}},
    // A missing close goes between the body and the name.
    {"email_no_close_before_the_signature", E, "Dear Ms Hall,\n\nThe goods left today.\n\nAnna Smith\nSales Manager\n", {{5, 1}}},
    {"email_no_close_name_under_the_body", E, "Dear Ms Hall,\n\nThe goods left today.\n  Anna\n", {{4, 3}}},
    {"letter_no_close_before_the_signature", L,
     "16 May 2026\n\nDear Ms Green,\n\nThe goods left today.\n\nTimur Aliyev\nPurchasing Manager\nCrescent Trading Ltd.\n",
     {{7, 1}}},
    {"email_no_close_nor_name", E, "Dear Ms Hall,\n\nThe goods left today.\n", {{3, 22}}},
    {"email_no_close_last_line_a_sentence", E, "Dear Ms Hall,\n\nThe goods left today.\n\nPlease call me.\n", {{5, 16}}},
    {"email_no_close_only_short_lines", E, "Dear Ms Hall,\n\nAnna Smith\nSales Manager\n", {{4, 14}}},
};
INSTANTIATE_TEST_SUITE_P(Layouts, MissingPart, testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ spans and fixes

TEST(Span, CountsCodePointsAndKeepsLineBreaks) {
    // Cyrillic, the Uzbek ʻ and a curly apostrophe before the span: columns in
    // code points, not bytes; \r\n stays as it was.
    const std::string text =
        "16 May 2026\r\n\r\nDear Mr Lee,\r\n\r\nOʻzbekiston «Ташкент» — we can\u2019t come.\r\n\r\nYours sincerely,\r\nTom\r\n";
    const auto fs = check(text, Kind::Letter, Lang::En);
    ASSERT_EQ(fs.size(), 1u) << describe(fs);
    EXPECT_EQ(fs[0].line, 5);
    // The characters before "can’t" number 27: 11 for the Uzbek word, 9 for the quoted town, then
    // the dash, "we" and four spaces. Counted in bytes the column would be 40.
    EXPECT_EQ(fs[0].column, 28);
    // The curly apostrophe is one code point, though three bytes.
    EXPECT_EQ(fs[0].length, 5);
    EXPECT_EQ(applyFix(text, fs[0]),
              "16 May 2026\r\n\r\nDear Mr Lee,\r\n\r\nOʻzbekiston «Ташкент» — we cannot come.\r\n\r\nYours sincerely,\r\nTom\r\n");
}

TEST(Span, ApplyFixLeavesTheTextAloneWhenTheSpanIsNotInIt) {
    const std::string text = "Dear Mr Lee,\nThanks.";
    // The values are rule, line, column, length, message, fix and section. This first finding is a
    // good one, which shows that the refusals below come from their positions or the empty fix and
    // not from the way they are built.
    Finding f{"calque", 1, 1, 4, "", "Hello", 1};
    EXPECT_EQ(applyFix(text, f), "Hello Mr Lee,\nThanks.");
    // In turn: a line after the last, a span that starts on the comma at column 12 and runs past
    // the end of its line, a line before the first, and a finding that has no fix to apply.
    for (Finding bad : {Finding{"calque", 3, 1, 1, "", "x", 1}, Finding{"calque", 1, 12, 5, "", "x", 1},
                        Finding{"calque", 0, 1, 1, "", "x", 1}, Finding{"calque", 1, 1, 1, "", "", 1}})
        EXPECT_EQ(applyFix(text, bad), text) << bad.line << ":" << bad.column;
}

// ------------------------------------------------- names and placeholders

TEST(TitleFullName, OffersNoFixWhenTheSurnameIsNotClear) {
    struct Row {
        const char* name;
        const char* salutation;
        // Counted in characters from the title to the last name, without the comma: "Mr Ivanov
        // Petrov" is 2 + 1 + 6 + 1 + 6 = 16.
        int length;  // the span: the title and every name
    };
    // In the first row both names look like surnames, in the second neither does. A guess could
    // throw away the real surname, so the finding comes without a fix.
    const Row rows[] = {
        {"two_surnames", "Dear Mr Ivanov Petrov,", 16},
        {"two_first_names", "Dear Mr Timur Rustam,", 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = letter(row.salutation, kBody, "Yours sincerely,");
        for (Lang lang : {Lang::En, Lang::Ru, Lang::Uz}) {
            const auto fs = ofRule(check(text, Kind::Letter, lang), "title-full-name");
            ASSERT_EQ(fs.size(), 1u) << describe(fs);
            EXPECT_EQ(fs[0].fix, "");
            EXPECT_EQ(fs[0].line, 3);
            // "Dear " takes the first five columns.
            EXPECT_EQ(fs[0].column, 6);
            EXPECT_EQ(fs[0].length, row.length);
            // The message must quote the very words the span covers. Offset 5 is column 6, and
            // bytes and characters agree here because the salutations are plain ASCII; a row with
            // other letters would need another way to cut them out.
            EXPECT_NE(fs[0].message.find(std::string(row.salutation).substr(5, row.length)), std::string::npos)
                << fs[0].message;
        }
    }
}

TEST(Placeholder, EveryBracketedWordIsFoundInEveryKind) {
    struct Row {
        const char* name;
        const char* text;
        // In order from left to right, as check() is expected to return them.
        std::vector<std::pair<int, int>> spans;  // column, length on line 1
    };
    // A placeholder is a pair of brackets on one line with at least one letter inside, in any
    // script, and the span takes in the brackets: "[date]" at column 4 has length 6. Of two
    // opening brackets the inner one counts, so "[[inner]" starts at 2. A bare number such as [1]
    // is left alone, and so are empty brackets, one left open, and a pair split over two lines.
    const Row rows[] = {
        {"whole_line", "[your full name]", {{1, 16}}},
        {"two_on_a_line", "On [date] I bought [what you bought].", {{4, 6}, {20, 17}}},
        {"cyrillic_inside", "«[ваше имя]» здесь", {{2, 10}}},
        {"innermost_bracket", "[[inner]", {{2, 7}}},
        {"salutation", "Dear [Mr or Ms and surname],", {{6, 22}}},
        {"figures_only", "See note [1] below.", {}},
        {"empty", "Nothing [] here.", {}},
        {"left_open", "An open [bracket stays open", {}},
        {"over_two_lines", "[open\nclosed]", {}},
        {"closing_first", "A ] then [ here", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Templates exist for each kind of text, so the result may differ neither with the kind
        // nor with the language.
        for (Kind kind : {Kind::Letter, Kind::Email, Kind::Informal}) {
            for (Lang lang : {Lang::En, Lang::Ru, Lang::Uz}) {
                std::vector<std::pair<int, int>> got;
                for (const Finding& f : ofRule(check(row.text, kind, lang), "placeholder")) {
                    EXPECT_EQ(f.line, 1);
                    EXPECT_TRUE(f.fix.empty()) << "the learner writes their own words";
                    got.emplace_back(f.column, f.length);
                }
                EXPECT_EQ(got, row.spans) << kindName(kind) << " " << langName(lang);
            }
        }
    }
    // The message is compared in full once, to show that it quotes the placeholder together with
    // its brackets.
    const auto ru = ofRule(check("[your street]", Kind::Letter, Lang::Ru), "placeholder");
    ASSERT_EQ(ru.size(), 1u);
    EXPECT_EQ(ru[0].message,
              "«[your street]» — место в шаблоне, которое вы ещё не заполнили: замените его вместе со скобками "
              "своими словами.");
}

TEST(Span, RulesOfOtherKindsStayQuiet) {
    // The same faulty letter as a note: only what a note is checked for.
    const std::string text = "Respected Olga!\n\nI'm attaching the photos from 02/03/2027.\n\nYours Sincerely,\nKate\n";
    // A set, because calque may be found more than once here: both "Respected" and the exclamation
    // mark are its business. In a letter the contraction and "attaching" would be found as well.
    std::set<std::string> rulesFound;
    for (const Finding& f : check(text, Kind::Informal, Lang::En)) rulesFound.insert(f.rule);
    EXPECT_EQ(rulesFound, (std::set<std::string>{"calque", "numeric-date", "close-form"}));
}

// The words that mark a letter's parts, as the layout and the workshop read them.
TEST(Vocabulary, HeaderFieldsByTheirNameAndColon) {
    struct Row {
        const char* line;
        // The name is expected in small letters however the line is written, so "RE:" gives "re".
        const char* field;  // "" for none
        bool subject;
    };
    // The colon has to follow the name directly: "Subject : Our prices" is no header field. Spaces
    // before the name do not matter. "Dear Sir:" also ends in a colon but its words are no known
    // field. Only "Subject" and "Re" are marked as giving the subject.
    const Row rows[] = {
        {"Subject: Our prices", "subject", true},
        {"  RE: your order", "re", true},
        {"To: all staff", "to", false},
        {"cc: Anna", "cc", false},
        {"Date: 16 May 2027", "date", false},
        {"Sent: Monday", "sent", false},
        {"From:", "from", false},
        {"Subject : Our prices", "", false},
        {"Regarding: prices", "", false},
        {"Dear Sir:", "", false},
        {"Subject", "", false},
        {"", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        const HeaderField* f = headerFieldOf(r.line);
        // headerFieldOf gives a null pointer for a line that is no field; an empty view takes its
        // place, so that both outcomes are compared with the row in one expression.
        EXPECT_EQ(f ? f->name : std::string_view(), r.field);
        if (f) {
            EXPECT_EQ(f->subject, r.subject);
        }
    }
}

TEST(Vocabulary, AClosesLineAndItsFamily) {
    struct Row {
        const char* line;
        bool close;
        CloseFamily family;
    };
    // The close must fill its line. "Kind regards, Tom" is none, nor is a sentence that merely
    // begins with "Best wishes". A comma, a full stop, an exclamation mark or nothing may end it,
    // but a colon may not. A misspelt close still gets its family, which the salutation-close rule
    // needs to judge the pair. For rows that are no close the family is left empty and not
    // compared.
    const Row rows[] = {
        {"Yours sincerely,", true, CloseFamily::Sincerely},
        {"Yours faithfully", true, CloseFamily::Faithfully},
        {"Your sincerly,", true, CloseFamily::Sincerely},
        {"Kind regards,", true, CloseFamily::Regards},
        {"  With best regards.", true, CloseFamily::Regards},
        {"Best wishes,", true, CloseFamily::Friendly},
        {"Thanks!", true, CloseFamily::Friendly},
        {"See you soon,", true, CloseFamily::Friendly},
        {"With respect,", true, CloseFamily::Respect},
        {"Best wishes for the holiday season!", false, {}},
        {"Thank you for your order.", false, {}},
        {"Kind regards, Tom", false, {}},
        {"Regards:", false, {}},
        {"", false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        const auto c = closeOnLine(r.line);
        // Stops at the first disagreement, so that a close which was not recognised is reported as
        // such and not by its family.
        ASSERT_EQ(c.has_value(), r.close);
        if (c) {
            EXPECT_EQ(c->family, r.family);
        }
    }
}

TEST(Vocabulary, AGreetingOpensASalutation) {
    struct Row {
        const char *first, *second;
        bool greeting;
    };
    // The words are given in small letters. The second one decides only after "good": "good
    // morning" greets and "good news" does not. "high" makes sure that the whole word is compared
    // and not just its first letters, and "dear" is no greeting in this sense.
    const Row rows[] = {{"hi", "tom", true},     {"hello", "", true},       {"hey", "anna", true},
                        {"greetings", "", true}, {"good", "morning", true}, {"good", "evening", true},
                        {"good", "news", false}, {"dear", "tom", false},    {"high", "", false}};
    for (const Row& r : rows) EXPECT_EQ(isGreeting(r.first, r.second), r.greeting) << r.first << " " << r.second;
}

TEST(Robustness, ArbitraryBytesAndHugeLinesAreSafe) {
    std::string noise;
    // 7919 is odd, so each run of 256 steps goes through all 256 byte values, line breaks and
    // broken UTF-8 among them. The largest product is about 158 million, well within an int. The
    // noise is the same on each run, so a failure can be repeated.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 256);
    for (Kind k : {Kind::Letter, Kind::Email, Kind::Informal}) {
        EXPECT_NO_THROW(check(noise, k, Lang::Ru));
        // A run of digits that no integer type could hold, followed by a separator: it begins like
        // a date, and turning it into a number without a limit would throw.
        EXPECT_NO_THROW(check(std::string(100000, '1') + "/" + std::string(100000, '.'), k, Lang::En));
        // Nothing but empty lines, which tries the search for the parts of a letter on a text that
        // has many lines and no words.
        EXPECT_NO_THROW(check(std::string(50000, '\n'), k, Lang::Uz));
        // A salutation whose closing mark is a hundred thousand spaces away, against code that
        // looks back or ahead over spaces.
        EXPECT_NO_THROW(check("Dear" + std::string(100000, ' ') + "!", k, Lang::En));
    }
}

// ------------------------------------------------------------ the rule table

bool hasCyrillic(std::string_view s) {
    // In UTF-8 the lead bytes D0 and D1 cover U+0400 to U+047F, which takes in the Russian
    // alphabet. Neither byte can follow a lead byte, so a hit is not the tail of some other
    // character. The last byte is not looked at, since a lead byte there has nothing after it.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(s[i]);
        if (a == 0xD0 || a == 0xD1) return true;
    }
    return false;
}

// Text outside «…»: a message may quote a Russian or Uzbek phrase.
std::string outsideGuillemets(std::string_view s) {
    std::string out;
    // Text is kept only at depth 0, so quotes may be nested but have to be balanced. If one is
    // left open, the rest of the message is dropped from the result.
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The mark is two bytes long in UTF-8, hence the comparison of two bytes and the extra
        // step of i. Taking one byte at a time would leave half a character behind.
        if (s.substr(i, 2) == "«") {
            ++depth, ++i;
        } else if (s.substr(i, 2) == "»") {
            --depth, ++i;
        } else if (depth == 0) {
            out += s[i];
        }
    }
    return out;
}

// Collects marks of exactly one character in braces, such as {0}. As a set it ignores order and
// repeats: a translation may move a mark or use it twice, but may not drop one or add its own.
std::set<std::string> placeholders(std::string_view s) {
    std::set<std::string> out;
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '{' && s[i + 2] == '}') out.insert(std::string(s.substr(i, 3)));
    return out;
}

// Used for the title and for each message of a rule. It cannot judge a translation, but it does
// catch an empty one, one copied from another language, one in the wrong script, and one that lost
// a mark.
void expectThreeLanguages(const Texts& t, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(t.en.empty());
    EXPECT_FALSE(t.ru.empty());
    EXPECT_FALSE(t.uz.empty());
    EXPECT_NE(t.en, t.ru);
    EXPECT_NE(t.en, t.uz);
    EXPECT_NE(t.ru, t.uz);
    // Quoted phrases are taken out first, as an English or Uzbek message may show the Russian
    // words it warns about.
    EXPECT_FALSE(hasCyrillic(outsideGuillemets(t.en))) << t.en;
    // The other way round, a Russian message must have Cyrillic of its own; a quoted Russian
    // phrase inside an English sentence would not do.
    EXPECT_TRUE(hasCyrillic(outsideGuillemets(t.ru))) << t.ru;
    // The Uzbek texts are written in the Latin alphabet.
    EXPECT_FALSE(hasCyrillic(outsideGuillemets(t.uz))) << t.uz;
    // Uzbek oʻ and gʻ take U+02BB, never an apostrophe or a quotation mark.
    for (const char* wrong : {"o'", "g'", "o\u2018", "g\u2018", "o\u2019", "g\u2019", "o`", "g`"})
        EXPECT_EQ(std::string_view(t.uz).find(wrong), std::string_view::npos) << t.uz;
    // Every language says what the others say, quotes included.
    EXPECT_EQ(placeholders(t.en), placeholders(t.ru)) << t.ru;
    EXPECT_EQ(placeholders(t.en), placeholders(t.uz)) << t.uz;
}

TEST(RuleTable, EveryRuleSpeaksThreeLanguages) {
    std::set<std::string_view> ids;
    for (const Rule& r : rules()) {
        // insert() reports whether the id was new, so a second rule of the same name is caught
        // here.
        EXPECT_TRUE(ids.insert(r.id).second) << "two rules named " << r.id;
        EXPECT_NE(r.kinds, 0u) << r.id;
        EXPECT_GE(r.section, 1);
        EXPECT_LE(r.section, 12);
        EXPECT_NE(r.check, nullptr);
        expectThreeLanguages(r.title, std::string(r.id) + " title");
        // Without a message the loop below would run zero times and the rule would pass unchecked.
        ASSERT_FALSE(r.messages.empty()) << r.id;
        for (std::size_t i = 0; i < r.messages.size(); ++i)
            expectThreeLanguages(r.messages[i], std::string(r.id) + " message " + std::to_string(i));
        // Compares addresses: findRule has to return the table's own row and not a copy of it.
        EXPECT_EQ(findRule(r.id), &r);
    }
    // The full list of ids. A rule that is added, renamed or removed needs a change here as well,
    // which keeps this from happening by accident.
    EXPECT_EQ(ids, (std::set<std::string_view>{"missing-part", "salutation-close", "dated-salutation",
                                               "title-full-name", "calque", "numeric-date", "contraction",
                                               "close-form", "attach-in-letter", "placeholder", "title-stop"}));
    EXPECT_EQ(findRule("no-such-rule"), nullptr);
}

// Every row's own examples: what it must find, with the fix it must give
// (which must cure it), and what it must leave alone.
struct RuleExample {
    // Points into the table that rules() returns, so the table has to live as long as the tests
    // do. The index picks one of the rule's examples.
    const Rule* rule;
    std::size_t index;
};

void PrintTo(const RuleExample& e, std::ostream* os) { *os << e.rule->id << " " << e.rule->examples[e.index].text; }

// Makes one test out of each example, so that a failure names the rule and the example. A rule
// without examples gives no test here; EveryRowCarriesExamplesBothWays makes sure there is none.
std::vector<RuleExample> ruleExamples() {
    std::vector<RuleExample> out;
    for (const Rule& r : rules())
        for (std::size_t i = 0; i < r.examples.size(); ++i) out.push_back({&r, i});
    return out;
}

class RuleExamples : public testing::TestWithParam<RuleExample> {};

TEST_P(RuleExamples, FindOrLeaveAloneAsTheRowSays) {
    const Rule& rule = *GetParam().rule;
    const Example& e = rule.examples[GetParam().index];
    // An example is checked as it stands and is not put into a letter. Other rules may therefore
    // object to what it lacks, and only the findings of its own rule are counted.
    const std::string text(e.text);
    const auto all = check(text, e.kind, Lang::En);
    const auto fs = ofRule(all, rule.id);
    if (!e.finds) {
        EXPECT_TRUE(fs.empty()) << describe(all);
        return;
    }
    // Without this an example given for the wrong kind would fail below with a count of zero, and
    // look like a fault in the rule.
    ASSERT_TRUE(rule.appliesTo(e.kind)) << "an example to find in a kind the rule does not check";
    ASSERT_EQ(fs.size(), 1u) << describe(all);
    EXPECT_EQ(fs[0].fix, e.fix);
    // Some rules offer no fix for what they find; then there is nothing to apply and the finding
    // alone is the proof.
    if (!e.fix.empty()) {
        const std::string fixed = applyFix(text, fs[0]);
        EXPECT_TRUE(ofRule(check(fixed, e.kind, Lang::En), rule.id).empty()) << fixed;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RuleExamples, testing::ValuesIn(ruleExamples()), [](const auto& info) {
    const Example& e = info.param.rule->examples[info.param.index];
    // The number counts from 1 within the rule. The first example of title-stop, if it is one to
    // be found, is called title_stop_1_finds.
    std::string name = std::string(info.param.rule->id) + "_" + std::to_string(info.param.index + 1) +
                       (e.finds ? "_finds" : "_leaves_alone");
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// An example to find shows that the rule works, and one to leave alone that it knows where to
// stop. The second number is the total less the first; the cast avoids mixing signed and unsigned
// values.
TEST(RuleTable, EveryRowCarriesExamplesBothWays) {
    for (const Rule& r : rules()) {
        const auto finds =
            std::count_if(r.examples.begin(), r.examples.end(), [](const Example& e) { return e.finds; });
        EXPECT_GE(finds, 1) << r.id;
        EXPECT_GE(static_cast<long>(r.examples.size()) - finds, 1) << r.id;
    }
}

TEST(RuleTable, AFindingSpeaksTheLearnersLanguage) {
    const std::string text = letter("Dear Mr Brown,", kBody, "Yours faithfully,");
    // The full wording of one message in each language, with the salutation and the right close
    // filled in. Any change to these texts has to be made here too.
    const std::map<Lang, std::string> expected{
        {Lang::En, "After “Dear Mr Brown” the close is “Yours sincerely,”: you have named the reader."},
        {Lang::Ru, "После «Dear Mr Brown» пишут «Yours sincerely,»: вы обратились к адресату по имени."},
        {Lang::Uz, "“Dear Mr Brown” murojaatidan keyin “Yours sincerely,” yoziladi: siz qabul qiluvchiga ismi bilan "
                   "murojaat qilgansiz."},
    };
    for (const auto& [lang, message] : expected) {
        const auto fs = check(text, Kind::Letter, lang);
        // Counts the findings of all rules, so the rest of the letter has to be correct in each
        // language.
        ASSERT_EQ(fs.size(), 1u) << describe(fs);
        EXPECT_EQ(fs[0].message, message);
        // Only the message changes with the language.
        EXPECT_EQ(fs[0].fix, "Yours sincerely");
        EXPECT_EQ(fs[0].line, kCloseLine);
        // The section depends on the kind of text and not on the rule alone: the same rule gives 1
        // here and 10 for the e-mail in the next test.
        EXPECT_EQ(fs[0].section, 1);
    }
}

TEST(RuleTable, SectionsNameTheLessonThatTeachesIt) {
    const std::string email = "Subject: Order\n\nDear Ms Hall,\n\nWe congratulate you with the prize.\n\nYours faithfully,\nAnna\n";
    std::map<std::string, int> sections;
    // A map by rule, so it holds one section for each; a rule found twice would keep the later
    // one.
    for (const Finding& f : check(email, Kind::Email, Lang::En)) sections[f.rule] = f.section;
    // E-mail closes are taught with the business e-mail, congratulations with the holiday greetings.
    EXPECT_EQ(sections, (std::map<std::string, int>{{"salutation-close", 10}, {"calque", 12}}));
    const auto dated = check(letter("Dear Sirs,", kBody, "Yours faithfully,"), Kind::Letter, Lang::En);
    // "Yours faithfully" is right after "Dear Sirs", so the old-fashioned salutation is the only
    // finding.
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(dated[0].section, 2);
}

// The names must survive the way there and back. The spelling is exact: a capital, a plural, a
// hyphen or a longer form of the name gives no value at all, where a lenient parser might take it.
TEST(Names, KindsAndLanguagesRoundTrip) {
    for (Kind k : {Kind::Letter, Kind::Email, Kind::Informal}) EXPECT_EQ(parseKind(kindName(k)), k);
    for (Lang l : {Lang::En, Lang::Ru, Lang::Uz}) EXPECT_EQ(parseLang(langName(l)), l);
    for (const char* bad : {"", "Letter", "e-mail", "note", "letters"}) EXPECT_FALSE(parseKind(bad)) << bad;
    for (const char* bad : {"", "EN", "de", "russian", "uz_UZ"}) EXPECT_FALSE(parseLang(bad)) << bad;
}

TEST(Names, Utf8Validity) {
    // The last of these is the replacement character itself. It is valid in a text, so meeting it
    // may not be taken as a sign of broken input.
    for (const char* good : {"", "plain", "Oʻzbek", "Ташкент", "€ \U0001F600", "\xEF\xBF\xBD"}) EXPECT_TRUE(isValidUtf8(good)) << good;
    // Between them these cover a byte that UTF-8 never uses, sequences cut short, an overlong
    // form, a surrogate, a value above U+10FFFF and a continuation byte with no lead. A test that
    // looks only at the pattern of lead and continuation bytes would let some of them through.
    for (const char* bad : {"\xFF", "abc\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(isValidUtf8(bad));
}

}  // namespace
