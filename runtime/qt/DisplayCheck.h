// Connecting to the window system, as every program of the course starts:
// while the application object is made, Qt's messages are held back, so that
// a display that cannot be used (none set, unreachable, malformed, a window
// system Qt does not have) ends the program with one line of ours and status
// 1 instead of Qt's abort; once it is made they are passed on as they came.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace kestu {

class DisplayCheck {
public:
    // Holds Qt's messages from now on; `program` starts the line that says
    // why no window can open.
    explicit DisplayCheck(std::string program);
    ~DisplayCheck();  // as connected() when it was not called
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application object is made: the messages held go on as they came.
    void connected();

    struct HeldMessage {
        QtMsgType type;
        std::string category;
        QString text;
    };

private:
    std::string program_;
    std::vector<HeldMessage> held_;
    QtMessageHandler previous_ = nullptr;
    bool holding_ = true;
};

// What keeps a window from opening, from the environment the program runs in.
std::string noDisplayReason();

}  // namespace kestu
