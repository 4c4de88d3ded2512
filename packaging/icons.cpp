// kestu-icons: the program icon, as drawn by kestu-draw at 256 px, in the
// sizes of the hicolor theme; with --workshop, the letter workshop's: the
// course's icon with a written sheet over its corner.
//
//   kestu-icons ICON.png OUTDIR              ->  OUTDIR/NxN/apps/kestu.png
//   kestu-icons ICON.png OUTDIR --workshop   ->  OUTDIR/NxN/apps/kestu-letters.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <cstdio>

namespace {

// A sheet with lines of writing and the course's magenta pen stroke, over the
// lower right of the icon: seen at 16 px as a white corner.
QImage withSheet(const QImage& icon) {
    QImage out = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal s = out.width() / 256.0;
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(120 * s, 104 * s, 124 * s, 144 * s);
    p.setPen(QPen(QColor(0x7c, 0x08, 0x49), 6 * s));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 10 * s, 10 * s);
    p.setPen(QPen(QColor(0x1c, 0x1c, 0x1c), 7 * s, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const qreal y = sheet.top() + (30 + 26 * line) * s;
        p.drawLine(QPointF(sheet.left() + 18 * s, y), QPointF(sheet.right() - (line == 3 ? 50 : 18) * s, y));
    }
    p.setPen(QPen(QColor(0xd8, 0x2a, 0x8f), 9 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(sheet.right() - 40 * s, sheet.bottom() - 16 * s),
               QPointF(sheet.right() - 8 * s, sheet.bottom() - 48 * s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool workshop = argc == 4 && std::strcmp(argv[3], "--workshop") == 0;
    if (argc != 3 && !workshop) {
        std::fprintf(stderr, "usage: kestu-icons ICON.png OUTDIR [--workshop]\n");
        return 2;
    }
    const QImage drawn(QString::fromLocal8Bit(argv[1]));
    if (drawn.isNull() || drawn.width() != drawn.height()) {
        std::fprintf(stderr, "kestu-icons: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QImage icon = workshop ? withSheet(drawn) : drawn;
    const QString name = workshop ? QStringLiteral("kestu-letters.png") : QStringLiteral("kestu.png");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        // Area-averaging downscale: the small sizes keep the letter's weight
        // instead of dropping rows of pixels.
        const QImage out = size == icon.width()
            ? icon
            : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(dir) || !out.save(dir + u'/' + name, "PNG")) {
            std::fprintf(stderr, "kestu-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
