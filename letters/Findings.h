// Where a checker finding lies in the editor's text. The checker counts in
// lines and code points; the editor counts UTF-16 units from the start.
#pragma once

#include <string_view>

#include "checker/Checker.h"

namespace kestu::letters {

struct TextSpan {
    int start = -1;  // UTF-16 units from the start of the text; -1 when the finding is not in it
    int length = 0;  // UTF-16 units
    bool valid() const { return start >= 0; }
};

// The finding's exact span (length 0 for a missing part).
TextSpan findingSpan(std::u16string_view text, const checker::Finding& finding);

// What to underline: the span itself, or for a missing part (length 0) the
// character beside the place, so that something is visible; the line break
// is never underlined, and an empty line gets nothing (the list still shows it).
TextSpan underlineSpan(std::u16string_view text, const checker::Finding& finding);

}  // namespace kestu::letters
