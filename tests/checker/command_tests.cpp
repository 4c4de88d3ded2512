// The check command in-process: the language from the locale, the JSON of a
// finding, and how options and files decide the exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "letters/CheckCommand.h"
#include "letters/Templates.h"

using namespace kestu;
using checker::Lang;

namespace {

TEST(CheckCommand, LanguageFromTheLocaleInItsOrderOfPrecedence) {
    struct Row {
        const char *all, *messages, *lang;
        Lang want;
    };
    const Row rows[] = {
        {nullptr, nullptr, nullptr, Lang::En},
        {nullptr, nullptr, "ru_RU.UTF-8", Lang::Ru},
        {nullptr, nullptr, "uz_UZ.UTF-8@latin", Lang::Uz},
        {nullptr, nullptr, "de_DE.UTF-8", Lang::En},
        {nullptr, nullptr, "C.UTF-8", Lang::En},
        {nullptr, "uz_UZ", "ru_RU.UTF-8", Lang::Uz},
        {"en_GB.UTF-8", "ru_RU", "uz_UZ", Lang::En},
        {"", "", "ru_RU", Lang::Ru},  // empty variables do not count
        {"ru", nullptr, "en_US", Lang::Ru},
    };
    for (const Row& r : rows)
        EXPECT_EQ(letters::langFromLocale(r.all, r.messages, r.lang), r.want)
            << (r.all ? r.all : "-") << " " << (r.messages ? r.messages : "-") << " " << (r.lang ? r.lang : "-");
}

TEST(CheckCommand, FindingJsonEscapesWhatJsonMust) {
    checker::Finding f{"calque", 3, 7, 2, "say \"Dear\"\\ not\ttab\n\x01 «ок» ʻ", "", 12};
    EXPECT_EQ(letters::findingJson("dir/a\"b.txt", f),
              "{\"file\":\"dir/a\\\"b.txt\",\"line\":3,\"column\":7,\"length\":2,\"rule\":\"calque\","
              "\"message\":\"say \\\"Dear\\\"\\\\ not\\ttab\\n\\u0001 «ок» ʻ\",\"fix\":\"\",\"section\":12}");
    // A file name that is not UTF-8 still gives UTF-8 output.
    EXPECT_EQ(letters::findingJson("a\xFF.txt", f).rfind("{\"file\":\"a\xEF\xBF\xBD.txt\",", 0), 0u);
}

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = letters::runCheck(args, in, out, err, Lang::En);
    return {status, out.str(), err.str()};
}

TEST(CheckCommand, OptionsAndStatus) {
    const std::string good = "16 May 2026\n\nDear Ms Green,\n\nThank you.\n\nYours sincerely,\nTom\n";
    const std::string contracted = "16 May 2026\n\nDear Ms Green,\n\nI'm sorry.\n\nYours sincerely,\nTom\n";
    EXPECT_EQ(run({"--check", "-"}, good).status, 0);
    EXPECT_EQ(run({"--check", "-"}, contracted).status, 1);
    // The same text as an e-mail may contract; --kind=VALUE works as --kind VALUE.
    EXPECT_EQ(run({"--check", "--kind", "email", "-"}, contracted).status, 0);
    EXPECT_EQ(run({"--check", "--kind=email", "-"}, contracted).status, 0);
    const Outcome ru = run({"--check", "--lang=ru", "-"}, contracted);
    EXPECT_NE(ru.out.find("сокращённые"), std::string::npos) << ru.out;
    // A byte order mark is not part of the first line.
    const Outcome bom = run({"--check", "-"}, "\xEF\xBB\xBF" "I'm here.\n");
    EXPECT_NE(bom.out.find("\"line\":1,\"column\":1,\"length\":3,\"rule\":\"contraction\""), std::string::npos)
        << bom.out;

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--check"},
             {"--check", "--kind"},
             {"--check", "--kind", "memo", "-"},
             {"--check", "--lang", "de", "-"},
             {"--check", "--colour", "-"},
         }) {
        const Outcome r = run(bad, good);
        EXPECT_EQ(r.status, 2) << bad.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("letters: ", 0), 0u) << r.err;
    }
    const Outcome help = run({"--check", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: letters --check"), std::string::npos);
    for (const checker::Rule& rule : checker::rules()) EXPECT_NE(help.out.find(rule.id), std::string::npos) << rule.id;
    // "--" ends the options: a file may start with a dash.
    EXPECT_EQ(run({"--check", "--", "--kind"}).status, 2);
    EXPECT_NE(run({"--check", "--", "--kind"}).err.find("letters: --kind: "), std::string::npos);
}

// A template the learner has not filled in is never "nothing to fix": each
// placeholder is a finding, and the command says so in its status.
TEST(CheckCommand, ATemplateLeftUnfilledFailsWithEveryPlaceholderFound) {
    for (const letters::LetterKind& kind : letters::letterKinds()) {
        SCOPED_TRACE(kind.id);
        const std::string text(kind.text);
        const Outcome r = run({"--check", "--kind", std::string(checker::kindName(kind.check)), "-"}, text);
        EXPECT_EQ(r.status, 1);
        std::size_t found = 0;
        for (std::size_t at = r.out.find("\"rule\":\"placeholder\""); at != std::string::npos;
             at = r.out.find("\"rule\":\"placeholder\"", at + 1))
            ++found;
        EXPECT_EQ(found, letters::placeholders(text).size()) << r.out;
        // One left among filled words still fails.
        std::string filled;
        std::size_t from = 0;
        const auto all = letters::placeholders(text);
        for (std::size_t i = 0; i < all.size(); ++i) {
            filled.append(text, from, all[i].offset - from);
            filled += i == 0 ? std::string(text, all[i].offset, all[i].length) : "Aral";
            from = all[i].offset + all[i].length;
        }
        filled.append(text, from);
        const Outcome one = run({"--check", "--kind", std::string(checker::kindName(kind.check)), "-"}, filled);
        EXPECT_EQ(one.status, 1);
        EXPECT_NE(one.out.find("\"rule\":\"placeholder\""), std::string::npos) << one.out;
    }
}

TEST(CheckCommand, DispatchNeedsCheckBeforeTheEndOfOptions) {
    EXPECT_TRUE(letters::wantsCheck({"--kind", "email", "--check", "a.txt"}));
    EXPECT_FALSE(letters::wantsCheck({"a.txt"}));
    EXPECT_FALSE(letters::wantsCheck({"--", "--check"}));
    EXPECT_TRUE(letters::wantsHelp({"-h"}));
    EXPECT_FALSE(letters::wantsHelp({"--", "--help"}));
}

}  // namespace
