// Decoding only the part of a picture a window can show: that part must come
// out exactly as a whole decode gives it, for every picture of both programs.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "lessons1/Program.h"
#include "lessons2/Program.h"
#include "tests/support/FakePlatform.h"

using namespace kestu;

namespace {

std::vector<std::uint32_t> wholeDecode(const EmbeddedPicture& p) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(p.width) * p.height);
    tjhandle tj = tjInitDecompress();
    const int rc = tjDecompress2(tj, p.data, static_cast<unsigned long>(p.size),
                                 reinterpret_cast<unsigned char*>(out.data()), p.width, p.width * 4, p.height,
                                 TJPF_BGRX, TJFLAG_ACCURATEDCT);
    tjDestroy(tj);
    EXPECT_EQ(rc, 0) << p.key;
    for (auto& v : out) v |= 0xFF000000u;
    return out;
}

// Pixels of the part that differ from the whole decode.
int wrongPixels(const Pixels& part, const std::vector<std::uint32_t>& whole, int width, const Rect& r) {
    int wrong = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            wrong += part[i] != whole[i];
        }
    return wrong;
}

struct Build {
    const char* name;
    std::span<const EmbeddedPicture> (*pictures)();
    void (*create)(Program&);
};

const Build kBuilds[] = {{"lessons1", lessons1::pictures, lessons1::createScreens},
                         {"lessons2", lessons2::pictures, lessons2::createScreens}};

}  // namespace

// Parts at odd offsets and sizes, across block edges, at the picture's edges and past them.
TEST(PartialDecode, AnyPartEqualsTheWholeDecodeThere) {
    const EmbeddedPicture* big = nullptr;
    for (const auto& p : lessons1::pictures())
        if (!big || p.width * p.height > big->width * big->height) big = &p;
    ASSERT_NE(big, nullptr);
    const auto whole = wholeDecode(*big);
    const int w = big->width, h = big->height;
    const Rect parts[] = {{0, 0, w, h},          {0, 0, 1, 1},           {7, 9, 33, 17},     {15, 16, 2, 2},
                          {w - 5, h - 3, 5, 3},  {w / 3, 0, w / 3, h},   {0, h / 2, w, 1},   {w - 20, 10, 50, 50},
                          {-10, -10, 30, 30},    {100, 200, w, h}};
    for (const Rect& r : parts) {
        Pixels px;
        int pw = 0, ph = 0;
        ASSERT_TRUE(decodeJpeg(big->data, big->size, pw, ph, px, r.x, r.y, r.w, r.h));
        ASSERT_EQ(pw, w);
        ASSERT_EQ(ph, h);
        EXPECT_EQ(wrongPixels(px, whole, w, r.intersected(Rect{0, 0, w, h})), 0)
            << big->key << " part " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(PartialDecode, DamagedBytesGiveNoPixels) {
    const EmbeddedPicture& p = lessons1::pictures().front();
    std::vector<unsigned char> cut(p.data, p.data + p.size / 2);
    Pixels px;
    int w = 0, h = 0;
    EXPECT_FALSE(decodeJpeg(cut.data(), cut.size(), w, h, px));
    EXPECT_TRUE(px.empty());
    const unsigned char junk[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    EXPECT_FALSE(decodeJpeg(junk, sizeof junk, w, h, px));
}

// Every element of both programs: what its window can show is what a whole decode shows.
TEST(PartialDecode, EveryElementShowsWhatAWholeDecodeShows) {
    for (const Build& b : kBuilds) {
        kestu::testing::FakePlatform platform;
        Program program(platform, b.name, b.pictures());
        b.create(program);
        for (const auto& s : program.screens())
            for (const auto& e : s->elements()) {
                const EmbeddedPicture* p = program.picture(e->table().picture);
                const Rect seen = e->rect()
                                      .intersected(Rect{0, 0, s->clientWidth(), s->clientHeight()})
                                      .intersected(Rect{e->rect().x, e->rect().y, p->width, p->height});
                const Rect inPicture{seen.x - e->rect().x, seen.y - e->rect().y, seen.w, seen.h};
                EXPECT_EQ(wrongPixels(e->picture().pixels(), wholeDecode(*p), p->width, inPicture), 0)
                    << b.name << " " << s->table().cls << "." << e->name();
            }
    }
}

// Decoding ahead in bands of rows on other threads: the seen part comes out as
// a whole decode gives it, whatever the bands and the part; a damaged picture,
// or one whose bytes disagree with its recorded size, is not drawn at all.
TEST(DecodeAhead, BandsGiveWhatAWholeDecodeGives) {
    const EmbeddedPicture* big = nullptr;
    for (const auto& p : lessons1::pictures())
        if (!big || p.width * p.height > big->width * big->height) big = &p;
    ASSERT_NE(big, nullptr);
    const auto whole = wholeDecode(*big);
    const int w = big->width, h = big->height;
    struct Case {
        Rect seen;  // w < 0: all of it
        int bands;
    };
    const Case cases[] = {{{0, 0, -1, -1}, 2},     {{0, 0, -1, -1}, 1},        {{0, 0, w, 666}, 2},
                          {{7, 9, w / 2, 401}, 3}, {{0, h - 3, w, 3}, 7},      {{w / 3, h / 2, 1, 1}, 2},
                          {{0, 0, 0, 0}, 2},       {{-10, -10, w + 20, h}, 2}};
    for (const Case& c : cases) {
        Picture picture(big);
        if (c.seen.w >= 0) picture.limitTo(c.seen.x, c.seen.y, c.seen.w, c.seen.h);
        const long before = Picture::decodeCount();
        picture.decodeAhead(c.bands);
        EXPECT_TRUE(picture.decoded());
        const Rect seen = c.seen.w < 0 ? Rect{0, 0, w, h} : c.seen.intersected(Rect{0, 0, w, h});
        ASSERT_EQ(picture.pixels().size(), static_cast<std::size_t>(w) * h);
        EXPECT_EQ(wrongPixels(picture.pixels(), whole, w, seen), 0)
            << "part " << c.seen.x << "," << c.seen.y << " " << c.seen.w << "x" << c.seen.h << ", " << c.bands
            << " bands";
        picture.decodeAhead(c.bands);  // once decoded, never again
        EXPECT_EQ(Picture::decodeCount(), before + 1);
    }

    std::vector<unsigned char> cut(big->data, big->data + big->size / 2);
    EmbeddedPicture damaged = *big;
    damaged.data = cut.data();
    damaged.size = cut.size();
    EmbeddedPicture wrongSize = *big;
    wrongSize.width = w / 2;  // rows of the real width would run past a buffer of this one
    for (const EmbeddedPicture* p : {&damaged, &wrongSize}) {
        Picture picture(p);
        picture.decodeAhead(2);
        EXPECT_TRUE(picture.pixels().empty()) << (p == &damaged ? "damaged" : "wrong size");
    }
}

// A screen decodes ahead only what it shows at once, and draws the same as without.
TEST(DecodeAhead, AScreenDrawsTheSameDecodedAhead) {
    for (const Build& b : kBuilds) {
        kestu::testing::FakePlatform platform;
        Program ahead(platform, b.name, b.pictures()), plain(platform, b.name, b.pictures());
        b.create(ahead);
        b.create(plain);
        for (std::size_t i = 0; i < ahead.screens().size(); ++i) {
            Screen& s = *ahead.screens()[i];
            s.decodeAhead();
            for (const auto& e : s.elements()) {
                if (e->Visible()) continue;
                EXPECT_FALSE(e->picture().decoded()) << s.table().cls << "." << e->name();
            }
            const Rect all{0, 0, s.clientWidth(), s.clientHeight()};
            ScreenBuffer drawnAhead(s), drawnPlain(*plain.screens()[i]);
            drawnAhead.render(all);
            drawnPlain.render(all);
            EXPECT_TRUE(drawnAhead.pixels() == drawnPlain.pixels()) << b.name << " " << s.table().cls;
        }
    }
}
