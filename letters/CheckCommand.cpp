/*
 * Checks letters from the command line and prints what it finds as lines of JSON. runCheck reads
 * the whole argument list first, then takes the files in turn: each is read as a letter or from
 * standard input, checked, and its findings go through findingJson to the output while problems go
 * to the error stream. A file that fails does not stop the ones after it, and only the exit status
 * sums up the run. wantsCheck and wantsHelp scan the same arguments on their own, up to a "--",
 * and printUsage completes a fixed help text with the checker's own list of rules.
 */
#include "letters/CheckCommand.h"

#include <istream>
#include <optional>
#include <ostream>

#include "letters/LetterFile.h"
#include "letters/TextForm.h"

namespace kestu::letters {

namespace {

// The help spells the limit out as "64 MiB" in plain text, so a changed constant stops the build
// here until that text is changed with it.
static_assert(kMaxLetterBytes == std::size_t(64) << 20, "the help below names the limit");

// Ends on the heading of the rules on purpose: printUsage writes one line for each rule straight
// after it, so nothing may follow that heading here.
constexpr std::string_view kUsage =
    "Usage: letters --check [--kind letter|email|informal] [--lang en|ru|uz] FILE...\n"
    "\n"
    "Checks English business letters, e-mails and notes by the rules of the Kestu\n"
    "course and prints each finding as one line of JSON:\n"
    "  {\"file\":\"FILE\",\"line\":N,\"column\":N,\"length\":N,\"rule\":\"ID\",\n"
    "   \"message\":\"...\",\"fix\":\"...\",\"section\":N}\n"
    "line and column count from 1, column and length in characters (Unicode code\n"
    "points); fix is the text to put in place of those characters, empty when the\n"
    "learner must write it; section is the course section that teaches the rule.\n"
    "\n"
    "  --kind KIND   letter: a formal business letter (the default);\n"
    "                email: a business e-mail (a subject line instead of addresses\n"
    "                and a date); informal: an informal e-mail or note\n"
    "  --lang LANG   language of the messages: en, ru or uz; by default from\n"
    "                LC_ALL, LC_MESSAGES or LANG (ru... gives ru, uz... gives uz,\n"
    "                anything else en)\n"
    "  -h, --help    print this help and exit\n"
    "  FILE          a text file in UTF-8 of at most 64 MiB; - reads standard\n"
    "                input\n"
    "\n"
    "Exit status: 0 when nothing was found, 1 when something was, 2 on a usage\n"
    "error or a file that cannot be read (missing, a directory, a pipe or a\n"
    "device, too large, not UTF-8), with one line on standard error naming the\n"
    "file and the reason.\n"
    "\n"
    "Without --check, letters opens the letter workshop's window: letters\n"
    "[--kind KIND] [--lang LANG] [FILE]; without a display it says so on\n"
    "standard error and exits 1.\n"
    "\n"
    "Rules (the kinds they check):\n";

// The kinds come out in the fixed order of this list, whatever order the rule holds them in, with
// a comma only between two names.
std::string kindsOf(const checker::Rule& rule) {
    std::string out;
    for (checker::Kind k : {checker::Kind::Letter, checker::Kind::Email, checker::Kind::Informal}) {
        if (!rule.appliesTo(k)) continue;
        if (!out.empty()) out += ", ";
        out += checker::kindName(k);
    }
    return out;
}

// Appends, quotes included, so findingJson can build a whole line in one string. Bytes from 0x80
// up are taken as whole UTF-8 sequences, the rest one at a time.
void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Invalid bytes (a file name may hold any) become U+FFFD: the
            // output stays UTF-8.
            const std::size_t n = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC2) ? 2 : 0;
            // The lead byte only proposes a length; the sequence must also fit and be valid. With
            // "\xE2\x82" at the end of the string, E2 asks for three bytes and two are left, so it
            // is replaced, and then 82, which can't lead, is replaced too: two U+FFFD.
            if (n > 0 && i + n <= s.size() && checker::isValidUtf8(s.substr(i, n))) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                out += "\xEF\xBF\xBD";
                // One byte only, not the proposed length: in E2 followed by "A", the "A" is still
                // to be read and must not be lost.
                ++i;
            }
            // The index has already moved past the sequence, so the step at the loop's end must be
            // skipped.
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

// Standard input up to the size a letter may have: a stream without end
// (/dev/zero) is refused, not read until memory runs out.
std::optional<std::string> readInput(std::istream& in, std::string& why) {
    std::string data;
    char buffer[65536];
    // The last, short block makes read() fail although it brought data, so gcount() decides too.
    // For 70000 bytes the first read gives 65536, the second fails with 4464 that still count, and
    // the third gives 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        // Tested before the block is appended, so the string never grows past the limit; input of
        // exactly the limit is accepted.
        if (data.size() + static_cast<std::size_t>(in.gcount()) > kMaxLetterBytes) {
            why = "larger than " + std::to_string(kMaxLetterBytes) + " bytes";
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the input sets the fail bit as well, so only bad() tells a real read
    // error from a normal end.
    if (in.bad()) {
        why = "cannot read standard input";
        return std::nullopt;
    }
    return data;
}

}  // namespace

// After "--" everything is a file name, so "letters -- --check" does not ask for the check.
// runCheck ends its options at the same mark.
bool wantsCheck(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--check") return true;
    }
    return false;
}

bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// Pads each rule's id to 18 characters so the titles line up; an id of 18 or more gets one space
// instead, so it never runs into its title.
void printUsage(std::ostream& out) {
    out << kUsage;
    for (const checker::Rule& rule : checker::rules()) {
        std::string id(rule.id);
        id.resize(std::max<std::size_t>(id.size() + 1, 18), ' ');
        out << "  " << id << rule.title.en << " (" << kindsOf(rule) << ")\n";
    }
}

// The first variable that is set decides alone, even when it names neither Russian nor Uzbek:
// LC_ALL=C with LANG=ru_RU.UTF-8 gives English. Only the first two characters are compared, so any
// country or encoding may follow.
checker::Lang langFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (v == nullptr || *v == '\0') continue;
        const std::string_view s(v);
        if (s.substr(0, 2) == "ru") return checker::Lang::Ru;
        if (s.substr(0, 2) == "uz") return checker::Lang::Uz;
        return checker::Lang::En;
    }
    return checker::Lang::En;
}

// The numbers are written bare and the texts go through appendJsonString, which escapes line
// breaks, so a finding always stays on one line.
std::string findingJson(std::string_view file, const checker::Finding& f) {
    std::string out = "{\"file\":";
    appendJsonString(out, file);
    out += ",\"line\":" + std::to_string(f.line) + ",\"column\":" + std::to_string(f.column) +
           ",\"length\":" + std::to_string(f.length) + ",\"rule\":";
    appendJsonString(out, f.rule);
    out += ",\"message\":";
    appendJsonString(out, f.message);
    out += ",\"fix\":";
    appendJsonString(out, f.fix);
    out += ",\"section\":" + std::to_string(f.section) + "}";
    return out;
}

// All arguments are read before any file is opened, so a usage error leaves the output without
// findings. The kind and language hold for every file, also for those named before the option;
// when one is repeated, the last wins.
int runCheck(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             checker::Lang defaultLang) {
    checker::Kind kind = checker::Kind::Letter;
    checker::Lang lang = defaultLang;
    std::vector<std::string> files;
    // Returns the exit status, so a caller can report and leave in one statement.
    const auto usageError = [&](const std::string& what) {
        err << "letters: " << what << "\n"
            << "Try 'letters --check --help'.\n";
        return 2;
    };
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is standard input and an empty argument counts as a file name; testing for
        // empty first also keeps a[0] on a real character.
        if (!options || a == "-" || a.empty() || a[0] != '-') {
            files.push_back(a);
            continue;
        }
        if (a == "--") {
            options = false;
        } else if (a == "--check") {
        } else if (a == "--help" || a == "-h") {
            printUsage(out);
            // Help ends the run as soon as it is reached: files named before it are not checked,
            // but a wrong option before it has already ended in a usage error.
            return 0;
        } else if (a == "--kind" || a == "--lang" || a.rfind("--kind=", 0) == 0 || a.rfind("--lang=", 0) == 0) {
            const bool isKind = a.rfind("--kind", 0) == 0;
            std::string value;
            // Both option names are six characters long, so one index serves both: in
            // "--kind=email" the sign is at 6 and the value starts at 7.
            if (a.size() > 6 && a[6] == '=') {
                value = a.substr(7);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like and steps over it, so the loop
                // does not read the value as a file or an option.
                value = args[++i];
            } else {
                return usageError(a + " needs a value");
            }
            if (isKind) {
                const auto k = checker::parseKind(value);
                if (!k) return usageError("unknown kind '" + value + "' (letter, email or informal)");
                kind = *k;
            } else {
                const auto l = checker::parseLang(value);
                if (!l) return usageError("unknown language '" + value + "' (en, ru or uz)");
                lang = *l;
            }
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    if (files.empty()) return usageError("no file to check (give - for standard input)");

    bool found = false, failed = false;
    bool stdinRead = false;
    for (const std::string& file : files) {
        std::string text;
        std::string why;
        if (file == "-") {
            // Standard input can be read once; a second "-" reads nothing.
            std::optional<std::string> data = stdinRead ? std::optional<std::string>("") : readInput(in, why);
            // Set even when the read failed, so a later "-" is checked as an empty text and does
            // not go back to the stream.
            stdinRead = true;
            if (data) {
                // An empty reason means valid UTF-8. The bytes are tested before toEditorText
                // turns them into the text to check.
                why = utf8Problem(*data);
                if (why.empty()) text = toEditorText(*data);
            }
            // Two failures meet here: no data, with the reason from readInput, or data that is not
            // UTF-8, with the reason from utf8Problem.
            if (!data || !why.empty()) {
                err << "letters: -: " << why << "\n";
                failed = true;
                continue;
            }
        } else {
            // Regular files only, and none larger than a letter can be: a
            // FIFO or a device never blocks or floods the check.
            auto data = readLetter(file, why);
            if (!data) {
                err << "letters: " << file << ": " << why << "\n";
                failed = true;
                continue;
            }
            text = std::move(*data);
        }
        const std::string_view body(text);
        for (const checker::Finding& f : checker::check(body, kind, lang)) {
            // The name is printed as it was given, "-" for standard input, so a caller can match
            // findings to its own arguments.
            out << findingJson(file, f) << '\n';
            found = true;
        }
    }
    out.flush();
    // A failure outranks findings: with one file that has findings and one that is missing, the
    // findings are printed and the status is still 2.
    return failed ? 2 : found ? 1 : 0;
}

}  // namespace kestu::letters
