// Small JPEG pictures made in the test, so drawing can be checked by pixels.
#pragma once

#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/core/EmbeddedPicture.h"

namespace kestu::testing {

// Keeps the bytes alive and hands out EmbeddedPicture records sorted by key.
class PictureSet {
public:
    // A flat colour picture; exact in JPEG at 4:4:4 and high quality within a few levels.
    void add(std::string key, int w, int h, std::uint32_t rgb) {
        bytes_.push_back(flat(w, h, rgb));
        keys_.push_back(std::move(key));
        entries_.push_back({nullptr, nullptr, 0, w, h});
        dense_.emplace_back();
    }
    // The same with a drawing at twice the size, in a colour of its own.
    void add(std::string key, int w, int h, std::uint32_t rgb, std::uint32_t rgb2x) {
        add(std::move(key), w, h, rgb);
        dense_.back() = flat(2 * w, 2 * h, rgb2x);
    }
    // Bytes that are no JPEG, at both sizes.
    void addBroken(std::string key, int w, int h) {
        bytes_.push_back({0xFF, 0xD8, 0x00, 0x11, 0x22});
        keys_.push_back(std::move(key));
        entries_.push_back({nullptr, nullptr, 0, w, h});
        dense_.push_back(bytes_.back());
    }

    std::vector<EmbeddedPicture> sorted() {
        std::vector<EmbeddedPicture> out;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            EmbeddedPicture p = entries_[i];
            p.key = keys_[i].c_str();
            p.data = bytes_[i].data();
            p.size = bytes_[i].size();
            if (!dense_[i].empty()) {
                p.data2x = dense_[i].data();
                p.size2x = dense_[i].size();
            }
            out.push_back(p);
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::string(a.key) < b.key; });
        return out;
    }

private:
    static std::vector<unsigned char> flat(int w, int h, std::uint32_t rgb) {
        std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
        for (std::size_t i = 0; i < px.size(); i += 3) {
            px[i] = (rgb >> 16) & 0xFF;
            px[i + 1] = (rgb >> 8) & 0xFF;
            px[i + 2] = rgb & 0xFF;
        }
        tjhandle tj = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, px.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_444, 100, TJFLAG_ACCURATEDCT);
        std::vector<unsigned char> bytes(out, out + size);
        tjFree(out);
        tjDestroy(tj);
        return bytes;
    }
    std::deque<std::vector<unsigned char>> bytes_;
    std::deque<std::vector<unsigned char>> dense_;  // empty: no 2x drawing
    std::deque<std::string> keys_;
    std::vector<EmbeddedPicture> entries_;
};

}  // namespace kestu::testing
