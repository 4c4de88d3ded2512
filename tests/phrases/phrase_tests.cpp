// The phrasebook's search and the build step that makes its table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Builder.h"
#include "runtime/core/Phrases.h"

namespace {

using kestu::Phrase;
using kestu::PhraseSearch;

// The expected results in kSearch are positions in this array, so adding a row anywhere but at the
// end shifts them. The rows carry on purpose the characters the search has to see through: a
// no-break space in row 0, ё and both Uzbek marks in row 1, a typographic apostrophe, a line
// separator and a capital Ё in row 2.
const Phrase kFixture[] = {
    {"I am writing to draw your attention to\u00a0a problem.", "Пишу, чтобы обратить ваше внимание на проблему.",
     "Muammoga eʼtiboringizni qaratish uchun yozyapman.", "", "", 5, {}, {}},
    {"Our records show that it is still outstanding.", "По нашим данным, счёт ещё не оплачен.",
     "Bizning maʼlumotlarimizga koʻra, hanuz toʻlanmagan.", "", "", 8, {}, {}},
    {"Season’s Greetings!\u2028Happy New Year", "С Новым годом и Рождеством! Ёлки", "Gʻalaba va baxt tilaymiz!", "", "",
     12, {}, {}},
};

struct SearchCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* query;
    // Positions in kFixture, compared as a whole vector: order counts, so matches are expected in
    // table order.
    std::vector<std::size_t> found;
};

// Each row pins one tolerance or one limit. The five spellings of "koʻra" must all reach row 1.
// "outstanding. по" must find nothing, though row 1's English ends with the first word and its
// Russian starts with the second: a match may not run from one language into the next.
const SearchCase kSearch[] = {
    {"EnglishWord", "attention", {0}},
    {"EnglishCaseAndNoBreakSpace", "ATTENTION TO A problem", {0}},
    {"RussianCase", "ОБРАТИТЬ", {0}},
    {"RussianYoTypedAsYe", "еще не", {1}},
    {"RussianYeMatchesCapitalYo", "елки", {2}},
    {"RussianYoTypedAsYo", "Ёлки", {2}},
    {"UzbekTurnedComma", "koʻra", {1}},
    {"UzbekAsciiApostrophe", "ko'ra", {1}},
    {"UzbekLeftQuote", "ko‘ra", {1}},
    {"UzbekModifierApostrophe", "koʼra", {1}},
    {"UzbekBacktick", "ko`ra", {1}},
    {"UzbekGWithApostrophe", "g'alaba", {2}},
    {"UzbekTutuqBelgisi", "ma'lumot", {1}},
    {"EnglishTypographicApostrophe", "season's", {2}},
    {"AcrossALineBreak", "greetings! happy", {2}},
    {"SpacesAndBreaksInTheQuery", "greetings!  \n happy", {2}},
    {"UzbekWord", "YOZYAPMAN", {0}},
    {"EmptyShowsAll", "", {0, 1, 2}},
    {"BlankShowsAll", " \t ", {0, 1, 2}},
    {"NoSuchText", "zebra", {}},
    {"WordsApartAreNoPhrase", "attention problem", {}},
    {"NotAcrossLanguages", "outstanding. по", {}},
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsWhatTheLearnerMeans) {
    const PhraseSearch search(kFixture);
    // The query is printed because a failure would otherwise show only two lists of positions.
    EXPECT_EQ(search.find(GetParam().query), GetParam().found) << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(Table, Search, ::testing::ValuesIn(kSearch),
                         [](const auto& info) { return std::string(info.param.name); });

// The no-break space, line separator and plain space between the words fold to a single space, and
// the outer spaces go. Ё becomes е, while É is only lowered to é and keeps its accent.
TEST(Fold, KeepsOtherLettersAndTrims) {
    EXPECT_EQ(kestu::foldForSearch("  Ёж\u00a0\u2028 ÉTÉ  "), "еж été");
    EXPECT_EQ(kestu::foldForSearch("No.\u00a02291"), "no. 2291");
}

using kphrases::Span;

// The spans are read as one running text, and a newline ends a paragraph even in the middle of a
// span. Here the second Russian span closes the "Dear Sir или без" paragraph and opens the mixed
// one with "Пишите", which gives no line at all.
TEST(EnglishLines, ParagraphsAllEnglishWithTheTranslationDrawnAfterThem) {
    const std::vector<Span> spans = {
        {"en", "Dear Sir,"},
        {"ru", "\u2028Уважаемый господин!\n"},
        {"en", "Yours\u00a0 faithfully,"},
        {"ru", "\u2028после [lang=en]"},
        {"en", "Dear Sir"},
        {"ru", " или без\nПишите "},
        {"en", "Dear Madam"},
        {"ru", " женщине\n"},
        {"en", "Kind regards,\u2028Best wishes\n\u2022 Happy New Year!"},
    };
    const auto lines = kphrases::englishLines(spans);
    // An assertion that stops the test, since the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].en, "Dear Sir,");
    EXPECT_EQ(lines[0].drawn, "Уважаемый господин!");
    EXPECT_EQ(lines[0].drawnLang, "ru");
    // The no-break space and the plain space after it come out as one space.
    EXPECT_EQ(lines[1].en, "Yours faithfully,");
    // Once the translation has begun, an English span inside it stays part of it, and the
    // bracketed text is kept as literal characters.
    EXPECT_EQ(lines[1].drawn, "после [lang=en]Dear Sir или без");
    // A paragraph mixing languages is no English line; an English one after a
    // line separator is a line of its own, not a translation.
    EXPECT_EQ(lines[2].en, "Kind regards,");
    EXPECT_EQ(lines[2].drawn, "");
    EXPECT_EQ(lines[3].en, "Best wishes");
    EXPECT_EQ(lines[4].en, "Happy New Year!") << "a list's bullet is not part of the English";
}

// Two screens of a section, Russian and Uzbek, and the main menu.
const std::vector<kphrases::ScreenInfo> kScreens = {
    {"lessons2", "TForm4", "ru", "Требование оплаты", 8},
    {"lessons2", "TForm5", "uz", "Toʻlov talabi", 8},
};

// The fourth field joins the other names into one path, such as "lessons2/TForm4/Image9".
kphrases::TextItem item(const char* screen, const char* element, std::vector<Span> spans) {
    return {"lessons2", screen, element, std::string("lessons2/") + screen + "/" + element, std::move(spans)};
}

// TForm1 is left out of kScreens, so its "Welcome" belongs to no section. Image9 spells the same
// English with a no-break space on one screen and a plain one on the other, and must still count
// as one line.
const std::vector<kphrases::TextItem> kItems = {
    item("TForm1", "Image3", {{"en", "Welcome"}}),
    item("TForm4", "Image9", {{"en", "Dear Mr\u00a0Hart,"}, {"ru", "\u2028Уважаемый г-н Харт!"}}),
    item("TForm5", "Image9", {{"en", "Dear Mr Hart,"}, {"uz", "\u2028Hurmatli janob Xart!"}}),
    item("TForm4", "Image12", {{"en", "Yours sincerely,"}, {"ru", "\u2028если адресат назван по имени"}}),
    item("TForm5", "Image12", {{"en", "Yours sincerely,"}}),
    item("TForm4", "Image15", {{"en", "Invoice No.\u00a04471"}}),
};

// Leaves the notes and words empty, so a note found after build() can only come from the drawn
// text.
kphrases::Entry entry(const char* en, const char* ru = "", const char* uz = "", const char* origin = "f.yaml:1") {
    return {en, ru, uz, "", "", {}, origin};
}

// The first entry has no Russian or Uzbek, so the text drawn under it fills them. The second
// brings its own translations, so the Russian drawn under it becomes the note instead, and the
// Uzbek note stays empty because TForm5 draws nothing there.
TEST(Build, DrawnTextIsTheTranslationOrElseTheNote) {
    const auto built = kphrases::build({entry("Dear Mr Hart,"), entry("Yours sincerely,", "С уважением,", "Hurmat bilan,")},
                                       kItems, kScreens);
    ASSERT_TRUE(built.errors.empty());
    ASSERT_EQ(built.phrases.size(), 2u);
    const auto& dear = built.phrases[0];
    EXPECT_EQ(dear.entry.ru, "Уважаемый г-н Харт!");
    EXPECT_EQ(dear.entry.uz, "Hurmatli janob Xart!");
    EXPECT_EQ(dear.entry.noteRu, "");
    // No entry states a section; the number comes from the screens that draw the line.
    EXPECT_EQ(dear.section, 8);
    ASSERT_EQ(dear.places.size(), 2u);
    EXPECT_EQ(dear.places[0].screen, "TForm4");
    EXPECT_EQ(dear.places[1].screen, "TForm5");
    const auto& close = built.phrases[1];
    EXPECT_EQ(close.entry.ru, "С уважением,");
    EXPECT_EQ(close.entry.noteRu, "если адресат назван по имени");
    EXPECT_EQ(close.entry.noteUz, "");
    // Lines still owed: the invoice line has no entry.
    ASSERT_EQ(built.missing.size(), 1u);
    EXPECT_NE(built.missing[0].find("lessons2 TForm4 Image15"), std::string::npos) << built.missing[0];
}

// Faults are gathered in entry order rather than ending at the first one. The third entry differs
// from the first only by a line separator for a space, which makes it a duplicate, and its message
// shows the text with the plain space.
TEST(Build, StopsOnAnEntryDrawnNowhereOrTwice) {
    const auto built = kphrases::build({entry("Dear Mr Hart,", "", "", "a.yaml:3"), entry("Welcome", "", "", "a.yaml:5"),
                                        entry("Dear Mr\u2028Hart,", "", "", "b.yaml:2"), entry("Dear Ms Hart,", "", "", "b.yaml:4")},
                                       kItems, kScreens);
    ASSERT_EQ(built.errors.size(), 3u);
    // The main menu is no section screen.
    EXPECT_EQ(built.errors[0], "a.yaml:5: 'Welcome' is drawn on no section screen");
    EXPECT_EQ(built.errors[1], "b.yaml:2: 'Dear Mr Hart,' is already an entry at a.yaml:3");
    EXPECT_EQ(built.errors[2], "b.yaml:4: 'Dear Ms Hart,' is drawn on no section screen");
}

// The entry's plain space matches the no-break space on the screen. Russian is written in the
// entry, but Uzbek is neither written nor drawn, and that is reported as missing, not as an error.
TEST(Build, OwesATranslationNeitherWrittenNorDrawn) {
    const auto built = kphrases::build({entry("Invoice No. 4471", "Счёт №\u00a04471", "", "c.yaml:7")}, kItems, kScreens);
    ASSERT_TRUE(built.errors.empty());
    std::vector<std::string> uzbek;
    // The other drawn lines have no entry in this build and are reported too, so only the messages
    // about Uzbek are compared.
    for (const auto& m : built.missing)
        if (m.find("Uzbek") != std::string::npos) uzbek.push_back(m);
    EXPECT_EQ(uzbek, std::vector<std::string>{"lessons2 c.yaml:7: 'Invoice No. 4471' has no Uzbek translation"});
}

// The process id keeps test processes running side by side from sharing a file. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is returned.
// The caller removes the file.
std::string writeYaml(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".yaml");
    std::ofstream(path) << text;
    return path.string();
}

TEST(ReadPhrases, TakesTheFormatAndNamesTheLineOfAFault) {
    const std::string good = writeYaml("good", R"(phrases:
  # section 8
  - en: "Invoice No.\u00a04471"
    ru: "Счёт"
    note: {ru: "заголовок", uz: "sarlavha"}
    words:
      - {en: "invoice", ru: "счёт", uz: "hisob-faktura"}
  - en: "Dear Mr Hart,"
)");
    const auto entries = kphrases::readPhrases(good);
    std::filesystem::remove(good);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].en, "Invoice No.\u00a04471");
    EXPECT_EQ(entries[0].noteUz, "sarlavha");
    ASSERT_EQ(entries[0].words.size(), 1u);
    EXPECT_EQ(entries[0].words[0].uz, "hisob-faktura");
    EXPECT_EQ(entries[1].origin.substr(entries[1].origin.rfind(':')), ":8");

    const std::string bad = writeYaml("bad", "phrases:\n  - en: \"Hello\"\n    fr: \"Bonjour\"\n");
    try {
        kphrases::readPhrases(bad);
        // Reached only if nothing was thrown. It records the failure without leaving the test, so
        // the file is still removed.
        ADD_FAILURE() << "an unknown key was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(bad + ":2: unknown key 'fr'"), std::string::npos) << e.what();
    }
    std::filesystem::remove(bad);
}

}  // namespace
