#include <functional>
#include <utility>

#include "lessons1/Program.h"
#include "menu/StartSection.h"
#include "runtime/qt/QtMain.h"

int main(int argc, char** argv) {
    // `--section N[:ru|uz]` opens that section once the menu is up, as the learner's clicks would.
    std::function<void(kestu::Program&)> open;
    if (!kestu::menu::sectionStartStep(argc, argv, open)) return 2;
    return kestu::runProgram(argc, argv, kestu::lessons1::pictures(), kestu::lessons1::iconPng(),
                             kestu::lessons1::createScreens, std::move(open));
}
