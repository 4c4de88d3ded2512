// Reading the picture sources (YAML) into the model of Model.h.
#include "Model.h"

#include <yaml-cpp/yaml.h>

#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kdraw {

// Properties set in o replace those here, and those o leaves unset keep their value. A new
// property must be added to this list too, or it is dropped when styles are laid over one another.
void Style::overlay(const Style& o) {
#define KD_TAKE(f) if (o.f) f = o.f;
    KD_TAKE(font) KD_TAKE(size) KD_TAKE(minSize) KD_TAKE(bold) KD_TAKE(italic) KD_TAKE(underline)
    KD_TAKE(strike) KD_TAKE(fit) KD_TAKE(color) KD_TAKE(background) KD_TAKE(mark) KD_TAKE(underlineColor)
    KD_TAKE(stroke) KD_TAKE(letterSpacing) KD_TAKE(wordSpacing) KD_TAKE(lineHeight) KD_TAKE(paragraphSpacing)
    KD_TAKE(strokeWidth) KD_TAKE(radius) KD_TAKE(opacity) KD_TAKE(soften) KD_TAKE(dash) KD_TAKE(cap) KD_TAKE(align)
    KD_TAKE(valign) KD_TAKE(fill) KD_TAKE(shadow) KD_TAKE(glow) KD_TAKE(lang) KD_TAKE(control) KD_TAKE(bleed)
#undef KD_TAKE
}

// "#rrggbb", "#rrggbbaa", a palette name, or either with "@alpha" (0..1).
bool parseColor(const Scope& scope, std::string s, QColor& c, std::string& why) {
    double alpha = -1;
    if (auto at = s.find('@'); at != std::string::npos) {
        try {
            alpha = std::stod(s.substr(at + 1));
        } catch (...) {
            why = "bad alpha in colour '" + s + "'";
            return false;
        }
        s = s.substr(0, at);
    }
    if (!s.empty() && s[0] == '#') {
        static const QRegularExpression hex("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$");
        auto m = hex.match(QString::fromStdString(s));
        if (!m.hasMatch()) {
            why = "bad colour '" + s + "'";
            return false;
        }
        // The digits are split because Qt reads an eight digit colour as #AARRGGBB, while here
        // alpha comes last. #ff000080 is red with alpha 128.
        c = QColor(QStringLiteral("#") + m.captured(1));
        if (m.capturedLength(2)) c.setAlpha(m.captured(2).toInt(nullptr, 16));
    } else if (s == "transparent" || s == "none") {
        c = QColor(0, 0, 0, 0);
    } else if (s == "white") {
        c = QColor(255, 255, 255);
    } else if (s == "black") {
        c = QColor(0, 0, 0);
    } else if (auto it = scope.colors.find(s); it != scope.colors.end()) {
        // The palette is tried last, so an entry called 'white' or 'none' is not reached.
        c = it->second;
    } else {
        why = "unknown colour '" + s + "'";
        return false;
    }
    if (alpha >= 0) c.setAlphaF(c.alphaF() * alpha);
    return true;
}

namespace {

[[noreturn]] void fail(const std::string& file, const YAML::Node& n, const std::string& msg) {
    throw std::runtime_error(file + ":" + std::to_string(n.Mark().line + 1) + ": " + msg);
}

// Turns YAML nodes into model values for one file, looking up colours, boxes, styles and layers in
// the scope as it stands at the time of the call. A bad node throws with file and line, so callers
// need no error checks. Items keep the scope's address, so the scope must outlive them.
struct Reader {
    Scope& scope;

    Origin origin(const YAML::Node& n) const { return {scope.file, n.Mark().line + 1}; }
    [[noreturn]] void fail(const YAML::Node& n, const std::string& msg) const { kdraw::fail(scope.file, n, msg); }

    std::string str(const YAML::Node& n) const {
        if (!n.IsScalar()) fail(n, "expected a single value");
        return n.Scalar();
    }
    QString qstr(const YAML::Node& n) const { return QString::fromStdString(str(n)); }
    double num(const YAML::Node& n) const {
        try {
            return n.as<double>();
        } catch (const YAML::Exception&) {
            fail(n, "expected a number, got '" + (n.IsScalar() ? n.Scalar() : std::string("?")) + "'");
        }
    }
    bool flag(const YAML::Node& n) const {
        try {
            return n.as<bool>();
        } catch (const YAML::Exception&) {
            fail(n, "expected true or false");
        }
    }
    // A count of 0 accepts a list of any length, which dash and margins use; margins then checks
    // the length itself.
    std::vector<double> nums(const YAML::Node& n, size_t count) const {
        if (!n.IsSequence() || (count && n.size() != count))
            fail(n, "expected a list of " + std::to_string(count) + " numbers");
        std::vector<double> v;
        for (const auto& e : n) v.push_back(num(e));
        return v;
    }
    QPointF point(const YAML::Node& n) const {
        auto v = nums(n, 2);
        return {v[0], v[1]};
    }

    QColor color(const YAML::Node& n) const {
        QColor c;
        std::string why;
        if (!parseColor(scope, str(n), c, why)) fail(n, why);
        return c;
    }

    Paint paint(const YAML::Node& n) const {
        Paint p;
        if (n.IsScalar()) {
            p.color = color(n);
            return p;
        }
        if (!n.IsMap()) fail(n, "expected a colour or a gradient");
        std::set<std::string> known{"linear", "radial", "focal", "stops", "absolute"};
        for (const auto& kv : n)
            if (!known.count(kv.first.Scalar())) fail(kv.first, "unknown gradient property '" + kv.first.Scalar() + "'");
        if (n["linear"]) {
            p.kind = Paint::Linear;
            auto v = nums(n["linear"], 4);
            std::copy(v.begin(), v.end(), p.geom);
        } else if (n["radial"]) {
            p.kind = Paint::Radial;
            auto v = nums(n["radial"], 3);
            std::copy(v.begin(), v.end(), p.geom);
            if (n["focal"]) p.focal = point(n["focal"]);
        } else {
            fail(n, "a gradient needs 'linear: [x1, y1, x2, y2]' or 'radial: [cx, cy, r]'");
        }
        if (n["absolute"]) p.absolute = flag(n["absolute"]);
        if (!n["stops"] || !n["stops"].IsSequence() || n["stops"].size() < 2) fail(n, "a gradient needs two or more stops");
        for (const auto& s : n["stops"]) {
            if (!s.IsSequence() || s.size() != 2) fail(s, "a stop is [position, colour]");
            p.stops.push_back({num(s[0]), color(s[1])});
        }
        return p;
    }

    // Also reads glows, which therefore take the same keys and the same default colour.
    Shadow shadow(const YAML::Node& n) const {
        if (!n.IsMap()) fail(n, "a shadow is {offset: [dx, dy], blur: r, color: c}");
        Shadow s;
        s.color = QColor(0, 0, 0, 90);
        for (const auto& kv : n) {
            const std::string k = kv.first.Scalar();
            if (k == "offset") s.offset = point(kv.second);
            else if (k == "blur") s.blur = num(kv.second);
            else if (k == "color") s.color = color(kv.second);
            else fail(kv.first, "unknown shadow property '" + k + "'");
        }
        return s;
    }

    // Applies one style property; false if `key` is not a style property.
    bool styleProp(Style& st, const std::string& key, const YAML::Node& v) const {
        // An unknown key returns false so that callers can word their own error, while a bad value
        // for a known key throws. A new property needs a branch here and an entry in
        // Style::overlay.
        if (key == "font") st.font = qstr(v);
        else if (key == "size") st.size = int(num(v));
        else if (key == "min_size") st.minSize = int(num(v));
        else if (key == "bold") st.bold = flag(v);
        else if (key == "italic") st.italic = flag(v);
        else if (key == "underline") st.underline = flag(v);
        else if (key == "strike") st.strike = flag(v);
        else if (key == "fit") st.fit = flag(v);
        else if (key == "color") st.color = color(v);
        else if (key == "background") st.background = color(v);
        else if (key == "mark") st.mark = color(v);
        else if (key == "underline_color") st.underlineColor = color(v);
        else if (key == "stroke") st.stroke = color(v);
        else if (key == "letter_spacing") st.letterSpacing = num(v);
        else if (key == "word_spacing") st.wordSpacing = num(v);
        else if (key == "line_height") st.lineHeight = num(v);
        else if (key == "paragraph_spacing") st.paragraphSpacing = num(v);
        else if (key == "stroke_width") st.strokeWidth = num(v);
        else if (key == "radius") st.radius = num(v);
        else if (key == "opacity") st.opacity = num(v);
        else if (key == "soften") st.soften = num(v);
        else if (key == "control") st.control = flag(v);
        else if (key == "bleed") st.bleed = flag(v);
        else if (key == "dash") st.dash = nums(v, 0);
        else if (key == "cap") {
            const auto s = str(v);
            if (s == "round") st.cap = Qt::RoundCap;
            else if (s == "flat") st.cap = Qt::FlatCap;
            else if (s == "square") st.cap = Qt::SquareCap;
            else fail(v, "cap is round, flat or square");
        } else if (key == "align") {
            const auto s = str(v);
            if (s == "left") st.align = Qt::AlignLeft;
            else if (s == "center") st.align = Qt::AlignHCenter;
            else if (s == "right") st.align = Qt::AlignRight;
            else if (s == "justify") st.align = Qt::AlignJustify;
            else fail(v, "align is left, center, right or justify");
        } else if (key == "valign") {
            const auto s = str(v);
            if (s == "top") st.valign = Qt::AlignTop;
            else if (s == "middle") st.valign = Qt::AlignVCenter;
            else if (s == "bottom") st.valign = Qt::AlignBottom;
            else fail(v, "valign is top, middle or bottom");
        } else if (key == "fill") st.fill = paint(v);
        else if (key == "shadow") st.shadow = shadow(v);
        else if (key == "glow") st.glow = shadow(v);
        else if (key == "lang") {
            const auto s = str(v);
            if (s != "en" && s != "ru" && s != "uz") fail(v, "lang is en, ru or uz");
            st.lang = s;
        } else return false;
        return true;
    }

    QMarginsF margins(const YAML::Node& n) const {
        if (n.IsScalar()) {
            const double d = num(n);
            return {d, d, d, d};
        }
        auto v = nums(n, 0);
        if (v.size() == 2) return {v[0], v[1], v[0], v[1]};
        if (v.size() == 4) return {v[0], v[1], v[2], v[3]};
        fail(n, "expected n, [horizontal, vertical] or [left, top, right, bottom]");
    }

    // [x, y, w, h] | "Image19" | "picture" | "screen"
    // | {of: box, inset: m, move: [dx, dy]} | {around: [box, ...], pad: m}
    // | {common: [box, ...]} (the part they share)
    Box box(const YAML::Node& n) const {
        // Names are resolved at once and the box found is copied, so a box can build on those read
        // before it, and later changes to the table do not reach it.
        Box b;
        if (n.IsSequence()) {
            auto v = nums(n, 4);
            b.rect = QRectF(v[0], v[1], v[2], v[3]);
        } else if (n.IsScalar()) {
            const auto s = str(n);
            if (s == "picture") b.kind = Box::Picture;
            else if (s == "screen") b.kind = Box::Screen;
            else if (auto it = scope.boxes.find(s); it != scope.boxes.end()) b = it->second;
            else {
                // A name that is no known box is not an error here: it is kept as an element name.
                // 'picture' and 'screen' are tested first, so a box defined under either name is
                // not reached.
                b.kind = Box::Element;
                b.element = s;
            }
        } else if (n.IsMap()) {
            for (const auto& kv : n) {
                const std::string k = kv.first.Scalar();
                if (k != "of" && k != "around" && k != "common" && k != "inset" && k != "pad" && k != "move")
                    fail(kv.first, "unknown box property '" + k + "'");
            }
            if (n["of"]) {
                // 'of' starts from the complete inner box, its own inset and move included, and
                // the lines below add to those.
                b = box(n["of"]);
            } else if (n["around"]) {
                if (!n["around"].IsSequence() || n["around"].size() == 0) fail(n, "around needs a list of boxes");
                b.kind = Box::Around;
                for (const auto& e : n["around"]) b.parts.push_back(box(e));
            } else if (n["common"]) {
                if (!n["common"].IsSequence() || n["common"].size() == 0) fail(n, "common needs a list of boxes");
                b.kind = Box::Common;
                for (const auto& e : n["common"]) b.parts.push_back(box(e));
            } else {
                fail(n, "a box map needs 'of', 'around' or 'common'");
            }
            // pad is a negative inset, so both add up in one set of margins. {of: {of: Image19,
            // inset: 4}, pad: 1} ends with an inset of 3 on each side.
            if (n["inset"]) b.inset += margins(n["inset"]);
            if (n["pad"]) b.inset -= margins(n["pad"]);
            if (n["move"]) b.move += point(n["move"]);
        } else {
            fail(n, "expected a box");
        }
        return b;
    }

    std::vector<QPointF> points(const YAML::Node& n, size_t min) const {
        if (!n.IsSequence() || n.size() < min) fail(n, "expected a list of at least " + std::to_string(min) + " points");
        std::vector<QPointF> v;
        for (const auto& e : n) v.push_back(point(e));
        return v;
    }

    QPainterPath svgPath(const YAML::Node& n) const;

    // Reads an item in two passes. The first finds its kind, because keys may come in any order
    // and the kind decides what the others mean; the second reads the remaining properties. Groups
    // call this again for their children, so an error deep inside still names its own line.
    Item item(const YAML::Node& n) const {
        if (!n.IsMap()) fail(n, "an item is a map such as {rect: [x, y, w, h], fill: white}");
        Item it;
        it.origin = origin(n);
        // Ties the item to the file it was written in, not to a file that imports it. Loader holds
        // scopes by unique_ptr, which keeps this address fixed.
        it.scope = &scope;
        static const std::map<std::string, Item::Kind> kinds{
            {"rect", Item::Rect},   {"ellipse", Item::Ellipse}, {"polygon", Item::Polygon}, {"path", Item::Path},
            {"line", Item::Line},   {"arrow", Item::Arrow},     {"cloud", Item::Cloud},     {"text", Item::Text},
            {"picture", Item::Picture}, {"layer", Item::Layer}, {"group", Item::Group}};
        std::string kindKey;
        for (const auto& kv : n) {
            const std::string k = kv.first.Scalar();
            if (kinds.count(k)) {
                if (!kindKey.empty()) fail(kv.first, "an item has one kind; found '" + kindKey + "' and '" + k + "'");
                kindKey = k;
            }
        }
        if (kindKey.empty()) fail(n, "an item needs a kind: rect, ellipse, polygon, path, line, arrow, cloud, text, picture, layer or group");
        it.kind = kinds.at(kindKey);
        const YAML::Node v = n[kindKey];
        switch (it.kind) {
        case Item::Rect:
        case Item::Ellipse:
        case Item::Cloud: it.box = box(v); break;
        case Item::Polygon: it.points = points(v, 3); break;
        case Item::Line: it.points = points(v, 2); break;
        case Item::Arrow: it.points = points(v, 2); break;
        case Item::Path: it.path = svgPath(v); break;
        case Item::Text: it.text = qstr(v); break;
        // A picture name is stored unchecked, since its definition can stand in a file loaded
        // later. A layer name is checked at the end of this method, as layers must be known to the
        // scope already.
        case Item::Picture:
        case Item::Layer: it.ref = str(v); break;
        case Item::Group:
            if (!v.IsSequence()) fail(v, "group takes a list of items");
            for (const auto& c : v) it.children.push_back(item(c));
            break;
        }
        // Keys bound to certain kinds are tested together with the kind, and the rest go to
        // styleProp. So 'at' on a rect matches no branch and is reported as an unknown property
        // for rect.
        for (const auto& kv : n) {
            const std::string k = kv.first.Scalar();
            const YAML::Node& val = kv.second;
            if (k == kindKey) continue;
            if (k == "id") it.id = str(val);
            else if (k == "style") {
                it.style = str(val);
                if (!scope.styles.count(it.style)) fail(val, "unknown style '" + it.style + "'");
            } else if (k == "box" && it.kind == Item::Text) it.box = box(val);
            else if (k == "label" && it.kind == Item::Text) it.label = qstr(val);
            else if (k == "head" && it.kind == Item::Arrow) {
                auto hv = nums(val, 2);
                it.headLength = hv[0];
                it.headWidth = hv[1];
            } else if (k == "at" && (it.kind == Item::Layer || it.kind == Item::Group)) it.at = point(val);
            else if (k == "scale" && (it.kind == Item::Layer || it.kind == Item::Group)) it.scale = num(val);
            else if (k == "clip" && (it.kind == Item::Layer || it.kind == Item::Group)) it.clip = box(val);
            else if (!styleProp(it.own, k, val)) fail(kv.first, "unknown property '" + k + "' for " + kindKey);
        }
        if (it.kind == Item::Text && !it.box) fail(n, "text needs a box");
        if (it.kind == Item::Arrow && it.headLength <= 0) fail(n, "arrow needs head: [length, width]");
        if (it.kind == Item::Layer && !scope.layers.count(it.ref)) fail(v, "unknown layer '" + it.ref + "'");
        return it;
    }

    std::vector<Item> items(const YAML::Node& n) const {
        if (!n.IsSequence()) fail(n, "expected a list of items");
        std::vector<Item> v;
        for (const auto& e : n) v.push_back(item(e));
        return v;
    }
};

// A small subset of SVG path data: M L H V C Q Z, absolute and relative.
QPainterPath Reader::svgPath(const YAML::Node& n) const {
    const std::string d = str(n);
    QPainterPath path;
    size_t i = 0;
    auto skip = [&] {
        while (i < d.size() && (isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
    };
    auto number = [&]() -> double {
        skip();
        size_t used = 0;
        double v = 0;
        try {
            // stod stops at the first character that cannot belong to the number and reports how
            // many it used, so '10-5' reads as 10 and then -5 without a separator.
            v = std::stod(d.substr(i), &used);
        } catch (...) {
            fail(n, "bad number in path at offset " + std::to_string(i));
        }
        i += used;
        return v;
    };
    auto moreNumbers = [&] {
        skip();
        return i < d.size() && (isdigit(static_cast<unsigned char>(d[i])) || d[i] == '-' || d[i] == '+' || d[i] == '.');
    };
    // The letter last read stays in force until another comes, so 'L 1 1 2 2' draws two lines. cur
    // is the end of the path so far and start the point Z returns to.
    char cmd = 0;
    QPointF cur, start;
    while (true) {
        skip();
        if (i >= d.size()) break;
        if (isalpha(static_cast<unsigned char>(d[i]))) cmd = d[i++];
        else if (!cmd) fail(n, "path must start with a command");
        const bool rel = islower(static_cast<unsigned char>(cmd));
        const QPointF base = rel ? cur : QPointF();
        switch (toupper(cmd)) {
        case 'M': {
            // The braces matter: they make the two calls run left to right, x before y. Written
            // with parentheses the order would be unspecified and the coordinates could swap. The
            // same holds for the other pairs below.
            QPointF p{number(), number()};
            cur = base + p;
            start = cur;
            path.moveTo(cur);
            cmd = rel ? 'l' : 'L';  // further pairs are line-tos
            break;
        }
        case 'L': {
            QPointF p{number(), number()};
            cur = base + p;
            path.lineTo(cur);
            break;
        }
        case 'H': cur.setX((rel ? cur.x() : 0) + number()); path.lineTo(cur); break;
        case 'V': cur.setY((rel ? cur.y() : 0) + number()); path.lineTo(cur); break;
        case 'C': {
            // Control points and end are relative to where the curve starts, not to each other. 'c
            // 0 10 10 10 10 0' from (5, 5) has controls (5, 15) and (15, 15) and ends at (15, 5).
            QPointF c1{number(), number()}, c2{number(), number()}, p{number(), number()};
            path.cubicTo(base + c1, base + c2, base + p);
            cur = base + p;
            break;
        }
        case 'Q': {
            QPointF c{number(), number()}, p{number(), number()};
            path.quadTo(base + c, base + p);
            cur = base + p;
            break;
        }
        case 'Z':
            // The current point goes back to the start of the subpath, so a relative command after
            // Z counts from there. Clearing cmd makes a bare number after Z an error, because Z
            // takes no numbers to repeat.
            path.closeSubpath();
            cur = start;
            cmd = 0;
            continue;
        default: fail(n, std::string("unsupported path command '") + cmd + "'");
        }
        // After a command's numbers there may be another number, a letter or the end. A stray
        // character, as in 'L 1 2 ; 3 4', is refused here.
        if (!moreNumbers() && i < d.size() && !isalpha(static_cast<unsigned char>(d[i]))) fail(n, "bad path data");
    }
    return path;
}

// Loads files into one Sources, each canonical path once, imports before the file's own sections.
// Colours, boxes, styles and layers go into the scope of a file and are copied along imports;
// pictures and the icon go straight into Sources and are shared by the whole set. Errors are
// thrown and end the load, so the bookkeeping is not rolled back.
class Loader {
public:
    explicit Loader(Sources& out) : out_(out) {}

    Scope& load(const fs::path& file) {
        // The canonical path makes the same file compare equal when it is reached by different
        // relative paths or links. Without that its pictures would be read twice and refused as
        // duplicates.
        const std::string key = fs::weakly_canonical(file).string();
        if (auto it = loaded_.find(key); it != loaded_.end()) return *it->second;
        // loaded_ gets a file when it is finished, so one still being read is found in stack_
        // instead. If a.yaml imports b.yaml and b.yaml imports a.yaml, the second visit to a.yaml
        // stops here.
        if (std::find(stack_.begin(), stack_.end(), key) != stack_.end())
            throw std::runtime_error(file.string() + ": import cycle");
        stack_.push_back(key);
        YAML::Node root;
        try {
            root = YAML::LoadFile(file.string());
        } catch (const YAML::Exception& e) {
            throw std::runtime_error(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        }
        // The reference taken below must survive the pushes that nested imports make to this
        // vector. It does because the vector holds pointers and the Scope itself stays where it is
        // on the heap.
        out_.scopes.push_back(std::make_unique<Scope>());
        Scope& scope = *out_.scopes.back();
        scope.file = file.string();
        Reader r{scope};
        if (!root.IsMap()) throw std::runtime_error(scope.file + ": expected a map at the top");
        static const std::set<std::string> known{"import", "lang", "colors", "boxes", "styles", "layers", "pictures", "icon"};
        for (const auto& kv : root)
            if (!known.count(kv.first.Scalar())) r.fail(kv.first, "unknown section '" + kv.first.Scalar() + "'");

        if (auto imp = root["import"]) {
            if (!imp.IsSequence()) r.fail(imp, "import takes a list of files");
            for (const auto& f : imp) {
                // Import paths are relative to the importing file. The other scope already
                // contains what it imported itself, so names pass through several levels. On equal
                // names a later import replaces an earlier one, and the file's own sections, read
                // afterwards, replace both. lang is not passed on.
                Scope& other = load(file.parent_path() / r.str(f));
                for (const auto& [k, v] : other.colors) scope.colors[k] = v;
                // Imported styles arrive with their colours resolved: redefining a colour in this
                // file does not change them.
                for (const auto& [k, v] : other.styles) scope.styles[k] = v;
                for (const auto& [k, v] : other.layers) scope.layers[k] = v;
                for (const auto& [k, v] : other.boxes) scope.boxes[k] = v;
            }
        }
        if (auto l = root["lang"]) {
            Style tmp;
            // Goes through styleProp to get the same check of allowed languages. That call sets
            // tmp.lang or throws, so the dereference below has a value.
            r.styleProp(tmp, "lang", l);
            scope.lang = *tmp.lang;
        }
        // The sections are read in this fixed order, whatever their order in the file: styles use
        // colours, and layers and pictures use colours, boxes, styles and layers. Moving pictures
        // above styles, say, would make their style names unknown.
        if (auto c = root["colors"]) {
            if (!c.IsMap()) r.fail(c, "colors is a map of name: colour");
            for (const auto& kv : c) scope.colors[kv.first.Scalar()] = r.color(kv.second);
        }
        if (auto b = root["boxes"]) {
            if (!b.IsMap()) r.fail(b, "boxes is a map of name: box");
            for (const auto& kv : b) scope.boxes[kv.first.Scalar()] = r.box(kv.second);
        }
        if (auto s = root["styles"]) readStyles(r, s);
        if (auto l = root["layers"]) {
            if (!l.IsMap()) r.fail(l, "layers is a map of name: [items]");
            // Declare first so layers may use each other regardless of order.
            for (const auto& kv : l) {
                // A new Layer is put under the name instead of changing one found there, so an
                // imported layer that is redefined here stays as it was for the other files.
                auto layer = std::make_shared<Layer>();
                layer->name = kv.first.Scalar();
                layer->origin = r.origin(kv.first);
                scope.layers[layer->name] = layer;
            }
            for (const auto& kv : l) scope.layers[kv.first.Scalar()]->items = r.items(kv.second);
        }
        if (auto p = root["pictures"]) {
            if (!p.IsMap()) r.fail(p, "pictures is a map of key: definition");
            for (const auto& kv : p) readPicture(r, kv.first, kv.second);
        }
        if (auto ic = root["icon"]) {
            if (out_.icon) r.fail(ic, "the icon is already defined in " + out_.icon->origin.str());
            IconDef icon;
            icon.origin = r.origin(ic);
            icon.scope = &scope;
            for (const auto& kv : ic) {
                const std::string k = kv.first.Scalar();
                if (k == "size") {
                    auto v = r.nums(kv.second, 2);
                    icon.width = int(v[0]);
                    icon.height = int(v[1]);
                } else if (k == "draw") icon.items = r.items(kv.second);
                else r.fail(kv.first, "unknown icon property '" + k + "'");
            }
            out_.icon = std::move(icon);
        }
        stack_.pop_back();
        loaded_[key] = &scope;
        return scope;
    }

private:
    void readStyles(const Reader& r, const YAML::Node& s) {
        if (!s.IsMap()) r.fail(s, "styles is a map of name: properties");
        // The map sorts by name, so a base may come after the styles built on it; resolve handles
        // that by doing the base first.
        std::map<std::string, YAML::Node> raw;
        for (const auto& kv : s) raw[kv.first.Scalar()] = kv.second;
        std::set<std::string> busy;
        std::function<void(const std::string&, const YAML::Node&)> resolve = [&](const std::string& name, const YAML::Node& node) {
            // busy holds the names on the current chain of bases. With a based on b and b on a,
            // resolving a leads through b back to a and fails here. A style whose base is its own
            // name fails too, even if an import has a style of that name.
            if (busy.count(name)) r.fail(node, "style '" + name + "' is its own base");
            busy.insert(name);
            if (!node.IsMap()) r.fail(node, "a style is a map of properties");
            Style st;
            if (auto b = node["base"]) {
                const std::string base = r.str(b);
                // Without this step the lookup below would miss a base from this file that has not
                // had its turn, or find an imported style that this file redefines.
                if (auto it = raw.find(base); it != raw.end() && !done_.count(r.scope.file + "\n" + base))
                    resolve(base, it->second);
                auto it = r.scope.styles.find(base);
                if (it == r.scope.styles.end()) r.fail(b, "unknown base style '" + base + "'");
                // Starts from a full copy of the base, so the node's own properties win wherever
                // 'base' stands among them.
                st = it->second;
            }
            for (const auto& kv : node) {
                const std::string k = kv.first.Scalar();
                if (k == "base") continue;
                if (!r.styleProp(st, k, kv.second)) r.fail(kv.first, "unknown style property '" + k + "'");
            }
            r.scope.styles[name] = st;
            // done_ is shared by all files of this loader, so the file name is part of the key;
            // equal style names in two files must not hide one another.
            done_.insert(r.scope.file + "\n" + name);
            busy.erase(name);
        };
        for (const auto& [name, node] : raw)
            if (!done_.count(r.scope.file + "\n" + name)) resolve(name, node);
    }

    void readPicture(const Reader& r, const YAML::Node& keyNode, const YAML::Node& n) {
        PictureDef def;
        def.key = keyNode.Scalar();
        def.origin = r.origin(keyNode);
        def.scope = &r.scope;
        // Picture keys are unique across the whole set of files, not per scope.
        if (auto it = out_.pictures.find(def.key); it != out_.pictures.end())
            r.fail(keyNode, "picture '" + def.key + "' is already defined in " + it->second.origin.str());
        if (!n.IsMap()) r.fail(n, "a picture is a map with draw, like, restyle, within, anchor");
        for (const auto& kv : n) {
            const std::string k = kv.first.Scalar();
            if (k == "draw") def.items = r.items(kv.second);
            else if (k == "like") def.like = r.str(kv.second);
            else if (k == "anchor") def.anchor = r.str(kv.second);
            else if (k == "restyle") {
                if (!kv.second.IsMap()) r.fail(kv.second, "restyle is a map of style: style");
                for (const auto& m : kv.second) {
                    const std::string to = r.str(m.second);
                    if (!r.scope.styles.count(to)) r.fail(m.second, "unknown style '" + to + "'");
                    def.restyle[m.first.Scalar()] = to;
                }
            } else if (k == "within") {
                if (!kv.second.IsSequence()) r.fail(kv.second, "within takes a list of ids");
                for (const auto& e : kv.second) def.within.push_back(r.str(e));
            } else r.fail(kv.first, "unknown picture property '" + k + "'");
        }
        // Tested after the loop because the keys may come in any order. The name given to 'like'
        // is not looked up, as that picture may be defined in a file loaded later.
        if ((!def.restyle.empty() || !def.within.empty()) && def.like.empty())
            r.fail(n, "restyle and within only apply to a picture drawn 'like' another");
        if (def.like.empty() && def.items.empty()) r.fail(n, "a picture needs draw or like");
        out_.pictures[def.key] = std::move(def);
    }

    Sources& out_;
    std::map<std::string, Scope*> loaded_;
    std::vector<std::string> stack_;
    std::set<std::string> done_;
};

}  // namespace

Sources loadSources(const std::string& dir) {
    Sources out;
    if (!fs::is_directory(dir)) throw std::runtime_error(dir + ": not a directory");
    std::vector<fs::path> files;
    // assets/phrases holds the phrasebook, read by kestu-phrases: no pictures there.
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
        // Applies to a folder directly under dir; a deeper one of that name is searched. Without
        // disable_recursion_pending the iterator would go into the folder on its next step.
        if (it->is_directory() && it.depth() == 0 && it->path().filename() == "phrases") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".yaml") files.push_back(it->path());
    }
    // Directory order is not fixed, so sorting makes the load order, and with it which of two
    // duplicates gets reported, the same from run to run.
    std::sort(files.begin(), files.end());
    Loader loader(out);
    // A file already read as somebody's import returns at once when its own turn comes.
    for (const auto& f : files) loader.load(f);
    // The scopes live on the heap, so the pointers kept in items, pictures and the icon stay right
    // when out passes to the caller.
    return out;
}

}  // namespace kdraw
