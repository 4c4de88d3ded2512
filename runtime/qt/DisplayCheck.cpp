/*
 * Holds Qt's messages in an object-owned list while the application connects to the display, then
 * hands them to the handler that was there before. A fatal message meanwhile prints one line with
 * the reason and ends the process. The handler reaches the object through two file-wide pointers,
 * so only one check can hold messages at a time.
 */
#include "runtime/qt/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace kestu {

namespace {

// What the check holding messages now keeps: a message handler is a plain function.
const std::string* g_program = nullptr;
std::vector<DisplayCheck::HeldMessage>* g_held = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: cannot open a window: %s; start it from a desktop session or with DISPLAY "
                     "set to a running X display\n",
                     g_program->c_str(), noDisplayReason().c_str());
        // Leaves without running destructors or exit handlers, as the application object is only
        // half made.
        std::_Exit(1);
    }
    // The category is copied because the context's pointer may not outlive the call.
    g_held->push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::string noDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An explicitly chosen platform is blamed first: "foo" is reported even when DISPLAY is set.
    if (platform && *platform && std::string(platform) != "xcb" && std::string(platform) != "wayland")
        return "the window system \"" + std::string(platform) + "\" cannot be used";
    if ((!display || !*display) && (!wayland || !*wayland)) return "no display is set (DISPLAY is not set)";
    if (display && *display) return "cannot connect to the display \"" + std::string(display) + "\"";
    return "cannot connect to the display \"" + std::string(wayland) + "\"";
}

DisplayCheck::DisplayCheck(std::string program) : program_(std::move(program)) {
    g_program = &program_;
    g_held = &held_;
    previous_ = qInstallMessageHandler(holdMessage);
}

DisplayCheck::~DisplayCheck() {
    connected();
}

void DisplayCheck::connected() {
    if (!holding_) return;
    // Cleared first, so the destructor's call after an explicit one does nothing.
    holding_ = false;
    qInstallMessageHandler(previous_);
    g_program = nullptr;
    g_held = nullptr;
    for (const HeldMessage& m : held_)
        if (previous_) previous_(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.c_str()), m.text);
    held_.clear();
}

}  // namespace kestu
