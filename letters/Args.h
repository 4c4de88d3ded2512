// The workshop's command line: `letters [--kind KIND] [--lang LANG] [FILE]`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

struct WorkshopArgs {
    std::string kind;                   // a letter kind's id, or ""
    std::string file;                   // or ""
    std::optional<checker::Lang> lang;  // none: from the locale
    std::string error;                  // set on a usage error
};

WorkshopArgs parseWorkshopArgs(const std::vector<std::string>& args);

// The window's language: the one asked for, else the locale's (LC_ALL,
// LC_MESSAGES, LANG) when it is Russian or Uzbek, else Russian: the learner
// reads Russian or Uzbek, and English only when asked for.
checker::Lang windowLang(std::optional<checker::Lang> asked, const char* lcAll, const char* lcMessages,
                         const char* lang);

}  // namespace kestu::letters
