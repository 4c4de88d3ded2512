// Contact sheets: every picture of a screen in its place, for review.
#pragma once

#include "Model.h"
#include "Tables.h"

#include <string>

namespace kdraw {

// Writes <outDir>/<program>/<screen>-<n>.png for every screen of the program.
void writeSheets(const Sources& sources, const ProgramInfo& program, const std::string& outDir);

}  // namespace kdraw
