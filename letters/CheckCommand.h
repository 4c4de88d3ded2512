// `letters --check`: the letter checker on files, for scripts, editors and
// teachers. It needs no display, so it never touches the window code.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

// Whether the command line asks for the check (it holds --check).
bool wantsCheck(const std::vector<std::string>& args);
// Whether it asks for help (--help or -h).
bool wantsHelp(const std::vector<std::string>& args);

void printUsage(std::ostream& out);

// The messages' language from the locale's variables, in their order of
// precedence (LC_ALL, LC_MESSAGES, LANG); null or empty ones are skipped.
checker::Lang langFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Runs the check on the arguments after the program's name. Findings go to
// `out` as JSON lines, problems to `err`. Returns 0 when nothing was found, 1
// when something was, 2 on a usage error or an unreadable file.
int runCheck(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             checker::Lang defaultLang);

// One finding as a line of JSON (without the newline).
std::string findingJson(std::string_view file, const checker::Finding& f);

}  // namespace kestu::letters
