// Every text the learner reads in a picture, and the about text, is spelt
// right in its language.
#include "Manifest.h"
#include "Spelling.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pictures {
namespace {

// Tests the spelling check on known words, then turns it on real texts: those recorded in the
// manifests of the two programs' drawn pictures, and the about text. Each piece of text becomes a
// passage with its language and the place it came from, and misspelt gives back the words it
// rejects, so an empty result is a pass. The pictures must have been drawn beforehand, as the
// tests only read their folder.
const fs::path kAssets(KESTU_ASSETS_DIR);

TEST(Spelling, LatinUzbekIsTransliteratedLetterByLetter) {
    // The pairs cover what a plain letter table would miss: digraphs (sh to ш, yo to ё), a leading
    // e that gives э while ye gives е, and both ʻ and a typed ' accepted after o.
    const std::pair<const char*, const char*> cases[] = {
        {"oʻzbek", "ўзбек"},     {"Gʻalaba", "Ғалаба"},   {"shikoyat", "шикоят"}, {"choy", "чой"},
        {"yozish", "ёзиш"},      {"yuritish", "юритиш"},  {"yer", "ер"},         {"Elektron", "Электрон"},
        {"maʼlumot", "маълумот"}, {"qishloq", "қишлоқ"},  {"hisobot", "ҳисобот"},  {"bayram", "байрам"},
        {"so'rash", "сўраш"},
    };
    for (const auto& [latin, cyrillic] : cases)
        EXPECT_EQ(uzbekToCyrillic(QString::fromUtf8(latin)).toStdString(), cyrillic) << latin;
}

TEST(Spelling, CatchesAMisspeltWordInEachLanguage) {
    const std::vector<Passage> passages{
        {"en", "Dear Sir or Madam, we recieved your letter.", "en"},
        {"ru", "Уважаемые господа, мы палучили ваше письмо.", "ru"},
        {"uz", "Hurmatli janoblar, xatingizni oldik va javbo yozamiz.", "uz"},
    };
    const auto bad = misspelt(passages, kAssets / "words.txt");
    EXPECT_EQ(bad, (std::vector<std::string>{"en: recieved", "ru: палучили", "uz: javbo"}));
}

class PictureTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(PictureTexts, AreSpeltRight) {
    const Manifest m = loadManifest(fs::path(KESTU_PICTURES_DIR) / GetParam());
    std::vector<Passage> passages;
    for (const auto& [key, p] : m.pictures)
        for (const Text& t : p.texts)
            for (const auto& [lang, text] : t.spans) passages.push_back({lang.toStdString(), text, key});
    // Without this an empty manifest would pass, having no word to reject.
    ASSERT_FALSE(passages.empty());
    const auto bad = misspelt(passages, kAssets / "words.txt");
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// oʻ and gʻ take U+02BB, the tutuq belgisi U+02BC: a typed quote mark
// looks wrong beside them and is no letter for the spelling check.
TEST_P(PictureTexts, WriteUzbekWithModifierLetterApostrophes) {
    const Manifest m = loadManifest(fs::path(KESTU_PICTURES_DIR) / GetParam());
    for (const auto& [key, p] : m.pictures)
        for (const Text& t : p.texts)
            for (const auto& [lang, text] : t.spans)
                if (lang == "uz") {
                    // Matches a letter directly followed by a straight or curly quote or a
                    // backtick; U+02BB and U+02BC are not in the set and pass. A quote mark that
                    // closes a word is caught as well.
                    EXPECT_FALSE(text.contains(QRegularExpression("[\\p{L}]['‘’`]"))) << key << ": " << text.toStdString();
                }
}

INSTANTIATE_TEST_SUITE_P(Programs, PictureTexts, ::testing::Values("lessons1", "lessons2"));

TEST(Spelling, TheAboutTextIsSpeltRight) {
    const fs::path about = kAssets / "menu" / "about.txt";
    if (!fs::exists(about)) GTEST_SKIP() << "no about text yet";
    const auto bytes = readBytes(about);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    std::vector<Passage> passages;
    int line = 0;
    // Lines count from 1, so a bad word on the first is placed at about.txt:1.
    for (const QString& l : text.split('\n')) passages.push_back({"any", l, "about.txt:" + std::to_string(++line)});
    const auto bad = misspelt(passages, kAssets / "words.txt");
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

}  // namespace
}  // namespace pictures
