// Creates a program's screens from its registry, in the registry's order, and
// gives the main menu its launch table.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "menu/Registry.h"
#include "menu/Unit1.h"

namespace kestu::menu {

template <class Row>
Screen& makeScreen(Program& program) {
    using T = typename Row::Class;
    Screen* screen;
    if constexpr (std::is_constructible_v<T, Program&, const ScreenTable&>)
        screen = &program.add<T>(*Row::table);
    else
        screen = &program.add<T>();
    if (&screen->table() != Row::table)
        throw std::logic_error(std::string(screen->table().cls) + " is built from another table than its row names (" +
                               Row::table->cls + ")");
    return *screen;
}

template <class... Rows>
void createScreens(Program& program, const char* name, ScreenRegistry<Rows...>) {
    using Registry = ScreenRegistry<Rows...>;
    if (const std::string problem = launchProblem(name, Registry::tables, Registry::launches); !problem.empty())
        throw std::logic_error(problem);
    // A braced list runs in order: the creation order is the rows' order.
    const std::array<Screen*, Registry::size> made{&makeScreen<Rows>(program)...};
    auto* menu = dynamic_cast<TForm1*>(made[0]);
    if (!menu) throw std::logic_error(std::string(name) + ": the first screen must be the main menu");
    TForm1::LaunchTable launch{};
    for (std::size_t i = 0; i < Registry::size; ++i) {
        const Launch l = Registry::launches[i];
        if (l.uzbek) launch.uzbek[l.uzbek - 1] = made[i];
        if (l.russian) launch.russian[l.russian - 1] = made[i];
        // A section speaks the language of the list that opens it.
        if (l.uzbek || l.russian) made[i]->setLanguage(l.uzbek ? "uz" : "ru");
    }
    menu->setLaunchTable(launch);
}

}  // namespace kestu::menu
