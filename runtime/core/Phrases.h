// The course's phrasebook: every English line of the section screens of both
// programs with its Russian and Uzbek translations, as the build embeds it,
// and the search that the phrasebook window and the probe share.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Tables.h"

namespace kestu {

struct PhraseWord {
    const char* en;
    const char* ru;
    const char* uz;
};

// One place where a phrase is drawn.
struct PhrasePlace {
    const char* program;  // "lessons1", "lessons2"
    const char* screen;   // "TForm6"
    const char* element;  // "Image15"
    const char* picture;  // picture key
    Rect box{};           // the texts that draw it, in the picture's pixels; empty when unknown
};

struct Phrase {
    const char* en;  // as drawn
    const char* ru;
    const char* uz;
    const char* noteRu;  // "" when none
    const char* noteUz;
    int section;  // 1..12: the section of its first place
    std::span<const PhraseWord> words;
    std::span<const PhrasePlace> places;  // program order: lessons1 first, screens in creation order

    const char* translation(std::string_view lang) const { return lang == "uz" ? uz : ru; }
    const char* note(std::string_view lang) const { return lang == "uz" ? noteUz : noteRu; }
    // Its first place in that program, or nullptr.
    const PhrasePlace* firstPlace(std::string_view program) const;
};

// A section screen: which section it shows, in which language, its title.
struct PhraseScreen {
    const char* program;
    const char* screen;
    int section;
    const char* lang;  // "ru" or "uz"
    const char* caption;
};

struct PhraseBook {
    std::span<const Phrase> phrases;
    std::span<const PhraseScreen> screens;

    const PhraseScreen* screen(std::string_view program, std::string_view cls) const;
    // The title of a section in a language, or "".
    const char* sectionTitle(int section, std::string_view lang) const;
    // The section of the phrase's first place in that program, else its first section.
    int sectionIn(const Phrase& phrase, std::string_view program) const;
    // Phrases drawn on a picture of a screen, in table order.
    std::vector<const Phrase*> onPicture(std::string_view program, std::string_view cls, std::string_view picture) const;
};

// Text as the search compares it: lower case, ё as е, every apostrophe
// (' ʻ ʼ ‘ ’ ` ´) as ', and each run of white space (line breaks, no-break
// and line separators) as one space, trimmed. UTF-8 in and out.
std::string foldForSearch(std::string_view text);

// The search field: each phrase folded once, matched as the learner types.
class PhraseSearch {
public:
    explicit PhraseSearch(std::span<const Phrase> phrases);
    // Indexes of the phrases whose English, Russian or Uzbek holds the query;
    // every phrase for an empty query.
    std::vector<std::size_t> find(std::string_view query) const;

private:
    std::vector<std::string> folded_;  // en, ru and uz of each phrase, '\n' between
};

}  // namespace kestu

namespace kestu {

// The table the build generates from assets/phrases and the pictures of
// both programs (library kestu_phrases).
PhraseBook coursePhrases();

}  // namespace kestu
