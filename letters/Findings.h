// Where a checker finding lies in the editor's text. The checker counts in
// lines and code points; the editor counts UTF-16 units from the start.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "checker/Checker.h"

namespace kestu::letters {

struct TextSpan {
    int start = -1;  // UTF-16 units from the start of the text; -1 when the finding is not in it
    int length = 0;  // UTF-16 units
    bool valid() const { return start >= 0; }
};

// Every finding's exact span (length 0 for a missing part), in the order of
// `findings`: one walk over the text for all of them, so a check's findings
// are mapped in time linear in the text, whatever their number.
std::vector<TextSpan> findingSpans(std::u16string_view text, std::span<const checker::Finding> findings);

// What to underline for each finding: the span itself, or for a missing part
// (length 0) the character beside the place, so that something is visible;
// the line break is never underlined, and an empty line gets nothing (the list
// still shows it). One walk over the text, as findingSpans.
std::vector<TextSpan> underlineSpans(std::u16string_view text, std::span<const checker::Finding> findings);

// The same for one finding (a walk from the start of the text: for a single
// finding, not for a loop over a check's findings).
TextSpan findingSpan(std::u16string_view text, const checker::Finding& finding);
TextSpan underlineSpan(std::u16string_view text, const checker::Finding& finding);

}  // namespace kestu::letters
