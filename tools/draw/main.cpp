// kestu-draw: draws every picture of the course programs from the sources
// under assets/, in the coordinates of the screens that show them.
//
//   kestu-draw --assets DIR --program lessons1 --out DIR [--screen TForm1]
//   kestu-draw --assets DIR --sheets DIR [--program lessons1]
#include "Fonts.h"
#include "Model.h"
#include "Output.h"
#include "Sheets.h"
#include "Tables.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <exception>
#include <string>

#include <unistd.h>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kestu-draw --assets DIR --program lessons1|lessons2 --out DIR [--screen TFormN]\n"
                 "       kestu-draw --assets DIR --sheets DIR [--program lessons1|lessons2]\n");
    return 2;
}

// Qt's chatter (runtime directory and the like) is no use in a build log.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "kestu-draw: %s\n", qPrintable(msg));
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, programName, out, sheets, screen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--assets") ok = value(assets);
        else if (a == "--program") ok = value(programName);
        else if (a == "--out") ok = value(out);
        else if (a == "--sheets") ok = value(sheets);
        else if (a == "--screen") ok = value(screen);
        else ok = false;
        if (!ok) return usage();
    }
    if (assets.empty() || (out.empty() == sheets.empty()) || (!out.empty() && programName.empty())) return usage();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // An empty fontconfig setup: the machine's fonts and rendering rules stay
    // out of the pictures; only the files loadFonts() names are seen.
    struct FontConfig {
        std::string file = (std::filesystem::temp_directory_path() /
                            ("kestu-draw-fonts-" + std::to_string(getpid()) + ".conf")).string();
        FontConfig() {
            std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                   "<fontconfig></fontconfig>\n";
            qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(file));
        }
        ~FontConfig() { std::filesystem::remove(file); }
    } fontConfig;
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");  // numbers in the sources use a full stop whatever the locale
    try {
        kdraw::loadFonts();
        const kdraw::Sources sources = kdraw::loadSources(assets);
        for (const auto& [key, def] : sources.pictures) {
            bool used = false;
            for (const auto& p : kdraw::programNames()) used = used || kdraw::program(p).key(key);
            if (!used) std::fprintf(stderr, "%s: warning: no screen uses picture '%s'\n", def.origin.str().c_str(), key.c_str());
        }
        if (!out.empty()) {
            const auto& prog = kdraw::program(programName);
            if (!screen.empty() && !prog.screen(screen)) throw std::runtime_error("no screen " + screen + " in " + programName);
            kdraw::writeProgram(sources, prog, out, screen);
        } else {
            for (const auto& p : kdraw::programNames())
                if (programName.empty() || programName == p) kdraw::writeSheets(sources, kdraw::program(p), sheets);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestu-draw: %s\n", e.what());
        return 1;
    }
    return 0;
}
