// One program: its screens in creation order, modal runs, the error box, the end.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/EmbeddedPicture.h"
#include "runtime/core/Phrases.h"
#include "runtime/core/Screen.h"

namespace kestu {

class SoundSystem;

// What a program needs of the window system.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void attach(Screen& screen) = 0;  // makes the screen's window, hidden
    virtual void showScreen(Screen& screen) = 0;  // at its stored position
    virtual void hideScreen(Screen& screen) = 0;
    virtual void activateScreen(Screen& screen) = 0;
    virtual Screen* activeScreen() = 0;
    // Runs events until exitModalLoop(); paints and input of every window included.
    virtual void runModalLoop(Screen& screen) = 0;
    virtual void exitModalLoop() = 0;
    virtual void quit() = 0;  // ends the main event loop
    // Blocks until the learner dismisses it.
    virtual void errorBox(const std::string& title, const std::string& text) = 0;
    virtual SoundSystem& soundSystem() = 0;
};

// The message shown in the error box: a full stop is added unless the text is
// empty or already ends with a full stop or a character whose code is lower.
std::string errorBoxText(const std::string& message);

// The program's title: the file name without folder and without everything from
// its first full stop on, every character after the first in lower case.
std::string applicationTitle(const std::string& programPath);

class Program {
public:
    Program(Platform& platform, std::string title, std::span<const EmbeddedPicture> pictures);
    ~Program();

    Platform& platform() const { return platform_; }
    const std::string& title() const { return title_; }
    const EmbeddedPicture* picture(const char* key) const;

    // The course's phrasebook and the name it knows this program by ("lessons1").
    void setPhrases(const PhraseBook& book, std::string programName) {
        phrases_ = book;
        programName_ = std::move(programName);
    }
    const PhraseBook& phrases() const { return phrases_; }
    const std::string& programName() const { return programName_; }

    // Creation, in order; the first screen added is the main screen.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto s = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *s;
        ref.checkBindings();
        screens_.push_back(std::move(s));
        platform_.attach(ref);
        return ref;
    }
    const std::vector<std::unique_ptr<Screen>>& screens() const { return screens_; }
    Screen& mainScreen() const { return *screens_.front(); }
    Screen* find(std::string_view cls) const;

    void start();  // shows the main screen

    // Operations of handlers.
    void ShowModal(Screen& screen);
    void Close(Screen& screen);  // a close request, as from the window system
    void Show(Screen& screen);
    void Hide(Screen& screen);

    // Runs a handler; an error escaping it ends it and is shown in the error box.
    void dispatch(const std::function<void()>& handler);

    bool blocked(const Screen& screen) const;
    // Modal runs so far: a key's click that ran one gives the focus back after it.
    unsigned modalRuns() const { return modalRuns_; }
    // Set while a key's click runs: a section it opens starts as the keys'
    // row for it says (runtime/core/Keys.h).
    bool keyOpening() const { return keyOpening_; }
    void setKeyOpening(bool opening) { keyOpening_ = opening; }
    Screen* modalScreen() const { return modal_; }
    Screen* activeScreen() const;
    bool ending() const { return ending_; }

    // Called by the platform when the window system shows or hides a window.
    void setShown(Screen& screen, bool shown) { screen.shown_ = shown; }

private:
    void cancelCaptures();

    Platform& platform_;
    std::string title_;
    std::span<const EmbeddedPicture> pictures_;
    PhraseBook phrases_;
    std::string programName_;
    std::vector<std::unique_ptr<Screen>> screens_;
    Screen* modal_ = nullptr;
    bool ending_ = false;
    unsigned modalRuns_ = 0;
    bool keyOpening_ = false;
};

}  // namespace kestu
