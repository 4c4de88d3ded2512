// `--section N[:ru|uz]`: a course program that opens one of its sections as
// soon as the main menu is up, by the learner's own clicks on the menu (the
// workshop starts the course this way to show where a phrase is taught).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Program.h"

namespace kestu::menu {

struct SectionStart {
    int section = 0;
    bool uzbek = false;
    // `--item NAME`: a picture of the section's screen to bring into view
    // once the section is up (the workshop's "open in the course" names
    // where a phrase is drawn); empty without it.
    std::string item;
};

// The option among the arguments: none when absent; `error` set when it is
// there but malformed. Without a language the locale's is taken
// (LC_ALL, LC_MESSAGES, LANG in that order; Uzbek when it says uz, else Russian).
std::optional<SectionStart> parseSectionStart(const std::vector<std::string>& args, std::string& error,
                                              const char* lcAll, const char* lcMessages, const char* lang);

// What the learner's hand does: onto the language button and click it, onto
// the section's item in the list and click it, each at the point a screen
// reader presses. The section then runs modally, as from a click; with an
// item, revealItem runs as the section comes up. False, having done nothing,
// when no item of this program opens that section.
bool openSection(Program& program, const SectionStart& start);

// Brings the screen's element into view as the learner's hand would: when it
// is hidden, the pointer rests on each focus stop in reading order until one
// shows it, and a click there keeps it (a topic pinned) unless the click
// hides it again. True when it is visible then; false, having said nothing,
// for a name the screen does not have.
bool revealItem(Screen& screen, std::string_view name);

// The step a course program's start runs once the menu is up, from its
// arguments and locale: empty without the option. False, having said why on
// standard error, when the option is malformed.
bool sectionStartStep(int argc, char** argv, std::function<void(Program&)>& step);

}  // namespace kestu::menu
