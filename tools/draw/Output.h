// The build outputs of one program: JPEGs, the assembler file that embeds
// them, the C++ table of pictures, the manifest for the checks, the icon.
#pragma once

#include "Model.h"
#include "Tables.h"

#include <string>

namespace kdraw {

// With `onlyScreen` set, draws just the pictures used on that screen and
// writes the JPEGs, icon and manifest (no code): enough to compare runs.
void writeProgram(const Sources& sources, const ProgramInfo& program, const std::string& outDir,
                  const std::string& onlyScreen);

}  // namespace kdraw
