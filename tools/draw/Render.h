// Drawing pictures in the coordinates of their screens.
//
// A picture is drawn on a canvas of its natural size placed at its anchor
// element's top-left corner, so every item is given in screen coordinates.
// That lets a picture start from what lies beneath it (another picture or a
// shared layer), and lets a highlighted twin redraw the very same items at
// the very same place in other styles ("like" + "restyle").
#pragma once

#include "Model.h"
#include "Tables.h"

#include <QImage>
#include <QRect>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kdraw {

struct TextLine {
    QString text;
    bool wrapped = false;  // the paragraph goes on on the next line only because this one is full
};

struct TextRecord {
    QString text;                                          // plain text, paragraphs joined by "\n"
    std::string lang;                                      // of the block
    std::vector<std::pair<std::string, QString>> spans;    // text per language
    int size = 0;                                          // pixel size after fitting
    QRectF screenBox;                                      // bounding box of the lines
    std::string style;
    std::string source;                                    // file:line
    bool ground = false;  // drawn unchanged from the picture this one is like: part of what lies beneath
    std::vector<TextLine> lines;  // as laid out, label included in the first
    // The least contrast of any run of words against the pixels beneath it
    // just before its letters were drawn (its own glow and shadow counted).
    double contrast = 0;
    QString contrastWords;
    QColor ink, beneath;
};

// A shape as the picture checks need it.
struct ShapeRecord {
    std::string kind, style, source;
    QRectF extent;        // screen coordinates, strokes, shadows and glows included, clip applied
    bool edge = false;    // its outline shows (stroke, shadow, glow or an opaque rim)
    bool bleed = false;
    bool control = false;
    double contrast = 0;  // controls: mean colour of the shape against the ring round it before it was drawn
    QColor ink, beneath;
};

struct Rendered {
    std::string key;
    QImage image;     // natural size, opaque
    QRect area;       // where it lies on its anchor screen
    const kestu::ScreenTable* screen = nullptr;
    bool placeholder = false;
    std::string ground;  // the backdrop picture it was drawn over, if any
    std::string like;
    std::vector<TextRecord> texts;
    std::vector<ShapeRecord> shapes;
};

class Renderer {
public:
    Renderer(const Sources& sources, const ProgramInfo& program);

    const Rendered& picture(const std::string& key);
    QImage icon(bool* placeholder);

private:
    struct Restyle {
        const PictureDef* def;
    };
    struct Ctx {
        const kestu::ScreenTable* screen = nullptr;
        QRect pictureArea;   // the area of the picture whose items these are
        QRect recordArea;    // the area of the picture being drawn
        std::vector<const PictureDef*> restyles;  // innermost last
        std::vector<std::string> path;            // ids and layer names we are inside
        int likeDepth = 0;
        std::vector<TextRecord>* texts = nullptr;
        std::vector<ShapeRecord>* shapes = nullptr;
        Style inherited;  // properties set on enclosing groups and layers
    };

    void drawDef(QPainter& p, const PictureDef& def, Ctx ctx);
    void drawItems(QPainter& p, const std::vector<Item>& items, const Ctx& ctx);
    void drawItem(QPainter& p, const Item& it, const Ctx& ctx);
    void drawText(QPainter& p, const Item& it, const Ctx& ctx);

    QRectF evalBox(const Box& b, const Ctx& ctx, const Item& it) const;
    // Resolves a style name through the active restyles; sets *changed.
    std::string mapStyle(const std::string& name, const Ctx& ctx, bool* changed) const;
    const Style* findStyle(const std::string& name, const Scope* scope, const Ctx& ctx) const;
    Style effectiveStyle(const Item& it, const Ctx& ctx, bool* restyled) const;
    Use anchor(const std::string& key, const PictureDef* def) const;
    std::string groundOf(const std::string& key, int depth = 0) const;

    const Sources& src_;
    const ProgramInfo& prog_;
    std::map<std::string, Rendered> cache_;
    std::set<std::string> busy_;
    mutable std::set<std::pair<const PictureDef*, std::string>> restyleUsed_;
};

// Grey picture with its key written on it, for keys that have no source yet.
QImage placeholderImage(const std::string& key, int w, int h);

}  // namespace kdraw
