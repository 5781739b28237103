// Pixel queries on a QImage for the Qt backend's pixel tests.
#pragma once

#include "platform/colour.h"
#include "platform/geometry.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace platform::test {

// Coordinate extremes and the colours the pixel tests paint with.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr Colour kWhite = Colour::Rgb(255, 255, 255);
constexpr Colour kBlack = Colour::Rgb(0, 0, 0);
constexpr Colour kRed = Colour::Rgb(255, 0, 0);
constexpr Colour kBlue = Colour::Rgb(0, 0, 255);
constexpr Colour kYellow = Colour::Rgb(255, 255, 0);

using PixelSet = std::set<std::pair<int, int>>;

// Only red, green and blue are read from the QRgb, so two pixels that differ only in alpha compare
// equal.
inline Colour At(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return Colour::Rgb(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

// Scans every pixel row by row and returns the coordinates of those equal to the colour as (x, y)
// pairs; the set is empty if none match.
inline PixelSet PixelsOf(const QImage& image, Colour colour) {
    PixelSet found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (At(image, x, y) == colour) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

// Every (x, y) with left <= x < right and top <= y < bottom; the set is empty when right <= left
// or bottom <= top.
inline PixelSet PixelsIn(const Rect& rect) {
    PixelSet pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

// Takes the set by value and returns the copy with the removed points erased; points that are not
// in it are skipped.
inline PixelSet Without(PixelSet all, const PixelSet& removed) {
    for (const auto& p : removed) {
        all.erase(p);
    }
    return all;
}

// Smallest rectangle (right/bottom exclusive) holding every pixel that is not `background`;
// the null rectangle when there is none.
inline Rect InkBounds(const QImage& image, Colour background = Colour(0xFFFFFF)) {
    Rect ink;
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (At(image, x, y) == background) {
                continue;
            }
            // The first ink pixel starts a 1×1 rectangle, and later ones widen it; right and
            // bottom take x + 1 and y + 1 because both edges are exclusive.
            ink = any ? Rect{std::min(ink.left, x), std::min(ink.top, y),
                             std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)}
                      : Rect{x, y, x + 1, y + 1};
            any = true;
        }
    }
    return ink;
}

} // namespace platform::test
