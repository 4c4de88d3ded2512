// kestu-icons: the program icon, as drawn by kestu-draw at 256 px, in the
// sizes of the hicolor theme.
//
//   kestu-icons ICON.png OUTDIR   ->  OUTDIR/NxN/apps/kestu.png
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestu-icons ICON.png OUTDIR\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "kestu-icons: %s is not a square picture\n", argv[1]);
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        // Area-averaging downscale: the small sizes keep the letter's weight
        // instead of dropping rows of pixels.
        const QImage out = size == icon.width()
            ? icon
            : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(dir) || !out.save(dir + QStringLiteral("/kestu.png"), "PNG")) {
            std::fprintf(stderr, "kestu-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
