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

}  // namespace kestu::letters
