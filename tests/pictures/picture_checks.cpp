// Checks on the pictures the build drew for each program: sizes, JPEG form,
// content, where texts lie, twins, and that the main menu is finished.
#include "Manifest.h"
#include "Rules.h"

#include "lessons1/ProgramTable.h"
#include "lessons2/ProgramTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace pictures {
namespace {

// Any name other than "lessons1" selects the second table, so a further program needs its own
// branch here.
const kestu::ProgramTable& programSpec(const std::string& name) {
    return name == "lessons1" ? kestu::lessons1::kProgram : kestu::lessons2::kProgram;
}

// The test parameter is the program's name, which picks both its folder of pictures and its table.
class Drawn : public ::testing::TestWithParam<std::string> {
protected:
    // GoogleTest builds a new fixture object for each test, so the manifests live in a static map
    // and each is loaded once per process. References into a std::map survive later insertions, so
    // what manifest() returns stays valid.
    static std::map<std::string, Manifest>& cache() {
        static std::map<std::string, Manifest> m;
        return m;
    }
    const Manifest& manifest() {
        auto it = cache().find(GetParam());
        if (it == cache().end()) it = cache().emplace(GetParam(), loadManifest(fs::path(KESTU_PICTURES_DIR) / GetParam())).first;
        return it->second;
    }
    std::vector<unsigned char> jpeg(const Picture& p) { return readBytes(manifest().dir / p.file); }
};

// The part of a picture an element shows: its rectangle cut to the natural size.
QRectF shownPart(const Picture& p, const Use& u) {
    // Measured from the picture's own top left corner. A 300x80 picture in a 200x100 element shows
    // 200x80: the element cuts but does not stretch.
    return {0, 0, std::min<double>(u.rect.width(), p.width), std::min<double>(u.rect.height(), p.height)};
}

// The slack of 0.05 on each side keeps rounding in the coordinates from failing a text that just
// touches the edge.
bool inside(const QRectF& inner, const QRectF& outer) {
    const double e = 0.05;
    return inner.left() >= outer.left() - e && inner.top() >= outer.top() - e && inner.right() <= outer.right() + e &&
           inner.bottom() <= outer.bottom() + e;
}

TEST_P(Drawn, EveryKeyOfTheTablesIsABaselineColourJpegOfItsNaturalSize) {
    std::map<std::string, std::pair<int, int>> expected;
    // Elements may share a picture; the size kept for its key is that of the last one visited.
    for (const kestu::ScreenTable* s : programSpec(GetParam()).screens)
        for (const auto& e : s->elements) expected[e.picture] = {e.pictureWidth, e.pictureHeight};
    std::set<std::string> drawn;
    for (const auto& [key, _] : manifest().pictures) drawn.insert(key);
    std::set<std::string> wanted;
    for (const auto& [key, _] : expected) wanted.insert(key);
    // Comparing whole sets catches both a picture missing from the manifest and one that no table
    // asks for.
    EXPECT_EQ(drawn, wanted);

    for (const auto& [key, p] : manifest().pictures) {
        SCOPED_TRACE(key);
        const JpegHeader h = scanJpeg(jpeg(p));
        EXPECT_TRUE(h.baseline);
        EXPECT_FALSE(h.progressive);
        EXPECT_EQ(h.components, 3);
        // Must come before the lookups below, since operator[] would add an unknown key with size
        // 0x0.
        ASSERT_TRUE(expected.count(key));
        EXPECT_EQ(h.width, expected[key].first);
        EXPECT_EQ(h.height, expected[key].second);
    }
}

TEST_P(Drawn, NoPictureIsBlankOrAFlatFill) {
    for (const auto& [key, p] : manifest().pictures) {
        SCOPED_TRACE(key);
        const Rgb img = decode(jpeg(p));
        // Over the largest part any element shows.
        QRectF part;
        // The part starts empty and grows to the largest area shown. A picture without uses leaves
        // it empty, no pixel is counted, and the assertion on n fails.
        for (const Use& u : p.uses) {
            const QRectF s = shownPart(p, u);
            if (s.width() * s.height() > part.width() * part.height()) part = s;
        }
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = 0; y < int(part.height()); ++y)
            for (int x = 0; x < int(part.width()); ++x) {
                const unsigned char* c = img.at(x, y);
                // The weights add up to 1, so brightness stays within 0 to 255.
                const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
                sum += l;
                sq += l * l;
                ++n;
            }
        ASSERT_GT(n, 0);
        // Standard deviation as the root of the mean square less the squared mean. Half the pixels
        // at 100 and half at 110 give a spread of 5, which passes; 100 and 106 give 3, which
        // fails. The max keeps a tiny negative rounding result from turning into NaN.
        const double mean = sum / n, spread = std::sqrt(std::max(0.0, sq / n - mean * mean));
        EXPECT_GT(spread, 4.0) << "mean brightness " << mean;
    }
}

TEST_P(Drawn, EveryTextLiesInsideWhatEachOfItsElementsShowsAndIsLegible) {
    for (const auto& [key, p] : manifest().pictures) {
        for (const Text& t : p.texts) {
            if (t.ground) continue;  // unchanged from what lies beneath
            SCOPED_TRACE(key + ": " + t.text.toStdString() + " (" + t.source.toStdString() + ")");
            EXPECT_GE(t.size, 13);
            // Each use is checked on its own, so the text has to fit the smallest element that
            // shows the picture.
            for (const Use& u : p.uses) {
                const QRectF part = shownPart(p, u);
                EXPECT_TRUE(inside(t.box, part))
                    << u.screen << "." << u.element << ": text at " << t.box.x() << "," << t.box.y() << " " << t.box.width()
                    << "x" << t.box.height() << " but the element shows " << part.width() << "x" << part.height();
            }
        }
    }
}

// A twin redraws its normal picture's texts in another style: same words at
// the same place on the screen, or the text would jump under the pointer.
TEST_P(Drawn, TwinsShowTheirTextsAtTheSamePlaceAndVisiblyHighlighted) {
    // Counted so that the test fails, rather than passing without a comparison, when no twin is
    // found.
    int twins = 0;
    for (const auto& [key, p] : manifest().pictures) {
        if (p.like.empty() || !manifest().pictures.count(p.like)) continue;
        ++twins;
        SCOPED_TRACE(key + " like " + p.like);
        const Picture& normal = manifest().pictures.at(p.like);
        for (const Text& t : p.texts) {
            if (t.ground) continue;
            // A match needs the same words and the same top left corner on the screen; the width
            // and height of the boxes are not compared.
            bool found = false;
            for (const Text& n : normal.texts)
                found = found || (n.text == t.text && std::abs(n.screenBox.x() - t.screenBox.x()) < 0.01 &&
                                  std::abs(n.screenBox.y() - t.screenBox.y()) < 0.01);
            EXPECT_TRUE(found) << t.text.toStdString() << " moved or changed";
        }
        // Where both lie on the screen, the highlight must show.
        const Rgb a = decode(jpeg(p)), b = decode(jpeg(normal));
        // The two pictures may have different anchors and sizes, so both are placed in screen
        // coordinates and only their overlap is compared.
        const QRectF ra(p.anchor, QSizeF(p.width, p.height));
        const QRectF rb(normal.anchor, QSizeF(normal.width, normal.height));
        const QRect common = ra.intersected(rb).toRect();
        int differing = 0;
        // QRect's bottom and right are the last row and column inside it, hence <=. Without an
        // overlap the loops do not run and the count of 0 fails below.
        for (int y = common.top(); y <= common.bottom(); ++y)
            for (int x = common.left(); x <= common.right(); ++x) {
                // Subtracting the anchor turns a screen position into a pixel of that picture:
                // with anchors at x 100 and 110, screen x 115 is column 15 in one and 5 in the
                // other.
                const unsigned char* ca = a.at(x - int(ra.x()), y - int(ra.y()));
                const unsigned char* cb = b.at(x - int(rb.x()), y - int(rb.y()));
                // The differences of the three channels are added: 30 in each makes 90 and does
                // not count, 31 in each makes 93 and does. Small JPEG noise therefore stays below
                // the limit.
                if (std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]) > 90) ++differing;
            }
        EXPECT_GT(differing, 20);
    }
    EXPECT_GT(twins, 0);
}

TEST_P(Drawn, TheMainMenuAndTheIconAreFinished) {
    EXPECT_FALSE(manifest().iconPlaceholder);
    for (const auto& [key, p] : manifest().pictures) {
        // Placeholders on other screens do not fail this test, unless the same picture is also
        // used on this one.
        if (p.usedOn("TForm1")) {
            EXPECT_FALSE(p.placeholder) << key;
        }
    }
}

// Keyed by the screen's class, with sizes taken from the program table rather than from the
// manifest.
ClientSizes clientSizes(const std::string& program) {
    ClientSizes c;
    for (const kestu::ScreenTable* s : programSpec(program).screens) c[s->cls] = QSizeF(s->clientWidth, s->clientHeight);
    return c;
}

// The layout rules of tools/draw/README.md, on every screen drawn so far.
TEST_P(Drawn, TextsAndControlsStandOutFromWhatLiesBeneath) {
    // The rule returns its faults as a list, so one failure message shows them together with their
    // number; the tests below do the same.
    const auto faults = contrastFaults(manifest());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, NoFrameBoxOrGlowIsCutByTheClientEdge) {
    const auto faults = edgeFaults(manifest(), clientSizes(GetParam()));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, NoLineHoldsOnlyPunctuation) {
    const auto faults = punctuationLineFaults(manifest());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, NamesDatesAndNumbersStayWithTheirTitlesAndUnits) {
    const auto faults = breakFaults(manifest());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, OneRoleHasOneTypeSizeWithinAFamilyOfScreens) {
    const auto faults = roleSizeFaults(manifest());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, EveryPanelKeepsTheOnePanelLayout) {
    // The roles are read from the assets folder at run time. KESTU_ASSETS_DIR has to be a string
    // literal for the path to join up.
    const auto faults = panelLayoutFaults(manifest(), readPanelRoles(KESTU_ASSETS_DIR "/panel.yaml"));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(Drawn, EveryModelLetterClosesAsItsSalutationAsks) {
    const auto faults = salutationCloseFaults(manifest());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

// Each name must match a folder under KESTU_PICTURES_DIR and be told apart by programSpec.
INSTANTIATE_TEST_SUITE_P(Programs, Drawn, ::testing::Values("lessons1", "lessons2"));

}  // namespace
}  // namespace pictures
