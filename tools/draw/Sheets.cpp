/*
 * Lays out the pictures of a program's screens as labelled tiles on grey pages and saves the pages
 * as PNG files. For each screen, writeSheets makes a first row from the opening view and the
 * backdrops, then one row for each cluster of overlapping elements, and passes the rows to a
 * Sheet. The Sheet holds rows until the next one would make the page too tall, then paints and
 * saves them, so a last flush is needed to write what remains. One Renderer and one cache of
 * decoded images serve all the screens.
 */
#include "Sheets.h"

#include "Fonts.h"
#include "Jpeg.h"
#include "Render.h"

#include <QFontMetrics>
#include <QPainter>

#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kdraw {

namespace {

constexpr int kGap = 16, kLabel = 18, kMaxPageHeight = 2400;

struct Tile {
    QImage image;
    QString label;
};

QImage roundTrip(const QImage& img) { return decodeJpeg(encodeJpeg(img)); }

class Sheet {
public:
    Sheet(const std::string& prog, const std::string& screen, const fs::path& dir) : prog_(prog), screen_(screen), dir_(dir) {}

    static QFont labelFont() { return makeFont(QStringLiteral("DejaVu Sans"), 11, false, false); }
    static int columnWidth(const Tile& t) {
        return std::max(t.image.width(), QFontMetrics(labelFont()).horizontalAdvance(t.label));
    }

    // The page is written out before a row that would not fit, so rows are not split. With 2000
    // pixels used, a row of 400 makes 2000 + 400 + 16 = 2416, over 2400, and starts a new page. A
    // row taller than the limit on its own is still accepted, since an empty page is not flushed.
    void addRow(const std::vector<Tile>& tiles) {
        int w = kGap, h = 0;
        for (const Tile& t : tiles) {
            w += columnWidth(t) + kGap;
            h = std::max(h, t.image.height() + kLabel);
        }
        if (!rows_.empty() && height_ + h + kGap > kMaxPageHeight) flush();
        rows_.push_back(tiles);
        height_ += h + kGap;
        width_ = std::max(width_, w);
    }

    void flush() {
        if (rows_.empty()) return;
        // height_ already counts a gap after each row; the extra 24 + kGap is the heading and the
        // space under it, and must match the starting y below. One row of 118 pixels gives a page
        // of 174: the row covers 40 to 158 and 16 remain beneath.
        QImage page(std::max(width_, 600), height_ + kGap + 24, QImage::Format_RGB32);
        page.fill(QColor(0xd6, 0xd6, 0xd6));
        QPainter p(&page);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(makeFont(QStringLiteral("DejaVu Sans"), 13, true, false));
        p.setPen(Qt::black);
        p.drawText(kGap, 18, QString::fromStdString(prog_ + "  " + screen_ + "  page " + std::to_string(page_ + 1)));
        p.setFont(labelFont());
        int y = 24 + kGap;
        for (const auto& row : rows_) {
            int x = kGap, h = 0;
            for (const Tile& t : row) {
                p.drawText(x, y + 12, t.label);
                p.drawImage(x, y + kLabel, t.image);
                x += columnWidth(t) + kGap;
                h = std::max(h, t.image.height() + kLabel);
            }
            y += h + kGap;
        }
        p.end();
        // page_ goes up here, after the heading has used page_ + 1, so both carry the same number.
        // It is not reset with the rows, so numbering runs on through the screen.
        const fs::path file = dir_ / (screen_ + "-" + std::to_string(++page_) + ".png");
        if (!page.save(QString::fromStdString(file.string()), "PNG")) throw std::runtime_error("cannot write " + file.string());
        rows_.clear();
        height_ = 0;
        width_ = 0;
    }

private:
    std::string prog_, screen_;
    fs::path dir_;
    std::vector<std::vector<Tile>> rows_;
    int height_ = 0, width_ = 0, page_ = 0;
};

QString describe(const kestu::ElementRow& e, const Rendered& r) {
    QString s = QStringLiteral("%1  %2,%3 %4x%5").arg(e.name).arg(e.rect.x).arg(e.rect.y).arg(e.rect.w).arg(e.rect.h);
    if (e.pictureWidth != e.rect.w || e.pictureHeight != e.rect.h)
        s += QStringLiteral(" [%1x%2]").arg(e.pictureWidth).arg(e.pictureHeight);
    s += QStringLiteral("  ") + QString::fromStdString(r.key);
    if (r.placeholder) s += QStringLiteral("  PLACEHOLDER");
    return s;
}

// Corner marks just outside the rectangle (device pixels), so they hide
// nothing inside it.
void markRect(QPainter& p, const QRect& d) {
    p.setPen(QPen(QColor(0, 200, 255), 1));
    // QRect::right() is left + width - 1, so adding 1 lands just outside. For left 10 and width 20
    // the marks stand at x = 9 and x = 30.
    const int k = 6, l = d.left() - 1, t = d.top() - 1, r = d.right() + 1, b = d.bottom() + 1;
    p.drawPolyline(QPolygon({{l, t + k}, {l, t}, {l + k, t}}));
    p.drawPolyline(QPolygon({{r - k, t}, {r, t}, {r, t + k}}));
    p.drawPolyline(QPolygon({{l, b - k}, {l, b}, {l + k, b}}));
    p.drawPolyline(QPolygon({{r - k, b}, {r, b}, {r, b - k}}));
}

}  // namespace

void writeSheets(const Sources& sources, const ProgramInfo& prog, const std::string& outDir) {
    Renderer renderer(sources, prog);
    const fs::path dir = fs::path(outDir) / prog.table->name;
    fs::create_directories(dir);
    std::map<std::string, QImage> decoded;  // what the program will show, artefacts included
    // Keeps the decoded image per key, so the JPEG round trip is done once. The returned reference
    // stays valid because a std::map does not move its entries when others are added.
    auto shown = [&](const std::string& key) -> const QImage& {
        auto it = decoded.find(key);
        if (it == decoded.end()) it = decoded.emplace(key, roundTrip(renderer.picture(key).image)).first;
        return it->second;
    };

    for (const kestu::ScreenTable* screen : prog.table->screens) {
        Sheet sheet(prog.table->name, screen->cls, dir);
        const auto& els = screen->elements;
        const QRect client(0, 0, screen->clientWidth, screen->clientHeight);
        auto elementRect = [&](const kestu::ElementRow& e) {
            return e.alClient ? client : QRect(e.rect.x, e.rect.y, e.rect.w, e.rect.h);
        };

        // The screen as it opens, then every backdrop on its own.
        std::vector<Tile> first;
        {
            QImage img(client.size(), QImage::Format_RGB32);
            img.fill(QColor(0xf0, 0xf0, 0xf0));
            QPainter p(&img);
            // Table order is drawing order, so later elements cover earlier ones; the clip cuts
            // off a picture larger than its element.
            for (const auto& e : els) {
                if (!e.visible) continue;
                p.save();
                p.setClipRect(elementRect(e));
                p.drawImage(QPoint(e.rect.x, e.rect.y), shown(e.picture));
                p.restore();
            }
            first.push_back({img, QStringLiteral("as it opens: %1x%2").arg(client.width()).arg(client.height())});
        }
        for (const auto& e : els)
            if (e.alClient) first.push_back({shown(e.picture), describe(e, renderer.picture(e.picture))});
        sheet.addRow(first);

        // Hotspots and their twins overlap: show each cluster side by side,
        // cut from the same place, so a jump between them is plain to see.
        std::vector<int> group(els.size());
        std::iota(group.begin(), group.end(), 0);
        // Union-find: follows the links to a cluster's representative and shortens the path on the
        // way. Joining is transitive, so if A overlaps B and B overlaps C, the three share a row
        // even when A and C do not touch.
        std::function<int(int)> root = [&](int i) { return group[i] == i ? i : group[i] = root(group[i]); };
        for (size_t i = 0; i < els.size(); ++i)
            for (size_t j = i + 1; j < els.size(); ++j) {
                if (els[i].alClient || els[j].alClient) continue;
                const QRect a = elementRect(els[i]), b = elementRect(els[j]);
                const QRect c = a.intersected(b);
                // Overlap is measured against the smaller of the two, so a small hotspot inside a
                // large one counts. For 100x100 and 50x40 the limit is 0.3 * 2000 = 600 pixels: a
                // shared 30x25 joins them, 30x15 does not.
                const double small = std::min(a.width() * a.height(), b.width() * b.height());
                if (!c.isEmpty() && c.width() * c.height() >= 0.3 * small) group[root(int(j))] = root(int(i));
            }
        std::map<int, std::vector<int>> clusters;  // keyed by the first member's position
        std::map<int, int> firstOf;
        for (size_t i = 0; i < els.size(); ++i) {
            if (els[i].alClient) continue;
            const int r = root(int(i));
            // The representative need not be the earliest member, so clusters are keyed by their
            // first index to keep the rows in table order.
            if (!firstOf.count(r)) firstOf[r] = int(i);
            clusters[firstOf[r]].push_back(int(i));
        }
        for (const auto& [_, members] : clusters) {
            QRect crop;
            for (int i : members) crop = crop.united(elementRect(els[i]));
            crop.adjust(-10, -10, 10, 10);
            // Tested with the margin included: a low cluster 300 pixels wide becomes 320 and is
            // doubled, one of 301 stays at actual size.
            const int scale = crop.width() <= 320 && crop.height() <= 320 ? 2 : 1;
            std::vector<Tile> tiles;
            for (int i : members) {
                const auto& e = els[i];
                const Rendered& r = renderer.picture(e.picture);
                // What lies beneath: the backdrop the picture was drawn on,
                // else the nearest backdrop below it.
                std::string ground = r.ground;
                if (ground.empty())
                    for (int k = i - 1; k >= 0; --k)
                        if (els[k].alClient) {
                            ground = els[k].picture;
                            break;
                        }
                QImage img(crop.size(), QImage::Format_RGB32);
                img.fill(QColor(0xf0, 0xf0, 0xf0));
                QPainter p(&img);
                p.translate(-crop.topLeft());
                if (!ground.empty()) {
                    p.save();
                    p.setClipRect(client);
                    p.drawImage(renderer.picture(ground).area.topLeft(), shown(ground));
                    p.restore();
                }
                p.save();
                p.setClipRect(elementRect(e));
                p.drawImage(QPoint(e.rect.x, e.rect.y), shown(e.picture));
                p.restore();
                p.end();
                // The marks are drawn after scaling so they stay one pixel thick; the fast
                // transformation repeats pixels instead of blurring them.
                QImage big = img.scaled(img.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                QPainter q(&big);
                const QRect er = elementRect(e);
                markRect(q, QRect((er.x() - crop.x()) * scale, (er.y() - crop.y()) * scale, er.width() * scale,
                                  er.height() * scale));
                q.end();
                tiles.push_back({big, describe(e, r)});
            }
            sheet.addRow(tiles);
        }
        sheet.flush();
    }
}

}  // namespace kdraw
