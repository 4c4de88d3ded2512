// Spell checking with hunspell: en_US, ru_RU and uz_UZ, plus the project's
// word list. Debian's Uzbek dictionary is in Cyrillic, so Latin Uzbek is
// transliterated first.
#pragma once

#include <QString>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace pictures {

QString uzbekToCyrillic(const QString& latin);

// Language "en", "ru", "uz", or "any" for text that mixes them freely.
struct Passage {
    std::string lang;
    QString text;
    std::string where;
};

// Misspelt words, each as "where: word".
std::vector<std::string> misspelt(const std::vector<Passage>& passages, const std::filesystem::path& wordList);

}  // namespace pictures
