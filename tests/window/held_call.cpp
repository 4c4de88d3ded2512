// Preloaded into a program to hold its main thread inside a library call:
// the connection to the display never comes back. Says so on standard error
// first, so that a test knows when the program is held.
#include <unistd.h>

#include <cstring>

struct xcb_connection_t;
struct xcb_auth_info_t;

namespace {

[[noreturn]] void hold() {
    static const char said[] = "held in the display connection\n";
    [[maybe_unused]] auto n = ::write(2, said, std::strlen(said));
    for (;;) ::pause();
}

}  // namespace

extern "C" xcb_connection_t* xcb_connect(const char*, int*) { hold(); }
extern "C" xcb_connection_t* xcb_connect_to_display_with_auth_info(const char*, xcb_auth_info_t*, int*) { hold(); }
