// The course program that teaches a section, and the command that starts it
// showing that section in the learner's language.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Checker.h"
#include "runtime/core/Phrases.h"

namespace kestu::letters {

struct CourseCommand {
    std::string program;            // a full path
    std::vector<std::string> args;  // handed over as they are, never through a shell
};

// `kestu-lessons1` or `kestu-lessons2` from PATH when installed, else the
// built `lessons1` or `lessons2` in `ownDir` (the folder `letters` runs
// from). None for a section out of 1..12 or when neither is there. With an
// item, the course brings that picture of the section into view
// (`--item NAME`; a course that does not know it opens the section alone).
std::optional<CourseCommand> courseCommand(int section, checker::Lang lang, std::string_view path,
                                           const std::filesystem::path& ownDir, std::string_view item = {});

// The picture that draws the phrase on its section's screen in the learner's
// language (Russian for English readers), else on the section's other
// screen; empty when it is drawn on no screen of that section.
std::string courseItem(const PhraseBook& book, const Phrase& phrase, checker::Lang lang);

}  // namespace kestu::letters
