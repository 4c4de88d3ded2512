// The workshop's logic without a window: its templates, the [placeholders]
// in them, where a finding is underlined, the letter's file and the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "letters/Args.h"
#include "letters/Autosave.h"
#include "letters/AutosaveWriter.h"
#include "letters/CheckCommand.h"
#include "letters/CourseLink.h"
#include "letters/Findings.h"
#include "letters/LetterFile.h"
#include "letters/Parts.h"
#include "letters/PdfInfo.h"
#include "letters/Templates.h"
#include "menu/Sections.h"

namespace fs = std::filesystem;
using namespace kestu;
using namespace kestu::letters;

namespace {

// A model learner's words for every placeholder of every template.
const std::map<std::string, std::string> kModelWords = {
    {"your company", "Crescent Trading Ltd"},
    {"your street", "12 University Street"},
    {"your town and postcode", "Tashkent 100095"},
    {"your country", "Uzbekistan"},
    {"date, e.g. 16 May 2027", "16 May 2027"},
    {"their company", "Parker & Hughes Ltd"},
    {"their name", "Ms Laura Bennett"},
    {"their department", "Customer Complaints Department"},
    {"their street", "18 Mill Lane"},
    {"their town and postcode", "Leeds LS1 4AB"},
    {"their country", "United Kingdom"},
    {"where you saw their advertisement", "your advertisement in Trade News of 12 May"},
    {"what you need", "your latest catalogue"},
    {"your question", "whether purchases can be made online"},
    {"your full name", "Timur Aliyev"},
    {"your position", "Purchasing Manager"},
    {"Mr or Ms and surname", "Ms Bennett"},
    {"date of their letter", "12 May"},
    {"what they asked for", "our latest catalogue and price list"},
    {"your answer to their question", "All our goods can be ordered online."},
    {"date", "17 February"},
    {"what you bought", "a Vela 500 coffee machine"},
    {"where", "your shop in King Street"},
    {"what went wrong", "the machine stopped working after only two weeks"},
    {"copies of the receipt", "copies of the receipt and the guarantee"},
    {"what you want them to do", "replace the machine free of charge"},
    {"their problem", "the late delivery of your order"},
    {"what went wrong and what you will do",
     "The goods were sent to the wrong address. We have sent them again by express delivery."},
    {"what you ask for", "send us two samples of the new fabric"},
    {"why you ask, and by when", "We would like to show them to our customers before the end of June."},
    {"invoice number", "2027-0412"},
    {"invoice date", "15 January"},
    {"amount", "£3,860.00"},
    {"due date", "14 February"},
    {"what they did this year", "another year of excellent cooperation"},
    {"a Merry Christmas and a happy New Year", "a Merry Christmas and a happy and successful New Year"},
    {"what the e-mail is about", "New delivery date"},
    {"why you are writing", "confirm the new delivery date: 14 June"},
    {"what they need to know or do", "I attach the updated schedule."},
    {"first name", "Anna"},
    {"what they sent or did", "the agenda"},
    {"your news or question", "Can we start at 10.30 instead of 9?"},
    {"when", "on Friday"},
    {"your first name", "Tom"},
    {"who asked for the report, and their position", "Helen Carter, Operations Director"},
    {"what the meeting was about", "late deliveries in the north of England"},
    {"who asked for it", "Helen Carter"},
    {"whom you met", "Swiftline Couriers"},
    {"date of the meeting", "11 March 2027"},
    {"what the recommendations are for", "ways of reducing delivery delays"},
    {"the situation that made the meeting necessary",
     "In January and February 2027, 14% of our orders arrived later than promised."},
    {"a point raised at the meeting", "Parcels are being sorted more slowly than expected."},
    {"another point raised at the meeting", "Customers are rarely told when a delivery will be late."},
    {"your first recommendation", "accept the offer of a second daily collection"},
    {"your second recommendation", "review delivery times at a follow-up meeting in June"},
    {"the date for comments", "Friday, 26 March"},
};

// Walks the placeholders in the order they stand in the text, copying the words before each and
// then its model words. A name the table lacks fails the test but still goes in without its
// brackets, so the rest of the letter is built and checked as well.
std::string fill(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    for (const Placeholder& p : placeholders(text)) {
        // `from` is the byte just past the last placeholder copied. The subtraction needs the
        // placeholders in rising order and not overlapping: an offset below `from` would wrap
        // round to a huge length.
        out.append(text.substr(from, p.offset - from));
        const auto words = kModelWords.find(std::string(p.name(text)));
        EXPECT_NE(words, kModelWords.end()) << "no model words for [" << p.name(text) << "]";
        out += words == kModelWords.end() ? std::string(p.name(text)) : words->second;
        from = p.offset + p.length;
    }
    // What follows the last placeholder, or the whole text when there is none, since `from` is
    // then still 0.
    out.append(text.substr(from));
    return out;
}

// Splits at '\n' only, so a '\r' stays at the end of its line. A final line break adds no empty
// line: "a\n" gives one line, "a". That is why `back()` in the tests below is the last line with
// something written after the last break.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

// Fills each template as a learner would and runs the checker over the result with the template's
// own kind. It ties three things together: a new placeholder needs model words, a template must
// pass the rules, and a new rule must not object to the templates.
TEST(Templates, EveryKindFilledWithTheModelsWordsChecksClean) {
    for (const LetterKind& kind : letterKinds()) {
        SCOPED_TRACE(kind.id);
        // A template without placeholders would come out of `fill` unchanged, and the check below
        // would say nothing about filling it in.
        ASSERT_FALSE(placeholders(kind.text).empty());
        const std::string letter = fill(kind.text);
        // Catches model words that hold brackets themselves, as well as a placeholder that `fill`
        // did not replace.
        EXPECT_TRUE(placeholders(letter).empty());
        // Each finding is a failure of its own, with its rule and place, so one run shows all that
        // a changed template or rule brings up.
        for (const checker::Finding& f : checker::check(letter, kind.check, checker::Lang::En))
            ADD_FAILURE() << f.rule << " at " << f.line << ":" << f.column << ": " << f.message;
    }
}

TEST(Templates, PartsComeInTheOrderTheCourseTeaches) {
    for (const LetterKind& kind : letterKinds()) {
        SCOPED_TRACE(kind.id);
        const auto all = lines(kind.text);
        // The index of the first line the predicate accepts, or -1. The -1 sorts before every real
        // line, so the order checks below also catch a part that is not there.
        const auto find = [&](auto pred) {
            for (std::size_t i = 0; i < all.size(); ++i)
                if (pred(all[i])) return static_cast<int>(i);
            return -1;
        };
        // A report has neither salutation nor close, so the checks for letters further down would
        // fail on it. It is held to its own list of line beginnings and then skipped.
        if (kind.id == "report") {
            // The heading block, then the four parts under their headings, the name last.
            int previous = -1;
            for (const char* part :
                 {"REPORT", "To: [", "From: [", "Date: [", "Subject: [", "This report has been written", "Introduction",
                  "Background", "Findings", "Recommendations", "1. [", "I would be grateful for your comments"}) {
                // Matches the beginning of a line, so a heading is found with its placeholder
                // still open, as in "To: [". The first match counts: a part that also stood
                // earlier in the text would be taken at that earlier place.
                const int at = find([&](const std::string& l) { return l.starts_with(part); });
                EXPECT_GT(at, previous) << part;
                previous = std::max(previous, at);
            }
            EXPECT_EQ(all.back(), "[your position]");
            continue;
        }
        const int salutation =
            find([](const std::string& l) { return l.starts_with("Dear ") || l.starts_with("Hi "); });
        // The first three closes are whole lines, while "See you" is matched by its beginning
        // because the template goes on with a placeholder there. A template with another close
        // needs it added here, or `close` stays -1 and the test stops below.
        const int close = find([](const std::string& l) {
            return l == "Yours faithfully," || l == "Yours sincerely," || l == "Kind regards," ||
                   l.starts_with("See you");
        });
        ASSERT_GE(salutation, 0);
        ASSERT_GT(close, salutation + 1) << "a body between the salutation and the close";
        ASSERT_LT(close + 1, static_cast<int>(all.size())) << "a name under the close";
        if (kind.check == checker::Kind::Letter) {
            // The bracket is part of the match, so only the date's placeholder counts and not a
            // line of prose that begins with the word. Being greater than 0 means it is not the
            // first line: something stands above it.
            const int date = find([](const std::string& l) { return l.starts_with("[date"); });
            EXPECT_GT(date, 0) << "the sender's address above the date";
            EXPECT_LT(date, salutation);
            // Position 0 means the last line begins with "[your", which fits both the name and the
            // position, so templates may end in either.
            EXPECT_EQ(all.back().find("[your"), 0u) << "the signature block ends the letter";
        } else if (kind.check == checker::Kind::Email) {
            EXPECT_TRUE(all.front().starts_with("Subject: ["));
        }
    }
}

TEST(Templates, KindsAreFoundByTheirCommandLineName) {
    // Compares addresses: the lookup must hand out the entry of `letterKinds()` itself and not a
    // copy, so callers may keep the pointer and compare by it.
    for (const LetterKind& kind : letterKinds()) EXPECT_EQ(findLetterKind(kind.id), &kind);
    // The names are written out here as well, since the loop above would still pass if a kind were
    // renamed or dropped. These are what users type after `--kind`.
    for (std::string_view id :
         {"enquiry", "reply", "complaint", "apology", "request", "payment", "report", "email", "informal", "greeting"})
        EXPECT_NE(findLetterKind(id), nullptr) << id;
    EXPECT_EQ(findLetterKind(""), nullptr);
    // The lookup minds upper and lower case, and an unknown name gives a null pointer, not some
    // default kind.
    EXPECT_EQ(findLetterKind("Complaint"), nullptr);
    // `letterKindNames()` is one string, so each name is looked for as a part of it. The
    // separators and the order are left free.
    for (const LetterKind& kind : letterKinds()) EXPECT_NE(letterKindNames().find(kind.id), std::string::npos);
}

// What each template is checked as, and the names "Check as:" lists.
TEST(Templates, EachKindIsCheckedAsItsChoiceAndAReportAsANote) {
    // `as` is the choice shown to the learner and `kind` the set of rules the checker applies.
    // They are two fields because the report has a choice of its own but is checked with the
    // informal rules.
    struct Row {
        const char* id;
        CheckAs as;
        checker::Kind kind;
        int section;
    };
    const Row rows[] = {
        {"enquiry", CheckAs::Letter, checker::Kind::Letter, 3},
        {"reply", CheckAs::Letter, checker::Kind::Letter, 4},
        {"complaint", CheckAs::Letter, checker::Kind::Letter, 5},
        {"apology", CheckAs::Letter, checker::Kind::Letter, 6},
        {"request", CheckAs::Letter, checker::Kind::Letter, 7},
        {"payment", CheckAs::Letter, checker::Kind::Letter, 8},
        {"report", CheckAs::Report, checker::Kind::Informal, 9},
        {"email", CheckAs::Email, checker::Kind::Email, 10},
        {"informal", CheckAs::Informal, checker::Kind::Informal, 11},
        {"greeting", CheckAs::Letter, checker::Kind::Letter, 12},
    };
    // Ties the table to the list of templates: a new kind fails here until it has a row, where
    // otherwise it would go untested.
    ASSERT_EQ(letterKinds().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const LetterKind* kind = findLetterKind(r.id);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->checkAs, r.as);
        EXPECT_EQ(kind->check, r.kind);
        EXPECT_EQ(kind->section, r.section);
    }
    // The choices in the order the window lists them, each with its rules.
    struct Choice {
        CheckAs as;
        checker::Kind kind;
        const char* en;
        const char* ru;
        const char* title;
    };
    // The position in this table counts, because it is compared index by index with
    // `kCheckChoices` below. A changed order is a change in what the window lists, not only in the
    // test.
    const Choice choices[] = {
        {CheckAs::Letter, checker::Kind::Letter, "letter", "письмо", "Letter"},
        {CheckAs::Email, checker::Kind::Email, "business e-mail", "деловое e-mail", "Business e-mail"},
        {CheckAs::Informal, checker::Kind::Informal, "informal e-mail", "неофициальное e-mail", "Informal e-mail"},
        {CheckAs::Report, checker::Kind::Informal, "report", "отчёт", "Report"},
    };
    ASSERT_EQ(kCheckChoices.size(), std::size(choices));
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        SCOPED_TRACE(choices[i].en);
        EXPECT_EQ(kCheckChoices[i].as, choices[i].as);
        // Looks the choice up by its value and expects the very entry at index `i`. Together with
        // the line before, this fails if two entries had the same value or the lookup returned a
        // copy.
        EXPECT_EQ(&checkChoice(choices[i].as), &kCheckChoices[i]);
        EXPECT_EQ(kCheckChoices[i].kind, choices[i].kind);
        EXPECT_EQ(kCheckChoices[i].name.en, choices[i].en);
        EXPECT_EQ(kCheckChoices[i].name.ru, choices[i].ru);
        EXPECT_EQ(kCheckChoices[i].title, choices[i].title);
    }
}

// What "Check as:" shows once a text is checked as a kind: a report stays a
// report, any other choice gives way to the kind's own.
TEST(Templates, TheChoiceShownFollowsTheKindChecked) {
    // `shown` is the choice on display before the check, `kind` what the text was checked as and
    // `want` the choice on display afterwards.
    struct Row {
        const char* name;
        checker::Kind kind;
        CheckAs shown, want;
    };
    // Informal is the one kind in this table that two choices share, so there the old choice
    // decides: Report stays, while Letter gives way to Informal. For Letter and Email the kind
    // alone settles it, even when Report was shown.
    const Row rows[] = {
        {"a report checked as a note stays a report", checker::Kind::Informal, CheckAs::Report, CheckAs::Report},
        {"a note stays a note", checker::Kind::Informal, CheckAs::Informal, CheckAs::Informal},
        {"a letter checked as a note", checker::Kind::Informal, CheckAs::Letter, CheckAs::Informal},
        {"a report checked as a letter", checker::Kind::Letter, CheckAs::Report, CheckAs::Letter},
        {"a report checked as an e-mail", checker::Kind::Email, CheckAs::Report, CheckAs::Email},
        {"a letter stays a letter", checker::Kind::Letter, CheckAs::Letter, CheckAs::Letter},
    };
    for (const Row& r : rows) EXPECT_EQ(checkChoiceFor(r.kind, r.shown), r.want) << r.name;
}

TEST(Templates, PlaceholdersOnOneLine) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> names;
    };
    // The rules at the edges: empty brackets name nothing, a bracket must be closed on its own
    // line, and of two opening brackets the later one counts, so "[[inner]" gives "inner". The
    // Cyrillic name shows that offsets and lengths in bytes do not cut a character of several
    // bytes.
    const Case cases[] = {
        {"[a]", {"a"}},
        {"x [your name], [date] y", {"your name", "date"}},
        {"[]", {}},
        {"[open\nclosed]", {}},
        {"[[inner]", {"inner"}},
        {"no ] bracket [", {}},
        {"[Имя]", {"Имя"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string_view> names;
        // `name` is given the text again because a placeholder holds an offset and a length, not
        // the words. It has to be the same text that was searched.
        for (const Placeholder& p : placeholders(c.text)) names.push_back(p.name(c.text));
        EXPECT_EQ(names, c.names);
    }
}

TEST(Findings, SpansCountCodePointsPerLineAndUnderlineSomethingVisible) {
    // Columns and lengths in a finding count code points from 1, while `start` and the two span
    // lengths count UTF-16 units from 0. The two agree until a character outside the BMP comes
    // before the place.
    struct Case {
        std::u16string_view text;
        int line, column, length;
        int start, spanLength;        // findingSpan
        int underStart, underLength;  // underlineSpan; -1: nothing
    };
    // In "\U0001F600 don't" the face is one column but two units, so column 3 starts at unit 2 + 1
    // = 3. In "Dear Ms Hall\nx" column 13 with length 0 is unit 12, the line break, so the
    // underline falls back to the letter at unit 11. In "Hi\r\nthere" the '\r' counts as the
    // line's end too, and the underline goes to the "i".
    const Case cases[] = {
        {u"Dear Sirs,", 1, 6, 4, 5, 4, 5, 4},
        {u"a\nI don't.", 2, 3, 5, 4, 5, 4, 5},
        // Cyrillic is one unit per code point; a character outside the BMP is two.
        {u"Привет don't", 1, 8, 5, 7, 5, 7, 5},
        {u"\U0001F600 don't", 1, 3, 5, 3, 5, 3, 5},
        // A missing part: the character after the place, else the one before.
        {u"Dear Ms Hall\nx", 1, 13, 0, 12, 0, 11, 1},
        {u"Dear Ms Hall", 1, 1, 0, 0, 0, 0, 1},
        {u"\U0001F600", 1, 2, 0, 2, 0, 0, 2},
        {u"Hi\r\nthere", 1, 3, 0, 2, 0, 1, 1},
        // An empty line holds nothing to underline.
        {u"a\n\nb", 2, 1, 0, 2, 0, -1, 0},
        // Outside the text: nothing.
        {u"short", 1, 4, 5, -1, 0, -1, 0},
        {u"one line", 2, 1, 1, -1, 0, -1, 0},
        {u"x", 0, 1, 1, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << ":" << c.column << "+" << c.length);
        checker::Finding f;
        f.line = c.line;
        f.column = c.column;
        f.length = c.length;
        const TextSpan span = findingSpan(c.text, f);
        EXPECT_EQ(span.start, c.start);
        // A place outside the text is told by its start of -1. Its length is not compared, as
        // there is no span for it to measure.
        if (span.valid()) {
            EXPECT_EQ(span.length, c.spanLength);
        }
        const TextSpan under = underlineSpan(c.text, f);
        EXPECT_EQ(under.start, c.underStart);
        if (under.valid()) {
            EXPECT_EQ(under.length, c.underLength);
        }
    }
}

// Gives each test an empty folder of its own under /tmp and removes it afterwards. Tests may
// therefore count the entries in it to show that a save left no temporary file behind.
class LetterFileTest : public testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because `mkdtemp` puts the name it
        // chose over the six X's. The folder it makes has mode 0700.
        char pattern[] = "/tmp/letters-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0700);
        // The mode is set back to 0700 just before this, since a test may have narrowed it, and a
        // folder without write permission could not be emptied by an ordinary user.
        fs::remove_all(dir);
    }
    // Returns the raw bytes. A file that cannot be opened gives an empty string, the same as an
    // empty file, so a test that cares about the difference must ask for existence as well.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file when the call returns. An existing file is emptied and written in place: it keeps its
    // mode and its inode, unlike one that is replaced by a rename.
    void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Counts the direct entries of the folder, hidden files, links and subfolders included, but
    // not what lies inside subfolders. A leftover temporary file shows even when its name starts
    // with a dot.
    std::size_t entries() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

// Whether the letter's file changed since the window read it: its bytes
// decide, never its time.
TEST_F(LetterFileTest, AFileHasChangedWhenItsBytesHaveNotWhenItIsOnlyTouched) {
    // Splits the nanoseconds into whole seconds and the rest: 1'800'000'005'000'000'000 becomes
    // 1,800,000,005 seconds and 0 nanoseconds. Both the access time and the modification time are
    // set. The ASSERT inside leaves only this lambda, not the test.
    const auto setTime = [](const fs::path& p, long long ns) {
        const timespec times[2] = {{time_t(ns / 1000000000), long(ns % 1000000000)},
                                   {time_t(ns / 1000000000), long(ns % 1000000000)}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
    };
    constexpr long long kRead = 1'800'000'000'000'000'000LL;  // the time the window read it at
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> after;  // what befalls the file once it is read
        FileChange want;
    };
    const Row rows[] = {
        {"left alone", [](const fs::path&) {}, FileChange::None},
        {"touched: a later time, the same bytes", [&](const fs::path& p) { setTime(p, kRead + 5'000'000'000LL); },
         FileChange::None},
        {"rewritten with the same bytes",
         [&](const fs::path& p) {
             write(p, "Dear Sir,\n");
             setTime(p, kRead + 1);
         },
         FileChange::None},
        {"other bytes of another size", [&](const fs::path& p) { write(p, "Dear Madam,\n"); }, FileChange::Changed},
        {"other bytes of the same size at the same nanosecond",
         [&](const fs::path& p) {
             write(p, "Dear Sue,\n\n");
             setTime(p, kRead);
         },
         FileChange::Changed},
        {"emptied", [&](const fs::path& p) { write(p, ""); }, FileChange::Changed},
        {"removed", [](const fs::path& p) { fs::remove(p); }, FileChange::Removed},
        {"replaced by a folder",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         FileChange::Removed},
    };
    // Each row makes the file anew, gives it the fixed time and takes the stamp, and only then
    // lets something happen to it. The time has to be set before the stamp, or the stamp would
    // hold the time of writing.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path letter = dir / "letter.txt";
        // `remove_all` and not `remove`, because a row may leave a folder under this name.
        fs::remove_all(letter);
        write(letter, "Dear Sir,\n");
        setTime(letter, kRead);
        const FileStamp read = stampOf(letter);
        ASSERT_TRUE(read.exists);
        r.after(letter);
        EXPECT_EQ(changeSince(read, stampOf(letter)), r.want);
    }
    // A name where nothing was: there now, or still not.
    const fs::path fresh = dir / "new.txt";
    // The stamp of a name with no file is a valid value with `exists` false. Two such stamps
    // compare as no change, so a window for a letter not saved yet is not warned.
    const FileStamp none = stampOf(fresh);
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(changeSince(none, stampOf(fresh)), FileChange::None);
    // An empty file where nothing was is a change although there are no bytes to compare: its
    // being there is enough.
    write(fresh, "");
    EXPECT_EQ(changeSince(none, stampOf(fresh)), FileChange::Changed);
}

TEST_F(LetterFileTest, SavedTextReadsBackByteForByte) {
    const std::string text = "Hurmatli — Уважаемый \U0001F600\nDear Ms Hall,\n\nno newline at the end";
    std::string why;
    const std::string path = dir / "letter.txt";
    ASSERT_TRUE(writeLetter(path, text, why)) << why;
    EXPECT_EQ(read(path), text);
    // The second text is shorter on purpose. If the save wrote over the old file without cutting
    // it, the end of the first text would still follow "shorter".
    ASSERT_TRUE(writeLetter(path, "shorter", why)) << why;
    EXPECT_EQ(read(path), "shorter");
    EXPECT_EQ(readLetter(path, why), "shorter");
    EXPECT_EQ(entries(), 1u) << "no temporary file left beside it";
}

TEST_F(LetterFileTest, SavingKeepsTheFilesPermissions) {
    const std::string path = dir / "letter.txt";
    write(path, "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check
    // below can tell a mode carried over from one freshly made.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string why;
    ASSERT_TRUE(writeLetter(path, "new", why)) << why;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // `st_mode` also holds the type of the file, which the mask 0777 takes off before the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

namespace {

// Runs `body` in a child process and returns what it reports; nullopt when
// the child did not end by itself within `seconds` or died. A read that
// blocks then fails the test instead of hanging it.
std::optional<std::string> inChild(const std::function<std::string()>& body, unsigned seconds = 20) {
    // The child's only way back to the test: it has its own copy of memory, so what `body` changes
    // in captured variables, and any gtest failure inside it, never reaches the parent. That is
    // why the bodies return their results as text.
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    // The child ends with `_exit`, so it neither flushes output it inherited from the parent nor
    // goes on to run TearDown and the remaining tests a second time. The alarm is what ends a body
    // that blocks: with no handler set, its signal kills the child.
    if (pid == 0) {
        ::close(out[0]);
        ::alarm(seconds);
        const std::string report = body();
        // A pipe may take less than it is offered, so the write goes on from where the last one
        // stopped until the whole report is through.
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(out[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string report;
    char buffer[4096];
    // Reads until the end of the pipe, which comes when no process holds its writing end any more.
    // That is why the parent closes its own copy first. The read also comes before `waitpid`,
    // since a child with a report larger than the pipe can hold would wait for a reader and never
    // end.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal, the alarm's included, has not exited in this sense, and its
    // report may be cut short. It is dropped, so callers see nullopt and not half a result.
    if (!WIFEXITED(status)) return std::nullopt;
    return report;
}

}  // namespace

TEST_F(LetterFileTest, ReadingDropsAByteOrderMarkAndRefusesWhatIsNoText) {
    std::string why;
    write(dir / "bom.txt",
          "\xEF\xBB\xBF"
          "Dear Sir,");
    EXPECT_EQ(readLetter(dir / "bom.txt", why), "Dear Sir,");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    write(dir / "latin1.txt", "Dear Sir,\ncaf\xE9");
    write(dir / "big.txt", std::string(4096, 'x'));
    // `err` is the code handed to the caller and `why` a part of the message. A null `why` leaves
    // the wording unchecked, as for the missing file, where only the code is compared.
    struct Case {
        const char* name;
        std::string path;
        std::size_t maxBytes;
        int err;
        const char* why;
    };
    const Case cases[] = {
        {"not UTF-8", dir / "latin1.txt", kMaxLetterBytes, EILSEQ, "not valid UTF-8 text (line 2, byte 4)"},
        {"a folder", dir, kMaxLetterBytes, EISDIR, "is a directory"},
        {"missing", dir / "missing.txt", kMaxLetterBytes, ENOENT, nullptr},
        // Neither blocks in the open nor reads without end.
        {"a FIFO with no writer", dir / "fifo", kMaxLetterBytes, kErrNotAFile, "not a regular file"},
        {"an endless device", "/dev/zero", kMaxLetterBytes, kErrNotAFile, "not a regular file"},
        {"larger than the limit", dir / "big.txt", 4095, EFBIG, "larger than 4095 bytes"},
        // Says it is empty, then gives more than the limit.
        {"a file that grows as it is read", "/proc/self/maps", 16, EFBIG, "larger than 16 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = inChild([&] {
            std::string why;
            int err = 0;
            // The fourth argument, the form of the text, may be null when the caller does not need
            // it. The limit is passed explicitly so that a case can be refused for its size with a
            // small file.
            const auto text = readLetter(c.path, why, &err, nullptr, c.maxBytes);
            return std::string(text ? "read" : "refused") + " " + std::to_string(err) + " " + why;
        });
        ASSERT_TRUE(report.has_value()) << "the read did not return";
        // The space after the number belongs to the comparison: without it an expected code of 2
        // would also accept 21.
        const std::string expected = "refused " + std::to_string(c.err) + " ";
        EXPECT_TRUE(report->starts_with(expected)) << *report;
        if (c.why != nullptr) {
            EXPECT_NE(report->find(c.why), std::string::npos) << *report;
        }
    }
    // At the limit itself it is read.
    EXPECT_EQ(readLetter(dir / "big.txt", why, nullptr, nullptr, 4096), std::string(4096, 'x'));
}

TEST_F(LetterFileTest, PipesDevicesAndEndlessInputNeverHoldUpTheCheckCommand) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A stream without end on standard input, as `< /dev/zero` gives.
    struct Zeros : std::streambuf {
        char block[4096] = {};
        // Called when the block is used up. It offers the same block again and returns its first
        // byte, 0, so the stream never reports its end. The base class would return the
        // end-of-file value here.
        int_type underflow() override {
            setg(block, block, block + sizeof block);
            return 0;
        }
    };
    struct Case {
        const char* name;
        std::string file;
        const char* why;
    };
    const Case cases[] = {
        {"a FIFO with no writer", dir / "fifo", "not a regular file"},
        {"an endless device", "/dev/zero", "not a regular file"},
        {"a folder", dir, "is a directory"},
        {"endless standard input", "-", "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = inChild([&] {
            Zeros zeros;
            std::istream in(&zeros);
            std::ostringstream out, err;
            // The endless stream is handed to each case, but only "-" names standard input as the
            // file. The other cases must be refused by looking at the path they name.
            const int status = runCheck({"--check", c.file}, in, out, err, checker::Lang::En);
            return std::to_string(status) + " " + err.str();
        });
        ASSERT_TRUE(report.has_value()) << "the check did not return";
        // The report is the exit status, a space and the error output, so this checks that the
        // status is 2 and that the message begins with the program and the file as it was named.
        EXPECT_TRUE(report->starts_with("2 letters: " + c.file + ": ")) << *report;
        EXPECT_NE(report->find(c.why), std::string::npos) << *report;
        // Exactly one line break: the reason is a single line, not followed by findings or by a
        // second message.
        EXPECT_EQ(std::count(report->begin(), report->end(), '\n'), 1) << *report;
    }
}

TEST(TextForm, ASaveKeepsTheFilesLineEndingsAndByteOrderMark) {
    // `bytes` is the file on disk, `text` the same letter in the editor, where lines end in '\n'
    // alone and there is no byte order mark. `form` is what has to be remembered between the two
    // so that a save can restore the file.
    struct Case {
        const char* name;
        std::string bytes;
        TextForm form;
        std::string text;   // in the editor
        std::string saved;  // the editor's text saved back; "" for the same bytes
    };
    const std::string bom = "\xEF\xBB\xBF";
    // The most frequent line ending becomes the form. "a\r\nb\nc\r\nd\r\n" has three CRLF and one
    // LF, so the save writes four CRLF. In "a\rb\nc" each kind occurs once and the earlier, CR,
    // wins, giving "a\rb\rc". A file with no line break counts as LF, even with a byte order mark.
    const Case cases[] = {
        {"LF", "Dear Sir,\n\nThank you.\n", {false, LineEnding::LF}, "Dear Sir,\n\nThank you.\n", ""},
        {"CRLF", "Dear Sir,\r\n\r\nThank you.\r\n", {false, LineEnding::CRLF}, "Dear Sir,\n\nThank you.\n", ""},
        {"lone CR", "Dear Sir,\r\rThank you.", {false, LineEnding::CR}, "Dear Sir,\n\nThank you.", ""},
        {"BOM and CRLF", bom + "Dear Sir,\r\nThank you.", {true, LineEnding::CRLF}, "Dear Sir,\nThank you.", ""},
        {"BOM and one line", bom + "Dear Sir,", {true, LineEnding::LF}, "Dear Sir,", ""},
        {"U+2028 is no line ending",
         "Dear Sir,\xE2\x80\xA8Thank you.\r\n",
         {false, LineEnding::CRLF},
         "Dear Sir,\xE2\x80\xA8Thank you.\n",
         ""},
        // Most lines end in CRLF: the stray LF is brought in line with them.
        {"mixed, CRLF most", "a\r\nb\nc\r\nd\r\n", {false, LineEnding::CRLF}, "a\nb\nc\nd\n", "a\r\nb\r\nc\r\nd\r\n"},
        {"mixed, a tie goes to the first", "a\rb\nc", {false, LineEnding::CR}, "a\nb\nc", "a\rb\rc"},
    };
    // This test does not use the fixture, so it makes a folder of its own and removes it at the
    // end.
    char pattern[] = "/tmp/letters-form-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formOf(c.bytes), c.form);
        EXPECT_EQ(toEditorText(c.bytes), c.text);
        // An empty `saved` stands for the file's own bytes. Only the mixed files differ, since
        // their stray endings are brought into line when they are saved.
        const std::string saved = c.saved.empty() ? c.bytes : c.saved;
        EXPECT_EQ(applyForm(c.text, c.form), saved);
        // Through the file: read, then saved with the form it was read in.
        const std::string path = dir / "letter.txt";
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string why;
        TextForm form;
        // Reading fills `form` as well as returning the text. The two belong together: the same
        // form goes into `WriteOptions` below, as the editor must do between opening a letter and
        // saving it.
        const auto text = readLetter(path, why, nullptr, &form);
        // Compares the optional with the expected text, so a refused read fails here too, and
        // `*text` below is used only when there is a value.
        ASSERT_EQ(text, c.text) << why;
        WriteOptions options;
        options.form = form;
        ASSERT_TRUE(writeLetter(path, *text, why, nullptr, options)) << why;
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    }
    fs::remove_all(dir);
}

TEST_F(LetterFileTest, AFailedRenameRemovesTheTemporaryFile) {
    // The target is a non-empty folder: the data is written, the rename fails.
    const fs::path target = dir / "letter.txt";
    fs::create_directory(target);
    write(target / "inside", "x");
    std::string why;
    EXPECT_FALSE(writeLetter(target, "text", why));
    EXPECT_FALSE(why.empty());
    // The one entry is the folder that stands in the letter's place. The file inside it is not
    // counted, so a second entry could only be a temporary file left by the failed save.
    EXPECT_EQ(entries(), 1u);
}

TEST(Autosave, ACopyNamesItsLetterAndKeepsItsBytes) {
    struct Case {
        const char* name;
        AutosaveOrigin origin;
        std::string text;
    };
    // The second text holds lines that look like the copy's own header, so decoding must stop at
    // the first empty line and take the rest as it is. The path with "%20" and a line break needs
    // escaping, the percent sign included. The length 11 brings the NUL in the middle, and the
    // literal's closing one, into the string.
    const Case cases[] = {
        {"new letter", {"", ""}, ""},
        {"new letter of a kind", {"", "complaint"}, "Dear Sir,\n\nkestu-letters autosave 1\nfile /x\n\n"},
        {"file with odd characters", {"/tmp/a%20b\nc d/письмо.txt", ""}, "\r\nno newline at the end \U0001F600"},
        {"file and kind", {"/home/l/x.txt", "email"}, std::string("nul\0inside", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = encodeAutosave(c.origin, c.text);
        // The letter is stored unescaped at the end of the copy. Only the header is encoded, so
        // the text needs no treatment however odd its bytes are.
        EXPECT_TRUE(bytes.ends_with(c.text));
        const auto back = decodeAutosave(bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->origin, c.origin);
        EXPECT_EQ(back->text, c.text);
    }
    // In order: nothing at all, a text without the header, a header with no empty line to end it,
    // a file line with no path, an escape cut short and an escape that is not hexadecimal. Each
    // must give no copy, not a copy with a guessed path.
    for (const char* broken :
         {"", "Dear Sir,", "kestu-letters autosave 1\nfile /x\n", "kestu-letters autosave 1\nfile\n\n",
          "kestu-letters autosave 1\nfile /a%4\n\n", "kestu-letters autosave 1\nfile /a%zz\n\n"})
        EXPECT_FALSE(decodeAutosave(broken).has_value()) << broken;
}

TEST(LetterFile, ReasonsReadInTheLearnersLanguage) {
    struct Case {
        int err;
        const char *en, *ru, *uz;
    };
    // Codes from the system and the program's own `kErr…` codes go through the same `int` and the
    // same function. Only a telling part of each sentence is compared, so the wording around it
    // may change.
    const Case cases[] = {
        {EACCES, "no permission", "нет прав", "huquqi yoʻq"},
        {EROFS, "read-only", "только для чтения", "faqat oʻqish"},
        {ENOSPC, "no space left", "не осталось места", "boʻsh joy qolmadi"},
        {ENOTDIR, "a file, not a folder", "файл, а не папка", "papka emas, fayl"},
        {EILSEQ, "not UTF-8", "не является текстом", "UTF-8 kodlashdagi matn emas"},
        {EFBIG, "too large", "слишком большой", "juda katta"},
        {kErrNotAFile, "not an ordinary file", "не обычный файл", "oddiy fayl emas"},
        {kErrReadOnlyLetter, "read-only", "только для чтения", "faqat oʻqish"},
        {kErrFolderNotOwned, "another user", "другому пользователю", "boshqa foydalanuvchi"},
        {kErrFolderOpenToOthers, "other users can write", "могут писать другие", "boshqa foydalanuvchilar yoza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_NE(explainError(c.err, checker::Lang::En).find(c.en), std::string::npos);
        EXPECT_NE(explainError(c.err, checker::Lang::Ru).find(c.ru), std::string::npos);
        EXPECT_NE(explainError(c.err, checker::Lang::Uz).find(c.uz), std::string::npos);
    }
    // A rare one still names itself in the learner's words, with the number.
    const std::string rare = explainError(EXDEV, checker::Lang::Uz);
    EXPECT_TRUE(rare.starts_with("tizim xatosi " + std::to_string(EXDEV))) << rare;
}

namespace {

// What a save in a child process found: its errno, the old file, temporaries.
struct ChildSave {
    bool ran = false;
    bool saved = false;
    int err = 0;
    std::string old;      // the old file's text afterwards
    std::size_t entries;  // files in its folder afterwards
    std::string skip;     // why the case could not be set up here
};

// Runs `setUp` then the save in a child, so that a changed user or a mount
// namespace ends with it. `setUp` returns "" or why it cannot run here.
ChildSave saveInChild(const fs::path& folder, const std::function<std::string()>& setUp, std::size_t bytes) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        std::string report;
        // Runs in the child and before the save, so a changed user or a new mount applies to the
        // save and is gone with the process. What it does to real files and their modes stays, and
        // the tests have to undo it.
        const std::string skip = setUp();
        if (!skip.empty()) {
            report = "skip " + skip;
        } else {
            std::string why;
            int err = 0;
            const bool saved = writeLetter(folder / "letter.txt", std::string(bytes, 'x'), why, &err);
            // Reads the first line of whatever now has the letter's name. A save that had written
            // its x's there would show here in place of the old text.
            std::string old;
            std::ifstream in(folder / "letter.txt", std::ios::binary);
            std::getline(in, old);
            std::error_code ec;
            // The form with an error code does not throw. A folder that cannot be opened gives the
            // end iterator, so the count is 0, as it is where the path leads through a file.
            const auto n = std::distance(fs::directory_iterator(folder, ec), {});
            // One line such as "0 13 1 the old letter": saved or not, the errno, the number of
            // files and the old text. The text comes last because it may hold spaces.
            report = std::to_string(saved) + " " + std::to_string(err) + " " + std::to_string(n) + " " + old;
        }
        [[maybe_unused]] auto w = ::write(out[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildSave r;
    if (report.starts_with("skip ")) {
        r.skip = report.substr(5);
        return r;
    }
    std::istringstream in(report);
    in >> r.saved >> r.err >> r.entries;
    // Drops the single space that separates the count from the text, since `>>` stops in front of
    // it. Without this the old text would come back with a space at its start.
    in.get();
    std::getline(in, r.old);
    // A child killed by a signal did not run to its end, whatever the fields hold. The tests stop
    // at this flag before they judge the save itself.
    r.ran = !in.bad() && WIFEXITED(status);
    return r;
}

}  // namespace

TEST_F(LetterFileTest, ASaveThatCannotBeWrittenSaysWhyAndLeavesTheOldFile) {
    const fs::path mnt = dir / "mnt";
    fs::create_directory(mnt);
    // Returns an empty string, the sign for "set up", so that it can be the whole of a case's
    // `setUp`.
    const auto writeOld = [](const fs::path& folder) {
        std::ofstream(folder / "letter.txt") << "the old letter\n";
        return std::string();
    };
    // A folder of its own, mounted where only this child sees it.
    const auto mountTmpfs = [&](const char* options) -> std::string {
        // A new mount namespace needs rights that an ordinary user or a container may lack. The
        // reason is returned and not asserted, so the case is skipped there.
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
        // A new namespace starts with the mounts of the old one, often still shared with it.
        // Making them all private first keeps the tmpfs from appearing outside the child as well.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, options) != 0)
            return std::string("no tmpfs: ") + std::strerror(errno);
        return std::string();
    };
    // `folder` is where the save is tried, `bytes` how long the new letter is and `oldFile`
    // whether a letter stands there beforehand that must survive the failure.
    struct Case {
        const char* name;
        fs::path folder;
        std::function<std::string()> setUp;
        std::size_t bytes;
        int err;
        bool oldFile;
    };
    // The first two cases set up real files below `dir`. For "a folder inside a file" `writeOld`
    // makes letter.txt an ordinary file, and the save then treats that file as its folder, hence
    // ENOTDIR. The disk cases work on `mnt`, an empty folder to the parent, with content only in
    // the child's namespace.
    const Case cases[] = {
        {"a read-only folder, as a learner who is not root", dir / "ro",
         [&] {
             const fs::path ro = dir / "ro";
             fs::create_directory(ro);
             writeOld(ro);
             if (::geteuid() == 0) {
                 // Root ignores a folder's permissions: the save runs as nobody.
                 const passwd* nobody = ::getpwnam("nobody");
                 if (nobody == nullptr) return std::string("no user nobody");
                 ::chmod(dir.c_str(), 0711);
                 // The order matters. Only root may give files away, so the owners change first;
                 // and after `setuid` the process may no longer change its group, so `setgid`
                 // comes before it. The test's folder was opened to 0711 just above, since its
                 // 0700 would keep nobody from reaching the folder inside.
                 if (::chown(ro.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
                     ::chown((ro / "letter.txt").c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
                     ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                     return std::string("cannot become nobody");
             }
             ::chmod(ro.c_str(), 0500);
             return std::string();
         },
         10, EACCES, true},
        {"a folder inside a file", dir / "letter.txt", [&] { return writeOld(dir); }, 10, ENOTDIR, false},
        {"sysfs, closed even to root", "/sys/kernel", [] { return std::string(); }, 10, EACCES, false},
        {"a read-only disk", mnt,
         [&] {
             if (auto skip = mountTmpfs("size=64k"); !skip.empty()) return skip;
             writeOld(mnt);
             // The remount comes after the old letter is written, because nothing can be put on
             // the disk once it is read-only.
             if (::mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                 return std::string("no read-only remount");
             return std::string();
         },
         10, EROFS, true},
        {"a full disk", mnt,
         [&] {
             if (auto skip = mountTmpfs("size=16k"); !skip.empty()) return skip;
             writeOld(mnt);
             std::ofstream filler(mnt / "filler", std::ios::binary);
             // Writes 1 KiB at a time and flushes each, so the stream fails as soon as the disk is
             // full and the loop ends. The disk holds 16 KiB and the loop offers 64, so it fills
             // up. The letter of 65536 bytes would not fit even on the empty disk.
             for (int i = 0; i < 64 && filler; ++i) filler << std::string(1024, '.') << std::flush;
             return std::string();
         },
         65536, ENOSPC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildSave r = saveInChild(c.folder, c.setUp, c.bytes);
        if (!r.skip.empty()) {
            // Only the mount cases need rights a container may lack.
            EXPECT_TRUE(c.folder == mnt) << r.skip;
            std::cerr << "[ SKIPPED  ] " << c.name << ": " << r.skip << "\n";
            continue;
        }
        // Without this, a child that died in the middle would leave the fields at their defaults
        // and could pass for a save that was refused.
        ASSERT_TRUE(r.ran);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.err, c.err) << std::strerror(r.err);
        // Where there was no letter to begin with, or the folder is not the test's own, neither
        // the old text nor the number of files says anything.
        if (c.oldFile) {
            EXPECT_EQ(r.old, "the old letter");
            // The old letter (and the filler on the full disk): no temporary file.
            EXPECT_EQ(r.entries, c.err == ENOSPC ? 2u : 1u);
        }
        ::chmod(dir.c_str(), 0700);
    }
    ::chmod((dir / "ro").c_str(), 0700);
}

TEST_F(LetterFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    // The letter's folder read-only for whoever runs the test: a read-only
    // bind mount where only the child sees it (root ignores permissions),
    // else the folder's own mode.
    const fs::path folder = dir / "letters";
    fs::create_directory(folder);
    std::ofstream(folder / "letter.txt") << "the old letter\n";
    const ChildSave r = saveInChild(
        folder,
        [&]() -> std::string {
            // For an ordinary user the folder's mode is enough. The change is to the real folder
            // and outlasts the child, so the parent sets it back after the save.
            if (::geteuid() != 0) return ::chmod(folder.c_str(), 0500) == 0 ? "" : "no chmod";
            if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
            // A bind mount takes two steps: the folder is first mounted on itself and then
            // remounted read-only, since the kernel does not apply the read-only flag in the first
            // call. Only the mount is closed; the folder's own mode stays as it is.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                return std::string("no read-only bind mount: ") + std::strerror(errno);
            return "";
        },
        10);
    ::chmod(folder.c_str(), 0700);
    if (!r.skip.empty()) GTEST_SKIP() << r.skip;
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.saved);
    // The code tells which way the folder was closed: the read-only mount that root uses gives
    // EROFS, the mode that others use gives EACCES.
    EXPECT_EQ(r.err, ::geteuid() == 0 ? EROFS : EACCES) << std::strerror(r.err);
    EXPECT_EQ(r.old, "the old letter");
    EXPECT_EQ(r.entries, 1u);
}

TEST_F(LetterFileTest, ASymlinkedLetterStaysALinkAndItsTargetTakesTheText) {
    // The letter lives in a folder of its own, reached through links.
    fs::create_directory(dir / "real");
    fs::create_directory(dir / "desk");
    write(dir / "real" / "letter.txt", "old text");
    ASSERT_EQ(::chmod((dir / "real" / "letter.txt").c_str(), 0640), 0);
    // A relative link is resolved from the folder that holds it, here `dir/desk`, so
    // "../real/letter.txt" is `dir/real/letter.txt`. Resolving it from the working directory would
    // miss the file.
    fs::create_symlink("../real/letter.txt", dir / "desk" / "letter.txt");  // relative
    fs::create_symlink(dir / "desk" / "letter.txt", dir / "chained.txt");   // a link to a link
    // The target does not exist yet. Saving through the link has to create `gone.txt` beside it
    // and not put a file in the link's place.
    fs::create_symlink("gone.txt", dir / "dangling.txt");
    struct Case {
        const char* name;
        fs::path link;
        fs::path target;
    };
    const Case cases[] = {
        {"a relative link", dir / "desk" / "letter.txt", dir / "real" / "letter.txt"},
        {"a link to a link", dir / "chained.txt", dir / "real" / "letter.txt"},
        {"a link to no file yet", dir / "dangling.txt", dir / "gone.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text differs from case to case. The first two share a target, so with equal texts
        // the second could pass on what the first had written.
        const std::string text = std::string("new text through ") + c.name;
        std::string why;
        ASSERT_TRUE(writeLetter(c.link, text, why)) << why;
        EXPECT_TRUE(fs::is_symlink(c.link)) << "the link stays a link";
        EXPECT_EQ(read(c.target), text);
        EXPECT_EQ(readLetter(c.link, why), text);
    }
    // The target was given 0640 before two saves replaced it. The mode has to come from the file
    // at the end of the link.
    EXPECT_EQ(fs::status(dir / "real" / "letter.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing left beside the links or the targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "desk"), {}), 1);
    EXPECT_EQ(entries(), 5u);  // real, desk, chained, dangling, gone

    // A link to itself never reaches a file. Following links must end with ELOOP and not go round
    // for ever.
    fs::create_symlink("loop.txt", dir / "loop.txt");
    std::string why;
    int err = 0;
    EXPECT_FALSE(writeLetter(dir / "loop.txt", "x", why, &err));
    EXPECT_EQ(err, ELOOP);
}

TEST_F(LetterFileTest, AReadOnlyLetterIsReplacedOnlyWhenTheLearnerSaysSo) {
    const std::string path = dir / "letter.txt";
    write(path, "the signed letter");
    // A rename needs write permission for the folder, not for the file it replaces, so the system
    // itself would let this save through. The refusal has to come from the save looking at the
    // file's mode.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string why;
    int err = 0;
    EXPECT_FALSE(writeLetter(path, "changed", why, &err));
    EXPECT_EQ(err, kErrReadOnlyLetter);
    EXPECT_EQ(why, "the file is read-only");
    EXPECT_EQ(read(path), "the signed letter");
    EXPECT_EQ(entries(), 1u);
    EXPECT_NE(explainError(err, checker::Lang::Ru).find("только для чтения"), std::string::npos);

    WriteOptions confirmed;
    // The consent travels with the one call in its options. A later save without it is refused
    // again, because the mode stays 0444.
    confirmed.replaceReadOnly = true;
    ASSERT_TRUE(writeLetter(path, "changed", why, &err, confirmed)) << why;
    EXPECT_EQ(read(path), "changed");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << "still read-only afterwards";
    EXPECT_EQ(entries(), 1u);
}

TEST_F(LetterFileTest, NewFilesTakeTheUmaskWhichStaysAsItWas) {
    // In a child, so that its umask is its own.
    struct Case {
        mode_t umask;
        unsigned letter;  // a new letter's mode
    };
    // A new letter gets 0666 without the bits of the umask: 022 leaves 0644, 027 leaves 0640, 077
    // leaves 0600 and 0 leaves all of 0666.
    for (const Case c : {Case{022, 0644}, Case{027, 0640}, Case{077, 0600}, Case{0, 0666}}) {
        SCOPED_TRACE(c.umask);
        const fs::path folder = dir / ("u" + std::to_string(c.umask));
        const auto report = inChild([&] {
            ::umask(c.umask);
            std::string why;
            int err = 0;
            const bool saved = writeLetter(folder.string() + ".txt", "Dear Sir,", why, &err);
            AutosaveSlot slot(folder / "state" / "kestu");
            const bool copied = slot.write({"", ""}, "Dear Sir,", err);
            // `umask` returns the mask it replaces, so this is how the test reads the current one.
            // It comes after both writes and shows that neither left a mask of its own in force.
            const mode_t after = ::umask(0);
            struct stat letter {
            }, copy{}, state{}, parent{};
            ::stat((folder.string() + ".txt").c_str(), &letter);
            ::stat(slot.path().c_str(), &copy);
            ::stat((folder / "state" / "kestu").c_str(), &state);
            ::stat((folder / "state").c_str(), &parent);
            std::ostringstream out;
            // With umask 022 the line reads "11 22 644 600 700 700": both writes succeeded, the
            // mask in octal, the letter, the copy, the folder of copies and the folder above it.
            // Even umask 0 must give 600 and 700 for the last three.
            out << std::oct << saved << copied << " " << after << " " << (letter.st_mode & 0777) << " "
                << (copy.st_mode & 0777) << " " << (state.st_mode & 0777) << " " << (parent.st_mode & 0777);
            return out.str();
        });
        ASSERT_TRUE(report.has_value());
        std::ostringstream expected;
        // The copies and their folders are the learner's alone, whatever the umask.
        expected << std::oct << "11 " << c.umask << " " << c.letter << " 600 700 " << (0700 & ~c.umask);
        EXPECT_EQ(*report, expected.str());
    }
}

namespace {

// The step at which the child kills itself. The hook below is a lambda without captures, so it
// finds the step here. Only the forked child sets it, and the parent's copy stays untouched.
SaveStep killAt;
int stoppedPipe = -1;

}  // namespace

TEST_F(LetterFileTest, AKillAtEveryStepOfASaveLeavesTheOldOrTheNewLetterAndNothingAStartDoesNotClear) {
    const std::string path = dir / "letter.txt";
    // The new letter is long and the old one short, so a letter written in part would equal
    // neither of them.
    const std::string before = "the old letter\n", after = std::string(100000, 'n') + "\n";
    // Files of other programs with names like ours stay.
    write(dir / ".letter.txt.swp", "an editor's");
    write(dir / "letter.txt.a1B2c3", "someone's");
    write(dir / ".letter.txt.kestu-notours", "someone's");
    const std::size_t others = 3;
    const SaveStep steps[] = {SaveStep::TemporaryCreated, SaveStep::Locked, SaveStep::Written,     SaveStep::Synced,
                              SaveStep::Renamed,          SaveStep::Closed, SaveStep::FolderSynced};
    for (const SaveStep step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Puts the old letter back, as the rounds from Renamed on leave the new one.
        write(path, before);
        const pid_t pid = ::fork();
        if (pid == 0) {
            killAt = step;
            setSaveStepHook([](SaveStep s) {
                if (s == killAt) ::raise(SIGKILL);
            });
            std::string why;
            writeLetter(path, after, why);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Only the hook raises a signal here. If the save never came to this step, the child would
        // end normally, and the checks below would prove nothing about it.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save reached the step";
        const std::string now = read(path);
        // Relies on the order of the enumerators: steps before Renamed leave the old letter,
        // Renamed and later ones the new. The hook is called once its step is done, so a kill at
        // Renamed already finds the new letter in place.
        EXPECT_EQ(now, step < SaveStep::Renamed ? before : after) << "whole, old or new";
        removeLeftTemporaries(dir);
        // The letter and the three files of other programs, four in all: no temporary file is
        // left, whichever step the kill came at.
        EXPECT_EQ(entries(), 1 + others);
    }

    // A save still running keeps its temporary file; once killed, it goes.
    int stopped[2];
    ASSERT_EQ(::pipe(stopped), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        stoppedPipe = stopped[1];
        // Stops the save once its data is written: it reports through the pipe and then sleeps
        // until it is killed. The temporary file stays on disk with a living owner.
        setSaveStepHook([](SaveStep s) {
            if (s != SaveStep::Written) return;
            [[maybe_unused]] auto w = ::write(stoppedPipe, "w", 1);
            while (true) ::pause();
        });
        std::string why;
        writeLetter(path, after, why);
        ::_exit(0);
    }
    ::close(stopped[1]);
    char c;
    // Waits until the child has reached the step, so the clean-up below does not run too early.
    // The parent has closed its own writing end, so a child that died first gives the end of the
    // pipe, 0, and the test fails without hanging.
    ASSERT_EQ(::read(stopped[0], &c, 1), 1);
    ::close(stopped[0]);
    // The return value is the number of files removed. In the list of steps Locked comes before
    // Written, so the temporary file is already locked when this clean-up finds it.
    EXPECT_EQ(removeLeftTemporaries(dir), 0);
    EXPECT_EQ(entries(), 2 + others) << "the living save's temporary file";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The same file, now with its owner gone. The lock went with the process and the name alone
    // stays, which is what a start after a crash meets.
    EXPECT_EQ(removeLeftTemporaries(dir), 1);
    EXPECT_EQ(entries(), 1 + others);
    // The loop's last round had already left the new text, and this save never came to its rename.
    // Clearing its temporary file must not touch the letter.
    EXPECT_EQ(read(path), after);
}

namespace {

// A copy as a killed window leaves it: written, its lock file still there
// and no longer locked. Its path, or "" when it could not be written.
std::string leaveCopy(const fs::path& folder, const AutosaveOrigin& origin, const std::string& text,
                      const AutosaveBase& base = {}) {
    // The copy is written in a child so that its lock ends with the process while its files stay.
    // A slot made in the test itself would still count as a living window.
    const auto report = inChild([&] {
        // Never destroyed, as in a kill: the child ends without it.
        auto* slot = new AutosaveSlot(folder);
        int err = 0;
        // Returns the path as the child's report, or "" when the write failed. A child that did
        // not end properly gives "" as well, through `value_or` below, so callers need only the
        // one check.
        return slot->write(origin, base, text, err) ? slot->path() : std::string();
    });
    return report.value_or("");
}

// Turns a state into words, so that a failed comparison shows "changed" and not a bare number. The
// switch has no default, which lets a compiler point out a new state that is not named here.
const char* stateName(LetterState state) {
    switch (state) {
        case LetterState::NoFile:
            return "no file";
        case LetterState::Unchanged:
            return "unchanged";
        case LetterState::Changed:
            return "changed";
        case LetterState::Missing:
            return "missing";
        case LetterState::Unreadable:
            return "unreadable";
    }
    return "?";
}

}  // namespace

// Each case: a window on letter.txt ("Dear Sir,\n") copied "Dear Sir,\nWe
// write" and was killed; then something befell the file or the copy.
TEST_F(LetterFileTest, RecoveryOffersEveryCopyTheFileDoesNotHoldAndSaysWhatBefellTheFile) {
    const std::string typed = "Dear Sir,\nWe write";
    // Held outside the cases because the slot must live on while the looks are made. Its being
    // alive is what keeps its copy from being offered, and it is reset at the end of each case.
    std::unique_ptr<AutosaveSlot> living;
    struct Case {
        const char* name;
        // Leaves the copies, changes the file; returns the copies' paths.
        std::function<std::vector<std::string>(const fs::path& letter, const fs::path& state)> leave;
        // `offered` is the number of copies the look must return and `state` what each says about
        // the letter's file. `copiesStay` tells whether the copies are still on disk afterwards: a
        // copy can be passed over and kept, or passed over and cleared.
        std::size_t offered;
        LetterState state;
        bool copiesStay;
        bool noDescriptorAtFirst = false;  // the first look runs out of file descriptors
    };
    // Does what a window does: reads the letter, notes its stamp and form as the base, and leaves
    // a copy of the typed text that names the letter. Without a base the copy cannot tell later
    // whether the file has changed.
    const auto copyOf = [&](const fs::path& letter, const fs::path& state, bool withBase = true) {
        std::string why;
        TextForm form;
        readLetter(letter, why, nullptr, &form);
        AutosaveBase base;
        if (withBase) base = {stampOf(letter), form};
        return leaveCopy(state, {letter, ""}, typed, base);
    };
    // A copy is cleared in two situations only: the letter already holds its text, line endings
    // aside, or the file is no copy at all. A missing, changed or unreadable letter leaves it on
    // offer, and a copy with no base counts as changed, because nothing shows that the file is
    // still the same.
    const Case cases[] = {
        {"the file touched: same bytes, a later time",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             // One hour after the copy was written, so a comparison of times would call the letter
             // newer than the copy. The bytes are the same, and they decide.
             fs::last_write_time(letter, fs::last_write_time(copy) + std::chrono::hours(1));
             return std::vector{copy};
         },
         1, LetterState::Unchanged, true},
        {"the file rewritten with other text",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             write(letter, "Dear Madam,\n");
             return std::vector{copy};
         },
         1, LetterState::Changed, true},
        {"the file deleted",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             fs::remove(letter);
             return std::vector{copy};
         },
         1, LetterState::Missing, true},
        {"a folder where the file was",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             fs::remove(letter);
             fs::create_directory(letter);
             return std::vector{copy};
         },
         1, LetterState::Unreadable, true},
        {"a copy that knows no base",
         [&](const fs::path& letter, const fs::path& state) { return std::vector{copyOf(letter, state, false)}; }, 1,
         LetterState::Changed, true},
        {"the file holds the copy's text",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             write(letter, typed);
             return std::vector{copy};
         },
         0, LetterState::NoFile, false},
        {"the file holds the copy's text in its own line endings",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             write(letter, "Dear Sir,\r\nWe write");
             return std::vector{copy};
         },
         0, LetterState::NoFile, false},
        {"the copy read whole is no copy at all",
         [&](const fs::path& letter, const fs::path& state) {
             auto copy = copyOf(letter, state);
             // Overwrites the copy with plain text, so its header is gone and `decodeAutosave` has
             // nothing to go by. Its owner is dead as well, so the look removes it.
             write(copy, "Dear Sir,\nWe write");
             return std::vector{copy};
         },
         0, LetterState::NoFile, false},
        {"the copy cannot be read for a moment",
         [&](const fs::path& letter, const fs::path& state) { return std::vector{copyOf(letter, state)}; }, 1,
         LetterState::Unchanged, true, true},
        {"a new letter never saved",
         [&](const fs::path&, const fs::path& state) {
             return std::vector{leaveCopy(state, {"", "enquiry"}, typed)};
         },
         1, LetterState::NoFile, true},
        {"two windows on the letter, both killed",
         [&](const fs::path& letter, const fs::path& state) {
             auto one = copyOf(letter, state);
             auto two = copyOf(letter, state);
             return std::vector{one, two};
         },
         2, LetterState::Unchanged, true},
        {"a living window's copy",
         [&](const fs::path& letter, const fs::path& state) {
             // This slot belongs to the test's own process, the same one that looks for left
             // copies below. The lock has to hold even then.
             living = std::make_unique<AutosaveSlot>(state);
             int err = 0;
             EXPECT_TRUE(living->write({letter, ""}, typed, err));
             return std::vector{living->path()};
         },
         0, LetterState::NoFile, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numbered folder for each case, so that the copies left by one are not found by the
        // next. The number goes up here, and the line below uses the same one.
        const fs::path letter = dir / std::to_string(++n) / "letter.txt";
        const fs::path state = dir / std::to_string(n) / "state";
        fs::create_directories(letter.parent_path());
        write(letter, "Dear Sir,\n");
        const std::vector<std::string> copies = c.leave(letter, state);
        for (const std::string& copy : copies) ASSERT_FALSE(copy.empty());

        if (c.noDescriptorAtFirst) {
            // Only the lowest free descriptor is left, which the lock takes:
            // the copy's open fails with EMFILE, even for root.
            const auto report = inChild([&] {
                // `dup` returns the lowest free descriptor, and closing it makes it free again. If
                // it is 5, the limit becomes 6 and 5 is the only one left to open.
                const int lowest = ::dup(0);
                ::close(lowest);
                const rlimit limit{rlim_t(lowest + 1), rlim_t(lowest + 1)};
                // Lowers the hard limit too, which an ordinary process cannot raise again, so this
                // is done in a child and not in the test itself.
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("no limit");
                return std::to_string(leftAutosaves(state).size());
            });
            EXPECT_EQ(report, "0") << "not offered while it cannot be read";
            for (const std::string& copy : copies) EXPECT_TRUE(fs::exists(copy)) << "kept for the next look";
        }
        // Twice: what the first look leaves, the second offers again.
        for (int look = 1; look <= 2; ++look) {
            // The second look shows that the first one only reports. It must not take, rename or
            // lock away what it offers, for a learner who closes the question without an answer is
            // asked again at the next start.
            SCOPED_TRACE(look);
            const auto left = leftAutosaves(state);
            ASSERT_EQ(left.size(), c.offered);
            for (const LeftAutosave& l : left) {
                EXPECT_EQ(l.content.text, typed);
                EXPECT_STREQ(stateName(l.letter), stateName(c.state));
                EXPECT_NE(std::find(copies.begin(), copies.end(), l.path), copies.end()) << l.path;
            }
            for (const std::string& copy : copies) EXPECT_EQ(fs::exists(copy), c.copiesStay) << copy;
        }
        // Ends the living window, if this case had one, before the next case starts. For the
        // others the pointer is already empty.
        living.reset();
    }
}

TEST_F(LetterFileTest, ACopyKeptBesideItsLetterTakesANewNameAndTheLettersForm) {
    const fs::path letter = dir / "letter.txt";
    write(letter, "Dear Sir,\r\n");
    std::string why;
    TextForm form;
    readLetter(letter, why, nullptr, &form);
    // The base holds the stamp and the CRLF form of the letter as the window read it. The form is
    // what lets a copy typed with '\n' be written out later with the letter's own line endings.
    const std::string copy = leaveCopy(dir / "state", {letter, ""}, "Dear Sir,\nWe write", {stampOf(letter), form});
    write(letter, "Dear Madam,\r\n");  // changed by another program since
    auto left = leftAutosaves(dir / "state");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].letter, LetterState::Changed);

    // Kept twice: the second takes another name, nothing is overwritten.
    std::vector<std::string> kept;
    // Two rounds with the same copy, so the second finds the name chosen by the first already
    // taken.
    for (int i = 0; i < 2; ++i) {
        int err = 0;
        kept.push_back(keepBeside(left[0], why, &err));
        ASSERT_FALSE(kept.back().empty()) << why;
        EXPECT_EQ(fs::path(kept.back()).parent_path(), dir);
        EXPECT_TRUE(fs::path(kept.back()).filename().string().starts_with("letter (recovered ")) << kept.back();
        EXPECT_TRUE(kept.back().ends_with(").txt")) << kept.back();
        // The copy holds "Dear Sir,\nWe write"; beside the letter it is written with CRLF, the
        // form remembered in the copy's base.
        EXPECT_EQ(read(kept.back()), "Dear Sir,\r\nWe write");
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(read(letter), "Dear Madam,\r\n") << "the letter itself untouched";
    EXPECT_TRUE(fs::exists(copy)) << "the caller drops the copy once it is kept";

    // The copy now held by a file beside the letter is still offered: it is
    // the letter's own file that decides.
    EXPECT_EQ(leftAutosaves(dir / "state").size(), 1u);
    // A new letter has no place beside a file.
    LeftAutosave fresh;
    // Has text but no file it came from, so there is no folder to put it beside. The answer is an
    // empty path with an error set, not a place chosen for the learner.
    fresh.content.text = "x";
    int err = 0;
    EXPECT_EQ(keepBeside(fresh, why, &err), "");
    EXPECT_NE(err, 0);
}

TEST_F(LetterFileTest, ACopyIsReplacedWholeNeverWrittenOver) {
    // Another name for the first copy's bytes: a write in place would change them.
    AutosaveSlot slot(dir / "state");
    int err = 0;
    ASSERT_TRUE(slot.write({"", ""}, "first text, longer than the second", err)) << err;
    const fs::path held = dir / "held";
    // A hard link gives the copy's present file a second name. If the next write replaces the file
    // by a rename, `held` keeps the old bytes; if it wrote into the file, both names would show
    // the new ones. The first text is the longer, so leftover bytes would show as well.
    ASSERT_EQ(::link(slot.path().c_str(), held.c_str()), 0);
    ASSERT_TRUE(slot.write({"", ""}, "second", err)) << err;
    EXPECT_EQ(decodeAutosave(read(held))->text, "first text, longer than the second");
    EXPECT_EQ(decodeAutosave(read(slot.path()))->text, "second");
    struct stat st {};
    ASSERT_EQ(::stat(slot.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One link: the slot's path now names another file than `held` does, which again shows that
    // the file was replaced.
    EXPECT_EQ(st.st_nlink, 1u);
}

TEST_F(LetterFileTest, AFolderForCopiesThatIsNotTheLearnersAloneIsRefusedByName) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& folder)> setUp;  // "" or why it cannot be set up
        int err;                                                   // 0: accepted
    };
    // The dividing line is who can write. A folder of the learner's that others can only read is
    // tightened to 0700 and used. One that others can write to is refused even with the sticky
    // bit, as in 01777, because others could already have put files there.
    const Case cases[] = {
        {"missing: made, owner only", [](const fs::path&) { return std::string(); }, 0},
        {"the learner's, readable by others: made owner only",
         [](const fs::path& f) {
             fs::create_directories(f);
             ::chmod(f.c_str(), 0755);
             return std::string();
         },
         0},
        {"a file",
         [&](const fs::path& f) {
             fs::create_directories(f.parent_path());
             write(f, "x");
             return std::string();
         },
         ENOTDIR},
        {"inside a file",
         [&](const fs::path& f) {
             fs::create_directories(f.parent_path().parent_path());
             write(f.parent_path(), "x");
             return std::string();
         },
         ENOTDIR},
        {"writable by the group",
         [](const fs::path& f) {
             fs::create_directories(f);
             ::chmod(f.c_str(), 0770);
             return std::string();
         },
         kErrFolderOpenToOthers},
        {"writable by anyone",
         [](const fs::path& f) {
             fs::create_directories(f);
             ::chmod(f.c_str(), 01777);
             return std::string();
         },
         kErrFolderOpenToOthers},
        {"another user's",
         [](const fs::path& f) {
             fs::create_directories(f);
             ::chmod(f.c_str(), 0700);
             if (::geteuid() != 0) return std::string("only root can give a folder away");
             // Gives the folder to a user other than root, who runs this case. Its mode is 0700,
             // so the owner is the only thing wrong with it.
             return ::chown(f.c_str(), 65534, 65534) == 0 ? std::string() : std::string("no chown");
         },
         kErrFolderNotOwned},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three levels deep and not made here, so that each case decides how much of the path
        // exists. For "missing" nothing does, and the slot has to make the whole of it.
        const fs::path folder = dir / std::to_string(++n) / "state" / "kestu";
        if (const std::string skip = c.setUp(folder); !skip.empty()) {
            std::cerr << "[ SKIPPED  ] " << c.name << ": " << skip << "\n";
            continue;
        }
        int err = 0;
        // The check gives an empty string and 0 for a good folder, otherwise a sentence and a
        // code. The slot below is expected to arrive at the same sentence and code by itself, so a
        // caller need not run the check first.
        const std::string refusal = checkAutosaveFolder(folder, &err);
        EXPECT_EQ(err, c.err) << refusal;
        AutosaveSlot slot(folder);
        int writeErr = 0;
        std::string why;
        const bool written = slot.write({"", ""}, {}, "Dear Sir,", writeErr, &why);
        EXPECT_EQ(written, c.err == 0);
        if (c.err == 0) {
            EXPECT_EQ(refusal, "");
            struct stat st {};
            ASSERT_EQ(::stat(folder.c_str(), &st), 0);
            // Holds for both accepted cases: the folder made from nothing and the one that was
            // 0755.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_NE(refusal.find(folder.string()), std::string::npos) << "names the folder: " << refusal;
            EXPECT_EQ(why, refusal);
            EXPECT_EQ(writeErr, c.err);
            // A slot that wrote no copy has no path, so an empty path can serve as the sign that
            // there is nothing to recover or remove.
            EXPECT_EQ(slot.path(), "");
            if (fs::is_directory(folder)) {
                EXPECT_TRUE(fs::is_empty(folder)) << "nothing written into it";
            }
        }
    }
}

TEST(Autosave, TheFolderFollowsTheStateHomeAndNeverFallsBackToASharedOne) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    // The home from the user database, which the cases without HOME expect. It is looked up
    // because it differs from one machine to the next.
    const std::string userHome = pw->pw_dir;
    char pattern[] = "/tmp/letters-runtime-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string runtime = pattern;  // 0700, the learner's
    struct Case {
        const char* state;  // nullptr: unset
        const char* home;
        const char* runtime;
        std::vector<std::string> folders;
    };
    // The expected folders are in order of preference. The state home counts only when it is an
    // absolute path: empty and relative values are passed over. It comes before the home folder
    // and does not replace it, and a private runtime folder is added last.
    const Case cases[] = {
        {"/var/st", "/home/l", nullptr, {"/var/st/kestu", "/home/l/.local/state/kestu"}},
        {nullptr, "/home/l", nullptr, {"/home/l/.local/state/kestu"}},
        {"", "/home/l", nullptr, {"/home/l/.local/state/kestu"}},
        {"relative/st", "/home/l", nullptr, {"/home/l/.local/state/kestu"}},
        // No HOME: the user database's home, never /tmp.
        {nullptr, nullptr, nullptr, {userHome + "/.local/state/kestu"}},
        {nullptr, "", nullptr, {userHome + "/.local/state/kestu"}},
        {nullptr, "/home/l", runtime.c_str(), {"/home/l/.local/state/kestu", runtime + "/kestu"}},
        // A runtime folder others can enter is no fallback.
        {nullptr, "/home/l", "/tmp", {"/home/l/.local/state/kestu"}},
    };
    // Copies the value, since a pointer from `getenv` may go stale once `setenv` changes the
    // variable. The optional keeps unset apart from empty, so each can be put back as it was.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const auto oldState = saved("XDG_STATE_HOME"), oldHome = saved("HOME"), oldRuntime = saved("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state ? c.state : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        set("XDG_STATE_HOME", c.state);
        set("HOME", c.home);
        set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(autosaveFolderCandidates(), c.folders);
        // `autosaveFolder` names the first candidate without asking whether it can be used. That
        // question belongs to `autosavePlace`, tested further down.
        EXPECT_EQ(autosaveFolder(), c.folders.front());
    }
    // The state home refused: the next folder is used, and the refusal names the first.
    char work[] = "/tmp/letters-place-XXXXXX";
    ASSERT_NE(::mkdtemp(work), nullptr);
    const std::string state = std::string(work) + "/state", home = std::string(work) + "/home";
    // An ordinary file where the state home should be, so `kestu` cannot be made below it. The
    // candidate is well formed and fails only when it is tried, which is what sends the search on
    // to the next one.
    std::ofstream(state) << "a file, not a folder";
    set("XDG_STATE_HOME", state.c_str());
    set("HOME", home.c_str());
    set("XDG_RUNTIME_DIR", nullptr);
    // The folder is the one that can be used, while `refusal` and `err` still speak of the first
    // choice. The learner can thus be told why the copies go elsewhere. The variables are set back
    // after this, since later tests run in the same process.
    const AutosavePlace place = autosavePlace();
    EXPECT_EQ(place.folder, home + "/.local/state/kestu");
    EXPECT_NE(place.refusal.find(state + "/kestu"), std::string::npos) << place.refusal;
    EXPECT_EQ(place.err, ENOTDIR);

    set("XDG_STATE_HOME", oldState ? oldState->c_str() : nullptr);
    set("HOME", oldHome ? oldHome->c_str() : nullptr);
    set("XDG_RUNTIME_DIR", oldRuntime ? oldRuntime->c_str() : nullptr);
    fs::remove_all(work);
    fs::remove_all(runtime);
}

namespace {

// The ends of the two pipes that the child's hook uses, kept here because the hook captures
// nothing. They are set in the child only.
int pausedPipe = -1, goPipe = -1;

}  // namespace

// A window opening its copy's lock is stopped at each step while another
// window looks for left copies and clears left files: the living window's
// copy is never offered, and its files never taken.
TEST_F(LetterFileTest, ALivingWindowsLockIsNeverTakenWhileItIsBeingMade) {
    const fs::path state = dir / "state";
    // `paused` carries the child's steps to the test, and `go` carries the leave to continue back.
    // Each side blocks on its read, so at any moment just one of the two is running and the
    // clean-up meets the lock exactly at the reported step.
    int paused[2], go[2];
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        pausedPipe = paused[1];
        goPipe = go[0];
        // Stops once at each step: a step reached again (after a clean-up
        // took its file) goes on.
        setSaveStepHook([](SaveStep s) {
            // Indexed by the step's number, so the numbers must stay below 16. A new `SaveStep`
            // beyond that would need a larger array.
            static bool stopped[16] = {};
            if (stopped[static_cast<int>(s)]) return;
            stopped[static_cast<int>(s)] = true;
            // Sends the step as one character, '0' plus its number. The test gathers them in a
            // string that also serves as the trace of a failure.
            const char step = static_cast<char>('0' + static_cast<int>(s));
            char c;
            // The read holds the child at this step until the test answers. If the test has gone,
            // the read ends without a byte and the child leaves with status 1 instead of waiting
            // for ever.
            if (::write(pausedPipe, &step, 1) != 1 || ::read(goPipe, &c, 1) != 1) ::_exit(1);
        });
        auto* slot = new AutosaveSlot(state);  // never destroyed, as in a kill
        int err = 0;
        // 'd' for a copy written and 'f' for a failure, letters that cannot be taken for one of
        // the numbered steps. The child then waits once more, so the test can look at the finished
        // copy while its window is still alive.
        const char done = slot->write({"", "enquiry"}, "living", err) ? 'd' : 'f';
        char c;
        if (::write(pausedPipe, &done, 1) != 1 || ::read(goPipe, &c, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    ::close(paused[1]);
    ::close(go[0]);
    std::string steps;
    // One round for each stop of the child. The loop also ends when the child dies, because the
    // parent closed its own copy of the writing end and the read then returns 0.
    for (char step; ::read(paused[0], &step, 1) == 1;) {
        steps += step;
        SCOPED_TRACE(steps);
        // What another window does when it starts, run at each half-made state of the lock. A lock
        // file that exists but is not locked yet, or not yet in its place, must not be taken for
        // one left behind.
        removeLeftTemporaries(state);
        EXPECT_TRUE(leftAutosaves(state).empty()) << "a living window's copy offered";
        // Once the copy is written it must be there exactly once. Until then the number is left
        // open, since at some of the steps there is no copy yet.
        if (step == 'd') {
            std::size_t copies = 0;
            for (const auto& entry : fs::directory_iterator(state)) copies += entry.path().extension() == ".autosave";
            EXPECT_EQ(copies, 1u);
        }
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        if (step == 'd' || step == 'f') break;
    }
    ::close(paused[0]);
    ::close(go[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Shows that the child did stop at both steps in the making of the lock. Were the hook not
    // called there, the loop above would pass without having tried the moments in question.
    EXPECT_NE(steps.find(char('0' + static_cast<int>(SaveStep::LockCreated))), std::string::npos) << steps;
    EXPECT_NE(steps.find(char('0' + static_cast<int>(SaveStep::LockLinked))), std::string::npos) << steps;
    EXPECT_TRUE(steps.ends_with('d')) << steps;
    // Gone now: its copy is offered, and nothing else of it stays.
    const auto left = leftAutosaves(state);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].content.text, "living");
    // The copy alone remains, as it is kept for the learner. The dead window's lock file has been
    // cleared by the look.
    EXPECT_EQ(std::distance(fs::directory_iterator(state), {}), 1);
}

TEST_F(LetterFileTest, TheCopyWriterWritesTheLatestTextOneAtATimeAndSaysHowItWent) {
    const fs::path folder = dir / "state";
    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are read and written under `mutex`. `firstDone` tells the test that the first
    // report has arrived, and `release` lets the writer's thread out of it.
    bool firstDone = false, release = false;
    std::vector<AutosaveWriter::Result> seen;
    auto writer = std::make_unique<AutosaveWriter>(folder.string(), [&](const AutosaveWriter::Result& r) {
        std::unique_lock lock(mutex);
        seen.push_back(r);
        // Only the first report waits. If later ones did too, a `flush` after the release could
        // not be told apart from one that hangs.
        if (r.serial == 1) {
            firstDone = true;
            changed.notify_all();
            // The writer's thread waits here: what is posted meanwhile queues.
            changed.wait(lock, [&] { return release; });
        }
    });
    // Whatever fails below, the writer's thread is let go before it is joined.
    const std::shared_ptr<void> letGo(nullptr, [&](void*) {
        {
            // The deleter of a `shared_ptr` runs even though the pointer is null, so this happens
            // on every way out of the test, a failed ASSERT included. The lock ends with its
            // block, because the writer's thread needs the mutex to wake up.
            std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
        // Joins the writer's thread, so it must come after the release: the thread may still be
        // waiting inside the first report. At the normal end of the test the writer is already
        // gone and this does nothing.
        writer.reset();
    });
    EXPECT_EQ(writer->flush(), 0) << "nothing posted, nothing to wait for";
    // `post` returns the serial number of what was handed over, counted from 1. The same number
    // comes back in the report and tells which text it speaks of.
    EXPECT_EQ(writer->post({"", "enquiry"}, "one"), 1u);
    {
        std::unique_lock lock(mutex);
        // Waits until the first copy is written and its report is being held. From here until the
        // release, what is posted can only queue.
        changed.wait(lock, [&] { return firstDone; });
    }
    const std::string path = writer->path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(decodeAutosave(read(path))->text, "one");
    // Three while the first is being reported: only the last is written.
    writer->post({"", "enquiry"}, "two");
    writer->post({"", "enquiry"}, "three");
    // The serials go on for texts that are never written: "two" and "three" take 2 and 3, so this
    // one is 4, and the reports seen below are 1 and 4.
    EXPECT_EQ(writer->post({"", "enquiry"}, "four"), 4u);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    // Returns once what was posted has been dealt with, and gives the error of that write, 0 for
    // none. Without it the checks below could look at the file too early.
    EXPECT_EQ(writer->flush(), 0);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].serial, 1u);
        EXPECT_EQ(seen[1].serial, 4u);
        EXPECT_EQ(seen[1].err, 0);
    }
    EXPECT_EQ(writer->last().serial, 4u);
    EXPECT_EQ(decodeAutosave(read(path))->text, "four");

    // A remove comes after what was posted before it, and a post after it
    // writes the copy again.
    writer->post({"", "enquiry"}, "five");
    // Goes through the same queue as the posts, so a write that is still waiting cannot bring the
    // copy back after it has been removed.
    writer->remove();
    EXPECT_EQ(writer->flush(), 0);
    EXPECT_FALSE(fs::exists(path));
    writer->post({"", "enquiry"}, "six");
    EXPECT_EQ(writer->flush(), 0);
    // The path is the one noted at the start: removing the copy does not make the writer choose
    // another name.
    EXPECT_EQ(decodeAutosave(read(path))->text, "six");

    // What is posted when the writer goes is written before it ends; the copy
    // then waits for the next start as any left one.
    writer->post({"", "enquiry"}, "last words");
    // The destructor finishes the waiting text before it joins the thread. It also lets go of the
    // lock, so the copy now counts as left and the look below offers it, although this process is
    // still running.
    writer.reset();
    const auto left = leftAutosaves(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].content.text, "last words");
}

TEST_F(LetterFileTest, TheCopyWriterReportsAFailureWithItsReason) {
    // A file stands where the parent folder should be, so the folder for copies cannot be made.
    // This gives the same error for root as for other users, which a folder's mode would not.
    write(dir / "state", "a file where the folder should be");
    std::mutex mutex;
    std::vector<AutosaveWriter::Result> seen;
    AutosaveWriter writer((dir / "state" / "kestu").string(), [&](const AutosaveWriter::Result& r) {
        std::lock_guard lock(mutex);
        seen.push_back(r);
    });
    writer.post({"", ""}, "Dear Sir,");
    EXPECT_EQ(writer.flush(), ENOTDIR);
    const AutosaveWriter::Result last = writer.last();
    EXPECT_EQ(last.err, ENOTDIR);
    EXPECT_NE(last.why.find((dir / "state").string()), std::string::npos) << last.why;
    // The list is shared with the writer's thread. `flush` has already returned by now, so the one
    // report it waited for is in it.
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].err, ENOTDIR);
    EXPECT_EQ(writer.path(), "");
}

#ifdef KESTU_SYSCALL_LOG_LIB
// The order of the calls a save makes, seen from outside the process by a
// preloaded library: the data is on the disk before the rename makes it the
// letter, and the folder after it.
TEST_F(LetterFileTest, ASaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    // Kept outside the two folders being saved into, so writing the log does not count among their
    // files.
    const std::string log = dir / "calls.log";
    struct Case {
        const char* name;
        std::string what, where;
    };
    fs::create_directory(dir / "letters");
    const Case cases[] = {
        {"a letter", "letter", dir / "letters" / "letter.txt"},
        {"an autosave copy", "copy", dir / "state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The library appends to the log, so calls from the case before would otherwise stand in
        // front of this one's.
        fs::remove(log);
        const pid_t pid = ::fork();
        // The variables are set in the child only and take effect at `execl`, because the loader
        // reads LD_PRELOAD when a program starts. The test's own process is never logged.
        if (pid == 0) {
            ::setenv("LD_PRELOAD", KESTU_SYSCALL_LOG_LIB, 1);
            ::setenv("KESTU_SYSCALL_LOG", log.c_str(), 1);
            // In the "copy" mode the program prints the path of its copy, which would otherwise
            // land in the middle of the test's output.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execl(KESTU_SAVE_ONCE, KESTU_SAVE_ONCE, c.what.c_str(), c.where.c_str(), "Dear Sir,", nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::vector<std::string> calls = lines(read(log));
        // The rename that put the file in place.
        const auto rename = std::find_if(calls.begin(), calls.end(), [](const std::string& line) {
            return line.starts_with("rename ") && line.find(".kestu-") != std::string::npos;
        });
        ASSERT_NE(rename, calls.end()) << read(log);
        // Splits the line at spaces into the verb and the two paths. This works because none of
        // the paths used here holds a space.
        std::istringstream words(*rename);
        std::string verb, from, to;
        words >> verb >> from >> to;
        const std::string folder = fs::path(to).parent_path();
        // Searches only the calls before the rename, for a flush of the very file that is then
        // renamed. The library writes "fsync" for `fdatasync` too, so either call will do.
        EXPECT_NE(std::find(calls.begin(), rename, "fsync " + from), rename) << "the data flushed first:\n"
                                                                             << read(log);
        // Searches from the rename onwards. A flush of the folder before it would not count, as
        // the new name was not in the folder yet.
        EXPECT_NE(std::find(rename, calls.end(), "fsync " + folder), calls.end()) << "the folder flushed after:\n"
                                                                                  << read(log);
    }
}
#endif

// Never the first line: that is the sender's address ("12 Navoi Street").
TEST(PdfInfo, TheTitleIsTheSubjectElseTheKind) {
    // `title` is the expected result. The third argument of `letterTitle`, "Enquiry" in each case,
    // is what it falls back on when the text names no subject.
    struct Case {
        const char* name;
        std::string_view text;
        checker::Kind kind;
        std::string_view title;
    };
    // The subject may stand below other lines, "RE:" is known in capitals, and blanks and a '\r'
    // around the words are taken off. A "Subject:" with nothing after it does not borrow the next
    // line. An address at the top is passed over, so "Invoice No. 4471" under the salutation is
    // found.
    const Case cases[] = {
        {"an e-mail's subject", "Subject: New delivery date\n\nDear Ms Bennett,", checker::Kind::Email,
         "New delivery date"},
        {"a subject below the addresses", "Crescent Trading Ltd\nSubject:   Invoice No. 2027-0412 \r\n",
         checker::Kind::Letter, "Invoice No. 2027-0412"},
        {"a reply's Re: line", "RE: Agenda for Thursday\n\nHi Tom,", checker::Kind::Informal, "Agenda for Thursday"},
        {"a letter's reference line under the salutation",
         "12 Navoi Street\nTashkent\n\n3 March 2027\n\nDear Mr Hart,\n\nInvoice No. 4471\n\nWe would like to "
         "remind you.\n\nYours sincerely,\n\nHelen Ward\n",
         checker::Kind::Letter, "Invoice No. 4471"},
        {"a letter with none: its kind", "12 Navoi Street\nTashkent\n\nDear Sir or Madam,\n\nWe met.\n",
         checker::Kind::Letter, "Enquiry"},
        {"an empty subject names nothing", "Subject:\nDear Sir,", checker::Kind::Email, "Enquiry"},
        {"an empty letter", "", checker::Kind::Letter, "Enquiry"},
    };
    for (const Case& c : cases) EXPECT_EQ(letterTitle(c.text, c.kind, "Enquiry"), c.title) << c.name;
}

TEST(PdfInfo, TheAuthorIsTheNameTheLetterIsSignedWith) {
    struct Case {
        const char* name;
        std::string_view text;
        checker::Kind kind;
        std::string_view author;
    };
    // The name is the first written line under the close, with the blanks around it taken off. It
    // stays empty when that line is still a placeholder, when nothing follows, or when there is no
    // close at all: in the last case "Dilnoza" ends the text but is not taken for a signature.
    const Case cases[] = {
        {"under the close, after room for the signature",
         "Dear Ms Brown,\n\nWe met.\n\nYours sincerely,\n\n\n  Dilnoza Karimova  \nSales Manager\n",
         checker::Kind::Letter, "Dilnoza Karimova"},
        {"an e-mail's name straight under the close", "Dear Ms Hall,\n\nThanks.\n\nKind regards,\nAnna Petrova\n",
         checker::Kind::Email, "Anna Petrova"},
        {"Cyrillic", "Dear Tom,\n\nThanks.\n\nBest wishes,\nАзиз Каримов", checker::Kind::Informal, "Азиз Каримов"},
        {"a placeholder still there", "Dear Sir or Madam,\n\nWe met.\n\nYours faithfully,\n\n[your full name]\n",
         checker::Kind::Letter, ""},
        {"nothing under the close", "Dear Sir or Madam,\n\nWe met.\n\nYours faithfully,\n\n", checker::Kind::Letter,
         ""},
        {"no close", "12 Navoi Street\n\nDear Sir or Madam,\n\nWe met.\nDilnoza", checker::Kind::Letter, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(signedName(c.text, c.kind), c.author) << c.name;
}

TEST(PdfInfo, TheInformationIsAppendedAndTheOldBytesStay) {
    // The end of a PDF as Qt writes it: a cross-reference table and its trailer.
    const std::string pdf =
        "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000058 00000 n \n"
        "trailer\n<<\n/Size 3\n/Info 2 0 R\n/Root 1 0 R\n>>\nstartxref\n96\n%%EOF\n";
    std::string out = pdf;
    ASSERT_TRUE(setPdfInfo(out, "Invoice (No. 7)", "Oʻ \U0001F600", "Kestu"));
    // The old file remains the beginning of the new one, byte for byte. Its cross-reference table
    // holds byte offsets, which would be wrong if anything before them moved.
    EXPECT_TRUE(out.starts_with(pdf));
    const std::string added = out.substr(pdf.size());
    // The old trailer says /Size 3, which means objects 0 to 2 exist, so the next free number is
    // 3. Position 0 shows that nothing stands between the old end and the new object.
    EXPECT_EQ(added.find("3 0 obj\n"), 0u);
    // UTF-16BE with its mark: "Oʻ " and a surrogate pair.
    EXPECT_NE(added.find("/Author <FEFF004F02BB0020D83DDE00>"), std::string::npos) << added;
    // Each character is four hexadecimal digits, so "I" is 0049. The parenthesis is 0028 and needs
    // no escape here, as it would in a PDF string written between parentheses.
    EXPECT_NE(added.find("/Title <FEFF0049006E0076006F0069006300650020002800"), std::string::npos) << added;
    // The size grows from 3 to 4 for the new object, /Root is taken over, /Info now points at
    // object 3, and /Prev is 96, the old table's offset from the old `startxref`. A reader finds
    // the first objects through that link.
    EXPECT_NE(added.find("/Size 4\n/Root 1 0 R\n/Info 3 0 R\n/Prev 96\n"), std::string::npos) << added;
    // The new table points at the new object, in a 20-byte entry.
    const auto xref = added.find("xref\n3 1\n");
    ASSERT_NE(xref, std::string::npos);
    // "xref\n3 1\n" is 9 bytes long, and the entry follows it. An entry is ten digits of offset, a
    // space, five digits, a space, "n" and two bytes of line end, 20 in all. Seven zeros make up
    // the ten digits because the sample's length has three.
    EXPECT_EQ(added.substr(xref + 9, 20), "0000000" + std::to_string(pdf.size()) + " 00000 n\r\n");
    const auto start = out.rfind("startxref\n");
    // "startxref\n" is 10 characters, after which the number is read up to the line break. It
    // counts from the start of the whole file, so the table's place within the added part is moved
    // on by the old length.
    EXPECT_EQ(std::stoul(out.substr(start + 10)), pdf.size() + xref);
    EXPECT_TRUE(out.ends_with("%%EOF\n"));

    // Three ways to have nothing to add to: no PDF at all, a file cut off before its trailer, and
    // a trailer with no /Size to number a new object by. Each must be refused with the bytes left
    // as they were, so a caller can still write the plain file.
    for (std::string broken : {std::string("not a pdf"), pdf.substr(0, pdf.find("trailer")),
                               std::string("trailer\n<< /Root 1 0 R >>\nstartxref\n9\n")}) {
        const std::string before = broken;
        EXPECT_FALSE(setPdfInfo(broken, "t", "a", "c"));
        EXPECT_EQ(broken, before);
    }
}

TEST(Args, TheWorkshopsCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string kind, file, error;
        std::optional<checker::Lang> lang;
    };
    // Options take their value after "=" or as the next argument, and "--" ends them, so "--kind"
    // can then be a file name. "--kindly" is refused as a whole: the beginning "--kind" does not
    // make it that option.
    const Case cases[] = {
        {{}, "", "", "", {}},
        {{"letter.txt"}, "", "letter.txt", "", {}},
        {{"--kind", "complaint"}, "complaint", "", "", {}},
        {{"--kind=email", "--lang", "uz", "a.txt"}, "email", "a.txt", "", checker::Lang::Uz},
        {{"--lang=ru"}, "", "", "", checker::Lang::Ru},
        {{"--", "--kind"}, "", "--kind", "", {}},
        {{"--kind", "memo"}, "", "", "unknown kind 'memo'", {}},
        {{"--kind"}, "", "", "--kind needs a value", {}},
        {{"--lang", "de"}, "", "", "unknown language 'de'", {}},
        {{"--kindly"}, "", "", "unknown option '--kindly'", {}},
        {{"-x"}, "", "", "unknown option '-x'", {}},
        {{"a.txt", "b.txt"}, "", "a.txt", "one file at a time", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const WorkshopArgs got = parseWorkshopArgs(c.args);
        // Compares only the beginning, so a message may go on, for example with the names that are
        // known. An empty expectation would match any message this way, which is why the next line
        // also asks whether there is an error at all.
        EXPECT_EQ(got.error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(got.error.empty(), c.error.empty()) << got.error;
        // After an error the other fields are not compared: a caller should report the error and
        // not use what was read before it.
        if (!c.error.empty()) continue;
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.file, c.file);
        EXPECT_EQ(got.lang, c.lang);
    }
}

TEST(Args, TheWindowSpeaksTheLanguageAskedForElseTheLocalesRussianOrUzbek) {
    struct Row {
        const char* name;
        std::optional<checker::Lang> asked;
        const char *all, *messages, *lang;
        checker::Lang want;
    };
    // The language asked for wins over the environment. After it come LC_ALL, LC_MESSAGES and
    // LANG, and the first that is set and not empty decides alone: LC_ALL=uz_UZ with LANG=ru_RU
    // gives Uzbek. An English locale, or none, gives Russian, and English comes only when it is
    // asked for.
    const Row rows[] = {
        {"nothing set", {}, nullptr, nullptr, nullptr, checker::Lang::Ru},
        {"an Uzbek locale", {}, nullptr, nullptr, "uz_UZ.UTF-8@latin", checker::Lang::Uz},
        {"a Russian locale", {}, nullptr, nullptr, "ru_RU.UTF-8", checker::Lang::Ru},
        {"an English locale: Russian still", {}, nullptr, nullptr, "en_GB.UTF-8", checker::Lang::Ru},
        {"LC_ALL before LANG", {}, "uz_UZ", nullptr, "ru_RU", checker::Lang::Uz},
        {"LC_MESSAGES before LANG", {}, nullptr, "ru_RU", "uz_UZ", checker::Lang::Ru},
        {"an empty LC_ALL does not count", {}, "", nullptr, "uz_UZ", checker::Lang::Uz},
        {"English when asked for", checker::Lang::En, nullptr, nullptr, "uz_UZ", checker::Lang::En},
        {"Uzbek when asked for", checker::Lang::Uz, "ru_RU", nullptr, nullptr, checker::Lang::Uz},
    };
    for (const Row& r : rows) EXPECT_EQ(windowLang(r.asked, r.all, r.messages, r.lang), r.want) << r.name;
}

// The line of `text` that holds `words`, 0-based.
int lineHolding(std::string_view text, std::string_view words) {
    const std::size_t at = text.find(words);
    EXPECT_NE(at, std::string_view::npos) << words;
    // The number of line breaks before the words is the number of their line, counted from 0:
    // words on the first line have none before them. The first place where they occur counts, so
    // the words must be chosen to be found at the right one.
    return int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

TEST(Parts, EachTemplatesLinesAreInThePartsTheCourseNames) {
    struct Case {
        const char* kind;
        const char* words;
        LetterPart part;
    };
    // Some words run on over a line break to pick the right place. In the report "[your full
    // name]" also stands after "From:", so the close is looked for as the name with the position
    // on the line below it.
    const Case cases[] = {
        {"enquiry", "[your street]", LetterPart::Heading},
        {"enquiry", "[date, e.g.", LetterPart::Heading},
        {"enquiry", "[their country]", LetterPart::Heading},
        {"enquiry", "Dear Sir or Madam,", LetterPart::Salutation},
        {"enquiry", "With reference to", LetterPart::Opening},
        {"enquiry", "We would also like to know", LetterPart::Closing},
        {"enquiry", "Yours faithfully,", LetterPart::Close},
        {"enquiry", "[your position]", LetterPart::Close},
        {"reply", "Thank you for your enquiry", LetterPart::Opening},
        {"reply", "[your answer to their question]", LetterPart::Body},
        {"reply", "We look forward", LetterPart::Closing},
        {"payment", "Invoice No. [invoice number]\n", LetterPart::Subject},
        {"payment", "According to our records", LetterPart::Opening},
        {"payment", "We would ask you", LetterPart::Closing},
        {"email", "Subject: [what", LetterPart::Subject},
        {"email", "Dear [Mr or Ms", LetterPart::Salutation},
        {"email", "I am writing to", LetterPart::Opening},
        {"email", "Kind regards,", LetterPart::Close},
        {"email", "[your full name]", LetterPart::Close},
        {"informal", "Hi [first name],", LetterPart::Salutation},
        {"informal", "[your news or question]", LetterPart::Closing},
        {"informal", "See you [when],", LetterPart::Close},
        {"informal", "[your first name]", LetterPart::Close},
        {"report", "REPORT", LetterPart::Heading},
        {"report", "From: [your full name]", LetterPart::Heading},
        {"report", "Subject: [what the meeting", LetterPart::Subject},
        {"report", "This report has been written", LetterPart::Opening},
        {"report", "[the situation that made", LetterPart::Body},
        {"report", "I would be grateful for your comments", LetterPart::Closing},
        {"report", "[your full name]\n[your position]", LetterPart::Close},
    };
    for (const Case& c : cases) {
        const LetterKind* kind = findLetterKind(c.kind);
        ASSERT_NE(kind, nullptr) << c.kind;
        const int line = lineHolding(kind->text, c.words);
        // Compared as numbers so that a failure prints something readable, with the kind and the
        // words beside it.
        EXPECT_EQ(int(partOfLine(kind->text, line, kind->check)), int(c.part)) << c.kind << ": " << c.words;
    }
}

TEST(Parts, EmptyLinesBelongToTheTextAroundThem) {
    const std::string_view text =
        "Dear Ms Brown,\n\nThank you for your letter.\n\nWe enclose it.\n\n"
        "We look forward to hearing from you.\n\nYours sincerely,\n\nAnna Karimova\n";
    struct Case {
        int line;
        LetterPart part;
    };
    const Case cases[] = {
        // An empty line goes with the paragraph above it: where that one goes on.
        {1, LetterPart::Opening},  // after the salutation: where the opening is typed
        {3, LetterPart::Body},    {5, LetterPart::Body},   {7, LetterPart::Closing},
        {9, LetterPart::Close},   {11, LetterPart::Close},  // past the end
    };
    for (const Case& c : cases) EXPECT_EQ(int(partOfLine(text, c.line, checker::Kind::Letter)), int(c.part)) << c.line;
    // A text with nothing but the salutation yet: the opening comes next.
    EXPECT_EQ(partOfLine("Dear Sir or Madam,\n\n", 2, checker::Kind::Letter), LetterPart::Opening);
    EXPECT_EQ(partOfLine("", 0, checker::Kind::Letter), LetterPart::Opening);
}

TEST(Parts, PhrasesOfTheCourseGoToTheirParts) {
    struct Case {
        const char* english;
        LetterPart part;
    };
    // These phrases are judged alone, without a letter around them, so the words themselves have
    // to decide. Non-breaking spaces count as spaces. The comma or the end matters for a close:
    // "Best wishes," is one, while "Best wishes for the holiday season!" is a sentence.
    const Case cases[] = {
        {"Dear Sir or Madam,", LetterPart::Salutation},
        {"Dear\u00a0Ms\u00a0Green,", LetterPart::Salutation},
        {"Yours faithfully,", LetterPart::Close},
        {"Kind regards,", LetterPart::Close},
        {"With reference to your letter of 12\u00a0April,\u00a0…", LetterPart::Opening},
        {"I am writing to complain about\u00a0…", LetterPart::Opening},
        {"I look forward to hearing from you.", LetterPart::Closing},
        {"If you have any questions, please do not hesitate to contact me.", LetterPart::Closing},
        {"Subject: Meeting on Friday", LetterPart::Subject},
        {"From:", LetterPart::Heading},
        {"As regards the price,\u00a0…", LetterPart::Body},
        {"I enclose a copy of the contract.", LetterPart::Body},
        // "Regards" claims the close, not a sentence that only starts alike.
        {"Regarding your second question, …", LetterPart::Body},
        // The header fields, salutations and closes the checker knows.
        {"Re: your order of 12 May", LetterPart::Subject},
        {"To: all sales staff", LetterPart::Heading},
        {"CC: Anna Petrova", LetterPart::Heading},
        {"Hi Tom,", LetterPart::Salutation},
        {"Hello Anna,", LetterPart::Salutation},
        {"Good morning, Alan,", LetterPart::Salutation},
        {"Best wishes,", LetterPart::Close},
        {"See you soon,", LetterPart::Close},
        {"Cheers,", LetterPart::Close},
        {"Thanks!", LetterPart::Close},
        // A close's words starting a sentence are no close: the sentence
        // before it, or the body.
        {"Best wishes for the holiday season!", LetterPart::Closing},
        {"Thank you for your order.", LetterPart::Body},
        // The heads of the report and the reminder.
        {"REPORT ON THE VISIT", LetterPart::Heading},
        {"Invoice No. …", LetterPart::Subject},
    };
    for (const Case& c : cases) EXPECT_EQ(int(phrasePart(c.english)), int(c.part)) << c.english;
}

// Six sections to a program, in the programs' order.
TEST(CourseLink, EachSectionIsTaughtByItsProgram) {
    struct Row {
        int section;
        const char* program;  // "" for none
    };
    // The edges of the two groups of six: 6 is the last section of the first program and 7 the
    // first of the second, 12 is the last of all. 0, 13 and -1 lie outside and give an empty name.
    const Row rows[] = {{0, ""},          {1, "lessons1"}, {6, "lessons1"}, {7, "lessons2"},
                        {12, "lessons2"}, {13, ""},        {-1, ""}};
    for (const Row& r : rows) EXPECT_EQ(menu::programOfSection(r.section), r.program) << r.section;
    struct Item {
        const char* program;
        int item, section;
    };
    // The way back from a program and its item to the section: six for each program before it,
    // plus the item. The first item of "lessons2" is 6 + 1 = 7. An item beyond the sixth or an
    // unknown program gives 0, which is no section.
    const Item items[] = {{"lessons1", 1, 1},  {"lessons1", 6, 6}, {"lessons2", 1, 7},
                          {"lessons2", 6, 12}, {"lessons2", 7, 0}, {"lessons3", 1, 0}};
    for (const Item& i : items)
        EXPECT_EQ(menu::sectionOfItem(i.program, i.item), i.section) << i.program << " " << i.item;
}

TEST(CourseLink, TheInstalledCourseFirstElseTheOneBuiltBesideTheWorkshop) {
    // The process number in the name keeps two runs at the same time out of each other's folders.
    // The folder is removed first in case an earlier run with that number left one.
    const fs::path root = fs::temp_directory_path() / ("kestu-link-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path installed = root / "usr-bin", built = root / "build-bin", empty = root / "empty";
    for (const fs::path& d : {installed, built, empty}) fs::create_directories(d);
    // Makes a small file with the program's name. Only its permissions matter, since the search
    // asks whether it could be run and the test never starts it.
    const auto program = [](const fs::path& file, bool executable) {
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    };
    program(installed / "kestu-lessons2", true);
    program(built / "lessons1", true);
    program(built / "lessons2", true);
    program(empty / "kestu-lessons1", false);  // not runnable: passed over

    struct Case {
        int section;
        checker::Lang lang;
        std::string path;
        fs::path ownDir;
        std::string program;  // "" for none
        std::string arg;
    };
    // The folder without a usable program comes first in the PATH, so a search that stopped at the
    // first match by name would take the file that cannot be run.
    const std::string both = empty.string() + ":" + installed.string();
    // Section 3 belongs to "lessons1": the one in `empty` cannot be run and `installed` has none,
    // so the program beside the workshop is used. Section 9 belongs to "lessons2", which is
    // installed and therefore wins over the built one. English becomes "ru" in the argument, as
    // the course has Russian and Uzbek screens.
    const Case cases[] = {
        {3, checker::Lang::Ru, both, built, (built / "lessons1").string(), "3:ru"},
        {9, checker::Lang::Uz, both, built, (installed / "kestu-lessons2").string(), "9:uz"},
        {12, checker::Lang::En, both, built, (installed / "kestu-lessons2").string(), "12:ru"},
        {6, checker::Lang::Uz, "", built, (built / "lessons1").string(), "6:uz"},
        {7, checker::Lang::Ru, "", built, (built / "lessons2").string(), "7:ru"},
        // A relative folder in PATH is never searched.
        {8, checker::Lang::Ru, "usr-bin", built, (built / "lessons2").string(), "8:ru"},
        {2, checker::Lang::Ru, both, empty, "", ""},
        {0, checker::Lang::Ru, both, built, "", ""},
        {13, checker::Lang::Ru, both, built, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + " with PATH=" + c.path);
        const auto got = courseCommand(c.section, c.lang, c.path, c.ownDir);
        // An empty `program` stands for no command at all: either the section does not exist, or
        // neither the PATH nor the workshop's own folder has its program.
        if (c.program.empty()) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->program, c.program);
        EXPECT_EQ(got->args, (std::vector<std::string>{"--section", c.arg}));
    }
    fs::remove_all(root);
}

// The picture the course brings into view: the phrase's place on its
// section's screen in the learner's language.
TEST(CourseLink, TheItemIsThePhrasesPictureOnTheSectionInTheLearnersLanguage) {
    // Each screen belongs to a section and a language. The first two show section 2 in Russian and
    // in Uzbek, and the third belongs to section 3, so a phrase of section 2 must never be sent
    // there.
    const PhraseScreen screens[] = {
        {"lessons1", "TForm4", 2, "ru", "Раздел 2"},
        {"lessons1", "TForm5", 2, "uz", "2-boʻlim"},
        {"lessons1", "TForm6", 3, "ru", "Раздел 3"},
    };
    const PhrasePlace both[] = {{"lessons1", "TForm4", "Image30", "p"},
                                {"lessons1", "TForm5", "Image31", "p"},
                                {"lessons1", "TForm6", "Image21", "p"}};
    // The place in the other section stands first on purpose: taking the first place without
    // looking at its section would give Image9 and not Image40.
    const PhrasePlace uzbekOnly[] = {{"lessons1", "TForm6", "Image9", "p"}, {"lessons1", "TForm5", "Image40", "p"}};
    const PhrasePlace otherSection[] = {{"lessons1", "TForm6", "Image21", "p"}};
    const Phrase phrases[] = {
        {"Dear Sir or Madam,", "", "", "", "", 2, {}, both},
        {"Please note that …", "", "", "", "", 2, {}, uzbekOnly},
        {"Kendall", "", "", "", "", 2, {}, otherSection},
    };
    const PhraseBook book{phrases, screens};
    struct Case {
        const char* name;
        const Phrase& phrase;
        checker::Lang lang;
        const char* item;
    };
    // The screen in the learner's language is preferred, with English readers counted as Russian
    // ones. If the phrase is drawn only on the section's other screen, that picture is used. A
    // place in another section never counts, so the third phrase gives an empty name.
    const Case cases[] = {
        {"Russian", phrases[0], checker::Lang::Ru, "Image30"},
        {"Uzbek", phrases[0], checker::Lang::Uz, "Image31"},
        {"English readers see the Russian screens", phrases[0], checker::Lang::En, "Image30"},
        {"drawn on the other screen only", phrases[1], checker::Lang::Ru, "Image40"},
        {"drawn in another section only", phrases[2], checker::Lang::Ru, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(courseItem(book, c.phrase, c.lang), c.item) << c.name;

    // Handed over after the section, and only when there is one.
    const fs::path dir = fs::temp_directory_path() / ("kestu-item-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "lessons1") << "#!/bin/sh\n";
    fs::permissions(dir / "lessons1", fs::perms::owner_all);
    // An empty PATH leaves only the folder given here, so the program found does not depend on
    // what the machine has installed.
    const auto with = courseCommand(2, checker::Lang::Uz, "", dir, "Image31");
    ASSERT_TRUE(with);
    EXPECT_EQ(with->args, (std::vector<std::string>{"--section", "2:uz", "--item", "Image31"}));
    // With no picture the option is left out entirely. The course is not handed an empty name to
    // look for, and opens at the section.
    const auto without = courseCommand(2, checker::Lang::Uz, "", dir, "");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->args, (std::vector<std::string>{"--section", "2:uz"}));
    fs::remove_all(dir);
}
