/*
 * Turns picture definitions into finished images and, at 1x, measures what was drawn for the
 * picture checks. Control runs from picture(), which caches its results, through drawDef(),
 * drawItems() and drawItem(), with drawText() handling text; nested pictures go back through
 * picture(). A Ctx is copied on the way down and carries the screen, the inherited style, the
 * restyles in force and the lists that receive text and shape records. The cache, the set of busy
 * keys and the set of restyles used are shared across calls, so a picture's restyles can be judged
 * only after it has been drawn. Errors in the definitions are thrown as exceptions, mostly with
 * the place in the source in front.
 */
#include "Render.h"

#include "Blur.h"
#include "Fonts.h"
#include "runtime/core/Contrast.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace kdraw {

namespace {

// Being noreturn, it lets callers use a pointer straight after the test that failed, with no else
// branch.
[[noreturn]] void fail(const Origin& o, const std::string& msg) { throw std::runtime_error(o.str() + ": " + msg); }

// Layout metrics must not depend on the machine's screen. One per drawing
// thread: a paint device is not shared across threads.
QPaintDevice* layoutDevice() {
    thread_local QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);  // 96 dpi
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &img;
}

QImage newCanvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    // The same density as layoutDevice(), so text measured there and painted here agrees on its
    // metrics. The fill that follows is needed because a new QImage holds uninitialised memory.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

void setupPainter(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Paints `paint` on a scratch image aligned to the device grid and covering
// the whole of `bounds` (whatever the canvas, so the result is the same in
// every picture that draws it), lets `finish` work on it, and lays it on
// the painter at `offset`.
void viaScratch(QPainter& p, const QRectF& bounds, int margin, const QPointF& offset,
                const std::function<void(QPainter&)>& paint, const std::function<void(QImage&)>& finish) {
    const QTransform t = p.worldTransform();
    // The margin is in device pixels and is added after mapping, so it doesn't grow with the
    // painter's transform. With bounds mapped to 100..150 and a margin of 14, the scratch image
    // spans 86..164.
    const QRect dev = t.mapRect(bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (dev.isEmpty()) return;
    QImage tmp(dev.size(), QImage::Format_ARGB32_Premultiplied);
    tmp.fill(Qt::transparent);
    {
        // The inner scope ends this painter before `finish` runs, since `finish` may open its own
        // painter or touch the pixels directly.
        QPainter tp(&tmp);
        setupPainter(tp);
        // Qt applies the left factor first: a point goes through the caller's transform and is
        // then shifted so that the scratch image's corner becomes 0,0. Swapping the factors would
        // scale the shift as well.
        tp.setTransform(t * QTransform::fromTranslate(-dev.x(), -dev.y()));
        paint(tp);
    }
    finish(tmp);
    // Subtracting the mapped origin removes the translation and leaves only the scaled offset. On
    // a 2x canvas an offset of (3, 4) becomes (6, 8) device pixels.
    const QPointF off = t.map(offset) - t.map(QPointF(0, 0));
    p.save();
    // Only the transform is reset, because the scratch image is already in device pixels. The
    // painter's opacity and clip stay in force, so a shadow fades and is cut off together with its
    // group.
    p.resetTransform();
    p.drawImage(QPointF(dev.topLeft()) + off, tmp);
    p.restore();
}

// Paints `shape` in the shadow's colour on a scratch image aligned to the
// device grid, blurs it and lays it under the current painter. The scratch
// image covers the whole shape whatever the canvas, so a shadow looks the
// same in every picture that draws it.
void drawShadow(QPainter& p, const Shadow& s, const QRectF& bounds, const std::function<void(QPainter&)>& shape,
                int scale) {
    // Blurs spread in device pixels: twice as many on a canvas drawn at 2x.
    viaScratch(p, bounds, int(std::ceil(s.blur * scale * 3)) + 2, s.offset, shape, [&](QImage& img) {
        {
            QPainter tp(&img);
            // SourceIn keeps the alpha already painted and replaces the colour, so whatever
            // colours `shape` used are lost and only its silhouette matters. The alpha of the
            // shadow's colour multiplies that silhouette.
            tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tp.fillRect(img.rect(), s.color);
        }
        blur(img, s.blur * scale);
    });
}

// The meaning of `geom` depends on the kind: start and end points for a linear gradient, centre
// and radius for a radial one, whose focal point falls back to the centre. Unless the paint is
// absolute, the coordinates are fractions of the bounding box of the shape being filled.
QBrush brushOf(const Paint& paint) {
    if (paint.kind == Paint::Solid) return QBrush(paint.color);
    std::unique_ptr<QGradient> g;
    if (paint.kind == Paint::Linear) {
        g = std::make_unique<QLinearGradient>(paint.geom[0], paint.geom[1], paint.geom[2], paint.geom[3]);
    } else {
        const QPointF c(paint.geom[0], paint.geom[1]);
        g = std::make_unique<QRadialGradient>(c, paint.geom[2], paint.focal.value_or(c));
    }
    g->setStops(paint.stops);
    g->setCoordinateMode(paint.absolute ? QGradient::LogicalMode : QGradient::ObjectMode);
    return QBrush(*g);
}

// Joins a rounded base and the bumps into one outline that stays within the box. For a 100x50 box
// at the origin the base is 80x22.5 at (10, 27.5) with corner radius 10, and the first bump is
// centred at (25, 30) with radii 17 and 15.
QPainterPath cloudPath(const QRectF& b) {
    // Bumps as fractions of the box: centre x, centre y, radius x, radius y.
    static const double bumps[][4] = {
        {0.25, 0.60, 0.17, 0.30}, {0.46, 0.40, 0.22, 0.38}, {0.68, 0.47, 0.18, 0.32},
        {0.83, 0.68, 0.13, 0.26}, {0.14, 0.74, 0.12, 0.24},
    };
    QPainterPath path;
    path.addRoundedRect(QRectF(b.x() + 0.10 * b.width(), b.y() + 0.55 * b.height(), 0.80 * b.width(), 0.45 * b.height()),
                        0.2 * b.height(), 0.2 * b.height());
    for (const auto& k : bumps) {
        QPainterPath e;
        e.addEllipse(QPointF(b.x() + k[0] * b.width(), b.y() + k[1] * b.height()), k[2] * b.width(), k[3] * b.height());
        // A true union rather than a second subpath: otherwise a stroke would show the bumps'
        // inner edges, and the odd-even fill rule would leave holes where they overlap.
        path = path.united(e);
    }
    return path.simplified();
}

// Traces the outline of shaft and head from the first point to the last; points between them are
// ignored. From (0,0) to (100,0) with a head 20 long and 16 wide and a shaft of 6, the neck is at
// (80,0), the shaft runs between y = 3 and y = -3, and the head's corners are at y = 8 and y = -8.
QPainterPath arrowPath(const Item& it, double shaft) {
    const QPointF a = it.points.front(), b = it.points.back();
    const QPointF d0 = b - a;
    const double len = std::hypot(d0.x(), d0.y());
    // With a head length of zero or more this also catches two equal points, which would otherwise
    // lead to a division by zero below.
    if (len <= it.headLength) fail(it.origin, "arrow is shorter than its head");
    const QPointF d = d0 / len, n(-d.y(), d.x());
    const QPointF neck = b - d * it.headLength;
    QPainterPath path;
    path.moveTo(a + n * shaft / 2);
    path.lineTo(neck + n * shaft / 2);
    path.lineTo(neck + n * it.headWidth / 2);
    path.lineTo(b);
    path.lineTo(neck - n * it.headWidth / 2);
    path.lineTo(neck - n * shaft / 2);
    path.lineTo(a - n * shaft / 2);
    path.closeSubpath();
    return path;
}

// ---- rich text ----------------------------------------------------------

struct Run {
    // A stretch of text with one set of tags. An unset optional leaves the style's own value
    // alone, and `charStyles` lists the open [s] tags from the outermost inwards, the order in
    // which they are laid over each other.
    QString text;
    std::optional<bool> bold, italic, underline;
    std::optional<QColor> color;
    std::vector<std::string> charStyles;
    std::string lang;
};

// [b] [i] [u] [s=style] [color=colour] [lang=xx], each closed by [/tag];
// "[[" is a literal "[". A newline starts a new paragraph.
std::vector<Run> parseMarkup(const QString& src, const Scope& scope, const std::string& lang, const Origin& where) {
    thread_local const QRegularExpression tag(R"(\[(/?)(b|i|u|s|color|lang)(?:=([^\]]+))?\])");
    std::vector<Run> runs;
    int bold = 0, italic = 0, underline = 0;
    std::vector<QColor> colors;
    // `langs` starts with the text's default language and a closing tag can't remove it, so back()
    // is valid throughout. The other stacks start empty and mean "nothing set".
    std::vector<std::string> styles, langs{lang};
    QString buf;
    // Ends the current run under the tag state in force so far. It has to be called before a tag
    // changes that state, or the text before the tag would take on the tag's effect. "a[b]x[/b]"
    // gives "a" and a bold "x".
    auto flush = [&] {
        if (buf.isEmpty()) return;
        Run r;
        r.text = buf;
        if (bold) r.bold = true;
        if (italic) r.italic = true;
        if (underline) r.underline = true;
        if (!colors.empty()) r.color = colors.back();
        r.charStyles = styles;
        r.lang = langs.back();
        runs.push_back(std::move(r));
        buf.clear();
    };
    int i = 0;
    while (i < src.size()) {
        // Tested before the tags so that "[[b]" comes out as the text "[b]" and doesn't open bold.
        if (src[i] == '[' && i + 1 < src.size() && src[i + 1] == '[') {
            buf += '[';
            i += 2;
            continue;
        }
        if (src[i] == '[') {
            // The match must start exactly at this bracket. A bracket that starts no known tag,
            // such as "[1]" or "[s=]", falls through and is kept as plain text.
            auto m = tag.match(src, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                flush();
                const bool close = !m.captured(1).isEmpty();
                const QString name = m.captured(2);
                const std::string arg = m.captured(3).toStdString();
                auto bad = [&](const char* what) { fail(where, std::string(what) + " in text: " + m.captured(0).toStdString()); };
                if (close && !arg.empty()) bad("closing tag with a value");
                if (name == "b") bold += close ? -1 : 1;
                else if (name == "i") italic += close ? -1 : 1;
                else if (name == "u") underline += close ? -1 : 1;
                else if (name == "s") {
                    if (close) {
                        if (styles.empty()) bad("unmatched tag");
                        styles.pop_back();
                    } else {
                        if (!scope.styles.count(arg)) bad("unknown style");
                        styles.push_back(arg);
                    }
                } else if (name == "color") {
                    if (close) {
                        if (colors.empty()) bad("unmatched tag");
                        colors.pop_back();
                    } else {
                        QColor c;
                        std::string why;
                        if (!parseColor(scope, arg, c, why)) fail(where, why);
                        colors.push_back(c);
                    }
                } else if (name == "lang") {
                    if (close) {
                        if (langs.size() < 2) bad("unmatched tag");
                        langs.pop_back();
                    } else {
                        if (arg != "en" && arg != "ru" && arg != "uz") bad("unknown language");
                        langs.push_back(arg);
                    }
                }
                // The counters let the same tag nest: in "[b][b]x[/b]y[/b]" both letters are bold.
                // They go below zero only when a closing tag had no opening one. Different tags
                // may overlap, since each kind is tracked on its own.
                if (bold < 0 || italic < 0 || underline < 0) bad("unmatched tag");
                i += int(m.capturedLength(0));
                continue;
            }
        }
        buf += src[i++];
    }
    flush();
    if (bold || italic || underline || !colors.empty() || !styles.empty() || langs.size() != 1)
        fail(where, "text has an unclosed tag");
    return runs;
}

// A laid-out text. `lines` and `bbox` are taken from the document's layout when it is built, so
// they describe this `doc` only and must be replaced together with it.
struct BuiltText {
    std::unique_ptr<QTextDocument> doc;
    QRectF bbox;                  // union of the lines, document coordinates
    std::vector<QRectF> lines;
};

using StyleOf = std::function<Style(const std::vector<std::string>&)>;

QTextCharFormat charFormat(const Style& s, int size, const std::string& where, const QString& text) {
    QTextCharFormat f;
    const QFont font = makeFont(*s.font, size, s.bold.value_or(false), s.italic.value_or(false));
    checkFont(font, text, where);
    // setFont writes the whole font into the format, spacing and underline included, so it must
    // come before the separate settings below or it would overwrite them.
    f.setFont(font);
    if (s.letterSpacing) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(*s.letterSpacing);
    }
    if (s.wordSpacing) f.setFontWordSpacing(*s.wordSpacing);
    f.setFontUnderline(s.underline.value_or(false));
    f.setFontStrikeOut(s.strike.value_or(false));
    if (s.underlineColor) f.setUnderlineColor(*s.underlineColor);
    f.setForeground(s.color.value_or(Qt::black));
    if (s.background) f.setBackground(*s.background);
    return f;
}

// Lays out the label, a space and the body as one document of the given width, then collects the
// rectangles of its lines. With a label it builds twice: the first pass shows how wide the label
// is, the second indents wrapped lines by that width. It doesn't judge whether the result fits;
// drawText() does.
BuiltText buildText(const std::vector<Run>& label, const std::vector<Run>& body, const Style& block, const StyleOf& styleOf,
                    int size, double width, const std::string& where) {
    BuiltText out;
    auto build = [&](double hang) {
        out.doc = std::make_unique<QTextDocument>();
        QTextDocument& doc = *out.doc;
        doc.setDocumentMargin(0);
        doc.documentLayout()->setPaintDevice(layoutDevice());
        doc.setDefaultFont(makeFont(*block.font, size, false, false));
        QTextOption opt;
        opt.setWrapMode(QTextOption::WordWrap);
        opt.setAlignment(Qt::Alignment(block.align.value_or(Qt::AlignLeft)));
        doc.setDefaultTextOption(opt);
        QTextBlockFormat bf;
        bf.setAlignment(Qt::Alignment(block.align.value_or(Qt::AlignLeft)));
        if (block.lineHeight) bf.setLineHeight(*block.lineHeight * 100, QTextBlockFormat::ProportionalHeight);
        if (block.paragraphSpacing) bf.setBottomMargin(*block.paragraphSpacing);
        QTextCursor cur(&doc);
        QTextBlockFormat first = bf;
        // The margin moves the whole first paragraph right and the negative indent pulls its first
        // line back to zero, so only the wrapped lines are indented. Paragraphs after a newline
        // are inserted with the plain `bf` and start at the left edge again.
        if (hang > 0) {
            first.setLeftMargin(hang);
            first.setTextIndent(-hang);
        }
        cur.setBlockFormat(first);
        auto insert = [&](const Run& r) {
            // Tags written in the text win over the named character styles, so "[s=x][b]" is bold
            // whatever x says.
            Style s = styleOf(r.charStyles);
            if (r.bold) s.bold = r.bold;
            if (r.italic) s.italic = r.italic;
            if (r.underline) s.underline = r.underline;
            if (r.color) s.color = r.color;
            const QStringList parts = r.text.split('\n');
            for (int k = 0; k < parts.size(); ++k) {
                // The new block is inserted before the test for an empty part, so two newlines in
                // a row leave an empty paragraph between the texts.
                if (k > 0) cur.insertBlock(bf);
                if (parts[k].isEmpty()) continue;
                // Compounds such as "e-mail" stay whole on one line.
                QString t = parts[k];
                // The loop skips the first and last character so that both neighbours exist. In
                // "e-mail" the hyphen at index 1 has a letter on each side and becomes U+2011; the
                // one in "a - b" has spaces and stays breakable. The replacement is one character
                // for one, so text positions don't move.
                for (int j = 1; j + 1 < t.size(); ++j)
                    if (t[j] == '-' && t[j - 1].isLetterOrNumber() && t[j + 1].isLetterOrNumber()) t[j] = QChar(0x2011);
                cur.insertText(t, charFormat(s, size, where, t));
            }
        };
        for (const Run& r : label) insert(r);
        if (!label.empty()) {
            Run space;
            space.text = " ";
            insert(space);
        }
        for (const Run& r : body) insert(r);
        doc.setTextWidth(width);
    };
    build(0);
    if (!label.empty()) {
        // Wrapped lines start where the body starts on the first line.
        int labelLen = 1;
        // The count starts at 1 for the space inserted after the label. A label "1." gives 3, the
        // cursor position where the body begins on the first line.
        for (const Run& r : label) labelLen += int(r.text.size());
        QTextBlock b = out.doc->begin();
        // The result isn't used: asking for the rectangle makes the document lay the block out, so
        // that lineAt(0) below has a line to measure.
        out.doc->documentLayout()->blockBoundingRect(b);
        const double hang = b.layout()->lineAt(0).cursorToX(labelLen) - b.layout()->lineAt(0).cursorToX(0);
        build(hang);
    }
    QTextDocument& doc = *out.doc;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QPointF pos = doc.documentLayout()->blockBoundingRect(b).topLeft();
        QTextLayout* l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i) {
            // The natural rectangle covers the text and not the full width available, so `bbox`
            // shows how much room the words really take. Line positions are relative to their
            // block, hence the shift by the block's place.
            QRectF r = l->lineAt(i).naturalTextRect().translated(pos);
            // A line height below 1 tightens the line box itself, evenly
            // above and below: the room fonts keep for accents and deep
            // descenders is what it gives up.
            if (block.lineHeight && *block.lineHeight < 1) {
                const double trim = std::floor(r.height() * (1 - *block.lineHeight) / 2);  // whole pixels: texts start on the pixel grid
                r.adjust(0, trim, 0, -trim);
            }
            out.lines.push_back(r);
            out.bbox = out.bbox.isNull() ? r : out.bbox.united(r);
        }
    }
    return out;
}


// ---- what the picture checks measure ------------------------------------

// The contrast checks sort every pixel under a text by its luminance.
double luminance(const QColor& c) { return kestu::luminance(c.rgb() & 0xFFFFFFu); }

// Alpha is masked off on both sides, so translucent ink must go through over() first or it would
// be measured at full strength.
double contrastOf(const QColor& a, const QColor& b) { return kestu::contrast(a.rgb() & 0xFFFFFFu, b.rgb() & 0xFFFFFFu); }

// Ordinary alpha blending on a ground taken as opaque: black ink at half alpha over white gives
// mid grey.
QColor over(const QColor& ink, const QColor& ground) {
    const double a = ink.alphaF();
    return QColor::fromRgbF(float(ink.redF() * a + ground.redF() * (1 - a)), float(ink.greenF() * a + ground.greenF() * (1 - a)),
                            float(ink.blueF() * a + ground.blueF() * (1 - a)));
}

QImage* canvasOf(QPainter& p) {
    return p.device() && p.device()->devType() == QInternal::Image ? static_cast<QImage*>(p.device()) : nullptr;
}

// Pixels of the canvas inside a device rectangle, darkest first.
std::vector<QColor> pixelsUnder(const QImage& img, const QRectF& dev) {
    std::vector<QColor> px;
    const QRect r = dev.toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) px.push_back(QColor(line[x]));
    }
    std::sort(px.begin(), px.end(), [](const QColor& a, const QColor& b) { return luminance(a) < luminance(b); });
    return px;
}

// Whether a shape's outline shows: an opaque rim, a stroke, a shadow or a glow.
bool rimShows(const std::optional<Paint>& fill, bool closed, const std::optional<QColor>& stroke, const Style& st) {
    if (st.shadow || st.glow) return true;
    if (stroke && stroke->alpha() > 25) return true;
    if (!fill || !closed) return false;
    if (fill->kind == Paint::Solid) return fill->color.alpha() > 25;
    if (fill->stops.isEmpty()) return false;
    // The last stop of a radial gradient lies at its outer radius and so stands for the rim, while
    // a linear gradient has both ends at an edge and either may show. An alpha of 25 out of 255,
    // about a tenth, counts as invisible.
    if (fill->stops.last().second.alpha() > 25) return true;
    return fill->kind == Paint::Linear && fill->stops.first().second.alpha() > 25;
}

}  // namespace

// ---- the renderer -------------------------------------------------------

Renderer::Renderer(const Sources& sources, const ProgramInfo& program, int scale)
    : src_(sources), prog_(program), scale_(scale) {}

// Chooses which of a picture's uses decides its screen and position. The key must be one the
// program knows; picture() and drawDef() check that before calling. Without an anchor the first
// use is taken.
Use Renderer::anchor(const std::string& key, const PictureDef* def) const {
    const KeyInfo* ki = prog_.key(key);
    if (!def || def->anchor.empty()) return ki->uses.front();
    std::string screen, element = def->anchor;
    // "A/b" asks for element b on screen A. A bare "b" takes the first use by an element of that
    // name, on whatever screen it is.
    if (auto slash = def->anchor.find('/'); slash != std::string::npos) {
        screen = def->anchor.substr(0, slash);
        element = def->anchor.substr(slash + 1);
    }
    for (const Use& u : ki->uses)
        if (element == u.element->name && (screen.empty() || screen == u.screen->cls)) return u;
    fail(def->origin, "anchor '" + def->anchor + "' does not use picture '" + key + "'");
}

// Looks for the picture that serves as background: it follows `like`, then a picture used as the
// first item, until it reaches one whose first use is an alClient element. An empty string means
// there is none. The depth limit matters because picture() calls this before drawing, so a loop in
// the definitions hasn't been caught yet.
std::string Renderer::groundOf(const std::string& key, int depth) const {
    const PictureDef* def = src_.find(key);
    if (!def || depth > 16) return {};
    if (!def->like.empty()) return groundOf(def->like, depth + 1);
    if (def->items.empty() || def->items.front().kind != Item::Picture) return {};
    const std::string& ref = def->items.front().ref;
    const KeyInfo* ki = prog_.key(ref);
    if (ki && ki->uses.front().element->alClient) return ref;
    return groundOf(ref, depth + 1);
}

const Rendered& Renderer::picture(const std::string& key) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const KeyInfo* ki = prog_.key(key);
    if (!ki) throw std::runtime_error("picture '" + key + "' is not used by any screen of " + prog_.table->name);
    // The key stays in `busy_` while its items are drawn. A picture that contains itself, directly
    // or through others, comes back here before it is in the cache and is stopped instead of
    // recursing without end.
    if (busy_.count(key)) throw std::runtime_error("picture '" + key + "' is drawn from itself");
    busy_.insert(key);
    const PictureDef* def = src_.find(key);
    const Use use = anchor(key, def);
    Rendered r;
    r.key = key;
    r.screen = use.screen;
    r.area = QRect(use.element->rect.x, use.element->rect.y, ki->width, ki->height);
    if (!def) {
        r.image = placeholderImage(key, ki->width * scale_, ki->height * scale_);
        r.placeholder = true;
    } else {
        r.like = def->like;
        r.ground = groundOf(key);
        r.image = newCanvas(ki->width * scale_, ki->height * scale_);
        QPainter p(&r.image);
        setupPainter(p);
        p.scale(scale_, scale_);
        // Items are given in screen coordinates, and this moves the picture's corner to the canvas
        // origin. For an element at (100, 50) on a 2x canvas, the point (110, 60) lands on pixel
        // (20, 20).
        p.translate(-r.area.x(), -r.area.y());
        Ctx ctx;
        ctx.screen = use.screen;
        ctx.pictureArea = r.area;
        // `recordArea` stays the area of the picture being made, while drawDef() changes
        // `pictureArea` for a `like` base. Records are placed on the screen by the former, boxes
        // are worked out from the latter.
        ctx.recordArea = r.area;
        ctx.texts = &r.texts;
        ctx.shapes = &r.shapes;
        // Drawing also fills `restyleUsed_` through mapStyle(), so the check for idle restyles has
        // to come after this call.
        drawDef(p, *def, ctx);
        // A restyle that changes nothing is a typo, and its twin would look
        // exactly like the normal picture.
        for (const auto& [from, to] : def->restyle)
            if (!restyleUsed_.count({def, from}))
                fail(def->origin, "restyle '" + from + "' changes nothing in '" + def->like + "'");
    }
    busy_.erase(key);
    return cache_.emplace(key, std::move(r)).first->second;
}

// Draws the `like` base first, then this definition's own items over it. The context is copied for
// the base, so the base's screen, area and extra restyle don't leak into the own items.
void Renderer::drawDef(QPainter& p, const PictureDef& def, Ctx ctx) {
    if (!def.like.empty()) {
        const PictureDef* base = src_.find(def.like);
        if (!base) fail(def.origin, "'like: " + def.like + "' has no source");
        if (!prog_.key(def.like)) fail(def.origin, "'like: " + def.like + "' is not a picture of " + prog_.table->name);
        // The prefix keeps these entries apart from the plain keys that picture() puts in the same
        // set.
        if (busy_.count("like:" + def.like)) fail(def.origin, "pictures drawn like each other");
        busy_.insert("like:" + def.like);
        const Use u = anchor(def.like, base);
        Ctx lc = ctx;
        lc.screen = u.screen;
        // "picture" boxes inside the base mean the base's own place on its own screen. The
        // painter's transform isn't changed, so the base is still drawn through the window of the
        // picture being made.
        lc.pictureArea = QRect(u.element->rect.x, u.element->rect.y, u.element->pictureWidth, u.element->pictureHeight);
        lc.restyles.push_back(&def);  // innermost last
        lc.likeDepth++;
        drawDef(p, *base, lc);
        busy_.erase("like:" + def.like);
    }
    // A picture's own items take only the restyles of the pictures drawn like it.
    drawItems(p, def.items, ctx);
}

void Renderer::drawItems(QPainter& p, const std::vector<Item>& items, const Ctx& ctx) {
    for (const Item& it : items) drawItem(p, it, ctx);
}

// Passes a style name through the restyles in force, each working on the result of the one before.
// If the nearer picture maps x to y and the outer one y to z, x ends as z. `changed` is only ever
// set to true, so the caller must start it at false and can collect several calls in it.
std::string Renderer::mapStyle(const std::string& name, const Ctx& ctx, bool* changed) const {
    std::string s = name;
    // Innermost restyle first: it belongs to the picture nearest the items.
    for (auto it = ctx.restyles.rbegin(); it != ctx.restyles.rend(); ++it) {
        const PictureDef& d = **it;
        // An empty `within` applies everywhere; otherwise one of its names must be among the item
        // ids and layer names on the way down to this item.
        bool inside = d.within.empty();
        for (const auto& w : d.within)
            for (const auto& pth : ctx.path)
                if (w == pth) inside = true;
        if (!inside) continue;
        if (auto m = d.restyle.find(s); m != d.restyle.end()) {
            restyleUsed_.insert({&d, s});
            s = m->second;
            if (changed) *changed = true;
        }
    }
    return s;
}

// The item's own scope comes first. The scopes of the restyling pictures follow, outermost first,
// because a restyle may lead to a style that only its own file defines.
const Style* Renderer::findStyle(const std::string& name, const Scope* scope, const Ctx& ctx) const {
    if (auto it = scope->styles.find(name); it != scope->styles.end()) return &it->second;
    for (const PictureDef* d : ctx.restyles)
        if (auto it = d->scope->styles.find(name); it != d->scope->styles.end()) return &it->second;
    return nullptr;
}

// Lays the sources over each other in order: built-in defaults, what the groups hand down, the
// named style after restyling, the item's own properties. The defaults give font, size, minSize
// and lang a value from the start, since drawText() and buildText() read them without testing.
Style Renderer::effectiveStyle(const Item& it, const Ctx& ctx, bool* restyled) const {
    Style s;
    s.font = QStringLiteral("Noto Sans");
    s.size = 15;
    s.minSize = 13;
    s.color = QColor(Qt::black);
    s.lang = it.scope->lang;
    s.overlay(ctx.inherited);
    if (!it.style.empty()) {
        const std::string name = mapStyle(it.style, ctx, restyled);
        const Style* st = findStyle(name, it.scope, ctx);
        if (!st) fail(it.origin, "unknown style '" + name + "'");
        s.overlay(*st);
    }
    s.overlay(it.own);
    return s;
}

QRectF Renderer::evalBox(const Box& b, const Ctx& ctx, const Item& it) const {
    QRectF r;
    switch (b.kind) {
    case Box::Literal: r = b.rect; break;
    case Box::Picture: r = ctx.pictureArea; break;
    case Box::Screen:
        if (!ctx.screen) fail(it.origin, "'screen' has no meaning here");
        r = QRectF(0, 0, ctx.screen->clientWidth, ctx.screen->clientHeight);
        break;
    case Box::Element: {
        if (!ctx.screen) fail(it.origin, "element '" + b.element + "' has no meaning here");
        const kestu::ElementRow* e = findElement(*ctx.screen, b.element);
        if (!e) fail(it.origin, std::string("no element '") + b.element + "' on " + ctx.screen->cls);
        const kestu::Rect painted = kestu::paintedArea(e->rect, e->pictureWidth, e->pictureHeight);
        r = QRectF(painted.x, painted.y, painted.w, painted.h);
        break;
    }
    case Box::Around:
        // The first part replaces the null rectangle and later ones are united with it. Uniting
        // starts from the first part, so the origin isn't drawn into the result.
        for (const Box& part : b.parts) r = r.isNull() ? evalBox(part, ctx, it) : r.united(evalBox(part, ctx, it));
        break;
    case Box::Common:
        // Starts from the first part because intersecting with an empty rectangle would stay
        // empty. The loop meets that part again, which changes nothing, but at least one part must
        // exist.
        r = evalBox(b.parts.front(), ctx, it);
        for (const Box& part : b.parts) r = r.intersected(evalBox(part, ctx, it));
        break;
    }
    // The inset is taken before the move. (10, 10) sized 100x50 with an inset of 5 on each side
    // and a move of (0, 20) becomes (15, 35) sized 90x40.
    return r.marginsRemoved(b.inset).translated(b.move);
}

// Works on its own copy of the context, so the id added to the path is seen by this item and what
// it contains, not by its neighbours.
void Renderer::drawItem(QPainter& p, const Item& it, const Ctx& ctx0) {
    Ctx ctx = ctx0;
    if (!it.id.empty()) ctx.path.push_back(it.id);
    switch (it.kind) {
    case Item::Text: drawText(p, it, ctx); return;
    case Item::Picture: {
        if (!prog_.key(it.ref)) fail(it.origin, "picture '" + it.ref + "' is not used by " + prog_.table->name + "; use a layer");
        // Places the other picture where its own anchor puts it, in screen coordinates. Its texts
        // and shapes are recorded with that picture and not with this one.
        const Rendered& r = picture(it.ref);
        if (scale_ == 1) p.drawImage(r.area.topLeft(), r.image);
        else p.drawImage(QRectF(r.area), r.image);
        return;
    }
    case Item::Layer:
    case Item::Group: {
        p.save();
        // The group's own properties become the defaults of its items;
        // its opacity applies once, to the whole group.
        Style st = effectiveStyle(it, ctx, nullptr);
        if (st.opacity) p.setOpacity(p.opacity() * *st.opacity);
        st.opacity.reset();
        st.shadow.reset();
        st.glow.reset();
        ctx.inherited = st;
        p.translate(it.at);
        p.scale(it.scale, it.scale);
        if (it.clip) p.setClipRect(evalBox(*it.clip, ctx, it), Qt::IntersectClip);
        if (it.kind == Item::Layer) {
            const auto& layer = *it.scope->layers.at(it.ref);
            ctx.path.push_back(layer.name);
            drawItems(p, layer.items, ctx);
        } else {
            drawItems(p, it.children, ctx);
        }
        p.restore();
        return;
    }
    default: break;
    }

    const Style st = effectiveStyle(it, ctx, nullptr);
    QPainterPath path;
    bool closed = true;
    switch (it.kind) {
    case Item::Rect: {
        const QRectF b = evalBox(*it.box, ctx, it);
        const double rad = st.radius.value_or(0);
        if (rad > 0) path.addRoundedRect(b, rad, rad);
        else path.addRect(b);
        break;
    }
    case Item::Ellipse: path.addEllipse(evalBox(*it.box, ctx, it)); break;
    case Item::Cloud: path = cloudPath(evalBox(*it.box, ctx, it)); break;
    case Item::Polygon:
        path.addPolygon(QPolygonF(QList<QPointF>(it.points.begin(), it.points.end())));
        path.closeSubpath();
        break;
    case Item::Path: path = it.path; break;
    case Item::Line:
        path.addPolygon(QPolygonF(QList<QPointF>(it.points.begin(), it.points.end())));
        closed = false;
        break;
    case Item::Arrow: path = arrowPath(it, st.strokeWidth.value_or(6)); break;
    default: break;
    }

    std::optional<Paint> fill = st.fill;
    std::optional<QColor> stroke = st.stroke;
    if (it.kind == Item::Arrow) {
        if (!fill) {
            Paint solid;
            solid.color = st.stroke.value_or(Qt::black);
            fill = solid;
        }
        stroke.reset();  // the arrow's stroke width is its shaft
    }
    if (it.kind == Item::Line) {
        fill.reset();
        if (!stroke) stroke = QColor(Qt::black);
    }
    if (!fill && !stroke) fail(it.origin, "shape with neither fill nor stroke");

    p.save();
    if (st.opacity) p.setOpacity(p.opacity() * *st.opacity);
    QPen pen(Qt::NoPen);
    if (stroke) {
        pen = QPen(*stroke, st.strokeWidth.value_or(1), Qt::SolidLine, st.cap.value_or(Qt::RoundCap), Qt::RoundJoin);
        if (st.dash) pen.setDashPattern(QList<qreal>(st.dash->begin(), st.dash->end()));
    }
    auto paintShape = [&](QPainter& q) {
        if (fill && closed) q.fillPath(path, QBrush(Qt::black));
        if (stroke) q.strokePath(path, QPen(Qt::black, pen.widthF(), pen.style(), pen.capStyle(), pen.joinStyle()));
    };
    const QRectF bounds = path.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF());

    // What the picture checks need: where the shape reaches on the screen,
    // and for controls the pixels beneath it before it is drawn.
    std::optional<ShapeRecord> rec;
    QImage before;
    QRect region;
    QPainterPath devArea, devRing;
    if (ctx.shapes && scale_ == 1 && canvasOf(p)) {  // the checks read 1x drawings only
        rec.emplace();
        static const char* kinds[] = {"rect", "ellipse", "polygon", "path", "line", "arrow", "cloud"};
        rec->kind = kinds[std::min<int>(it.kind, 6)];
        rec->style = it.style;
        rec->source = it.origin.str();
        const QTransform t = p.worldTransform();
        QRectF ext = t.mapRect(path.boundingRect().adjusted(-pen.widthF() / 2, -pen.widthF() / 2, pen.widthF() / 2, pen.widthF() / 2));
        for (const auto* sh : {&st.shadow, &st.glow})
            if (*sh) {
                const double reach = 2 * (*sh)->blur;
                ext = ext.united(t.mapRect(bounds.translated((*sh)->offset)).adjusted(-reach, -reach, reach, reach));
            }
        if (p.hasClipping()) ext = ext.intersected(t.mapRect(p.clipBoundingRect()));
        rec->extent = ext.translated(ctx.recordArea.topLeft());
        rec->edge = p.opacity() * st.opacity.value_or(1) > 0.1 && rimShows(fill, closed, stroke, st);
        rec->bleed = st.bleed.value_or(false);
        rec->control = st.control.value_or(it.kind == Item::Arrow);
        if (rec->control) {
            QPainterPath area;
            if (fill && closed) area = path;
            if (stroke) {
                QPainterPathStroker ps;
                ps.setWidth(std::max(1.0, pen.widthF()));
                area = area.united(ps.createStroke(path));
            }
            QPainterPathStroker ring;
            ring.setWidth(6);
            devArea = t.map(area);
            devRing = t.map(ring.createStroke(area).united(area).subtracted(area));
            region = devRing.boundingRect().toAlignedRect().intersected(canvasOf(p)->rect());
            before = canvasOf(p)->copy(region);
        }
    }

    if (st.glow) drawShadow(p, *st.glow, bounds, paintShape, scale_);
    if (st.shadow) drawShadow(p, *st.shadow, bounds, paintShape, scale_);
    auto paintReal = [&](QPainter& q) {
        if (fill && closed) q.fillPath(path, brushOf(*fill));
        if (stroke) q.strokePath(path, pen);
    };
    if (st.soften && *st.soften > 0) {
        const double r = *st.soften * scale_;
        viaScratch(p, bounds, int(std::ceil(r * 3)) + 2, QPointF(), paintReal, [r](QImage& img) { blur(img, r); });
    } else {
        paintReal(p);
    }
    if (rec) {
        if (rec->control && before.width() > 0) {
            // The shape's own pixels now against the ring round it before.
            const QImage& after = *canvasOf(p);
            double in[3] = {0, 0, 0}, out[3] = {0, 0, 0};
            int nin = 0, nout = 0;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x) {
                    const QPointF c(region.x() + x + 0.5, region.y() + y + 0.5);
                    if (devArea.contains(c)) {
                        const QRgb v = after.pixel(region.x() + x, region.y() + y);
                        in[0] += qRed(v), in[1] += qGreen(v), in[2] += qBlue(v), ++nin;
                    } else if (devRing.contains(c)) {
                        const QRgb v = before.pixel(x, y);
                        out[0] += qRed(v), out[1] += qGreen(v), out[2] += qBlue(v), ++nout;
                    }
                }
            if (nin && nout) {
                rec->ink = QColor(int(in[0] / nin), int(in[1] / nin), int(in[2] / nin));
                rec->beneath = QColor(int(out[0] / nout), int(out[1] / nout), int(out[2] / nout));
                rec->contrast = contrastOf(rec->ink, rec->beneath);
            }
        }
        ctx.shapes->push_back(*rec);
    }
    p.restore();
}

void Renderer::drawText(QPainter& p, const Item& it, const Ctx& ctx) {
    const std::string where = it.origin.str();
    bool restyled = false;
    Ctx plain = ctx;
    plain.restyles.clear();
    const Style orig = effectiveStyle(it, plain, nullptr);
    const Style st = effectiveStyle(it, ctx, &restyled);
    const QRectF box = evalBox(*it.box, ctx, it);
    // Far off this canvas (a marker cut from a large sheet): nothing to lay out.
    double reach = 48;
    for (const auto* sh : {&st.shadow, &st.glow})
        if (*sh) reach += 3 * (*sh)->blur + std::abs((*sh)->offset.x()) + std::abs((*sh)->offset.y());
    const QRectF onDevice = p.worldTransform().mapRect(box).adjusted(-reach, -reach, reach, reach);
    if (!onDevice.intersects(QRectF(0, 0, p.device()->width(), p.device()->height()))) return;

    const std::vector<Run> body = parseMarkup(it.text, *it.scope, *orig.lang, it.origin);
    const std::vector<Run> label = parseMarkup(it.label, *it.scope, *orig.lang, it.origin);
    auto styleOf = [&](const Style& block, const Ctx& c, bool* changed) -> StyleOf {
        return [&, block, changed](const std::vector<std::string>& names) {
            Style s = block;
            for (const auto& n : names) {
                const std::string m = mapStyle(n, c, changed);
                const Style* cs = findStyle(m, it.scope, c);
                if (!cs) fail(it.origin, "unknown style '" + m + "'");
                s.overlay(*cs);
            }
            return s;
        };
    };

    // Fit in the original style, so that a restyled twin keeps size and place.
    auto fits = [&](const BuiltText& b) {
        return b.bbox.width() <= box.width() + 0.01 && b.bbox.height() <= box.height() + 0.01 && b.bbox.left() >= -0.01;
    };
    int size = *orig.size;
    BuiltText built = buildText(label, body, orig, styleOf(orig, plain, nullptr), size, box.width(), where);
    if (!fits(built) && orig.fit.value_or(false)) {
        while (!fits(built) && size > *orig.minSize) {
            --size;
            built = buildText(label, body, orig, styleOf(orig, plain, nullptr), size, box.width(), where);
        }
    }
    if (!fits(built)) {
        char msg[200];
        std::snprintf(msg, sizeof msg, "text needs %.0fx%.0f at %d px but its box is %.0fx%.0f: \"%s\"", built.bbox.width(),
                      built.bbox.height(), size, box.width(), box.height(), it.text.left(40).toUtf8().constData());
        fail(it.origin, msg);
    }
    const QRectF placed = built.bbox;
    const int valign = orig.valign.value_or(Qt::AlignTop);
    double dy = box.top() - placed.top();
    if (valign == Qt::AlignVCenter) dy += (box.height() - placed.height()) / 2;
    else if (valign == Qt::AlignBottom) dy += box.height() - placed.height();
    const QPointF origin(std::round(box.left()), std::round(dy));

    bool charRestyled = false;
    if (!ctx.restyles.empty()) {
        built = buildText(label, body, st, styleOf(st, ctx, &charRestyled), size, box.width(), where);
        restyled = restyled || charRestyled;
    }

    p.save();
    p.translate(origin);
    if (st.mark) {
        for (const QRectF& l : built.lines) {
            QPainterPath hl;
            hl.addRoundedRect(l.adjusted(-3, 0, 3, 0), 3, 3);
            p.fillPath(hl, *st.mark);
        }
    }
    auto paintDoc = [&](QPainter& q) { built.doc->documentLayout()->draw(&q, QAbstractTextDocumentLayout::PaintContext()); };
    if (st.glow) drawShadow(p, *st.glow, built.bbox, paintDoc, scale_);
    if (st.shadow) drawShadow(p, *st.shadow, built.bbox, paintDoc, scale_);
    // Contrast of each run of words against what lies beneath it, its own
    // glow and shadow included, just before the letters are drawn: the
    // darkest and the brightest tenth of the ground both count, so a busy
    // ground cannot hide behind its average.
    double worst = 0;
    QString worstWords;
    QColor worstInk, worstGround;
    std::vector<TextLine> lineTexts;
    {
        const QImage* canvas = scale_ == 1 ? canvasOf(p) : nullptr;  // the checks read 1x drawings only
        const QTransform t = p.worldTransform();
        QTextDocument& doc = *built.doc;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QPointF pos = doc.documentLayout()->blockBoundingRect(b).topLeft();
            QTextLayout* l = b.layout();
            for (int i = 0; i < l->lineCount(); ++i) {
                const QTextLine line = l->lineAt(i);
                const int ls = line.textStart(), le = ls + line.textLength();
                QString raw = b.text().mid(ls, le - ls);
                const bool forced = raw.endsWith(QChar::LineSeparator);
                lineTexts.push_back({raw.replace(QChar::LineSeparator, QChar(' ')).trimmed(), !forced && i + 1 < l->lineCount()});
                if (!canvas) continue;
                for (auto f = b.begin(); !f.atEnd(); ++f) {
                    const QTextFragment frag = f.fragment();
                    const int fs = std::max(ls, frag.position() - b.position());
                    const int fe = std::min(le, frag.position() - b.position() + frag.length());
                    if (fs >= fe) continue;
                    const QString words = b.text().mid(fs, fe - fs).trimmed();
                    if (words.isEmpty() || words == QString(QChar::LineSeparator)) continue;
                    const double x0 = line.cursorToX(fs), x1 = line.cursorToX(fe);
                    const QRectF r(pos.x() + std::min(x0, x1), pos.y() + line.y(), std::abs(x1 - x0), line.height());
                    const std::vector<QColor> px = pixelsUnder(*canvas, t.mapRect(r));
                    if (px.empty()) continue;
                    const QColor ink0 = frag.charFormat().foreground().color();
                    for (const QColor& g : {px[px.size() / 10], px[px.size() - 1 - px.size() / 10]}) {
                        const QColor ink = over(ink0, g);
                        const double c = contrastOf(ink, g);
                        if (worst == 0 || c < worst) worst = c, worstWords = words, worstInk = ink, worstGround = g;
                    }
                }
            }
        }
    }

    paintDoc(p);
    const QRectF screenBox = p.worldTransform().mapRect(built.bbox).translated(ctx.recordArea.topLeft());
    p.restore();

    if (!ctx.texts || !screenBox.intersects(QRectF(ctx.recordArea))) return;
    TextRecord rec;
    rec.lang = *orig.lang;
    rec.size = size;
    rec.screenBox = screenBox;
    rec.style = it.style;
    rec.source = where;
    rec.ground = ctx.likeDepth > 0 && !restyled;
    rec.lines = std::move(lineTexts);
    rec.contrast = worst;
    rec.contrastWords = worstWords.left(60);
    rec.ink = worstInk;
    rec.beneath = worstGround;
    for (const auto* part : {&label, &body}) {
        for (const Run& r : *part) {
            rec.text += r.text;
            if (rec.spans.empty() || rec.spans.back().first != r.lang) rec.spans.push_back({r.lang, QString()});
            rec.spans.back().second += r.text;
        }
        if (part == &label && !label.empty()) {
            rec.text += ' ';
            rec.spans.back().second += ' ';
        }
    }
    ctx.texts->push_back(std::move(rec));
}

QImage Renderer::icon(bool* placeholder) {
    if (!src_.icon) {
        *placeholder = true;
        return placeholderImage("icon", 256, 256);
    }
    *placeholder = false;
    const IconDef& def = *src_.icon;
    QImage img(def.width, def.height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    setupPainter(p);
    Ctx ctx;
    ctx.pictureArea = QRect(0, 0, def.width, def.height);
    ctx.recordArea = ctx.pictureArea;
    drawItems(p, def.items, ctx);
    return img;
}

QImage placeholderImage(const std::string& key, int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    setupPainter(p);
    p.fillRect(img.rect(), QColor(0x9a, 0x9a, 0x9a));
    p.setPen(QPen(QColor(0x86, 0x86, 0x86), 6));
    for (int x = -h; x < w; x += 24) p.drawLine(x, h, x + h, 0);
    p.setPen(Qt::white);
    p.setFont(makeFont(QStringLiteral("DejaVu Sans"), 12, true, false));
    p.drawText(QRectF(2, 2, w - 4, h - 4), Qt::AlignCenter | Qt::TextWrapAnywhere, QString::fromStdString(key));
    return img;
}

}  // namespace kdraw
