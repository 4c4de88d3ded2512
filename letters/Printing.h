// The letter on paper: A4 with a printed business letter's margins, in the
// course's type, for a PDF file or a printer alike.
#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace kestu::letters {

// A4, portrait, 25 mm on the left and 20 mm elsewhere: the course asks for
// at least 2 cm at the top and on the left.
QPageLayout letterPageLayout();

// Paints the letter on the device, a page after another; a line never breaks
// across two pages. The device has its page layout set.
void paintLetter(QPagedPaintDevice& device, const QString& text);

// Writes the letter as a PDF with that title and author. Written atomically
// like a letter; false with the errno in `err`.
bool writeLetterPdf(const QString& path, const QString& text, const QString& title, const QString& author, int& err);

}  // namespace kestu::letters
