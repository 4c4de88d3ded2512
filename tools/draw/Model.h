// In-memory form of the picture sources: colours, styles, layers, items and
// picture definitions, as read from the YAML files under assets/.
#pragma once

#include <QColor>
#include <QGradient>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdraw {

// Where a definition came from, for error messages.
struct Origin {
    std::string file;
    int line = 0;
    std::string str() const { return file + ":" + std::to_string(line); }
};

struct Paint {
    enum Kind { Solid, Linear, Radial } kind = Solid;
    QColor color;
    double geom[4] = {0, 0, 0, 0};  // linear: x1 y1 x2 y2; radial: cx cy r
    std::optional<QPointF> focal;
    QGradientStops stops;
    bool absolute = false;  // gradient in screen coordinates, not fractions of the item's box
};

struct Shadow {
    QPointF offset;
    double blur = 0;
    QColor color;
};

// Every property is optional so that styles can be layered: base style,
// named style, then the item's own properties.
struct Style {
    std::optional<QString> font;
    std::optional<int> size, minSize;
    std::optional<bool> bold, italic, underline, strike, fit;
    std::optional<QColor> color, background, mark, underlineColor, stroke;
    std::optional<double> letterSpacing, wordSpacing, lineHeight, paragraphSpacing;
    std::optional<double> strokeWidth, radius, opacity, soften;
    std::optional<std::vector<double>> dash;
    std::optional<Qt::PenCapStyle> cap;
    std::optional<int> align;   // Qt::AlignLeft / AlignHCenter / AlignRight / AlignJustify
    std::optional<int> valign;  // Qt::AlignTop / AlignVCenter / AlignBottom
    std::optional<Paint> fill;
    std::optional<Shadow> shadow, glow;
    std::optional<std::string> lang;
    // For the picture checks: a control (arrow, button, mark) must stand out
    // 3:1 from what lies beneath; a bleeding shape runs under the window's
    // edge on purpose.
    std::optional<bool> control, bleed;

    void overlay(const Style& o);  // o's set properties win
};

// A rectangle expression, evaluated when drawing (element rectangles come
// from the screen tables).
struct Box {
    enum Kind { Literal, Element, Picture, Screen, Around, Common } kind = Literal;
    QRectF rect;               // Literal
    std::string element;       // Element
    std::vector<Box> parts;    // Around: the union of these; Common: their intersection
    QMarginsF inset;           // applied after the base (negative grows)
    QPointF move;
};

struct Scope;

struct Item {
    enum Kind { Rect, Ellipse, Polygon, Path, Line, Arrow, Cloud, Text, Picture, Layer, Group } kind = Rect;
    Origin origin;
    const Scope* scope = nullptr;
    std::string id;
    std::string style;  // named style, may be empty
    Style own;          // the item's own properties
    std::optional<Box> box;
    std::vector<QPointF> points;   // polygon, line, arrow
    QPainterPath path;             // path
    double headLength = 0, headWidth = 0;  // arrow
    QString text, label;           // text (markup)
    std::string ref;               // picture key or layer name
    QPointF at;
    double scale = 1;
    std::optional<Box> clip;
    std::vector<Item> children;    // group
};

struct Layer {
    std::string name;
    Origin origin;
    std::vector<Item> items;
};

struct PictureDef {
    std::string key;
    Origin origin;
    const Scope* scope = nullptr;
    std::string like;                          // draw that picture's items first
    std::map<std::string, std::string> restyle;  // style name -> style name, for `like`
    std::vector<std::string> within;           // restyle only inside these ids / layers
    std::string anchor;                        // "Image47" or "TForm6/Image47"
    std::vector<Item> items;
};

struct IconDef {
    Origin origin;
    const Scope* scope = nullptr;
    int width = 256, height = 256;
    std::vector<Item> items;
};

// One source file with what it imports: names are looked up here.
struct Scope {
    std::string file;
    std::string lang = "en";
    std::map<std::string, QColor> colors;
    std::map<std::string, Style> styles;  // already merged with their bases
    std::map<std::string, std::shared_ptr<Layer>> layers;
    std::map<std::string, Box> boxes;  // named boxes, used where a box is expected
};

struct Sources {
    std::vector<std::unique_ptr<Scope>> scopes;
    std::map<std::string, PictureDef> pictures;
    std::optional<IconDef> icon;

    const PictureDef* find(const std::string& key) const {
        auto it = pictures.find(key);
        return it == pictures.end() ? nullptr : &it->second;
    }
};

// "#rrggbb", "#rrggbbaa", "white", "black", "transparent", a palette name of
// the scope, each optionally with "@alpha" (0..1); false with a reason.
bool parseColor(const Scope& scope, std::string table, QColor& out, std::string& why);

// Reads every *.yaml below dir. Throws std::runtime_error with file:line.
Sources loadSources(const std::string& dir);

}  // namespace kdraw
