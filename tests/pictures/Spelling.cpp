/*
 * Finds misspelt words in passages of mixed English, Russian and Uzbek by handing them to hunspell
 * in batches. Text is first cut into words, and each gets the language its script and passage
 * suggest. The words are then sorted into one set per dictionary, so each dictionary run starts
 * one process rather than one per word. Uzbek words that fail get a second run on their stems. The
 * last pass goes back over the words in reading order and looks each up in the sets of rejected
 * ones.
 */
#include "Spelling.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <fstream>
#include <map>
#include <stdexcept>

namespace pictures {

// Scans left to right, taking two-letter pairs before single letters, so "sh" becomes one letter:
// "Toshkent" gives "Тошкент". Characters in neither table pass through unchanged. The work is done
// in lower case and only a leading capital is restored, so "OʻZBEK" gives "Ўзбек".
QString uzbekToCyrillic(const QString& latin) {
    static const std::map<QString, QString> pairs{
        {"oʻ", "ў"}, {"o'", "ў"}, {"o’", "ў"}, {"gʻ", "ғ"}, {"g'", "ғ"}, {"g’", "ғ"}, {"sh", "ш"}, {"ch", "ч"},
        {"yo", "ё"}, {"yu", "ю"},  {"ya", "я"},  {"ye", "е"},
    };
    static const std::map<QChar, QString> single{
        {'a', "а"}, {'b', "б"}, {'d', "д"}, {'e', "е"}, {'f', "ф"}, {'g', "г"}, {'h', "ҳ"}, {'i', "и"},
        {'j', "ж"}, {'k', "к"}, {'l', "л"}, {'m', "м"}, {'n', "н"}, {'o', "о"}, {'p', "п"}, {'q', "қ"},
        {'r', "р"}, {'s', "с"}, {'t', "т"}, {'u', "у"}, {'v', "в"}, {'x', "х"}, {'y', "й"}, {'z', "з"},
        {QChar(0x02BC), "ъ"}, {'c', "ц"},
    };
    const QString w = latin.toLower();
    QString out;
    for (int i = 0; i < w.size();) {
        if (auto it = pairs.find(w.mid(i, 2)); i + 1 < w.size() && it != pairs.end()) {
            out += it->second;
            i += 2;
        } else if (w[i] == 'e' && i == 0) {
            out += QStringLiteral("э");
            ++i;
        } else if (auto s = single.find(w[i]); s != single.end()) {
            out += s->second;
            ++i;
        } else {
            out += w[i++];
        }
    }
    if (!latin.isEmpty() && latin[0].isUpper() && !out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

namespace {

// One Cyrillic letter is enough, so a word mixing both scripts counts as Cyrillic.
bool isCyrillic(const QString& w) {
    for (QChar c : w)
        if (c.script() == QChar::Script_Cyrillic) return true;
    return false;
}

// Words hunspell rejects, out of `words`.
std::set<QString> rejected(const char* dict, const std::set<QString>& words) {
    if (words.empty()) return {};
    QProcess p;
    p.start("hunspell", {"-d", dict, "-l", "-i", "UTF-8"});
    if (!p.waitForStarted(10000)) throw std::runtime_error("cannot run hunspell");
    QStringList list(words.begin(), words.end());
    p.write((list.join('\n') + '\n').toUtf8());
    // End of input is what lets hunspell finish; with the channel left open the wait below would
    // run into its timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) throw std::runtime_error("hunspell did not finish");
    std::set<QString> out;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) out.insert(l.trimmed());
    return out;
}

// Entries keep their case. Blank lines and lines starting with # are skipped, and a file that
// cannot be opened gives an empty set.
std::set<QString> loadWordList(const std::filesystem::path& file) {
    std::set<QString> words;
    std::ifstream f(file);
    for (std::string line; std::getline(f, line);) {
        const QString w = QString::fromStdString(line).trimmed();
        if (!w.isEmpty() && !w.startsWith('#')) words.insert(w);
    }
    return words;
}

// Uzbek glues suffixes to its stems, and Debian's dictionary lists few
// inflected forms; so a word also passes when, after taking off up to three
// common suffixes, what is left is a word of the dictionary.
std::vector<QString> uzbekStems(const QString& word) {
    // The suffixes are in Latin letters, so stems must be cut before transliteration.
    static const QStringList suffixes{
        "lar", "ning", "ni", "ga", "ka", "qa", "da", "dan", "ta", "tan", "gacha", "dagi", "day", "dek", "im", "ing",
        "imiz", "ingiz", "miz", "ngiz", "si", "i", "ish", "ib", "adi", "aydi", "amiz", "aman", "asiz", "di", "dik",
        "gan", "moq", "uvchi", "lik", "li", "siz", "mi", "chi", "ligi", "ladi", "yapti", "yotgan", "sh", "ilgan",
    };
    std::vector<QString> out;
    // Each round strips one suffix from every result of the round before: "kitoblarimizda" gives
    // "kitoblarimiz", then "kitoblar", then "kitob". At least three characters must remain. The
    // word itself is not returned, and the same stem may appear more than once.
    std::vector<QString> layer{word.toLower()};
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<QString> next;
        for (const QString& w : layer)
            for (const QString& suf : suffixes)
                if (w.endsWith(suf) && w.size() - suf.size() >= 3) next.push_back(w.left(w.size() - suf.size()));
        out.insert(out.end(), next.begin(), next.end());
        layer = std::move(next);
    }
    return out;
}

}  // namespace

std::vector<std::string> misspelt(const std::vector<Passage>& passages, const std::filesystem::path& wordList) {
    const std::set<QString> known = loadWordList(wordList);
    // A lower-case entry covers any casing of the word, while an entry with capitals matches just
    // that spelling.
    auto listed = [&](const QString& w) { return known.count(w) || known.count(w.toLower()); };
    static const QRegularExpression links(R"((https?://\S+)|(\S+@\S+))");
    // Apostrophes and hyphens may join parts of a word, and one trailing apostrophe is kept so
    // that "tog'" reaches the transliteration whole.
    static const QRegularExpression word(R"([\p{L}\p{M}\p{N}]+(?:['’ʻʼ-][\p{L}\p{M}\p{N}]+)*['ʻʼ]?)");
    static const QRegularExpression digit(R"(\p{N})");

    struct Check {
        QString word;
        std::string lang, where;
    };
    std::vector<Check> checks;
    std::set<QString> en, ru, uz;
    for (const Passage& p : passages) {
        QString text = p.text;
        text.replace(links, " ");
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured(0);
            // The whole word is looked up before it is split at hyphens, so a hyphenated entry of
            // the word list can match.
            if (w.size() < 2 || w.contains(digit) || listed(w)) continue;
            for (const QString& part : w.split('-', Qt::SkipEmptyParts)) {
                if (part.size() < 2 || listed(part)) continue;
                std::string lang = p.lang;
                if (isCyrillic(part)) lang = lang == "uz" ? "uz-cyrl" : "ru";
                else if (lang == "ru") lang = "en";  // Latin words in Russian text are English terms
                checks.push_back({part, lang, p.where});
                // An "any" word goes to both the English and the Uzbek set, and is reported below
                // only if both dictionaries reject it.
                if (lang == "en" || lang == "any") en.insert(part);
                if (lang == "ru") ru.insert(part);
                if (lang == "uz" || lang == "any") uz.insert(uzbekToCyrillic(part));
                if (lang == "uz-cyrl") uz.insert(part);
            }
        }
    }
    const auto badEn = rejected("en_US", en), badRu = rejected("ru_RU", ru);
    auto badUz = rejected("uz_UZ", uz);
    std::map<QString, std::vector<QString>> stemsOf;  // Cyrillic word -> Cyrillic stems
    std::set<QString> stems;
    for (const Check& c : checks) {
        // Cyrillic Uzbek gets no second chance by stems, as the suffix list could not match it.
        if (c.lang != "uz" && c.lang != "any") continue;
        const QString cyr = uzbekToCyrillic(c.word);
        if (!badUz.count(cyr) || stemsOf.count(cyr)) continue;
        for (const QString& st : uzbekStems(c.word)) {
            stemsOf[cyr].push_back(uzbekToCyrillic(st));
            stems.insert(uzbekToCyrillic(st));
        }
    }
    const auto badStems = rejected("uz_UZ", stems);
    // One accepted stem clears the word. A word too short to yield stems has no entry here and
    // stays rejected.
    for (const auto& [cyr, list] : stemsOf)
        for (const QString& st : list)
            if (!badStems.count(st)) badUz.erase(cyr);
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const Check& c : checks) {
        bool bad = false;
        if (c.lang == "en") bad = badEn.count(c.word);
        else if (c.lang == "ru") bad = badRu.count(c.word);
        else if (c.lang == "uz") bad = badUz.count(uzbekToCyrillic(c.word));
        else if (c.lang == "uz-cyrl") bad = badUz.count(c.word);
        else bad = badEn.count(c.word) && badUz.count(uzbekToCyrillic(c.word));
        // The same word is reported once per place, but again for another place.
        const std::string line = c.where + ": " + c.word.toStdString();
        if (bad && seen.insert(line).second) out.push_back(line);
    }
    return out;
}

}  // namespace pictures
