// Which section and language each section screen shows: the main menu's
// launch table says it (item n of the Uzbek or Russian list), and the course's
// split of its sections between the programs numbers it.
#include "Builder.h"

#include "lessons1/ProgramTable.h"
#include "lessons2/ProgramTable.h"

namespace kphrases {

namespace {

template <class Screens>
void add(std::vector<ScreenInfo>& out, const char* program) {
    for (std::size_t i = 0; i < Screens::size; ++i) {
        const kestu::menu::Launch l = Screens::launches[i];
        if (!l.uzbek && !l.russian) continue;  // the main menu
        out.push_back({program, Screens::tables[i]->cls, l.uzbek ? "uz" : "ru", Screens::tables[i]->caption,
                       kestu::menu::sectionOfItem(program, l.uzbek ? l.uzbek : l.russian)});
    }
}

}  // namespace

std::vector<ScreenInfo> sectionScreens() {
    std::vector<ScreenInfo> out;
    add<kestu::lessons1::Screens>(out, kestu::lessons1::kProgram.name);
    add<kestu::lessons2::Screens>(out, kestu::lessons2::kProgram.name);
    return out;
}

}  // namespace kphrases
