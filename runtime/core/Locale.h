// The language the locale asks for, as every program of the course reads it:
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides (POSIX's order for messages), by its language code.
#pragma once

#include <string_view>

namespace kestu {

enum class LocaleLanguage { Russian, Uzbek, Other };

inline LocaleLanguage localeLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (v == nullptr || *v == '\0') continue;
        const std::string_view code = std::string_view(v).substr(0, 2);
        return code == "ru" ? LocaleLanguage::Russian : code == "uz" ? LocaleLanguage::Uzbek : LocaleLanguage::Other;
    }
    return LocaleLanguage::Other;
}

}  // namespace kestu
