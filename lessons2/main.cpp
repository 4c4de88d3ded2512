/*
 * Turns the command line into an optional starting section, then hands control to runProgram with
 * this program's pictures, icon and screens. A bad section argument ends the process with status 2
 * before runProgram is called.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lessons2/Program.h"
#include "menu/StartSection.h"
#include "runtime/qt/QtMain.h"

int main(int argc, char** argv) {
    // `--section N[:ru|uz]` opens that section once the menu is up, as the learner's clicks would.
    std::string error;
    const auto section =
        kestu::menu::parseSectionStart(std::vector<std::string>(argv + 1, argv + argc), error, std::getenv("LC_ALL"),
                                       std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kestu::applicationTitle(argc > 0 ? argv[0] : "").c_str(), error.c_str());
        return 2;
    }
    std::function<void(kestu::Program&)> open;
    if (section)
        open = [start = *section](kestu::Program& program) {
            // A false return only prints a message and the callable returns normally; unlike the
            // parse error above, it does not end main.
            if (!kestu::menu::openSection(program, start))
                std::fprintf(stderr, "%s: section %d is not in this program\n", program.title().c_str(), start.section);
        };
    return kestu::runProgram(argc, argv, kestu::lessons2::pictures(), kestu::lessons2::iconPng(),
                             kestu::lessons2::createScreens, std::move(open));
}
