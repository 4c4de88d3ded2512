/*
 * Turns the --section and --item options into a start step that opens a course section by working
 * the main menu with pointer events, the way a hand would. The command line is parsed first and
 * yields either an error or a step; the step runs later, on a program whose screens and launch
 * table must already exist. It finds the section's place in the menu's list, clicks through the
 * start page to that item and, when a picture was named, hovers over the section's own elements
 * until the picture shows.
 */
#include "menu/StartSection.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "menu/Sections.h"
#include "menu/Unit1.h"
#include "runtime/core/Locale.h"

namespace kestu::menu {

namespace {

// A left click where a screen reader presses the element.
bool press(Screen& screen, Element& element) {
    // True means the click was sent, not that the screen reacted to it. An element that is hidden
    // or has no point to press gets no pointer events.
    const std::optional<Point> p = screen.pressPoint(element);
    if (!p || !element.Visible()) return false;
    screen.pointerMove(p->x, p->y);
    screen.pointerPress(Button::Left, p->x, p->y);
    screen.pointerRelease(Button::Left, p->x, p->y);
    return true;
}

// The hand onto an item: its normal picture gives way to its twin, which
// takes the click.
bool hoverAndPress(Screen& screen, Element& normal, Element& twin) {
    // The normal picture's point is taken before the move, while it is still showing. If the move
    // fails to bring up the twin, press finds it hidden and the whole action returns false.
    const std::optional<Point> p = screen.pressPoint(normal);
    if (!p || !normal.Visible()) return false;
    screen.pointerMove(p->x, p->y);
    return press(screen, twin);
}

}  // namespace

namespace {

// `--item NAME` or `--item=NAME`: an element's name, letters and figures.
std::optional<std::string> itemArgument(const std::vector<std::string>& args, std::string& error) {
    // The first --item wins and later ones are not looked at. No result with an empty error means
    // the option is absent. The next argument is taken as the value whatever it is, so in "--item
    // --section" the value is "--section", which the character test below refuses for its dashes.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--item") {
            if (i + 1 >= args.size()) {
                error = "--item needs the name of a picture of the section, e.g. --item Image33";
                return std::nullopt;
            }
            value = args[i + 1];
        } else if (args[i].rfind("--item=", 0) == 0) {
            value = args[i].substr(7);
        } else {
            continue;
        }
        // This checks the form of the name alone; whether the section has such an element is found
        // out in revealItem.
        if (value.empty() || value.size() > 40 ||
            value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                std::string::npos) {
            error = "--item: \"" + value + "\" is no picture name";
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

std::optional<SectionStart> parseSection(const std::vector<std::string>& args, std::string& error, const char* lcAll,
                                         const char* lcMessages, const char* lang) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--section") {
            if (i + 1 >= args.size()) {
                error = "--section needs a section number, e.g. --section 3 or --section 3:uz";
                return std::nullopt;
            }
            value = args[i + 1];
        } else if (args[i].rfind("--section=", 0) == 0) {
            value = args[i].substr(10);
        } else {
            continue;
        }
        SectionStart out;
        // The locale decides first, with Russian for whatever is not Uzbek; a suffix then
        // overrides it. "3:uz" gives section 3 in Uzbek under any locale, while "3:" is refused
        // because its language is empty.
        out.uzbek = localeLanguage(lcAll, lcMessages, lang) == LocaleLanguage::Uzbek;
        std::string number = value;
        if (const std::size_t colon = value.find(':'); colon != std::string::npos) {
            number = value.substr(0, colon);
            const std::string language = value.substr(colon + 1);
            if (language != "ru" && language != "uz") {
                error = "--section: the language is ru or uz, not \"" + language + "\"";
                return std::nullopt;
            }
            out.uzbek = language == "uz";
        }
        // The emptiness, length and digit tests come before std::stoi, which throws on text
        // without a number and on one too large. "03" passes as 3; "00" and "13" fail the range,
        // "007" the length.
        if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(number) < 1 || std::stoi(number) > kSections) {
            error = "--section: \"" + number + "\" is no section number (1 to " + std::to_string(kSections) + ")";
            return std::nullopt;
        }
        out.section = std::stoi(number);
        return out;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SectionStart> parseSectionStart(const std::vector<std::string>& args, std::string& error,
                                              const char* lcAll, const char* lcMessages, const char* lang) {
    // The error text has to come in empty, since from here on a non-empty one is what tells a
    // failure from an absent option.
    auto start = parseSection(args, error, lcAll, lcMessages, lang);
    if (!error.empty()) return std::nullopt;
    // Read even when no section was given, so that a lone --item is reported instead of being
    // silently ignored.
    const auto item = itemArgument(args, error);
    if (!error.empty()) return std::nullopt;
    if (item && !start) {
        error = "--item goes with --section, e.g. --section 2:ru --item Image33";
        return std::nullopt;
    }
    if (start && item) start->item = *item;
    return start;
}

bool revealItem(Screen& screen, std::string_view name) {
    Element* wanted = nullptr;
    // The search runs to the end, so if two elements share the name the last one is taken.
    for (const auto& e : screen.elements())
        if (e->name() == name) wanted = e.get();
    if (wanted == nullptr) return false;
    if (wanted->Visible()) return true;
    for (Element* stop : screen.focusStops()) {
        const std::optional<Point> p = screen.pressPoint(*stop);
        if (!p) continue;
        // The hand onto the stop and resting there: a twin the first move
        // shows takes the second, as it would under a real pointer.
        screen.pointerMove(p->x, p->y);
        screen.pointerMove(p->x, p->y);
        // Stops that do not bring the wanted element into view are hovered over but never clicked,
        // so the search sets off none of their click actions.
        if (!wanted->Visible()) continue;
        // The first stop that shows the element is also clicked. If the click hides the element
        // again, the two moves are repeated, and the outcome is final: no further stops are tried.
        screen.pointerPress(Button::Left, p->x, p->y);
        screen.pointerRelease(Button::Left, p->x, p->y);
        if (!wanted->Visible()) {
            screen.pointerMove(p->x, p->y);
            screen.pointerMove(p->x, p->y);
        }
        return wanted->Visible();
    }
    return false;
}

bool openSection(Program& program, const SectionStart& start) {
    // The cast is unchecked: the program's main screen has to be a TForm1.
    auto& menu = static_cast<TForm1&>(program.mainScreen());
    const auto& list = start.uzbek ? menu.launchTable().uzbek : menu.launchTable().russian;
    int item = -1;
    // The index counts from 0, one less than the item's number on the list. If the phrases number
    // the third Uzbek screen as section 9, item becomes 2 and the pair used below is Image21 with
    // Image32.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != nullptr)
            if (const PhraseScreen* s = program.phrases().screen(program.programName(), list[i]->table().cls))
                if (s->section == start.section) item = int(i);
    if (item < 0 || program.blocked(menu)) return false;
    // The list pages' items in order, normal picture and twin.
    const std::array<std::pair<Element*, Element*>, 6> uzbek{{{&menu.Image19, &menu.Image34},
                                                              {&menu.Image20, &menu.Image33},
                                                              {&menu.Image21, &menu.Image32},
                                                              {&menu.Image22, &menu.Image31},
                                                              {&menu.Image23, &menu.Image15},
                                                              {&menu.Image24, &menu.Image14}}};
    // Row i must belong to slot i of the launch table, because the same index picks the pictures
    // here and the screen below.
    const std::array<std::pair<Element*, Element*>, 6> russian{{{&menu.Image35, &menu.Image49},
                                                                {&menu.Image36, &menu.Image50},
                                                                {&menu.Image37, &menu.Image51},
                                                                {&menu.Image38, &menu.Image52},
                                                                {&menu.Image39, &menu.Image53},
                                                                {&menu.Image40, &menu.Image54}}};
    const auto& items = start.uzbek ? uzbek : russian;
    const auto [normal, twin] = items[std::size_t(item)];
    // The start page's button for the language, then the item on its list.
    if (!(start.uzbek ? hoverAndPress(menu, menu.Image2, menu.Image4) : hoverAndPress(menu, menu.Image3, menu.Image5)))
        return false;
    if (start.item.empty()) return hoverAndPress(menu, *normal, *twin);
    // The section runs modally inside the click: the item is brought into
    // view as it comes up, and the screen's own handler is back after it.
    Screen& section = *list[std::size_t(item)];
    const std::function<void()> own = section.OnActivate;
    // The screen's own handler runs first, so the picture is looked for in the state that handler
    // leaves. A picture that cannot be shown is only reported on stderr; the section stays open
    // and still counts as opened.
    section.OnActivate = [&section, own, name = start.item] {
        if (own) own();
        if (!revealItem(section, name))
            std::fprintf(stderr, "%s: %s is not to be seen on section %s\n", section.program().title().c_str(),
                         name.c_str(), section.table().cls);
    };
    const bool opened = hoverAndPress(menu, *normal, *twin);
    // Put back whether or not the click went through, so a later visit to the section does not
    // hunt for the picture again.
    section.OnActivate = own;
    return opened;
}

bool sectionStartStep(int argc, char** argv, std::function<void(Program&)>& step) {
    std::string error;
    const auto section = parseSectionStart(std::vector<std::string>(argv + 1, argv + argc), error,
                                           std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", applicationTitle(argc > 0 ? argv[0] : "").c_str(), error.c_str());
        return false;
    }
    // Without --section the step is left as the caller had it and the result is still true; false
    // is kept for a bad command line. The parsed start is copied into the step, which outlives
    // this function's locals.
    if (section)
        step = [start = *section](Program& program) {
            if (!openSection(program, start))
                std::fprintf(stderr, "%s: section %d is not in this program\n", program.title().c_str(), start.section);
        };
    return true;
}

}  // namespace kestu::menu
