// The layout rules every drawn screen keeps, as checks over a manifest:
// each returns one message per fault, naming the picture key, the text or
// shape and its source line, and what was measured, so that a failing
// screen can be fixed from the message alone.
#pragma once

#include "Manifest.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pictures {

// Client size per screen class: what a window shows of its pictures.
using ClientSizes = std::map<std::string, QSizeF>;

inline std::string quoted(const QString& s, int max = 50) {
    QString t = s;
    t.replace('\n', QStringLiteral(" / ")).replace(QChar::LineSeparator, QStringLiteral(" / "));
    if (t.size() > max) t = t.left(max - 1) + QChar(0x2026);
    return "\"" + t.toStdString() + "\"";
}

inline std::string fixed(double v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Text needs 4.5:1 against what lies beneath it, 3:1 from 18 px up;
// arrows, buttons and marks (controls) need 3:1.
inline std::vector<std::string> contrastFaults(const Manifest& m) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& [key, p] : m.pictures) {
        for (const Text& t : p.texts) {
            if (t.ground || t.contrast.ratio <= 0) continue;
            const double need = t.size >= 18 ? 3.0 : 4.5;
            if (t.contrast.ratio + 1e-9 >= need) continue;
            const std::string id = t.source.toStdString() + t.contrast.words.toStdString() + t.contrast.ink.toStdString();
            if (!seen.insert(id).second) continue;
            out.push_back(key + ": text " + quoted(t.text) + " (" + t.source.toStdString() + "), words " +
                          quoted(t.contrast.words) + ": " + t.contrast.ink.toStdString() + " on " +
                          t.contrast.beneath.toStdString() + " is " + fixed(t.contrast.ratio, 2) + ":1, needs " +
                          fixed(need) + ":1 at " + std::to_string(t.size) + " px");
        }
        for (const Shape& s : p.shapes) {
            if (!s.control || s.contrast.ratio <= 0 || s.contrast.ratio >= 3.0) continue;
            if (!seen.insert(s.source.toStdString() + s.contrast.ink.toStdString()).second) continue;
            out.push_back(key + ": control " + s.kind.toStdString() + (s.style.isEmpty() ? "" : " '" + s.style.toStdString() + "'") +
                          " (" + s.source.toStdString() + "): " + s.contrast.ink.toStdString() + " on " +
                          s.contrast.beneath.toStdString() + " is " + fixed(s.contrast.ratio, 2) + ":1, needs 3:1");
        }
    }
    return out;
}

// No frame, box or glow is cut by a window's client edge. A shape whose
// outline does not show (a fill fading out), one that covers the whole
// client area, a band running under two opposite edges, and a shape marked
// `bleed` run under the edge on purpose.
inline std::vector<std::string> edgeFaults(const Manifest& m, const ClientSizes& clients) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    const double e = 0.5;
    for (const auto& [key, p] : m.pictures) {
        for (const Use& u : p.uses) {
            auto c = clients.find(u.screen);
            if (c == clients.end()) continue;
            const double cw = c->second.width(), ch = c->second.height();
            const QPointF shift = u.rect.topLeft() - p.anchor;
            const QRectF shown(u.rect.topLeft(), QSizeF(std::min<double>(u.rect.width(), p.width), std::min<double>(u.rect.height(), p.height)));
            for (const Shape& s : p.shapes) {
                if (!s.edge || s.bleed) continue;
                const QRectF x = s.extent.translated(shift);
                const bool pastL = x.left() < -e, pastR = x.right() > cw + e, pastT = x.top() < -e, pastB = x.bottom() > ch + e;
                if ((pastL && pastR) || (pastT && pastB)) continue;  // a band across the window
                if (x.left() <= e && x.top() <= e && x.right() >= cw - e && x.bottom() >= ch - e) continue;  // its ground
                if (!x.intersects(shown.intersected(QRectF(0, 0, cw, ch)))) continue;
                struct Side {
                    bool past, reached;
                    const char* name;
                    double reach, edge;
                } sides[] = {
                    {pastL, shown.left() <= e, "left", x.left(), 0},
                    {pastR, shown.right() >= cw - e, "right", x.right(), cw},
                    {pastT, shown.top() <= e, "top", x.top(), 0},
                    {pastB, shown.bottom() >= ch - e, "bottom", x.bottom(), ch},
                };
                for (const Side& sd : sides) {
                    if (!sd.past || !sd.reached) continue;
                    const std::string id = u.screen + s.source.toStdString() + sd.name;
                    if (!seen.insert(id).second) continue;
                    out.push_back(u.screen + "." + u.element + " (" + key + "): " + s.kind.toStdString() +
                                  (s.style.isEmpty() ? "" : " '" + s.style.toStdString() + "'") + " (" + s.source.toStdString() +
                                  ") reaches " + fixed(sd.reach) + ", past the " + sd.name + " client edge at " + fixed(sd.edge) +
                                  "; keep it inside or mark it `bleed: true`");
                }
            }
        }
    }
    return out;
}

inline bool onlyPunctuation(const QString& line) {
    bool any = false;
    for (const QChar c : line) {
        if (c.isSpace()) continue;
        if (c.isLetterOrNumber()) return false;
        any = true;
    }
    return any;
}

// No line of a text block holds only punctuation ("…" alone on a line).
inline std::vector<std::string> punctuationLineFaults(const Manifest& m) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& [key, p] : m.pictures)
        for (const Text& t : p.texts) {
            if (t.ground) continue;
            for (size_t i = 0; i < t.lines.size(); ++i)
                if (onlyPunctuation(t.lines[i].text) && seen.insert(t.source.toStdString() + std::to_string(i)).second)
                    out.push_back(key + ": line " + std::to_string(i + 1) + " of " + quoted(t.text) + " (" + t.source.toStdString() +
                                  ") holds only " + quoted(t.lines[i].text) + "; join it to the words before with a non-breaking space");
        }
    return out;
}

inline QString bare(QString w) {
    static const QRegularExpression edge(QStringLiteral(R"(^[(«"“]+|[,;:!?)»"”]+$)"));
    return w.remove(edge).toLower();
}

// Words that must stay on the line of the number, title or month next to them.
inline bool isTitle(const QString& w) {
    static const QStringList t = {"mr", "mrs", "ms", "miss", "dr", "prof", "mr.", "mrs.", "ms.", "dr.", "prof.", "г-н", "г-жа", "no.", "№"};
    return t.contains(bare(w));
}
inline bool isMonth(const QString& w) {
    static const QStringList t = {
        "january", "february", "march", "april", "may", "june", "july", "august", "september", "october", "november", "december",
        "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября", "декабря",
        "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь",
        "yanvar", "fevral", "mart", "aprel", "iyun", "iyul", "avgust", "sentabr", "oktabr", "noyabr", "dekabr"};
    return t.contains(bare(w));
}
inline bool isUnit(const QString& w) {
    static const QStringList t = {
        "a.m.", "p.m.", "am", "pm", "%", "kg", "g", "km", "m", "cm", "mm", "sm", "pcs", "usd", "eur", "gbp", "uzs", "soʻm", "so'm",
        "сум", "руб.", "руб", "dollars", "euros", "pounds", "per", "percent", "hours", "hour", "days", "day", "weeks", "week",
        "months", "month", "years", "year", "minutes", "час", "часа", "часов", "минут", "дней", "дня", "день", "недель", "недели",
        "лет", "года", "год", "кг", "км", "см", "мм", "шт.", "yil", "kun", "soat", "hafta", "oy", "daqiqa", "qator", "строки",
        "строк", "строка", "lines", "line", "копий", "copies", "items", "units", "г.", "гг."};
    return t.contains(bare(w)) || isMonth(w);
}
inline bool isNumber(const QString& w) {
    static const QRegularExpression n(QStringLiteral(R"(^[(]?[$£€]?\d[\d.,:]*$)"));
    return n.match(bare(w)).hasMatch();
}
inline bool isCurrency(const QString& w) {
    static const QStringList t = {"$", "£", "€", "usd", "eur", "gbp", "uzs"};
    return t.contains(bare(w));
}

// Why a wrap between these two words is wrong, or empty.
inline std::string badBreak(const QString& before, const QString& after) {
    if (isTitle(before) && !after.isEmpty()) return "a title from its name";
    if (isNumber(before) && isUnit(after)) return "a number from its unit or month";
    if (isMonth(before) && isNumber(after)) return "a month from its day or year";
    if (isCurrency(before) && isNumber(after)) return "a currency from its amount";
    return {};
}

// No wrap inside a name with its title, a date, or a number with its unit
// (non-breaking spaces in the sources).
inline std::vector<std::string> breakFaults(const Manifest& m) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const auto& [key, p] : m.pictures)
        for (const Text& t : p.texts) {
            if (t.ground) continue;
            for (size_t i = 0; i + 1 < t.lines.size(); ++i) {
                if (!t.lines[i].wrapped) continue;
                // Split on ordinary spaces only: a non-breaking space already holds its words together.
                const QStringList a = t.lines[i].text.split(QChar(' '), Qt::SkipEmptyParts);
                const QStringList b = t.lines[i + 1].text.split(QChar(' '), Qt::SkipEmptyParts);
                if (a.isEmpty() || b.isEmpty()) continue;
                const QString last = a.last().split(QChar(0xA0)).last(), first = b.first().split(QChar(0xA0)).first();
                const std::string why = badBreak(last, first);
                if (why.empty() || !seen.insert(t.source.toStdString() + std::to_string(i)).second) continue;
                out.push_back(key + ": " + quoted(t.text) + " (" + t.source.toStdString() + ") breaks " + why + " between lines " +
                              std::to_string(i + 1) + " and " + std::to_string(i + 2) + ": \"" + last.toStdString() + " / " +
                              first.toStdString() + "\"; use a non-breaking space");
            }
        }
    return out;
}

// Screens that share a picture belong to one family (twin screens of a
// section, say); within a family, texts of one named style have one size.
inline std::vector<std::vector<std::string>> families(const Manifest& m) {
    std::map<std::string, std::string> parent;
    auto find = [&](std::string s) {
        while (parent[s] != s) s = parent[s] = parent[parent[s]];
        return s;
    };
    for (const auto& [key, p] : m.pictures)
        for (const Use& u : p.uses)
            if (!parent.count(u.screen)) parent[u.screen] = u.screen;
    for (const auto& [key, p] : m.pictures)
        for (size_t i = 1; i < p.uses.size(); ++i) parent[find(p.uses[i].screen)] = find(p.uses[0].screen);
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& [s, _] : parent) groups[find(s)].push_back(s);
    std::vector<std::vector<std::string>> out;
    for (auto& [_, g] : groups) out.push_back(g);
    return out;
}

inline std::vector<std::string> roleSizeFaults(const Manifest& m) {
    std::vector<std::string> out;
    for (const auto& family : families(m)) {
        const std::set<std::string> screens(family.begin(), family.end());
        struct Seen {
            std::string key;
            QString text, source;
        };
        std::map<QString, std::map<int, Seen>> roles;  // style -> size -> first text of that size
        for (const auto& [key, p] : m.pictures) {
            bool in = false;
            for (const Use& u : p.uses) in = in || screens.count(u.screen);
            if (!in) continue;
            for (const Text& t : p.texts)
                if (!t.ground && !t.style.isEmpty()) roles[t.style].emplace(t.size, Seen{key, t.text, t.source});
        }
        std::string names;
        for (const auto& s : family) names += (names.empty() ? "" : "+") + s;
        for (const auto& [style, sizes] : roles) {
            if (sizes.size() < 2) continue;
            std::string msg = names + ": style '" + style.toStdString() + "' comes in " + std::to_string(sizes.size()) + " sizes:";
            for (const auto& [size, s] : sizes)
                msg += " " + std::to_string(size) + " px in " + s.key + " " + quoted(s.text, 30) + " (" + s.source.toStdString() + ");";
            out.push_back(msg + " one role, one size (no `fit`, no size of its own)");
        }
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
}

}  // namespace pictures
