/*
 * Turns each program's screen tables into an index from picture key to the elements showing it.
 * The index holds pointers into those tables, not copies. Searches by screen or element name are
 * linear, and the first match wins.
 */
#include "Tables.h"

#include "lessons1/ProgramTable.h"
#include "lessons2/ProgramTable.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace kdraw {

namespace {

ProgramInfo build(const kestu::ProgramTable& table) {
    ProgramInfo info;
    info.table = &table;
    for (const kestu::ScreenTable* s : table.screens) {
        for (const auto& e : s->elements) {
            // A new key gets an empty record here, so empty uses marks its first sighting. That
            // size becomes the reference: after 40x30, a later 40x31 throws.
            KeyInfo& k = info.keys[e.picture];
            if (k.uses.empty()) {
                k.key = e.picture;
                k.width = e.pictureWidth;
                k.height = e.pictureHeight;
            } else if (k.width != e.pictureWidth || k.height != e.pictureHeight) {
                throw std::runtime_error(std::string(table.name) + ": picture '" + e.picture + "' has two natural sizes (" +
                                         s->cls + "." + e.name + ")");
            }
            // Stores the element's address, so e must stay a reference, not a loop copy.
            k.uses.push_back({s, &e});
        }
    }
    return info;
}

}  // namespace

const kestu::ScreenTable* ProgramInfo::screen(const std::string& cls) const {
    for (const kestu::ScreenTable* s : table->screens)
        if (cls == s->cls) return s;
    return nullptr;
}

const kestu::ElementRow* findElement(const kestu::ScreenTable& s, const std::string& name) {
    for (const auto& e : s.elements)
        if (name == e.name) return &e;
    return nullptr;
}

std::vector<std::string> programNames() { return {"lessons1", "lessons2"}; }

const ProgramInfo& program(const std::string& name) {
    // The first call builds both indexes whatever the name, so a size conflict in either program
    // throws for both.
    static const ProgramInfo p1 = build(kestu::lessons1::kProgram);
    static const ProgramInfo p2 = build(kestu::lessons2::kProgram);
    if (name == "lessons1") return p1;
    if (name == "lessons2") return p2;
    throw std::runtime_error("unknown program '" + name + "' (lessons1 or lessons2)");
}

}  // namespace kdraw
