// The drawing tool itself: same sources give the same bytes, keys without
// sources still build, and faulty sources are refused with a place to look.
#include "Manifest.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace pictures {
namespace {

// Runs kestu-draw as a separate process, on the real assets or on small sources written to a
// temporary folder, and judges it by exit code, error output and the files it leaves. draw starts
// the tool and waits for it; TempDir holds sources and output while a test needs them. Where
// drawing succeeds, the tests go on to the files, comparing whole bytes, sizes or single pixels;
// where it must fail, they look for the message.
struct ToolRun {
    // Kept apart from the tool's own codes: -1 means it did not end normally, 1 that it refused
    // its sources.
    int code = -1;
    std::string err;
};

ToolRun draw(const QStringList& args) {
    QProcess p;
    p.start(KESTU_DRAW, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError().toStdString()};
}

// Removes its folder when it goes out of scope, so an ASSERT that returns early from a test leaves
// nothing behind.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("kestu-draw-test-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // An empty name gives the folder itself; joining it as a path would add a trailing separator.
    QString q(const std::string& sub = {}) const { return QString::fromStdString((sub.empty() ? path_ : path_ / sub).string()); }

private:
    fs::path path_;
};

class Drawing : public ::testing::TestWithParam<std::string> {};

TEST_P(Drawing, TwiceGivesTheSameBytes) {
    TempDir dir("twice-" + GetParam());
    for (const char* run : {"a", "b"}) {
        const ToolRun r = draw({"--assets", KESTU_ASSETS_DIR, "--program", QString::fromStdString(GetParam()), "--out",
                            dir.q(run), "--screen", "TForm1"});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    int files = 0;
    for (const auto& f : fs::recursive_directory_iterator(dir.path() / "a")) {
        if (!f.is_regular_file()) continue;
        const fs::path rel = fs::relative(f.path(), dir.path() / "a");
        EXPECT_EQ(readBytes(f.path()), readBytes(dir.path() / "b" / rel)) << rel;
        ++files;
    }
    // Two runs that wrote next to nothing would agree trivially; this floor makes sure there was
    // something to compare.
    EXPECT_GT(files, 30);
}

INSTANTIATE_TEST_SUITE_P(Programs, Drawing, ::testing::Values("lessons1", "lessons2"));

TEST(Tool, DrawsFlaggedPlaceholdersForKeysWithoutSources) {
    TempDir dir("placeholders");
    // The folder exists but holds no sources, and the tool must still exit with 0.
    fs::create_directories(dir.path() / "assets");
    const ToolRun r = draw({"--assets", dir.q("assets"), "--program", "lessons1", "--out", dir.q("out"), "--screen", "TForm1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Manifest m = loadManifest(dir.path() / "out");
    ASSERT_FALSE(m.pictures.empty());
    EXPECT_TRUE(m.iconPlaceholder);
    for (const auto& [key, p] : m.pictures) {
        EXPECT_TRUE(p.placeholder) << key;
        // Takes the size from the JPEG itself, so the manifest's figures are checked against the
        // file it names.
        const JpegHeader h = scanJpeg(readBytes(m.dir / p.file));
        EXPECT_EQ(h.width, p.width) << key;
        EXPECT_EQ(h.height, p.height) << key;
    }
}

// A marker is the sheet beneath with one part of its letter redrawn in a
// highlight style: outside those words it must match the sheet exactly.
TEST(Tool, AMarkerMatchesTheSheetBeneathOutsideItsHighlightedWords) {
    TempDir dir("marker");
    fs::create_directories(dir.path() / "assets");
    std::ofstream(dir.path() / "assets" / "sheet.yaml") << R"(
styles:
  body: {font: PT Serif, size: 15, color: "#333333"}
  body-hi: {base: body, color: "#c00070", underline: true}
layers:
  letter:
    - {id: greeting, text: "Dear Madam,", box: [100, 100, 200, 30], style: body}
    - {id: closing, text: "Sir", box: [551, 470, 40, 20], style: body}
pictures:
  menu/title:
    draw:
      - {rect: picture, fill: {linear: [0, 0, 1, 1], stops: [[0, "#f4f0e6"], [1, "#d8e4f0"]]}}
      - {layer: letter}
  menu/help:
    like: menu/title
    restyle: {body: body-hi}
    within: [closing]
)";
    const ToolRun r = draw({"--assets", dir.q("assets"), "--program", "lessons1", "--out", dir.q("out"), "--screen", "TForm1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Manifest m = loadManifest(dir.path() / "out");
    const Picture& sheet = m.pictures.at("menu/title");
    const Picture& marker = m.pictures.at("menu/help");
    // Both texts have style body, but within names only closing, so the greeting is not restyled
    // and must not appear among the marker's texts.
    ASSERT_EQ(marker.texts.size(), 1u);
    EXPECT_EQ(marker.texts[0].text, "Sir");
    EXPECT_FALSE(marker.texts[0].ground);
    bool samePlace = false;
    // Compared in screen coordinates, since each picture's own box counts from its own corner.
    for (const Text& t : sheet.texts) samePlace = samePlace || (t.text == "Sir" && t.screenBox == marker.texts[0].screenBox);
    EXPECT_TRUE(samePlace);
    const QRect words = marker.texts[0].box.toAlignedRect();
    const QRect near = words.adjusted(-4, -4, 4, 4);  // JPEG rings a little around the changed words

    const Rgb a = decode(readBytes(m.dir / marker.file)), b = decode(readBytes(m.dir / sheet.file));
    double outside = 0;
    int outsideCount = 0, maxInside = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* ca = a.at(x, y);
            // The anchor is where the marker's corner lies on the sheet: with an anchor of (540,
            // 460), marker pixel (3, 2) is held against sheet pixel (543, 462).
            const unsigned char* cb = b.at(x + int(marker.anchor.x()), y + int(marker.anchor.y()));
            // Sums three channels, so it runs from 0 to 765. A pixel wholly inside a letter's
            // stroke goes from #333333 to #c00070, a difference of 141 + 51 + 61 = 253; the 150
            // asked below leaves room for soft edges and JPEG loss.
            const int d = std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]);
            if (words.contains(x, y)) {
                maxInside = std::max(maxInside, d);
            } else if (!near.contains(x, y)) {
                // Pixels in the 4 px ring between the two rectangles count on neither side.
                outside += d;
                ++outsideCount;
            }
        }
    // Without this a marker left unchanged would pass, as it matches the sheet everywhere.
    EXPECT_GT(maxInside, 150);
    ASSERT_GT(outsideCount, 0);
    EXPECT_LT(outside / outsideCount, 2.0) << "mean difference outside the words";
}

TEST(Tool, RefusesFaultySourcesNamingTheFileAndLine) {
    struct Case {
        const char* name;
        const char* yaml;
        const char* message;
    };
    const Case cases[] = {
        {"misspelt property",
         "pictures:\n  menu/help:\n    draw:\n      - rect: picture\n        fil: white\n",
         "bad.yaml:5: unknown property 'fil'"},
        {"unknown style",
         "pictures:\n  menu/help:\n    draw:\n      - {rect: picture, style: nothing}\n",
         "bad.yaml:4: unknown style 'nothing'"},
        {"glyph missing from the font",
         "pictures:\n  menu/help:\n    draw:\n      - {rect: picture, fill: white}\n"
         "      - {text: \"Помощь\", box: picture, font: Dancing Script}\n",
         "bad.yaml:5: font 'Dancing Script' has no glyph for U+041F"},
        {"text too large for its box",
         "pictures:\n  menu/help:\n    draw:\n      - {rect: picture, fill: white}\n"
         "      - {text: \"Help for the learner\", box: picture, fit: true}\n",
         "bad.yaml:5: text needs"},
        {"restyle that changes nothing",
         "styles: {a: {fill: white}, b: {fill: black}}\npictures:\n"
         "  menu/help:\n    draw: [{rect: picture, style: a}]\n"
         "  menu/help-hi:\n    like: menu/help\n    restyle: {c: b}\n",
         "bad.yaml:5: restyle 'c' changes nothing"},
        {"picture drawn from itself",
         "pictures:\n  menu/help:\n    draw: [{picture: menu/help}]\n",
         "drawn from itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the bad.yaml of the one before is gone and no message can
        // come from it.
        TempDir dir("faulty");
        fs::create_directories(dir.path() / "assets");
        std::ofstream(dir.path() / "assets" / "bad.yaml") << c.yaml;
        const ToolRun r = draw({"--assets", dir.q("assets"), "--program", "lessons1", "--out", dir.q("out"), "--screen", "TForm1"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace pictures
