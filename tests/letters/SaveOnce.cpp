// One save, for a test that watches its system calls from outside:
//   letters_save_once letter PATH TEXT    writeLetter
//   letters_save_once copy FOLDER TEXT    an autosave copy; prints its path
#include <cstdio>
#include <string>

#include "letters/Autosave.h"
#include "letters/LetterFile.h"

int main(int argc, char** argv) {
    using namespace kestu::letters;
    if (argc != 4) return 2;
    const std::string what = argv[1];
    std::string why;
    int err = 0;
    if (what == "letter") {
        if (writeLetter(argv[2], argv[3], why, &err)) return 0;
    } else if (what == "copy") {
        AutosaveSlot slot(argv[2]);
        if (slot.write({"", ""}, argv[3], err)) {
            std::printf("%s\n", slot.path().c_str());
            return 0;
        }
        why = std::to_string(err);
    }
    std::fprintf(stderr, "letters_save_once: %s\n", why.c_str());
    return 1;
}
