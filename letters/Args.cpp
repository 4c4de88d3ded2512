/*
 * Reads the workshop's arguments left to right into a WorkshopArgs and picks the window's
 * language. parseWorkshopArgs stops at the first usage error and returns what it has read so far,
 * so a caller must look at `error` before the other fields.
 */
#include "letters/Args.h"

#include "letters/Templates.h"
#include "runtime/core/Locale.h"

namespace kestu::letters {

WorkshopArgs parseWorkshopArgs(const std::vector<std::string>& args) {
    WorkshopArgs out;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
            continue;
        }
        // A lone "-" is one character long and so counts as a file name.
        if (options && a.size() > 1 && a[0] == '-') {
            const bool kind = a.rfind("--kind", 0) == 0, lang = a.rfind("--lang", 0) == 0;
            // Both option names have six characters, so index 6 is either the end or must be '=':
            // "--kind=x" gives "x" from index 7, while "--kinds" is unknown.
            if ((!kind && !lang) || (a.size() > 6 && a[6] != '=')) {
                out.error = "unknown option '" + a + "'";
                return out;
            }
            std::string value;
            if (a.size() > 6) {
                value = a.substr(7);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, even "--"; the increment keeps
                // the loop from reading it again.
                value = args[++i];
            } else {
                out.error = a + " needs a value";
                return out;
            }
            if (kind) {
                if (!findLetterKind(value)) {
                    out.error = "unknown kind '" + value + "' (" + letterKindNames() + ")";
                    return out;
                }
                out.kind = value;
            } else {
                out.lang = checker::parseLang(value);
                if (!out.lang) {
                    out.error = "unknown language '" + value + "' (en, ru or uz)";
                    return out;
                }
            }
            continue;
        }
        if (!out.file.empty()) {
            out.error = "one file at a time";
            return out;
        }
        out.file = a;
    }
    return out;
}

checker::Lang windowLang(std::optional<checker::Lang> asked, const char* lcAll, const char* lcMessages,
                         const char* lang) {
    if (asked) return *asked;
    return localeLanguage(lcAll, lcMessages, lang) == LocaleLanguage::Uzbek ? checker::Lang::Uz : checker::Lang::Ru;
}

}  // namespace kestu::letters
