#include "lessons1/Unit4.h"

#include <string>

#include "lessons1/Unit4Table.h"

namespace kestu::lessons1 {

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& program)
    : Screen(program, kForm4), Image1(element("Image1")), Image44(element("Image44")), Image45(element("Image45")) {
    Form4 = this;
    bindMouseMove(Image1, &TForm4::Image1MouseMove);
    for (int t = 1; t <= kTopics; ++t) {
        Line[t] = &element("Image" + std::to_string(t + 1));
        Highlighted[t] = &element("Image" + std::to_string(t + 15));
        Panel[t] = &element("Image" + std::to_string(t + 29));
        Line[t]->OnMouseMove = [this, t] { LineMouseMove(t); };
        Highlighted[t]->OnMouseMove = [this, t] { HighlightedMouseMove(t); };
        Highlighted[t]->OnClick = [this, t] { HighlightedClick(t); };
    }
    bindMouseMove(Image44, &TForm4::Image44MouseMove);
    bindClick(Image45, &TForm4::Image45Click);
}

void TForm4::LineMouseMove(int topic) {
    Line[topic]->Hide();
    Highlighted[topic]->Show();
}

// The pointer can pass from one line straight onto the next without touching
// the backdrop, so the highlighted line clears every other topic itself.
void TForm4::HighlightedMouseMove(int topic) {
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
void TForm4::HighlightedClick(int topic) {
    for (int t = 1; t <= kTopics; ++t)
        if (t != topic) Highlighted[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Line[t]->Disable();
    Image44.Enable();
    Image44.Show();
    Panel[topic]->Show();
}

void TForm4::Image44MouseMove() {
    Image44.Hide();
    Image45.Show();
}

// Release. The pinned line stays highlighted, and live, until the next
// backdrop reset.
void TForm4::Image45Click() {
    Image44.Hide();
    Image44.Disable();
    Image45.Hide();
    for (int t = 1; t <= kTopics; ++t) Panel[t]->Hide();
    for (int t = 1; t <= kTopics; ++t) Line[t]->Enable();
}

// Backdrop reset. While pinned it keeps the pinned line and panel and only
// puts the release arrow back to normal; the lines it shows stay disabled.
void TForm4::Image1MouseMove() {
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
