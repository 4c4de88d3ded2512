// lessons-probe: runs one of the programs on Qt's offscreen platform and drives
// it by commands on standard input, one JSON answer a line. Strict, so that it
// hides no fault: pointer commands reach the active screen unless one is named,
// never a hidden screen; nothing is answered after {"event":"exit"}; and the
// program is torn down as the real ones are, for the leak checker to see.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <cstdlib>

#include "lessons1/Program.h"
#include "lessons2/Program.h"
#include "menu/StartSection.h"
#include "menu/Unit1.h"
#include "runtime/qt/QtPlatform.h"

using namespace kestu;

namespace {

// Makes a JSON string, quotes included. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as
// it is.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, a platform with signed char would see UTF-8 bytes as negative and
            // escape them as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// JSON wants the words; a stream would print a bool as 1 or 0.
const char* b(bool v) { return v ? "true" : "false"; }

// What a `key` command sends: the Qt key, the text its event carries and the modifiers held.
struct KeyName {
    const char* name;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
// Names are matched exactly, case included. Backtab has no modifier here because run() adds Shift
// to it.
constexpr KeyName kKeys[] = {
    {"Tab", Qt::Key_Tab, "\t"},         {"Backtab", Qt::Key_Backtab, ""},  {"Return", Qt::Key_Return, "\r"},
    {"Enter", Qt::Key_Enter, "\r"},     {"Space", Qt::Key_Space, " "},     {"Escape", Qt::Key_Escape, "\x1b"},
    {"Left", Qt::Key_Left, ""},         {"Right", Qt::Key_Right, ""},      {"Up", Qt::Key_Up, ""},
    {"Down", Qt::Key_Down, ""},         {"PageUp", Qt::Key_PageUp, ""},    {"PageDown", Qt::Key_PageDown, ""},
    {"Home", Qt::Key_Home, ""},         {"End", Qt::Key_End, ""},          {"F6", Qt::Key_F6, ""},
    {"ShiftF6", Qt::Key_F6, "", Qt::ShiftModifier},
};

// The switch has no default, so a compiler can warn when a new kind is not named here.
const char* kindName(WindowKind k) {
    switch (k) {
    case WindowKind::Borderless: return "borderless";
    case WindowKind::Tool: return "tool";
    case WindowKind::Ordinary: return "ordinary";
    }
    return "";
}

// Builds one JSON object from the screen's fixed table and the present state of its elements and
// controls. main() calls it before the program starts, so it shows the screens as they were
// created.
std::string dumpScreen(const Screen& s) {
    const ScreenTable& table = s.table();
    std::ostringstream o;
    o << "{\"class\":" << quote(table.cls) << ",\"instance\":" << quote(table.instance)
      << ",\"caption\":" << quote(table.caption) << ",\"left\":" << table.left << ",\"top\":" << table.top
      << ",\"kind\":" << quote(kindName(table.kind)) << ",\"clientWidth\":" << s.clientWidth()
      << ",\"clientHeight\":" << s.clientHeight() << ",\"onClose\":" << b(table.onClose)
      << ",\"onActivate\":" << b(table.onActivate) << ",\"elements\":[";
    bool first = true;
    for (const auto& e : s.elements()) {
        o << (first ? "" : ",") << "{\"name\":" << quote(e->name()) << ",\"left\":" << e->rect().x
          << ",\"top\":" << e->rect().y << ",\"width\":" << e->rect().w << ",\"height\":" << e->rect().h
          << ",\"pictureWidth\":" << e->picture().width() << ",\"pictureHeight\":" << e->picture().height()
          << ",\"alignClient\":" << b(e->table().alClient) << ",\"visible\":" << b(e->Visible())
          << ",\"enabled\":" << b(e->Enabled()) << ",\"cursor\":\""
          << (e->cursor() == Cursor::Hand ? "hand" : "arrow") << "\",\"events\":[";
        // The comma operator puts both the output and the change of `sep` under the `if`, so Click
        // gets a comma only when MouseMove stands before it.
        const char* sep = "";
        if (e->OnMouseMove) o << "\"MouseMove\"", sep = ",";
        if (e->OnClick) o << sep << "\"Click\"";
        o << "]}";
        first = false;
    }
    o << "],\"controls\":[";
    first = true;
    for (const auto& c : s.controls()) {
        o << (first ? "" : ",") << "{\"name\":" << quote(c->name()) << ",\"left\":" << c->rect().x
          << ",\"top\":" << c->rect().y << ",\"width\":" << c->rect().w << ",\"height\":" << c->rect().h
          << ",\"visible\":" << b(c->Visible()) << "}";
        first = false;
    }
    o << "]}";
    return o.str();
}

// Runs queued commands one at a time on the GUI thread. next() takes a line, run() carries it out
// and returns its answer, and next() prints it, unless the command started a modal run: then
// answerPending() has already answered. `busy_` is true from the start of a command until its
// answer, and it decides which of the two speaks.
class Probe {
public:
    // The modal hook holds `this`, so the probe has to exist for as long as modal runs can start.
    Probe(Program& program, QtPlatform& platform) : program_(program), platform_(platform) {
        platform.onModalLoop = [this](Screen&) { answerPending(); };
        // An error box is reported as an event, not as an answer, so its line can come between a
        // command and that command's answer.
        platform.onErrorBox = [](const std::string& title, const std::string& text) {
            say("{\"event\":\"errorbox\",\"title\":" + quote(title) + ",\"text\":" + quote(text) + "}");
        };
    }

    // Standard output is buffered in blocks when it goes to a pipe; without the flush, a caller
    // waiting for the answer before sending its next command would wait forever.
    static void say(const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    // The reader thread gets here only through calls queued to the GUI thread, so the queue needs
    // no lock.
    void enqueue(std::string line) {
        queue_.push_back(std::move(line));
        schedule();
    }

private:
    // A zero timer lets the current handler return first, and it also fires in a nested event
    // loop, which is how commands reach a modal run. Extra calls do no harm, since next() returns
    // when there is nothing to do.
    void schedule() { QTimer::singleShot(0, qApp, [this] { next(); }); }

    // A command that starts a modal run is answered when the run waits for
    // input; the following commands then run inside it.
    void answerPending() {
        // Nothing is owed when no command started the modal run, or when the command was answered
        // already.
        if (!busy_) return;
        // Cleared before anything else can run, so that the next() still waiting further up the
        // stack does not answer the same command again.
        busy_ = false;
        say(okAnswer(current_));
        if (!queue_.empty()) schedule();
    }

    // Only the command word is repeated: "press left TForm2" gives {"ok":"press"}.
    static std::string okAnswer(const std::string& line) {
        return "{\"ok\":" + quote(line.substr(0, line.find(' '))) + "}";
    }

    // One command at a time; none once the program is ending, so that
    // nothing is answered after its end.
    void next() {
        if (program_.ending()) queue_.clear();
        // A command with its own event loop, such as `wait`, lets timers fire while it runs. They
        // must not start another command; the outer next() schedules the rest when it is done.
        if (busy_ || queue_.empty()) return;
        // The next command must not start inside a modal loop that is on its way out. The line
        // stays in the queue and is tried again after a millisecond.
        if (platform_.modalLoopExiting()) {
            QTimer::singleShot(1, qApp, [this] { next(); });
            return;
        }
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        // The reader's marker for the end of input, which gets no answer. It closes the main
        // screen, and being queued last it comes after the commands before it.
        if (line == "\x04") {  // end of input
            program_.Close(program_.mainScreen());
            return;
        }
        busy_ = true;
        // answerPending() takes the command's name from here, as it may be called before run()
        // returns.
        current_ = line;
        const std::string answer = run(line);
        // If `press` opened a modal run, its answer went out when that run began to wait, and
        // later commands ran inside this call. Now `busy_` is false and the answer from run() is
        // dropped.
        if (busy_) {
            busy_ = false;
            say(answer);
        }
        if (!queue_.empty()) schedule();
    }

    // The optional last word names a screen class; without it the active screen is meant. The
    // result can be null in either case, and callers have to check it.
    Screen* screenFor(std::istringstream& in) {
        std::string cls;
        if (in >> cls) return program_.find(cls);
        return program_.activeScreen();
    }

    // The pointer reaches only a screen that is shown: the active one, or the one named.
    std::string pointerScreen(std::istringstream& in, Screen*& s) {
        // Returns an empty string when the screen may be used and sets `s`; otherwise returns the
        // finished error answer. Words left over are refused, so a mistyped command does not pass
        // as a valid one.
        s = screenFor(in);
        if (!s) return error("no such screen");
        std::string extra;
        if (in >> extra) return error("unexpected " + extra);
        if (!s->shown()) return error(std::string(s->table().cls) + " is not shown");
        return {};
    }

    std::string error(const std::string& what) { return "{\"error\":" + quote(what) + "}"; }

    // Elements and controls share the "visible" list, while "disabled" holds elements only.
    std::string stateOf(Screen& s) {
        std::ostringstream o;
        o << "{\"screen\":" << quote(s.table().cls) << ",\"shown\":" << b(s.shown())
          << ",\"active\":" << b(program_.activeScreen() == &s) << ",\"visible\":[";
        const char* sep = "";
        for (const auto& e : s.elements())
            if (e->Visible()) o << sep << quote(e->name()), sep = ",";
        for (const auto& c : s.controls())
            if (c->Visible()) o << sep << quote(c->name()), sep = ",";
        o << "],\"disabled\":[";
        sep = "";
        for (const auto& e : s.elements())
            if (!e->Enabled()) o << sep << quote(e->name()), sep = ",";
        o << "],\"vars\":{";
        sep = "";
        for (const auto& v : s.vars()) {
            o << sep << quote(v.name) << ":";
            // Flags are written as true or false, other variables as numbers, though both are
            // stored as a number.
            if (v.flag)
                o << b(v.value != 0);
            else
                o << v.value;
            sep = ",";
        }
        // A focused element comes before a focused control; with neither, the value is a bare null
        // and not the string "null".
        o << "},\"cursor\":\"" << (s.cursor() == Cursor::Hand ? "hand" : "arrow") << "\",\"focus\":"
          << (s.focused()          ? quote(s.focused()->name())
              : s.focusedControl() ? quote(s.focusedControl()->name())
                                   : "null")
          << ",\"focusAt\":";
        if (const auto p = s.focusPoint())
            o << "[" << p->x << "," << p->y << "]";
        else
            o << "null";
        o << ",\"focusVia\":";
        if (const auto p = s.focusVia())
            o << "[" << p->x << "," << p->y << "]";
        else
            o << "null";
        o << "}";
        return o.str();
    }

    // `phrases`: one row per entry drawn in this program, at its first place
    // here. `phrases QUERY`: what the phrasebook's search field shows for the
    // rest of the line (entries of both programs), at the first place in this
    // program where there is one, else its first place.
    std::string phrases(std::istringstream& in) {
        std::string query;
        // Takes the rest of the line with the space after the command word, so a query of blanks
        // only counts as none.
        std::getline(in, query);
        const PhraseBook& book = program_.phrases();
        const std::string& self = program_.programName();
        std::vector<const Phrase*> rows;
        if (query.find_first_not_of(" \t") == std::string::npos) {
            for (const Phrase& p : book.phrases)
                if (p.firstPlace(self)) rows.push_back(&p);
        } else {
            // The search returns indexes into the book's phrases, and the rows keep its order.
            for (std::size_t i : PhraseSearch(book.phrases).find(query)) rows.push_back(&book.phrases[i]);
        }
        std::ostringstream o;
        o << "{\"phrases\":[";
        const char* sep = "";
        for (const Phrase* p : rows) {
            const PhrasePlace* at = p->firstPlace(self);
            // front() needs a phrase with at least one place. Only search rows can get here, since
            // the listing without a query takes just the phrases placed in this program.
            if (!at) at = &p->places.front();
            o << sep << "{\"en\":" << quote(p->en) << ",\"ru\":" << quote(p->ru) << ",\"uz\":" << quote(p->uz)
              << ",\"section\":" << book.sectionIn(*p, at->program) << ",\"program\":" << quote(at->program) << ",\"screen\":"
              << quote(at->screen) << ",\"picture\":" << quote(at->element) << ",\"key\":" << quote(at->picture) << "}";
            sep = ",";
        }
        o << "]}";
        return o.str();
    }

    // Tries the commands in turn and returns the answer as a JSON line. Arguments and screen are
    // checked before anything is done, so a refused command leaves the program as it was. The call
    // can last long: a modal run started by a command happens inside it.
    std::string run(const std::string& line) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        // Looser than pointerScreen(): hidden screens are accepted and further words ignored.
        // Commands that inspect, close or resize use it.
        auto needScreen = [&](Screen*& s) {
            s = screenFor(in);
            return s != nullptr;
        };
        Screen* s = nullptr;
        if (cmd == "move") {
            int x, y;
            if (!(in >> x >> y)) return error("usage: move X Y [TFormN]");
            if (auto e = pointerScreen(in, s); !e.empty()) return e;
            // Kept only after the checks, so a refused move leaves the old position. Later
            // presses, releases and clicks act at this point, whichever screen they name; before
            // the first move it is 0, 0.
            x_ = x, y_ = y;
            s->pointerMove(x, y);
            return "{\"ok\":\"move\"}";
        }
        if (cmd == "press" || cmd == "release") {
            Button btn = Button::Left;
            // Screen classes begin with T, so another first letter means a button name. The blanks
            // have to be skipped first, or peek() would see the space in "press TForm2" and take
            // the class for a button.
            if (in >> std::ws; in.peek() != 'T' && in.peek() != EOF) {
                std::string which;
                in >> which;
                if (which != "left" && which != "right" && which != "middle") return error("unknown button");
                btn = which == "right" ? Button::Right : which == "middle" ? Button::Middle : Button::Left;
            }
            if (auto e = pointerScreen(in, s); !e.empty()) return e;
            if (cmd == "press")
                s->pointerPress(btn, x_, y_);
            else
                s->pointerRelease(btn, x_, y_);
            return "{\"ok\":" + quote(cmd) + "}";
        }
        if (cmd == "click" || cmd == "dblclick") {
            if (auto e = pointerScreen(in, s); !e.empty()) return e;
            s->pointerPress(Button::Left, x_, y_);
            s->pointerRelease(Button::Left, x_, y_);
            // The first click may have ended the program, and then the second must not be sent.
            // The `true` marks the second press as the double one.
            if (cmd == "dblclick" && !program_.ending()) {
                s->pointerPress(Button::Left, x_, y_, true);
                s->pointerRelease(Button::Left, x_, y_);
            }
            return "{\"ok\":" + quote(cmd) + "}";
        }
        if (cmd == "key") {
            // A real key press and release through the window, as a learner's keyboard sends them.
            std::string name;
            if (!(in >> name)) return error("usage: key NAME [TFormN]");
            const KeyName* k = nullptr;
            for (const KeyName& candidate : kKeys)
                if (name == candidate.name) k = &candidate;
            if (!k) return error("unknown key " + name);
            if (auto e = pointerScreen(in, s); !e.empty()) return e;
            // The native window exists only once Qt has created it, so the handle can be null.
            QWindow* window = platform_.window(*s)->windowHandle();
            if (!window) return error(std::string(s->table().cls) + " has no window");
            // Qt reports Shift+Tab as Key_Backtab with Shift held, so the modifier is added here.
            const Qt::KeyboardModifiers mods = k->key == Qt::Key_Backtab ? Qt::ShiftModifier : k->modifiers;
            // The press may close the window and delete it. QPointer then turns null, and no
            // release goes to a dead object.
            QPointer<QWindow> alive(window);
            QKeyEvent press(QEvent::KeyPress, k->key, mods, QString::fromLatin1(k->text));
            // sendEvent() returns only when the event has been handled, so a modal run opened by
            // the key takes place inside this line.
            QCoreApplication::sendEvent(window, &press);
            if (alive && !program_.ending()) {
                QKeyEvent release(QEvent::KeyRelease, k->key, mods, QString::fromLatin1(k->text));
                QCoreApplication::sendEvent(alive.data(), &release);
            }
            return "{\"ok\":\"key\"}";
        }
        if (cmd == "close") {
            // The screen need not be shown or active here, unlike for pointer and key commands.
            if (!needScreen(s)) return error("no such screen");
            // The window system's close, as a learner's window manager sends it.
            platform_.closeRequest(*s);
            return "{\"ok\":\"close\"}";
        }
        if (cmd == "resize") {
            int w, h;
            if (!(in >> w >> h)) return error("usage: resize W H [TFormN]");
            if (!needScreen(s)) return error("no such screen");
            // Checked before setClientSize(), so borderless and tool windows keep their size.
            if (s->table().kind != WindowKind::Ordinary) return error("only ordinary windows can be resized");
            platform_.window(*s)->setClientSize(w, h);
            return "{\"ok\":\"resize\"}";
        }
        if (cmd == "state") {
            if (!needScreen(s)) return error("no such screen");
            return stateOf(*s);
        }
        if (cmd == "ring") {
            // The focus ring as the window draws it: its rectangle, none while hidden.
            if (!needScreen(s)) return error("no such screen");
            // With the part of the client area the window shows (scrolled or not) and the reading ring's picture.
            const Canvas* canvas = platform_.window(*s)->canvas();
            // A rectangle without area becomes null; one at 10, 20 of size 30 by 40 becomes
            // [10,20,30,40].
            const auto rect = [](const QRect& r) {
                return r.isEmpty() ? std::string("null")
                                   : "[" + std::to_string(r.x()) + "," + std::to_string(r.y()) + "," +
                                         std::to_string(r.width()) + "," + std::to_string(r.height()) + "]";
            };
            return "{\"ring\":" + rect(canvas->focusRing()) +
                   ",\"view\":" + rect(canvas->visibleRegion().boundingRect()) +
                   ",\"reading\":" + (s->reading() ? quote(s->reading()->name()) : "null") + "}";
        }
        if (cmd == "phrases") return phrases(in);
        if (cmd == "screens") {
            std::ostringstream o;
            o << "{\"shown\":[";
            const char* sep = "";
            for (const auto& sc : program_.screens())
                if (sc->shown()) o << sep << quote(sc->table().cls), sep = ",";
            // There may be no active screen, which is written as null.
            Screen* active = program_.activeScreen();
            o << "],\"active\":" << (active ? quote(active->table().cls) : "null") << "}";
            return o.str();
        }
        if (cmd == "pixel") {
            int x, y;
            if (!(in >> x >> y)) return error("usage: pixel X Y [TFormN]");
            if (!needScreen(s)) return error("no such screen");
            // Valid positions run from 0 to size minus 1: in a client area 800 wide, x may be 799
            // but not 800.
            if (x < 0 || y < 0 || x >= s->clientWidth() || y >= s->clientHeight())
                return error("outside the client area");
            // What the window paints there, text box included, at its pixel density
            // (from the canvas, which holds the client area, scrolled into view or not).
            const QImage img = platform_.window(*s)->canvas()->grab(QRect(x, y, 1, 1)).toImage();
            if (img.isNull()) return error("cannot draw the window");
            // At a pixel density of 2 the grabbed point is 2 by 2 pixels; the top left one stands
            // for it.
            const QRgb p = img.pixel(0, 0);
            return "{\"pixel\":[" + std::to_string(qRed(p)) + "," + std::to_string(qGreen(p)) + "," +
                   std::to_string(qBlue(p)) + "]}";
        }
        if (cmd == "snapshot") {
            std::string file;
            // The file name ends at the first blank, and a word after it is read as the screen
            // class. The format is PNG whatever the extension.
            if (!(in >> file)) return error("usage: snapshot FILE [TFormN]");
            if (!needScreen(s)) return error("no such screen");
            if (!platform_.window(*s)->grabClient().save(QString::fromStdString(file), "PNG"))
                return error("cannot write " + file);
            return "{\"snapshot\":" + quote(file) + "}";
        }
        if (cmd == "wait") {
            int ms;
            if (!(in >> ms) || ms < 0) return error("usage: wait MS");
            // A nested event loop rather than a sleep, so that the program's timers and painting
            // go on during the wait. `busy_` stays true, which holds back the commands that arrive
            // meanwhile.
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
            return "{\"waited\":" + std::to_string(ms) + "}";
        }
        if (cmd.empty()) return error("empty command");
        return error("unknown command: " + cmd);
    }

    Program& program_;
    QtPlatform& platform_;
    // Touched on the GUI thread only, like the fields below.
    std::deque<std::string> queue_;
    std::string current_;
    bool busy_ = false;
    int x_ = 0, y_ = 0;
};

// Goes to standard error, since standard output carries the JSON lines.
int usage() {
    std::cerr << "usage: lessons-probe lessons1|lessons2 [--dump | --section N[:ru|uz]]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string name = argv[1];
    const bool dump = argc > 2 && std::string(argv[2]) == "--dump";
    if (name != "lessons1" && name != "lessons2") return usage();
    // As the programs take it: the section opened by the menu's clicks once it is up.
    std::string sectionError;
    // Arguments are read from the third on; with only the program name given the range is empty.
    const auto section = menu::parseSectionStart(std::vector<std::string>(argv + 2, argv + argc), sectionError,
                                                 std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (!sectionError.empty()) {
        std::cerr << "lessons-probe: " << sectionError << "\n";
        return 2;
    }

    // Has to be set before the QApplication is made, as its constructor chooses the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown only the first argument, so the probe's own options do not reach it.
    // QApplication keeps a reference to this count, so the variable must live as long as `app`.
    int qargc = 1;
    QApplication app(qargc, argv);
    // Otherwise Qt would leave exec() by itself when the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    const bool one = name == "lessons1";
    // Held by pointer so that the program can be destroyed at a chosen point below, before the
    // exit event is printed.
    auto owned = std::make_unique<Program>(platform, applicationTitle(name),
                                           one ? lessons1::pictures() : lessons2::pictures());
    Program& program = *owned;
    try {
        (one ? lessons1::createScreens : lessons2::createScreens)(program);
    } catch (const std::logic_error& e) {
        std::cerr << name << ": " << e.what() << "\n";
        // As at the other ends of main(), the windows go before the program does.
        platform.destroyWindows();
        return 1;
    }

    // Describes the program without starting it or entering the event loop.
    if (dump) {
        std::string out = "{\"program\":" + quote(name) + ",\"title\":" + quote(program.title()) + ",\"screens\":[";
        for (std::size_t i = 0; i < program.screens().size(); ++i)
            out += (i ? "," : "") + dumpScreen(*program.screens()[i]);
        out += "],\"launch\":{";
        // The cast is unchecked: the main screen of both programs has to be a menu::TForm1.
        const auto& launch = static_cast<const menu::TForm1&>(program.mainScreen()).launchTable();
        for (const auto* list : {&launch.uzbek, &launch.russian}) {
            out += list == &launch.uzbek ? "\"uzbek\":[" : ",\"russian\":[";
            for (std::size_t i = 0; i < list->size(); ++i)
                out += (i ? "," : "") + quote((*list)[i] ? (*list)[i]->table().cls : "");
            out += "]";
        }
        Probe::say(out + "}}");
        platform.destroyWindows();
        return 0;
    }

    Probe probe(program, platform);
    program.start();
    // The timer is set before the reader thread exists and fires once events are processed.
    // `start` is copied because the lambda runs later.
    if (section) QTimer::singleShot(0, qApp, [&program, start = *section] {
        menu::openSection(program, start);
    });
    // Reads standard input until its end, or until the program has ended.
    int wake[2];
    // Writing to this pipe wakes the reader from poll() when the program ends while standard input
    // is still open.
    if (::pipe2(wake, O_CLOEXEC) != 0) return 1;
    // The thread does not use the program or the probe itself; it hands each line to the GUI
    // thread as a queued call.
    std::thread reader([&probe, stop = wake[0]] {
        std::string pending;
        char buf[4096];
        for (;;) {
            pollfd fds[2] = {{0, POLLIN, 0}, {stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                // A signal interrupted the wait, which is no reason to stop reading.
                if (errno == EINTR) continue;
                break;
            }
            // Checked before standard input: once the event loop is over, further commands have
            // nobody to run them, so the end marker is not sent either.
            if (fds[1].revents) return;
            const ssize_t n = ::read(0, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            // Zero is the end of input and a negative count a read error; both lead to the end
            // marker below.
            if (n <= 0) break;
            pending.append(buf, std::size_t(n));
            // One read may hold several lines or part of one. After "mo" and then "ve 1 2\nst",
            // the line "move 1 2" is passed on and "st" waits for more.
            for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
                std::string line = pending.substr(0, eol);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // The line is copied into the call, because it runs after this loop has moved on.
                // Queued calls to one receiver keep their order, so commands run in the order they
                // were read.
                QMetaObject::invokeMethod(qApp, [&probe, line] { probe.enqueue(line); }, Qt::QueuedConnection);
            }
        }
        // A last line without a line break still counts as a command.
        if (!pending.empty())
            QMetaObject::invokeMethod(qApp, [&probe, pending] { probe.enqueue(pending); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(qApp, [&probe] { probe.enqueue("\x04"); }, Qt::QueuedConnection);
    });
    const int rc = QApplication::exec();
    // The result does not matter, but without this write join() would wait for as long as standard
    // input stays open.
    [[maybe_unused]] auto n = ::write(wake[1], "x", 1);
    // The thread polls the pipe and its queued calls refer to the probe, so it has to finish
    // before either goes away.
    reader.join();
    ::close(wake[0]);
    ::close(wake[1]);
    platform.destroyWindows();
    owned.reset();  // closes the sound device like the programs do
    // Printed when windows and program are gone, so a caller that reads it knows the teardown has
    // run.
    Probe::say("{\"event\":\"exit\"}");
    return rc;
}
