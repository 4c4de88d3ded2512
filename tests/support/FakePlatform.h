// A window system without windows, for testing the core directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Program.h"
#include "runtime/sound/MediaPlayer.h"

namespace kestu::testing {

// Sound that always opens and plays.
class SilentSound : public SoundSystem {
public:
    SoundCode close(DeviceId) override { return SoundOk; }
    Opened open(const std::string&) override {
        Opened o;
        if (failOpen) {
            o.code = 1;
            o.description = failText;
        } else {
            o.device = ++next;
        }
        return o;
    }
    std::uint64_t length(DeviceId) override { return 10; }
    std::uint64_t position(DeviceId) override { return 0; }
    SoundCode seek(DeviceId, std::uint64_t) override { return SoundOk; }
    SoundCode play(DeviceId) override { return SoundOk; }

    bool failOpen = false;
    std::string failText = "The specified file was not found";
    DeviceId next = 0;
};

// Records what the program asks of the window system. A modal loop runs the
// script the test queued for it, then waits for a close as a real loop would.
class FakePlatform : public Platform {
public:
    void attach(Screen&) override {}
    void showScreen(Screen& s) override {
        s.program().setShown(s, true);
        log.push_back("show " + std::string(s.table().cls));
    }
    void hideScreen(Screen& s) override {
        s.program().setShown(s, false);
        log.push_back("hide " + std::string(s.table().cls));
        if (active == &s) active = nullptr;
    }
    void activateScreen(Screen& s) override {
        active = &s;
        log.push_back("activate " + std::string(s.table().cls));
    }
    Screen* activeScreen() override { return active; }
    void runModalLoop(Screen& s) override {
        log.push_back("loop " + std::string(s.table().cls));
        exitRequested = false;
        while (!modalScripts.empty() && !exitRequested) {
            auto script = std::move(modalScripts.front());
            modalScripts.erase(modalScripts.begin());
            script();
        }
        log.push_back("loop end " + std::string(s.table().cls));
    }
    void exitModalLoop() override { exitRequested = true; }
    void quit() override { log.push_back("quit"); }
    void errorBox(const std::string& title, const std::string& text) override {
        log.push_back("errorbox " + title + ": " + text);
    }
    SoundSystem& soundSystem() override { return sound; }

    std::vector<std::string> log;
    std::vector<std::function<void()>> modalScripts;
    bool exitRequested = false;
    Screen* active = nullptr;
    SilentSound sound;
};

}  // namespace kestu::testing
