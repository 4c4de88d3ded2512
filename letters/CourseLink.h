// The course program that teaches a section, and the command that starts it
// showing that section in the learner's language.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

struct CourseCommand {
    std::string program;            // a full path
    std::vector<std::string> args;  // handed over as they are, never through a shell
};

// `kestu-lessons1` or `kestu-lessons2` from PATH when installed, else the
// built `lessons1` or `lessons2` in `ownDir` (the folder `letters` runs
// from). None for a section out of 1..12 or when neither is there.
std::optional<CourseCommand> courseCommand(int section, checker::Lang lang, std::string_view path,
                                           const std::filesystem::path& ownDir);

}  // namespace kestu::letters
