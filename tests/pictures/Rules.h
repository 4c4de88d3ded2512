// The layout rules every drawn screen keeps, as checks over a manifest:
// each returns one message per fault, naming the picture key, the text or
// shape and its source line, and what was measured, so that a failing
// screen can be fixed from the message alone.
#pragma once

#include "Manifest.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <fstream>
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

// The panel layout shared by every section (assets/panel.yaml): the role of
// a panel's heading, the roles of its body, and each role's one size.
struct PanelRoles {
    QString heading = QStringLiteral("panel-heading");
    std::set<QString> bodies{QStringLiteral("panel-phrases"), QStringLiteral("panel-text")};
    std::map<QString, int> sizes;  // every panel role with the size it declares
};

// Reads the roles from the shared source: the styles named `panel-…` with
// their `size` (or their base's), as written there, two levels deep.
inline PanelRoles readPanelRoles(const std::string& file) {
    PanelRoles r;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::map<QString, int> size;
    std::map<QString, QString> base;
    QString current;
    bool inStyles = false;
    for (std::string raw; std::getline(in, raw);) {
        const QString line = QString::fromStdString(raw);
        if (line.trimmed().startsWith('#') || line.trimmed().isEmpty()) continue;
        if (!line.startsWith(' ')) {
            inStyles = line.startsWith(QStringLiteral("styles:"));
            continue;
        }
        if (!inStyles) continue;
        if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("   "))) {
            current = line.trimmed().chopped(1);
            continue;
        }
        const QString t = line.trimmed();
        if (t.startsWith(QStringLiteral("size:"))) size[current] = t.mid(5).trimmed().toInt();
        if (t.startsWith(QStringLiteral("base:"))) base[current] = t.mid(5).trimmed();
    }
    for (auto& [name, b] : base)
        if (!size.count(name) && size.count(b)) size[name] = size[b];
    for (const auto& [name, px] : size)
        if (name.startsWith(QStringLiteral("panel-"))) r.sizes[name] = px;
    return r;
}

// One panel layout: a panel is a picture holding a text of the heading
// role. On each screen every panel's heading starts at one point, and its
// body (texts of the body roles) starts at the heading's left edge and at
// one top below the heading; and every text of a panel role, panel or not,
// has the size the role declares. Places are measured on the laid-out
// lines, in screen pixels, to within a pixel.
inline std::vector<std::string> panelLayoutFaults(const Manifest& m, const PanelRoles& roles) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& [key, p] : m.pictures)
        for (const Text& t : p.texts) {
            auto r = roles.sizes.find(t.style);
            if (t.ground || r == roles.sizes.end() || t.size == r->second) continue;
            if (seen.insert(t.source.toStdString()).second)
                out.push_back(key + ": " + quoted(t.text) + " (" + t.source.toStdString() + ") is " + std::to_string(t.size) +
                              " px; panel role '" + t.style.toStdString() + "' is " + std::to_string(r->second) +
                              " px (no `size` or `fit` of its own)");
        }

    struct Place {
        std::string key;
        QString text, source;
        QPointF at;
    };
    std::map<std::string, std::vector<Place>> headings, bodies;  // per screen
    for (const auto& [key, p] : m.pictures) {
        const Text* heading = nullptr;
        int count = 0;
        for (const Text& t : p.texts)
            if (!t.ground && t.style == roles.heading) heading = heading ? heading : &t, ++count;
        if (!heading) continue;
        if (count > 1) out.push_back(key + ": " + std::to_string(count) + " texts of role '" + roles.heading.toStdString() +
                                     "'; a panel has one heading");
        if (heading->lines.size() > 1)
            out.push_back(key + ": heading " + quoted(heading->text) + " (" + heading->source.toStdString() + ") takes " +
                          std::to_string(heading->lines.size()) + " lines; a panel heading is one line");
        for (const Use& u : p.uses) {
            const QPointF shift = u.rect.topLeft() - p.anchor;
            headings[u.screen].push_back({key, heading->text, heading->source, heading->screenBox.topLeft() + shift});
            for (const Text& t : p.texts) {
                if (t.ground || !roles.bodies.count(t.style)) continue;
                const QPointF at = t.screenBox.topLeft() + shift;
                bodies[u.screen].push_back({key, t.text, t.source, at});
                const QPointF h = heading->screenBox.topLeft() + shift;
                if (std::abs(at.x() - h.x()) > 1 && seen.insert(u.screen + t.source.toStdString() + "x").second)
                    out.push_back(u.screen + " " + key + ": body " + quoted(t.text) + " (" + t.source.toStdString() +
                                  ") starts at x " + fixed(at.x()) + ", its heading at x " + fixed(h.x()) +
                                  "; phrases start at the heading's left edge");
                if (at.y() < heading->screenBox.bottom() + shift.y() - 1 && seen.insert(u.screen + t.source.toStdString() + "y").second)
                    out.push_back(u.screen + " " + key + ": body " + quoted(t.text) + " (" + t.source.toStdString() +
                                  ") starts at y " + fixed(at.y()) + ", above the end of its heading at y " +
                                  fixed(heading->screenBox.bottom() + shift.y()));
            }
        }
    }
    auto agree = [&](const std::map<std::string, std::vector<Place>>& all, const char* what, bool checkX) {
        for (const auto& [screen, places] : all) {
            // The place most panels keep is the one the others break.
            std::map<std::pair<long, long>, int> votes;
            for (const Place& q : places) ++votes[{checkX ? std::lround(q.at.x()) : 0, std::lround(q.at.y())}];
            const auto best = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
            const Place& first = *std::find_if(places.begin(), places.end(), [&](const Place& q) {
                return std::lround(q.at.y()) == best.second && (!checkX || std::lround(q.at.x()) == best.first);
            });
            for (const Place& q : places) {
                const bool off = std::abs(q.at.y() - first.at.y()) > 1 || (checkX && std::abs(q.at.x() - first.at.x()) > 1);
                if (!off || !seen.insert(screen + what + q.source.toStdString()).second) continue;
                out.push_back(screen + ": " + what + " of " + q.key + " " + quoted(q.text, 30) + " (" + q.source.toStdString() +
                              ") starts at (" + fixed(q.at.x()) + ", " + fixed(q.at.y()) + "), that of " + first.key + " " +
                              quoted(first.text, 30) + " (" + first.source.toStdString() + ") at (" + fixed(first.at.x()) + ", " +
                              fixed(first.at.y()) + "); one place for every panel of a screen");
            }
        }
    };
    agree(headings, "heading", true);
    agree(bodies, "body", false);
    return out;
}

// What a salutation asks of the close: "Yours faithfully" after "Dear Sir
// or Madam" (and any reader not named), "Yours sincerely" after a name
// with its title. Empty when the salutation settles nothing (a first name).
inline QString closeFor(const QString& salutation) {
    static const QRegularExpression named(QStringLiteral(R"(^Dear\s(Mr|Ms|Mrs|Miss|Dr|Prof)\.?[\s\x{a0}]+\S)"));
    static const QRegularExpression unnamed(
        QStringLiteral(R"(^Dear\s+(Sir[\s\x{a0}]*(or|/)[\s\x{a0}]*Madam|Sirs?|Madam|[A-Z][a-z]+(\s[A-Z][a-z]+)*\s(Manager|Director|Officer|Team|Department))$)"));
    if (named.match(salutation).hasMatch()) return QStringLiteral("Yours sincerely");
    if (unnamed.match(salutation).hasMatch()) return QStringLiteral("Yours faithfully");
    return {};
}

// A model letter's salutation and close belong together. A salutation or a
// close is a text that holds nothing else ("Dear Mr Reid," / "Yours
// sincerely,"); a picture that shows both is one letter, and so is a screen
// whose pictures show one salutation and one close between them.
inline std::vector<std::string> salutationCloseFaults(const Manifest& m) {
    static const QRegularExpression salutation(QStringLiteral(R"(^(Dear[\s\x{a0}].+?),?$)"));
    static const QRegularExpression close(QStringLiteral(R"(^(Yours[\s\x{a0}]+(faithfully|sincerely|truly)),?$)"));
    struct Found {
        QString text, source;
        std::string key;
    };
    std::vector<std::string> out;
    std::set<std::string> seen;
    auto judge = [&](const Found& s, const Found& c, const std::string& where) {
        QString said = c.text;
        said.replace(QChar(0xA0), ' ');
        const QString want = closeFor(QString(s.text).replace(QChar(0xA0), ' '));
        if (want.isEmpty() || said.startsWith(want)) return;
        if (!seen.insert(s.source.toStdString() + c.source.toStdString()).second) return;
        out.push_back(where + ": salutation " + quoted(s.text) + " (" + s.source.toStdString() + ") takes \"" + want.toStdString() +
                      ",\" but the letter closes " + quoted(c.text) + " (" + c.source.toStdString() + ")");
    };
    std::map<std::string, std::map<QString, Found>> screenSal, screenClose;  // distinct by source
    for (const auto& [key, p] : m.pictures) {
        std::map<QString, Found> sal, clo;
        for (const Text& t : p.texts) {
            const QString x = t.text.trimmed();
            if (auto s = salutation.match(x); s.hasMatch() && !x.contains('\n') && !x.contains(QChar::LineSeparator))
                sal.emplace(t.source, Found{s.captured(1), t.source, key});
            if (auto c = close.match(x); c.hasMatch()) clo.emplace(t.source, Found{c.captured(1), t.source, key});
        }
        for (const auto& [_, s] : sal)
            for (const auto& [__, c] : clo) judge(s, c, key);
        for (const Use& u : p.uses) {
            screenSal[u.screen].insert(sal.begin(), sal.end());
            screenClose[u.screen].insert(clo.begin(), clo.end());
        }
    }
    for (const auto& [screen, sal] : screenSal) {
        const auto& clo = screenClose[screen];
        if (sal.size() == 1 && clo.size() == 1) judge(sal.begin()->second, clo.begin()->second, screen);
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
}

}  // namespace pictures
