// The words that mark the parts of a letter, an e-mail and a report's head,
// written once: the checker's layout and rules read them, and so does the
// workshop when it decides which part of a letter a line or a phrase of the
// course is in. Every entry is a key: lower case, apostrophes as '.
#pragma once

#include <array>
#include <string_view>

namespace kestu::checker {

// Closes, as the keys of their words joined by one space.
// clang-format off
inline constexpr std::array<std::string_view, 13> kRegardsCloses{
    "regards", "kind regards", "best regards", "warm regards", "warmest regards", "kindest regards",
    "with kind regards", "with best regards", "with warm regards", "with warmest regards", "with regards",
    "many regards", "kind regards and best wishes"};
inline constexpr std::array<std::string_view, 36> kFriendlyCloses{
    "best wishes", "with best wishes", "warm wishes", "warmest wishes", "kind wishes", "good wishes",
    "with good wishes", "all the best", "all best", "best", "many thanks", "thanks", "thank you",
    "thanks again", "thanks in advance", "thank you again", "with thanks", "with many thanks", "cheers",
    "love", "lots of love", "with love", "much love", "take care", "see you soon", "see you", "speak soon",
    "talk soon", "hugs", "yours", "yours ever", "ever yours", "best of luck", "respectfully",
    "respectfully yours", "bye"};
// clang-format on
// The "Yours sincerely" shape: one of these words, then one of the adverbs
// (misspelt ones too, see closeAdverb).
inline constexpr std::array<std::string_view, 4> kYoursWords{"yours", "your", "your's", "yours'"};
inline constexpr std::array<std::string_view, 3> kYoursAdverbs{"sincerely", "faithfully", "truly"};

// A salutation's first word: "Dear", or the greeting of an e-mail or a note
// ("Hello Tom,", "Good morning,").
inline constexpr std::string_view kDear = "dear";
inline constexpr std::array<std::string_view, 4> kGreetings{"hello", "hi", "hey", "greetings"};
inline constexpr std::array<std::string_view, 3> kTimesOfDay{"morning", "afternoon", "evening"};  // after "good"
// Whether a line's first two words (keys) open a greeting.
bool isGreeting(std::string_view first, std::string_view second);

// The fields of an e-mail's head or a report's: "To: …", "Subject: …".
struct HeaderField {
    std::string_view name;  // its key, without the colon
    bool subject;           // says what the text is about: "Subject:", "Re:"
};
inline constexpr std::array<HeaderField, 7> kHeaderFields{{
    {"to", false},
    {"from", false},
    {"date", false},
    {"cc", false},
    {"sent", false},
    {"subject", true},
    {"re", true},
}};
// The field a line starts with (after its spaces, in any case, the colon
// straight after the name); nullptr when it starts with none.
const HeaderField* headerFieldOf(std::string_view line);

}  // namespace kestu::checker
