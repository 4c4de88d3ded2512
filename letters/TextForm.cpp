/*
 * Separates a file's byte order mark and line ending from its text and puts them back on saving.
 * formOf reads the form from the raw bytes, toEditorText makes the text with plain "\n", and
 * applyForm turns that text into bytes in the remembered form. formOf needs the bytes before
 * toEditorText has changed them, since the form can no longer be read afterwards.
 */
#include "letters/TextForm.h"

namespace kestu::letters {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

TextForm formOf(std::string_view bytes) {
    TextForm form;
    form.bom = bytes.starts_with(kBom);
    std::size_t counts[3] = {0, 0, 0};
    int first = -1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int kind;
        if (bytes[i] == '\n') {
            kind = 0;
        } else if (bytes[i] == '\r') {
            const bool pair = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            kind = pair ? 1 : 2;
            // Steps over the "\n" of the pair, which would otherwise count again as an LF.
            if (pair) ++i;
        } else {
            continue;
        }
        ++counts[kind];
        if (first < 0) first = kind;
    }
    if (first < 0) return form;
    int best = first;
    // A later ending has to be strictly more frequent: "a\r\nb\n" counts one CRLF and one LF and
    // stays CRLF, the first seen.
    for (int k = 0; k < 3; ++k)
        if (counts[k] > counts[best]) best = k;
    form.ending = best == 0 ? LineEnding::LF : best == 1 ? LineEnding::CRLF : LineEnding::CR;
    return form;
}

std::string toEditorText(std::string_view bytes) {
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out += bytes[i];
            continue;
        }
        out += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return out;
}

std::string applyForm(std::string_view text, const TextForm& form) {
    std::string out;
    out.reserve(text.size() + (form.bom ? kBom.size() : 0));
    if (form.bom) out += kBom;
    if (form.ending == LineEnding::LF) return out.append(text);
    const std::string_view ending = form.ending == LineEnding::CRLF ? "\r\n" : "\r";
    for (char c : text) {
        if (c == '\n')
            out += ending;
        else
            out += c;
    }
    return out;
}

std::string_view endingName(LineEnding ending) {
    switch (ending) {
        case LineEnding::CRLF:
            return "crlf";
        case LineEnding::CR:
            return "cr";
        case LineEnding::LF:
            break;
    }
    return "lf";
}

}  // namespace kestu::letters
