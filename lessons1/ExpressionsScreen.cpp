#include "lessons1/ExpressionsScreen.h"

#include <string>

namespace kestu::lessons1 {

ExpressionsScreen::ExpressionsScreen(Program& program, const ScreenTable& table)
    : Screen(program, table), Image1(element("Image1")), Image44(element("Image44")), Image45(element("Image45")) {
    bindMouseMove(Image1, &ExpressionsScreen::Image1MouseMove);
    for (int t = 1; t <= kTopics; ++t) {
        Line[t] = &element("Image" + std::to_string(t + 1));
        Highlighted[t] = &element("Image" + std::to_string(t + 15));
        Panel[t] = &element("Image" + std::to_string(t + 29));
        Line[t]->OnMouseMove = [this, t] { LineMouseMove(t); };
        Highlighted[t]->OnMouseMove = [this, t] { HighlightedMouseMove(t); };
        Highlighted[t]->OnClick = [this, t] { HighlightedClick(t); };
    }
    bindMouseMove(Image44, &ExpressionsScreen::Image44MouseMove);
    Image45.OnClick = [this] { Image45Click(); };  // the Uzbek screen releases differently
}

void ExpressionsScreen::LineMouseMove(int topic) {
    Line[topic]->Hide();
    Highlighted[topic]->Show();
}

// The pointer can pass from one line straight onto the next without touching
// the backdrop, so the highlighted line clears every other topic itself.
void ExpressionsScreen::HighlightedMouseMove(int topic) {
    for (int t = 1; t <= kTopics; ++t)
        if (t != topic) Highlighted[t]->Hide();
    for (int t = 1; t <= kTopics; ++t)
        if (t != topic) Line[t]->Show();
    for (int t = 1; t <= kTopics; ++t)
        if (t != topic) Panel[t]->Hide();
    Panel[topic]->Show();
}

// Pins the topic: the list goes dead and the release arrow appears. Other
// panels were already hidden by the hover that came before.
void ExpressionsScreen::HighlightedClick(int topic) {
    for (int t = 1; t <= kTopics; ++t)
        if (t != topic) Highlighted[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Line[t]->Disable();
    Image44.Enable();
    Image44.Show();
    Panel[topic]->Show();
}

void ExpressionsScreen::Image44MouseMove() {
    Image44.Hide();
    Image45.Show();
}

// Release. On the Russian screen the pinned line stays highlighted, and
// live, until the next backdrop reset.
void ExpressionsScreen::Image45Click() {
    Image44.Hide();
    Image44.Disable();
    Image45.Hide();
    for (int t = 1; t <= kTopics; ++t) Panel[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Line[t]->Enable();
}

// Backdrop reset. While pinned it keeps the pinned line and panel and only
// puts the release arrow back to normal; the lines it shows stay disabled.
void ExpressionsScreen::Image1MouseMove() {
    if (!Image44.Enabled()) {
        for (int t = 1; t <= kTopics; ++t) Highlighted[t]->Hide();
        for (int t = 1; t <= kTopics; ++t) Panel[t]->Hide();
    }
    for (int t = 1; t <= kTopics; ++t) Line[t]->Show();
    if (Image44.Enabled()) {
        Image45.Hide();
        Image44.Show();
    }
}

}  // namespace kestu::lessons1
