// The course's twelve sections and the two programs that teach them, six
// each: lessons1 sections 1 to 6, lessons2 sections 7 to 12. Item n of a
// program's section lists opens its n-th section. Written once for the menu,
// the phrase tool that numbers each screen's section, and the workshop that
// starts the program teaching a section.
#pragma once

#include <array>
#include <string_view>

namespace kestu::menu {

inline constexpr std::array<std::string_view, 2> kCoursePrograms{"lessons1", "lessons2"};
inline constexpr int kSectionsPerProgram = 6;
inline constexpr int kSections = kSectionsPerProgram * int(kCoursePrograms.size());

// The section that item `item` (1 to 6) of the program's lists opens; 0 for
// another program or item.
constexpr int sectionOfItem(std::string_view program, int item) {
    if (item < 1 || item > kSectionsPerProgram) return 0;
    for (std::size_t i = 0; i < kCoursePrograms.size(); ++i)
        if (kCoursePrograms[i] == program) return int(i) * kSectionsPerProgram + item;
    return 0;
}

// The program that teaches a section; empty outside 1 to 12.
constexpr std::string_view programOfSection(int section) {
    if (section < 1 || section > kSections) return {};
    return kCoursePrograms[std::size_t((section - 1) / kSectionsPerProgram)];
}

}  // namespace kestu::menu
