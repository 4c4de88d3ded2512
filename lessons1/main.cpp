#include "runtime/qt/QtMain.h"
#include "lessons1/Program.h"

int main(int argc, char** argv) {
    return kestu::runProgram(argc, argv, kestu::lessons1::pictures(), kestu::lessons1::iconPng(),
                             kestu::lessons1::createScreens);
}
