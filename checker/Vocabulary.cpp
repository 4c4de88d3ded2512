/*
 * Matches text against the header's word lists: isGreeting expects keys the caller has already
 * made, while headerFieldOf takes a raw line and makes the key itself.
 */
#include "checker/Vocabulary.h"

#include <algorithm>

#include "checker/Text.h"

namespace kestu::checker {

bool isGreeting(std::string_view first, std::string_view second) {
    if (std::find(kGreetings.begin(), kGreetings.end(), first) != kGreetings.end()) return true;
    return first == "good" && std::find(kTimesOfDay.begin(), kTimesOfDay.end(), second) != kTimesOfDay.end();
}

const HeaderField* headerFieldOf(std::string_view line) {
    const std::size_t b = text::firstNonSpace(line);
    const std::size_t colon = line.find(':', b);
    if (colon == std::string_view::npos) return nullptr;
    // Spaces before the colon stay in the key, so "Subject :" matches no field.
    const std::string name = text::key(line.substr(b, colon - b));
    for (const HeaderField& f : kHeaderFields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace kestu::checker
