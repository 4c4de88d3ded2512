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
