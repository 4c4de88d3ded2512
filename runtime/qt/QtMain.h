// Start-up of a program on Qt: the window system, the screens, the event loop.
#pragma once

#include <functional>
#include <span>

#include "runtime/core/Program.h"

namespace kestu {

using CreateScreens = void (*)(Program&);

// `onMenuShown`, when given, runs once the main screen has first been painted.
int runProgram(int argc, char** argv, std::span<const EmbeddedPicture> pictures,
               std::span<const unsigned char> iconPng, CreateScreens createScreens,
               std::function<void(Program&)> onMenuShown = {});

}  // namespace kestu
