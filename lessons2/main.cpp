#include "runtime/qt/QtMain.h"
#include "lessons2/Program.h"

int main(int argc, char** argv) {
    return kestu::runProgram(argc, argv, kestu::lessons2::pictures(), kestu::lessons2::iconPng(),
                             kestu::lessons2::createScreens);
}
