// The phrase panel's decisions without a display: what it offers from the
// course's phrasebook, what the checker makes of each phrase in a text of
// the learner's kind, the order of its rows, and how a phrase goes into the
// letter and the cursor moves between the gaps to fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "letters/PhrasePanel.h"
#include "letters/Placeholders.h"

using namespace kestu;
using namespace kestu::letters;
using checker::Kind;
using checker::Lang;

namespace {

// The tests of this fixture read one list of phrases, built once for the whole suite from the
// course's phrasebook and changed by none of them. A row of the panel is an index into that same
// list, so the list must stay as it is while rows are looked up. Tests that need no phrasebook use
// plain TEST with suites of their own.
class PhrasePanelTest : public testing::Test {
protected:
    // GoogleTest calls this before the first test of the suite. Making the list here rather than
    // in a global's initialiser means the phrasebook is not read before main has started.
    static void SetUpTestSuite() { phrases = new std::vector<PanelPhrase>(panelPhrases(coursePhrases().phrases)); }
    static void TearDownTestSuite() {
        // The pointer is cleared as well as freed, because the suite may be set up again in one
        // process, as with --gtest_repeat, and SetUpTestSuite then fills it afresh.
        delete phrases;
        phrases = nullptr;
    }
    // Looks for the whole English text, character for character: "Dear Mr …," is found by its
    // ellipsis and comma, and by nothing shorter. Null means the phrase is not offered. The
    // pointer leads into the shared list and lasts until the suite is torn down.
    static const PanelPhrase* find(std::string_view en) {
        for (const PanelPhrase& p : *phrases)
            if (p.en == en) return &p;
        return nullptr;
    }
    // The English of the rows, "✗ " before a form to avoid.
    static std::vector<std::string> listed(const PanelQuery& q) {
        // Turns a query into lines that a test can compare as a whole. Row order is kept, and
        // r.phrase picks the English from the list that was handed to panelRows. A marked row
        // reads "✗ Dear Sirs,", so one comparison covers the text, the order and the mark.
        std::vector<std::string> out;
        for (const PanelRow& r : panelRows(*phrases, q)) out.push_back((r.avoid ? "✗ " : "") + (*phrases)[r.phrase].en);
        return out;
    }
    // Static because the suite's set-up and tear-down are static too, while GoogleTest makes a new
    // fixture object for each test.
    static std::vector<PanelPhrase>* phrases;
};

std::vector<PanelPhrase>* PhrasePanelTest::phrases = nullptr;

std::u16string u16(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

// A sample letter's names, addresses, dates and signatures, and the labels of
// the course's screens, are never offered as phrases.
TEST_F(PhrasePanelTest, NoSampleNamesAddressesDatesOrLabels) {
    // These are matched whole, so "Dear Mr Reid," must be missing while the form "Dear Mr …," may
    // well be there. The last entry is a description of a form, not words that could go into a
    // letter.
    const char* never[] = {"Kendall Paper Ltd",
                           "14 Mill Lane",
                           "Mr Alan Reid",
                           "Sarah Collins",
                           "Sales Manager",
                           "Leeds LS2 7QA",
                           "12 January 2027",
                           "Dear Mr Reid,",
                           "S. Collins",
                           "Anna Petrova",
                           "Invoice No. 4471",
                           "Dear Ms Bennett,",
                           "Salutation",
                           "Complimentary close",
                           "REPORT",
                           "Hi Tom,",
                           "Dear + Mr / Mrs / Ms / Dr + surname,"};
    // EXPECT, not ASSERT, so that one run names all the entries that slipped into the panel.
    for (const char* en : never) EXPECT_EQ(find(en), nullptr) << en;
    // The list above can name only known samples; these checks hold for whatever phrase the
    // phrasebook gains later. A new phrase with a figure in it, or without one of its
    // translations, fails here.
    for (const PanelPhrase& p : *phrases) {
        SCOPED_TRACE(p.en);
        // No figures: no postcode, house number, invoice or sample date,
        // in the English or in its translations.
        EXPECT_EQ(p.en.find_first_of("0123456789"), std::string::npos);
        EXPECT_EQ(p.ru.find_first_of("0123456789"), std::string::npos) << p.ru;
        EXPECT_EQ(p.uz.find_first_of("0123456789"), std::string::npos) << p.uz;
        // A phrase, not a sample's paragraph.
        EXPECT_LE(std::count(p.en.begin(), p.en.end(), ' '), 20);
        // Both translations must be there, whichever language the learner has chosen.
        EXPECT_FALSE(p.ru.empty());
        EXPECT_FALSE(p.uz.empty());
    }
}

// What a sample paragraph teaches comes as its reusable expression; a named
// salutation as its form; a sample date in a form as a gap.
TEST_F(PhrasePanelTest, ExpressionsFormsAndGapsInTheirParts) {
    // One phrase to look up, with the part of the letter it belongs to and the number of its
    // course section, which later decides its place among the rows.
    struct Case {
        const char* en;
        LetterPart part;
        int section;
        const char* ru;  // start of its translation
    };
    // An empty last field asks nothing about the translation, since any text starts with the empty
    // one; the phrase, its part and its section are still checked.
    const Case cases[] = {
        {"I am writing to confirm …", LetterPart::Opening, 1, "пишу, чтобы подтвердить"},
        {"We would be grateful if you could …", LetterPart::Body, 1, "будем признательны"},
        {"According to our records, …", LetterPart::Body, 8, ""},
        {"The purpose of this report is to …", LetterPart::Body, 9, ""},
        {"Dear Ms …,", LetterPart::Salutation, 2, "Уважаемая госпожа"},
        {"Dear Sir or Madam,", LetterPart::Salutation, 2, ""},
        {"Hi …,", LetterPart::Salutation, 11, "Привет"},
        {"With reference to your letter of …, …", LetterPart::Opening, 2, "Ссылаясь на ваше письмо от …,"},
        {"Please confirm … by ….", LetterPart::Body, 7, ""},
        {"Thank you for your enquiry of … about …", LetterPart::Opening, 4, "Благодарим вас за запрос от … о"},
        {"Thank you for your letter of …", LetterPart::Opening, 2, "Благодарю вас за письмо от …"},
        {"Subject: …", LetterPart::Subject, 10, "Тема"},
        {"Yours faithfully,", LetterPart::Close, 2, "С уважением"},
        {"I look forward to hearing from you.", LetterPart::Closing, 2, ""},
        {"Best wishes for the holiday season!", LetterPart::Closing, 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        const PanelPhrase* p = find(c.en);
        // Must stop the test: the next lines read through the pointer. The cases after a missing
        // phrase are then not run.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->part, c.part);
        EXPECT_EQ(p->section, c.section);
        // Comparing the beginning is enough to show that the right translation came with the
        // phrase, and leaves its ending free to be reworded.
        EXPECT_TRUE(p->ru.starts_with(c.ru)) << p->ru;
    }
}

// Each phrase is checked where it stands, in every correct text of the kind:
// flagged only when no such text holds it unflagged.
TEST(PhraseFinding, TheCheckerDecidesInTheKindAndPart) {
    // The inputs of phraseFinding and the identifier of the rule expected. The identifier is
    // compared rather than the message, as the message depends on the language.
    struct Case {
        const char* name;
        const char* en;
        LetterPart part;
        Kind kind;
        const char* rule;  // "" for none
    };
    // Several phrases come twice with another kind, to show that the kind decides: "Kind regards,"
    // breaks salutation-close in a letter and passes in an e-mail, and a contraction is flagged in
    // a letter but not in an informal note.
    const Case cases[] = {
        {"dated salutation in a letter", "Dear Sirs,", LetterPart::Salutation, Kind::Letter, "dated-salutation"},
        {"dated salutation in an e-mail", "Dear Sirs,", LetterPart::Salutation, Kind::Email, "dated-salutation"},
        {"impersonal salutation, closed faithfully", "Dear Sir or Madam,", LetterPart::Salutation, Kind::Letter, ""},
        {"named salutation form", "Dear Ms …,", LetterPart::Salutation, Kind::Letter, ""},
        {"faithfully after some salutation", "Yours faithfully,", LetterPart::Close, Kind::Letter, ""},
        {"an e-mail's close in a letter", "Kind regards,", LetterPart::Close, Kind::Letter, "salutation-close"},
        {"an e-mail's close in an e-mail", "Kind regards,", LetterPart::Close, Kind::Email, ""},
        {"a close miscapitalised", "Yours Sincerely,", LetterPart::Close, Kind::Letter, "close-form"},
        {"a calque salutation", "Respected Mr Brown,", LetterPart::Salutation, Kind::Letter, "calque"},
        {"a contraction in a letter", "I’d really appreciate your help with …", LetterPart::Body, Kind::Letter,
         "contraction"},
        {"a contraction in a note", "I’d really appreciate your help with …", LetterPart::Body, Kind::Informal, ""},
        {"attached in a paper letter", "Please find attached our price list.", LetterPart::Body, Kind::Letter,
         "attach-in-letter"},
        {"attached in an e-mail", "Please find attached our price list.", LetterPart::Body, Kind::Email, ""},
        {"a date in figures", "I am writing about your letter of 05.03.2027.", LetterPart::Opening, Kind::Informal,
         "numeric-date"},
        {"a plain opening", "I am writing to confirm …", LetterPart::Opening, Kind::Letter, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No salutation is given here, so a close is judged against any that would suit it. Both
        // "Yours faithfully," and the form "Dear Ms …," pass in a letter, though they would not
        // stand together.
        const auto f = phraseFinding(c.en, c.part, c.kind, Lang::En);
        EXPECT_EQ(f ? f->rule : std::string(), c.rule);
    }
    // After the learner's own salutation, only the close that suits it, and
    // the reason names their salutation, not one of the checker's examples.
    const auto sincerely =
        phraseFinding("Yours sincerely,", LetterPart::Close, Kind::Letter, Lang::En, "Dear Sir or Madam,");
    // Without a salutation "Yours sincerely," would pass in a letter. The finding exists because
    // of the fifth argument, and it must exist before its fields are read.
    ASSERT_TRUE(sincerely);
    EXPECT_EQ(sincerely->rule, "salutation-close");
    EXPECT_NE(sincerely->message.find("Dear Sir or Madam"), std::string::npos) << sincerely->message;
    // The counterpart under the same salutation: the impersonal greeting calls for "Yours
    // faithfully,", so nothing is found.
    EXPECT_FALSE(phraseFinding("Yours faithfully,", LetterPart::Close, Kind::Letter, Lang::En, "Dear Sir or Madam,"));
    // The salutation is found below a line of address, and comes back without the spaces around it
    // but with its comma.
    EXPECT_EQ(letterSalutation("12 Navoi Street\n\n  Dear Sir or Madam,  \n\nWe met.", Kind::Letter),
              "Dear Sir or Madam,");
    // A letter without a salutation gives an empty string, not its first line.
    EXPECT_EQ(letterSalutation("We met.", Kind::Letter), "");
    // The reason comes in the learner's language.
    const auto ru = phraseFinding("Dear Sirs,", LetterPart::Salutation, Kind::Letter, Lang::Ru);
    ASSERT_TRUE(ru);
    // The form to use instead stays in English inside the Russian message, because it is what the
    // learner should write.
    EXPECT_NE(ru->message.find("Dear Sir or Madam"), std::string::npos);
    EXPECT_NE(ru->message.find("устарев"), std::string::npos) << ru->message;
}

// No row of any part of any kind is a form the checker flags unless it is
// marked to avoid, with the checker's reason.
TEST_F(PhrasePanelTest, EveryRowTheCheckerFlagsIsMarkedWithItsReason) {
    // Works out each row's finding a second time and compares. The query and the direct call must
    // agree in kind and language and both leave the salutation out, or the two answers could
    // rightly differ.
    for (Kind kind : {Kind::Letter, Kind::Email, Kind::Informal}) {
        PanelQuery q;
        q.kind = kind;
        q.allParts = true;
        q.lang = Lang::Uz;
        const auto rows = panelRows(*phrases, q);
        // Forms to avoid are marked, not left out: with all parts asked for there are as many rows
        // as phrases, whatever the kind.
        EXPECT_EQ(rows.size(), phrases->size());
        for (const PanelRow& r : rows) {
            const PanelPhrase& p = (*phrases)[r.phrase];
            SCOPED_TRACE(p.en);
            const auto f = phraseFinding(p.en, p.part, kind, Lang::Uz);
            EXPECT_EQ(r.avoid, f.has_value());
            // The reason is the checker's message word for word, and it is empty for a phrase that
            // may be used. So a row can never carry a reason without its mark, or the mark without
            // a reason.
            EXPECT_EQ(r.reason, f ? f->message : std::string());
        }
    }
}

// Each block builds a new query, so nothing is carried over from the block before. Where a whole
// list is compared, a phrase added to that part of the phrasebook has to be added to the expected
// list too, in its place.
TEST_F(PhrasePanelTest, RowsFollowThePartAndTheKind) {
    {
        SCOPED_TRACE("a letter's salutation: the forms, the one to avoid last");
        PanelQuery q;
        q.part = LetterPart::Salutation;
        q.kind = Kind::Letter;
        const std::vector<std::string> want = {"Dear Mr …,", "Dear Ms …,", "Dear Sir or Madam,",
                                               "Dear …,",    "Hi …,",      "✗ Dear Sirs,"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("an informal note's salutation: its own section first, nothing flagged");
        PanelQuery q;
        q.part = LetterPart::Salutation;
        q.kind = Kind::Informal;
        // The same six forms as for the letter above. "Hi …," moves from fifth to first, and "Dear
        // Sirs,", no longer flagged, returns from the end to its place before "Dear …,".
        const std::vector<std::string> want = {"Hi …,",      "Dear Mr …,", "Dear Ms …,", "Dear Sir or Madam,",
                                               "Dear Sirs,", "Dear …,"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("a letter's close: an e-mail's close marked");
        PanelQuery q;
        q.part = LetterPart::Close;
        q.kind = Kind::Letter;
        // With no salutation known, "Yours sincerely," and "Yours faithfully," are both offered,
        // as each is right after some salutation.
        const std::vector<std::string> want = {"Yours sincerely,", "Yours faithfully,", "Best wishes,",
                                               "✗ Kind regards,"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("a letter's close after its impersonal salutation");
        PanelQuery q;
        q.part = LetterPart::Close;
        q.kind = Kind::Letter;
        // Knowing the salutation moves "Yours sincerely," from the top of the list to the forms to
        // avoid.
        q.salutation = "Dear Sir or Madam,";
        // The forms to avoid in the course's order of sections for a letter: 2 before 1.
        const std::vector<std::string> want = {"Yours faithfully,", "Best wishes,", "✗ Kind regards,",
                                               "✗ Yours sincerely,"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("an e-mail's close");
        PanelQuery q;
        q.part = LetterPart::Close;
        q.kind = Kind::Email;
        q.salutation = "Dear Ms Hall,";
        // After a named reader "Yours faithfully" is wrong in an e-mail too.
        const std::vector<std::string> want = {"Kind regards,", "Yours sincerely,", "Best wishes,",
                                               "✗ Yours faithfully,"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("an e-mail's subject");
        PanelQuery q;
        q.part = LetterPart::Subject;
        q.kind = Kind::Email;
        // The number of a sample invoice has become a gap here, so that the form can be offered
        // although the number itself must not be.
        const std::vector<std::string> want = {"Subject: …", "Invoice No. …"};
        EXPECT_EQ(listed(q), want);
    }
    {
        SCOPED_TRACE("a complaint's body: section 5 first");
        PanelQuery q;
        q.part = LetterPart::Body;
        q.kind = Kind::Letter;
        // The section of the template in use, which goes ahead of the order that the kind alone
        // would give.
        q.kindSection = 5;
        const auto rows = listed(q);
        // Must stop the block when there are too few rows, since rows are then read by index and
        // from the back.
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0], "The parcel arrived two weeks later than promised.");
        EXPECT_EQ(rows[1], "Please cancel my order and refund my payment in full.");
        // Then section 2's, the basic expressions of every letter.
        const auto firstOther = std::find_if(rows.begin(), rows.end(), [&](const std::string& en) {
            // A marked row's text begins with "✗ ", so find gives null for it and the search goes
            // on. What is found is thus the first row to use that comes from another section.
            const PanelPhrase* p = find(en);
            return p != nullptr && p->section != 5;
        });
        ASSERT_NE(firstOther, rows.end());
        EXPECT_EQ(*firstOther, "Could you please send us …?");
        // The informal contraction and the e-mail's attachment come last, marked.
        EXPECT_EQ(rows.back(), "✗ I’ve attached …");
    }
    {
        SCOPED_TRACE("a search: every part, the cursor's first, in any language");
        PanelQuery q;
        q.part = LetterPart::Closing;
        q.kind = Kind::Letter;
        // Capitals on purpose: the phrases hold "forward" in small letters, so the search must
        // ignore case.
        q.search = "FORWARD";
        const auto rows = listed(q);
        ASSERT_GT(rows.size(), 1u);
        // The first row has to be a phrase to use, because find knows the English without the mark
        // and would give null for a marked one.
        EXPECT_EQ(find(rows.front())->part, LetterPart::Closing);
        EXPECT_NE(std::find(rows.begin(), rows.end(), "Looking forward to seeing you …!"), rows.end());
        // These are Uzbek words, matched in the translations and again without regard to case. A
        // form to avoid can be found by searching, and it keeps its mark.
        q.search = "HURMATLI janob";
        EXPECT_EQ(listed(q), (std::vector<std::string>{"Dear Mr …,", "✗ Dear Sirs,"}));
        q.search = "zzzz";
        EXPECT_TRUE(listed(q).empty());
    }
}

TEST(PhrasePanel, ASalutationOrCloseTakesThePlaceOfTheLettersOwn) {
    const std::string_view letter =
        "Subject: [what the e-mail is about]\n\nDear [Mr or Ms and surname],\n\nWe met.\n\nKind regards,\n"
        "[your full name]\n";
    struct Case {
        const char* name;
        int line;
        LetterPart part;
        bool replaces;
    };
    const Case cases[] = {
        {"a salutation on the salutation", 2, LetterPart::Salutation, true},
        {"a salutation on a paragraph", 4, LetterPart::Salutation, false},
        {"a close on the close", 6, LetterPart::Close, true},
        {"a close on the name under it", 7, LetterPart::Close, false},
        {"a subject on the subject line", 0, LetterPart::Subject, true},
        {"a paragraph on the salutation", 2, LetterPart::Opening, false},
        {"past the end", 40, LetterPart::Close, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phraseReplacesLine(letter, c.line, Kind::Email, c.part), c.replaces) << c.name;
}

// The panel shows a gap as a bare "…", while the letter marks gaps with square brackets. Each
// ellipsis is wrapped where it stands and the punctuation around it stays; a phrase without gaps
// comes back as it was.
TEST(PhrasePanel, AGapGoesInAsAPlaceholder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"I am writing to confirm …", "I am writing to confirm […]"},
        {"As for your question about …, …", "As for your question about […], […]"},
        {"Yours faithfully,", "Yours faithfully,"},
    };
    for (const auto& [en, form] : cases) EXPECT_EQ(insertForm(en), form) << en;
}

// Positions in UTF-16 units of "A [one] b [two]\n[x] c" (after an em dash, so
// that units, not bytes, are counted).
TEST(Placeholders, NextAndPreviousWrapRound) {
    const std::u16string text = u"—A [one] b [two]\n[x] c [open";
    //                            0 2 4      11         17
    const std::vector<TextSpan> spans = placeholderSpans(text);
    // Three, not four: "[open" has no closing bracket and is no placeholder.
    ASSERT_EQ(spans.size(), 3u);
    struct Case {
        const char* name;
        int from;
        bool forward;
        int start;  // of the placeholder selected
    };
    // The end of a span is outside it. "[one]" starts at 3 and is 5 long, so from 5 it is still
    // taken, but from 8 the next one is, at 11. Going back, a cursor at the very start of one
    // takes the one before it.
    const Case cases[] = {
        {"from the start, the first", 0, true, 3},
        {"inside one, that one", 5, true, 3},
        {"at its end, the next", 8, true, 11},
        {"on the next line", 16, true, 17},
        {"after the last, round to the first", 20, true, 3},
        {"back from the end, the last", int(text.size()), false, 17},
        {"back from the start of one, the one before", 11, false, 3},
        {"back from inside one, that one", 13, false, 11},
        {"back from the first, round to the last", 3, false, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = c.forward ? nextPlaceholder(text, c.from) : previousPlaceholder(text, c.from);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->start, c.start);
    }
    // With no placeholder, going round must end with an empty result instead of searching on.
    EXPECT_FALSE(nextPlaceholder(u"no gaps here", 0));
    EXPECT_FALSE(previousPlaceholder(u"an open [bracket", 5));
    // A double click anywhere in one, brackets included, takes it whole.
    for (int at : {11, 13, 16}) {
        // The three positions are before the opening bracket, inside the word and just after the
        // closing bracket. All give the span from 11 with length 5.
        const auto s = placeholderAt(text, at);
        ASSERT_TRUE(s) << at;
        EXPECT_EQ(s->start, 11);
        EXPECT_EQ(s->length, 5);
    }
    // Position 9 is the "b" between two placeholders and belongs to neither.
    EXPECT_FALSE(placeholderAt(text, 9));
}

// The text after the insertion, with "|" where the cursor stands or "<…>"
// around what is selected.
TEST(Placeholders, APhraseKeepsTheLettersSpacing) {
    struct Case {
        const char* name;
        const char* text;  // "|" the cursor, "<" and ">" a selection
        const char* phrase;
        const char* after;
        // Set for a salutation or a close that takes the place of the letter's own line. On an
        // empty line it makes no difference, as the last case shows.
        bool wholeLine = false;
    };
    // Inside a line, a space is added where two words would touch: "We|met." with "have" becomes
    // "We have met.". On an empty line the phrase becomes a paragraph with one blank line on each
    // side, and blank lines that are already there are used, not doubled.
    const Case cases[] = {
        {"on the empty line between two paragraphs", "Dear Sir,\n|\nWe met.", "I look forward.",
         "Dear Sir,\n\nI look forward.|\n\nWe met."},
        {"on the first of two empty lines", "Dear Sir,\n|\n\nWe met.", "Thanks.", "Dear Sir,\n\nThanks.|\n\nWe met."},
        {"on the second of two empty lines", "Dear Sir,\n\n|\nWe met.", "Thanks.", "Dear Sir,\n\nThanks.|\n\nWe met."},
        {"on an empty last line", "We met.\n|", "Yours faithfully,", "We met.\n\nYours faithfully,|"},
        {"in an empty letter", "|", "Dear Sir or Madam,", "Dear Sir or Madam,|"},
        {"on a line of spaces", "Dear Sir,\n  |  \nWe met.", "Thanks.", "Dear Sir,\n\nThanks.|\n\nWe met."},
        {"at the end of a sentence", "We met.|", "Thanks.", "We met. Thanks.|"},
        {"between two words", "We|met.", "have", "We have| met."},
        {"over a selected placeholder", "Dear <[their name]>,", "Ms …", "Dear Ms …|,"},
        {"its gap selected", "\n|\n", "I am writing to confirm […]", "\nI am writing to confirm <[…]>\n"},
        {"a salutation over the letter's, its placeholder selected", "\nDear <[Mr or Ms and surname]>,\n\nWe met.",
         "Dear Ms […],", "\nDear Ms <[…]>,\n\nWe met.", true},
        {"a close over the letter's", "We met.\n\nYours sin|cerely,\n\nAnna", "Yours faithfully,",
         "We met.\n\nYours faithfully,|\n\nAnna", true},
        {"a whole-line phrase on an empty line is a paragraph still", "We met.\n|\nAnna", "Yours faithfully,",
         "We met.\n\nYours faithfully,|\n\nAnna", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        // -1 stands for no selection, since 0 is a real position.
        int cursor = 0, selStart = -1, selEnd = -1;
        // The marks are not copied into the text, so the length so far is the position they stand
        // for: "We|met." gives the text "Wemet." and the cursor at 2.
        for (const char* p = c.text; *p; ++p) {
            if (*p == '|')
                cursor = int(text.size());
            else if (*p == '<')
                selStart = int(text.size());
            else if (*p == '>')
                selEnd = int(text.size());
            else
                text += char16_t(static_cast<unsigned char>(*p));
        }
        // Without a selection both ends are the cursor, and the plan is made for an empty range.
        if (selStart < 0) selStart = selEnd = cursor;
        // The phrase's "…" is one unit; the test's ASCII stands for it.
        std::u16string phrase;
        for (const char* p = c.phrase; *p; ++p) {
            // The ellipsis is three bytes in UTF-8 and one unit in UTF-16. Two bytes are skipped
            // here and the third by the loop's own step.
            if (std::string_view(p).starts_with("…")) {
                phrase += u'…';
                p += 2;
            } else {
                phrase += char16_t(static_cast<unsigned char>(*p));
            }
        }
        // The plan only says what to replace, with what, and what to select afterwards. The text
        // is still untouched, and the test carries the plan out on a copy.
        const Insertion in = planInsertion(text, selStart, selEnd, phrase, c.wholeLine);
        std::u16string result = text;
        result.replace(std::size_t(in.at), std::size_t(in.remove), in.text);
        std::string shown;
        // Runs one past the last unit, so that a cursor or the end of a selection at the very end
        // of the letter is drawn too.
        for (std::size_t i = 0; i <= result.size(); ++i) {
            if (in.select.length == 0 && int(i) == in.select.start) shown += '|';
            if (in.select.length > 0 && int(i) == in.select.start) shown += '<';
            if (in.select.length > 0 && int(i) == in.select.start + in.select.length) shown += '>';
            if (i < result.size()) shown += result[i] == u'…' ? std::string("…") : std::string(1, char(result[i]));
        }
        EXPECT_EQ(shown, c.after);
    }
    (void)u16;
}
