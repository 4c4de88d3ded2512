/*
 * Finds the course program for a section and builds its command line, and picks which picture of
 * that section shows a phrase. courseCommand tries the folders of PATH in order, then the
 * program's own folder, and gives nothing when no runnable file is found. courseItem's result can
 * be handed to it as the item.
 */
#include "letters/CourseLink.h"

#include <unistd.h>

#include "menu/Sections.h"

namespace kestu::letters {

namespace {

// The error code keeps a missing or unreadable path from throwing: it just counts as not runnable.
bool runnable(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::string courseItem(const PhraseBook& book, const Phrase& phrase, checker::Lang lang) {
    const std::string_view wanted = lang == checker::Lang::Uz ? "uz" : "ru";
    std::string other;
    for (const PhrasePlace& place : phrase.places) {
        const PhraseScreen* screen = book.screen(place.program, place.screen);
        if (screen == nullptr || screen->section != phrase.section) continue;
        if (wanted == screen->lang) return place.element;
        // Only the first picture in the other language is kept, as a fallback while the search for
        // the wanted language goes on.
        if (other.empty()) other = place.element;
    }
    return other;
}

std::optional<CourseCommand> courseCommand(int section, checker::Lang lang, std::string_view path,
                                           const std::filesystem::path& ownDir, std::string_view item) {
    const std::string program(menu::programOfSection(section));
    if (program.empty()) return std::nullopt;
    // The course has Russian and Uzbek screens: English readers get the Russian ones.
    std::vector<std::string> args{"--section", std::to_string(section) + (lang == checker::Lang::Uz ? ":uz" : ":ru")};
    if (!item.empty()) {
        args.emplace_back("--item");
        args.emplace_back(item);
    }
    // Only absolute folders of PATH: a relative one would depend on where the
    // workshop was started.
    for (std::size_t from = 0; from <= path.size();) {
        // The last entry has no colon and ends with the string. In "/usr/bin:bin" the entries
        // start at 0 and 9; the second is relative and skipped, and 13 ends the loop.
        std::size_t colon = path.find(':', from);
        if (colon == std::string_view::npos) colon = path.size();
        const std::filesystem::path dir(std::string(path.substr(from, colon - from)));
        if (dir.is_absolute() && runnable(dir / ("kestu-" + program)))
            return CourseCommand{(dir / ("kestu-" + program)).string(), args};
        from = colon + 1;
    }
    if (!ownDir.empty() && runnable(ownDir / program)) return CourseCommand{(ownDir / program).string(), args};
    return std::nullopt;
}

}  // namespace kestu::letters
