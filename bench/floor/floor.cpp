// The floor: the least a Qt 6 program must do to show the main menu's first
// sight. One frameless 612x511 window, one embedded JPEG decoded with
// tjDecompress2 and painted: on a screen of device pixel ratio 1.5 or more
// the title drawn at twice the size, painted at its logical size. Shares no
// code with the course programs and links no sound library.
#include <turbojpeg.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

extern "C" const unsigned char floor_jpeg[];
extern "C" const unsigned char floor_jpeg_end[];
extern "C" const unsigned char floor_jpeg2x[];
extern "C" const unsigned char floor_jpeg2x_end[];

namespace {

class Window : public QWidget {
public:
    explicit Window(QImage image) : image_(std::move(image)) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFixedSize(612, 511);
        move(320, 93);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

QImage decode(const unsigned char* jpeg, const unsigned char* end) {
    const auto size = static_cast<unsigned long>(end - jpeg);
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    QImage image;
    if (tjDecompressHeader3(tj, jpeg, size, &w, &h, &subsamp, &colorspace) == 0) {
        image = QImage(w, h, QImage::Format_RGB32);
        tjDecompress2(tj, jpeg, size, image.bits(), w, static_cast<int>(image.bytesPerLine()), h, TJPF_BGRX,
                      TJFLAG_ACCURATEDCT);
    }
    tjDestroy(tj);
    return image;
}

QImage decode() {
    if (qApp->devicePixelRatio() < 1.5) return decode(floor_jpeg, floor_jpeg_end);
    QImage image = decode(floor_jpeg2x, floor_jpeg2x_end);
    image.setDevicePixelRatio(2);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window(decode());
    window.show();
    return QApplication::exec();
}
