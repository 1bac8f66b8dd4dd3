#pragma once
// Window positions and sizes are stored in twips: 1/1440 inch, 15 twips per pixel at 96 dpi.

namespace qolt {

constexpr int kTwipsPerPixel = 15;

constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}
// Rounds to the nearest pixel.
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

} // namespace qolt
