// TForm1: the main menu of both programs — start page, Uzbek and Russian
// list pages, about page — and the section launch.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/core/Program.h"
#include "runtime/sound/MediaPlayer.h"

namespace kestu::menu {

// The menu's page: 4 Uzbek list, 5 Russian list, 6 about page.
extern std::uint8_t MenuMode;

class TForm1;
extern TForm1* Form1;

class TForm1 : public Screen {
public:
    // The screens opened by the six Uzbek and the six Russian section items.
    struct LaunchTable {
        std::array<Screen*, 6> uzbek;
        std::array<Screen*, 6> russian;
    };

    TForm1(Program& program, const ScreenTable& table);
    ~TForm1() override;
    // Uzbek while the Uzbek list is up; Russian on every other page.
    std::string_view language() const override { return MenuMode == 4 ? "uz" : "ru"; }
    void setLaunchTable(const LaunchTable& table) { launch_ = table; }
    const LaunchTable& launchTable() const { return launch_; }

    std::vector<Var> vars() const override { return {{"MenuMode", MenuMode, false}}; }
    // Escape clicks the return arrow of the page that shows one.
    std::vector<Element*> returnArrow() override { return {&Image18, &Image17, &Image48, &Image47}; }
    // The close box ends the program: Tab alone takes the focus there.
    std::vector<Element*> closeBox() const override { return {&Image7, &Image6}; }

    Element &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image9, &Image10, &Image14, &Image15,
        &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24, &Image31, &Image32,
        &Image33, &Image34, &Image35, &Image36, &Image37, &Image38, &Image39, &Image40, &Image47, &Image48,
        &Image49, &Image50, &Image51, &Image52, &Image53, &Image54;
    // Everything the start page may show, as its buttons hide it.
    const Group StartPage{&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image10, &Image9};
    // The start page as it comes back.
    const Group StartPageNormal{&Image1, &Image2, &Image3, &Image6, &Image7, &Image10};

    Control& Memo1;
    MediaPlayer MediaPlayer1;

    void PlayClickSound() { MediaPlayer1.PlayClickSound(); }

    // Start page.
    void Image1MouseMove();
    void Image2MouseMove();
    void Image3MouseMove();
    void Image6MouseMove();
    void Image10MouseMove();
    void Image7Click();
    void Image4Click();
    void Image5Click();
    void Image9Click();

    // List and about pages.
    void Image16MouseMove();
    void Image17MouseMove();
    void Image18Click();
    void Image47MouseMove();
    void Image48Click();

    void Image19MouseMove();
    void Image20MouseMove();
    void Image21MouseMove();
    void Image22MouseMove();
    void Image23MouseMove();
    void Image24MouseMove();
    void Image35MouseMove();
    void Image36MouseMove();
    void Image37MouseMove();
    void Image38MouseMove();
    void Image39MouseMove();
    void Image40MouseMove();

    void Image34MouseMove();
    void Image33MouseMove();
    void Image32MouseMove();
    void Image31MouseMove();
    void Image15MouseMove();
    void Image14MouseMove();
    void Image49MouseMove();
    void Image50MouseMove();
    void Image51MouseMove();
    void Image52MouseMove();
    void Image53MouseMove();
    void Image54MouseMove();

    void Image34Click();
    void Image33Click();
    void Image32Click();
    void Image31Click();
    void Image15Click();
    void Image14Click();
    void Image49Click();
    void Image50Click();
    void Image51Click();
    void Image52Click();
    void Image53Click();
    void Image54Click();

private:
    LaunchTable launch_{};
};

}  // namespace kestu::menu
