#include "letters/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <cerrno>

#include "letters/LetterFile.h"
#include "letters/PdfInfo.h"

namespace kestu::letters {

namespace {

constexpr const char* kCreator = "Kestu letter workshop";

}  // namespace

QPageLayout letterPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 20, 20, 20),
                       QPageLayout::Millimeter);
}

void paintLetter(QPagedPaintDevice& device, const QString& text) {
    const QRect body = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QTextDocument doc;
    // Laid out for the device, so that 11 points are 11 points on paper.
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);
    QFont font(QStringLiteral("PT Serif"));
    font.setPointSizeF(11);
    doc.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setPlainText(text);
    doc.setPageSize(QSizeF(body.width(), body.height()));

    // Line by line: the layout has moved each line that would cross a page's
    // end onto the next page, and a line drawn once is read once from the PDF.
    QPainter painter(&device);
    painter.setPen(Qt::black);
    int page = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QPointF at = doc.documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int onPage = int((at.y() + line.y() + 0.01) / body.height());
            for (; page < onPage; ++page) device.newPage();
            line.draw(&painter, QPointF(at.x(), at.y() - qreal(page) * body.height()));
        }
    }
}

bool writeLetterPdf(const QString& path, const QString& text, const QString& title, const QString& author, int& err) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(letterPageLayout());
        writer.setResolution(1200);  // as a high-resolution printer: the same lines
        writer.setTitle(title);
        writer.setCreator(QString::fromLatin1(kCreator));
        paintLetter(writer, text);
    }
    std::string pdf = buffer.data().toStdString();
    // Qt writes no author: the information is given again, with it.
    if (!setPdfInfo(pdf, title.toStdString(), author.toStdString(), kCreator)) {
        err = EIO;
        return false;
    }
    std::string why;
    return writeLetter(QFile::encodeName(path).toStdString(), pdf, why, &err);
}

}  // namespace kestu::letters
