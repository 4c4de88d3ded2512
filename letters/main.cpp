// letters: the letter workshop. `--check` runs the checker on files and
// needs no display; any other start will open the workshop's window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "letters/CheckCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (kestu::letters::wantsCheck(args)) {
        const auto lang = kestu::letters::langFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                         std::getenv("LANG"));
        return kestu::letters::runCheck(args, std::cin, std::cout, std::cerr, lang);
    }
    if (kestu::letters::wantsHelp(args)) {
        kestu::letters::printUsage(std::cout);
        return 0;
    }
    // The workshop window is not here yet.
    kestu::letters::printUsage(std::cerr);
    return 2;
}
