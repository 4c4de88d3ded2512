// Reads the pointer cases that the Qt input test and the real-window test share.
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kestu::testing {

// Parses a text file of pointer cases, one to a line: a name, steps parted by semicolons and
// expected words parted by blanks, with a bar between the three. For example, "tap | press 5 5;
// release 5 5 | click" gives two steps and one expected word. Empty lines and those with # in the
// first column are skipped.
struct PointerCase {
    std::string name;
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

inline void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

// Cuts spaces only, not tabs; a string of nothing but spaces becomes empty.
inline std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

inline std::vector<PointerCase> readPointerCases(const std::string& path) {
    std::vector<PointerCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, steps, expected;
        std::getline(fields, name, '|');
        std::getline(fields, steps, '|');
        std::getline(fields, expected);
        PointerCase c{trim(name), {}, {}};
        std::istringstream s(steps), e(expected);
        for (std::string step; std::getline(s, step, ';');) c.steps.push_back(trim(step));
        for (std::string h; e >> h;) c.expected.push_back(h);
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace kestu::testing
