// Each layout rule catches a small fixture that breaks it, and lets pass the
// same fixture's items that keep it: the fixtures are drawn by kestu-draw
// for the main menu of part one, whose other keys become placeholders.
#include "Manifest.h"
#include "Rules.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace pictures {
namespace {

// Proves each layout rule on pictures that kestu-draw has really drawn, not on a hand-built
// manifest. A table pairs a YAML fixture with a rule function, the number of faults expected and
// phrases from their messages. One parameterised test writes the fixture to a temporary folder,
// runs the tool as a separate process, loads the manifest it wrote and hands that to the rule.
// Count and phrases together show that the faulty items are reported and the sound ones beside
// them are not.
struct Case {
    // Ends up both in the test's name and in its temporary folder's name, so it must be unique in
    // the table and made of letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* yaml;  // the fixture: pictures of TForm1, client 612 x 511
    std::function<std::vector<std::string>(const Manifest&)> rule;
    size_t faults;                  // how many it must report
    std::vector<std::string> says;  // words each of which some message must hold
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The edge rule needs the client size besides the manifest; its case binds this one in a lambda to
// fit the common signature.
const ClientSizes kMenu{{"TForm1", QSizeF(612, 511)}};

// Some sound items come close to breaking their rule. Grey #8a8a8a on white is about 3.5:1, less
// than the 4.5:1 asked at 15 px, yet passes at size 24. In the edge fixture the box at x 540, 100
// wide with a 2 px stroke centred on its outline, reaches 540 + 100 + 1 = 641, past 612; the
// strokeless band from -10 to 630 and the ellipse marked bleed also cross the edge and go
// unreported.
const Case kCases[] = {
    {"LowContrastText",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dark enough", box: [100, 100, 300, 30], color: "#595959"}
      - {text: "Big and grey", box: [100, 150, 300, 40], size: 24, color: "#8a8a8a"}
      - {text: "Too faint", box: [100, 200, 300, 30], color: "#9a9a9a"}
)",
     contrastFaults, 1,
     {"lessons1/menu/list: text \"Too faint\" (fixture.yaml:7)", "#9a9a9a on #ffffff is 2.8", "needs 4.5:1 at 15 px"}},
    {"LowContrastControl",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: "#202020"}
      - {arrow: [[100, 100], [180, 100]], head: [16, 24], stroke_width: 8, fill: "#e07030"}
      - {polygon: [[100, 200], [140, 180], [140, 220]], fill: "#3a2020", control: true}
      - {polygon: [[200, 200], [240, 180], [240, 220]], fill: "#3a2020"}
)",
     contrastFaults, 1,
     {"control polygon (fixture.yaml:6)", "needs 3:1"}},
    {"FrameCutByTheClientEdge",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {rect: [20, 20, 100, 60], stroke: black, stroke_width: 2}
      - {rect: [-10, 300, 640, 20], fill: "#eeeeee"}
      - {ellipse: [500, 400, 200, 200], fill: "#dddddd", bleed: true}
      - {ellipse: [-100, -100, 300, 300], fill: {radial: [0.5, 0.5, 0.5], stops: [[0, "#ff000080"], [1, "#ff000000"]]}}
      - {rect: [20, 420, 100, 40], fill: "#c0c0ff", glow: {blur: 4, color: "#0000ff"}}
      - {rect: [540, 100, 100, 80], radius: 8, stroke: "#333333", stroke_width: 2}
)",
     [](const Manifest& m) { return edgeFaults(m, kMenu); }, 1,
     {"TForm1.Image16 (lessons1/menu/list): rect (fixture.yaml:10) reaches 641.0, past the right client edge at 612.0"}},
    {"PunctuationAloneOnALine",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {text: "Further to our call yesterday,\u00a0…", box: [100, 100, 400, 30]}
      - {text: "Further to our call yesterday,\u2028…", box: [100, 200, 400, 60]}
)",
     punctuationLineFaults, 1,
     {"line 2 of \"Further to our call yesterday, / …\" (fixture.yaml:6) holds only \"…\""}},
    {"TitleOrUnitWrappedAway",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dear Mr\u00a0Brown", box: [100, 50, 75, 60]}
      - {text: "Dear Mr Brown", box: [100, 150, 75, 60]}
      - {text: "Paid on 2\u00a0March", box: [300, 50, 80, 60]}
      - {text: "Paid on 2 March", box: [300, 150, 80, 60]}
)",
     breakFaults, 2,
     {"(fixture.yaml:6) breaks a title from its name between lines 1 and 2: \"Mr / Brown\"",
      "(fixture.yaml:8) breaks a number from its unit or month between lines 1 and 2: \"2 / March\""}},
    {"OneRoleInTwoSizes",
     R"(styles:
  item: {font: Noto Sans, size: 15, color: black}
pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
  lessons1/menu/Image19:
    draw:
      - picture: lessons1/menu/list
      - {text: "Right size", box: {of: Image19, inset: [4, 0]}, style: item}
  lessons1/menu/Image20:
    draw:
      - picture: lessons1/menu/list
      - {text: "Also right", box: {of: Image20, inset: [4, 0]}, style: item}
  lessons1/menu/Image21:
    draw:
      - picture: lessons1/menu/list
      - {text: "Smaller", box: {of: Image21, inset: [4, 0]}, style: item, size: 13}
)",
     roleSizeFaults, 1,
     {"style 'item' comes in 2 sizes: 13 px in lessons1/menu/Image21 \"Smaller\" (fixture.yaml:18); 15 px in"}},
    {"PanelOutOfPlaceOrSize",
     R"(styles:
  panel-heading: {font: Noto Sans, size: 18, bold: true}
  panel-phrases: {font: Noto Sans, size: 15}
pictures:
  menu/title:
    draw:
      - {rect: picture, fill: white}
      - {text: "First", box: [30, 20, 200, 26], style: panel-heading}
      - {text: "Phrase one", box: [30, 48, 200, 40], style: panel-phrases}
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {text: "Second", box: [30, 20, 200, 26], style: panel-heading}
      - {text: "Too far right", box: [40, 48, 200, 40], style: panel-phrases}
  lessons1/menu/Image19:
    draw:
      - {rect: picture, fill: white}
      - {text: "Elsewhere", box: [139, 40, 200, 25], style: panel-heading}
      - {text: "Smaller", box: [139, 65, 200, 20], style: panel-phrases, size: 14}
)",
     [](const Manifest& m) {
         // Four faults are expected: "Smaller" is 14 px where its role says 15; "Too far right"
         // starts at x 40 under a heading at 30; and both texts of Image19 start at x 139, while
         // the headings of the other two pictures start at 30.
         PanelRoles r;
         r.sizes = {{"panel-heading", 18}, {"panel-phrases", 15}};
         return panelLayoutFaults(m, r);
     },
     4,
     {"\"Smaller\" (fixture.yaml:19) is 14 px; panel role 'panel-phrases' is 15 px",
      "lessons1/menu/list: body \"Too far right\" (fixture.yaml:14) starts at x 40.0, its heading at x 30.0",
      "TForm1: heading of lessons1/menu/Image19 \"Elsewhere\" (fixture.yaml:18) starts at (139.0, 40.0)",
      "TForm1: body of lessons1/menu/Image19 \"Smaller\" (fixture.yaml:19) starts at (139.0, 65.0)"}},
    {"SalutationAndCloseDisagree",
     R"(pictures:
  lessons1/menu/list:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dear Sir or Madam,", box: [20, 20, 300, 24]}
      - {text: "Yours faithfully,", box: [20, 60, 300, 24]}
  menu/title:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dear Dr\u00a0Khan,", box: [20, 20, 300, 24]}
      - {text: "Yours sincerely,", box: [20, 60, 300, 24]}
      - {text: "Dear Sir or Madam,\u2028Dear Mr\u00a0Brown,", box: [20, 100, 300, 50]}
  lessons1/menu/Image19:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dear Sir/Madam,", box: [139, 40, 300, 22]}
      - {text: "Yours sincerely,", box: [139, 62, 300, 22]}
  lessons1/menu/Image20:
    draw:
      - {rect: picture, fill: white}
      - {text: "Dear Ms\u00a0Reid,", box: [138, 125, 300, 21]}
      - {text: "Yours faithfully,", box: [138, 146, 300, 21]}
)",
     salutationCloseFaults, 2,
     {"salutation \"Dear Sir/Madam\" (fixture.yaml:16) takes \"Yours faithfully,\" but the letter closes \"Yours sincerely\"",
      "salutation \"Dear Ms\u00a0Reid\" (fixture.yaml:21) takes \"Yours sincerely,\""}},
};

class Rule : public ::testing::TestWithParam<Case> {};

TEST_P(Rule, ReportsExactlyTheItemsThatBreakIt) {
    const Case& c = GetParam();
    // Process id and case name keep test processes that run side by side out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("kestu-rule-" + std::to_string(getpid()) + "-" + c.name);
    // Clears what an earlier process with the same id may have left, or old output could pass for
    // this run's.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    {
        // The unnamed stream is closed at the end of this statement, so the whole fixture is
        // written before the tool starts. The file's name is the one the fault messages quote.
        std::ofstream(dir / "assets" / "fixture.yaml") << c.yaml;
    }
    QProcess p;
    p.start(KESTU_DRAW, {"--assets", QString::fromStdString((dir / "assets").string()), "--program", "lessons1", "--out",
                         QString::fromStdString((dir / "out").string()), "--screen", "TForm1"});
    // Allows five minutes, as Qt's own default is 30 seconds; the exit code means nothing before
    // the process has ended.
    p.waitForFinished(300000);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const auto faults = c.rule(loadManifest(dir / "out"));
    // The faults are strings held in memory, so the folder can go now, before a failing check
    // below returns early and leaves it.
    fs::remove_all(dir);

    // An exact count also fails a rule that reports one of the sound items; stopping here prints
    // the messages once instead of once for each phrase.
    ASSERT_EQ(faults.size(), c.faults) << joined(faults);
    for (const std::string& want : c.says) {
        bool found = false;
        for (const std::string& f : faults) found = found || f.find(want) != std::string::npos;
        EXPECT_TRUE(found) << "no fault says: " << want << joined(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Rule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pictures
