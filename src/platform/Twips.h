#pragma once
// Window layouts are given in twips; the windows convert them here, at 15 twips per pixel.
#include <QRect>
#include <QSize>
#include <cmath>

namespace platform {

constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / TwipsPerPixel));
}

inline QSize TwipsSize(int width, int height) {
  return {TwipsToPixels(width), TwipsToPixels(height)};
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace platform
