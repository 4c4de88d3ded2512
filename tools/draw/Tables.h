// What the screen tables say about pictures: which elements use each key,
// where, and at which natural size.
#pragma once

#include "runtime/core/Tables.h"

#include <QRect>

#include <map>
#include <string>
#include <vector>

namespace kdraw {

struct Use {
    const kestu::ScreenTable* screen;
    const kestu::ElementRow* element;
    QRect rect() const { return {element->rect.x, element->rect.y, element->rect.w, element->rect.h}; }
    // The part of the picture the element shows, in screen coordinates.
    QRect visible() const {
        return {element->rect.x, element->rect.y, std::min(element->rect.w, element->pictureWidth),
                std::min(element->rect.h, element->pictureHeight)};
    }
};

struct KeyInfo {
    std::string key;
    int width = 0, height = 0;
    std::vector<Use> uses;  // in program order: screens in creation order, elements bottom to top
};

struct ProgramInfo {
    const kestu::ProgramTable* table = nullptr;
    std::map<std::string, KeyInfo> keys;

    const kestu::ScreenTable* screen(const std::string& cls) const;
    const KeyInfo* key(const std::string& k) const {
        auto it = keys.find(k);
        return it == keys.end() ? nullptr : &it->second;
    }
};

// "lessons1" or "lessons2"; throws on an unknown name or inconsistent sizes.
const ProgramInfo& program(const std::string& name);
std::vector<std::string> programNames();

// Finds an element of a screen by name, or nullptr.
const kestu::ElementRow* findElement(const kestu::ScreenTable& s, const std::string& name);

}  // namespace kdraw
