// Start-up of lessons1: its thirteen screens in creation order.
#pragma once

#include <span>

#include "runtime/core/Program.h"

namespace kestu::lessons1 {

void createScreens(Program& program);
std::span<const EmbeddedPicture> pictures();
std::span<const unsigned char> iconPng();

}  // namespace kestu::lessons1
