// A screen for the pointer cases: a backdrop and two hotspots whose handlers
// report their names, shared by the Qt input test and the real-window target.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/Program.h"
#include "tests/support/TestPictures.h"

namespace kestu::testing {

inline constexpr ElementRow kPointerElements[] = {
    {"Back", {0, 0, 200, 100}, 200, 100, "back", true, true, true, Cursor::Arrow, NoEvents},
    {"Twin", {40, 20, 40, 20}, 40, 20, "twin", false, true, true, Cursor::Hand, OnMouseMove | OnClick},
    {"Other", {120, 20, 40, 20}, 40, 20, "other", false, true, true, Cursor::Hand, OnMouseMove | OnClick},
};
inline constexpr ScreenTable kPointerScreen{"TForm1", "Form1", "Pointer cases", 100, 100, WindowKind::Borderless,
                                            200, 100, 0, 0, false, false, kPointerElements, {}};

inline void addPointerPictures(PictureSet& pics) {
    pics.add("back", 200, 100, 0x336699);
    pics.add("twin", 40, 20, 0xE0C020);
    pics.add("other", 40, 20, 0x20C060);
}

class PointerScreen : public Screen {
public:
    PointerScreen(Program& p, std::function<void(const std::string&)> report) : Screen(p, kPointerScreen) {
        for (const char* name : {"Twin", "Other"}) {
            const std::string n = name;
            element(n).OnMouseMove = [report, n] { report(n + ".move"); };
            element(n).OnClick = [report, n] { report(n + ".click"); };
        }
    }
};

}  // namespace kestu::testing
