// Screen readers: a canvas's visible elements as accessible objects.
#pragma once

namespace kestu {

class Canvas;
class Element;

// Gives every canvas its elements as accessible children; once per process.
void installAccessibility();

// Tells assistive technology that an element of the canvas appeared or went.
void announceElement(Canvas& canvas, const Element& element, bool visible);

// Tells assistive technology that the keyboard focus moved to the element.
void announceFocus(Canvas& canvas, const Element& element);

}  // namespace kestu
