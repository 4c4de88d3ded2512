// A program's screens, listed once. Each row names a screen's class, the table
// it is built from and the main menu items that open it; the creation order,
// the tables the picture tool reads and the menu's launch table all come from
// the one list. Rows name classes without needing their definitions, so the
// picture tool can read the tables without linking a single screen.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "menu/Sections.h"
#include "runtime/core/Tables.h"

namespace kestu::menu {

// The item (1 to 6) of the Uzbek and of the Russian section list that opens a
// screen; 0 where that list has none.
struct Launch {
    int uzbek = 0;
    int russian = 0;
};
inline constexpr int kListItems = kSectionsPerProgram;
inline constexpr Launch uzbekItem(int n) { return {n, 0}; }
inline constexpr Launch russianItem(int n) { return {0, n}; }

template <class T, const ScreenTable& Table, Launch L = Launch{}>
struct ScreenRow {
    using Class = T;
    static constexpr const ScreenTable* table = &Table;
    static constexpr Launch launch = L;
};

template <class... Rows>
struct ScreenRegistry {
    static constexpr std::size_t size = sizeof...(Rows);
    static constexpr std::array<const ScreenTable*, size> tables{Rows::table...};
    static constexpr std::array<Launch, size> launches{Rows::launch...};
};

// Empty when every item of both lists opens exactly one screen; otherwise what
// is wrong, naming the program, the list and the item.
template <std::size_t N>
std::string launchProblem(const char* program, const std::array<const ScreenTable*, N>& tables,
                          const std::array<Launch, N>& launches) {
    for (int item = 1; item <= kListItems; ++item)
        for (int list = 0; list < 2; ++list) {
            const char* name = list == 0 ? "Uzbek" : "Russian";
            int found = 0;
            std::string screens;
            for (std::size_t i = 0; i < N; ++i)
                if ((list == 0 ? launches[i].uzbek : launches[i].russian) == item) {
                    ++found;
                    screens += std::string(screens.empty() ? "" : ", ") + tables[i]->cls;
                }
            if (found == 0)
                return std::string(program) + ": item " + std::to_string(item) + " of the " + name +
                       " list opens no screen";
            if (found > 1)
                return std::string(program) + ": item " + std::to_string(item) + " of the " + name +
                       " list opens several screens (" + screens + ")";
        }
    return {};
}

}  // namespace kestu::menu
