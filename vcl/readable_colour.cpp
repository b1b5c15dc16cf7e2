/*
 * Measures colours by sRGB relative luminance and contrast ratio, and adapts text colours to dark
 * palettes: greys become the palette's window text, and other colours are mixed toward white by a
 * binary search.
 */
#include "vcl/readable_colour.h"

#include <cmath>

namespace kazeruno::vcl {

namespace {

double Linear(double channel) {
    // Undoes the sRGB gamma of a channel in 0..1: for example, 0.5 gives (0.555 / 1.055)^2.4 ≈
    // 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

// designed mixed with white: step 0 is designed, step 255 is white.
QColor TowardWhite(const QColor& designed, int step) {
    // Integer mixing that rounds down: channel 0 at step 128 gives 255 * 128 / 255 = 128.
    const auto mix = [step](int channel) { return channel + (255 - channel) * step / 255; };
    const QColor rgb = designed.toRgb();
    return QColor(mix(rgb.red()), mix(rgb.green()), mix(rgb.blue()));
}

// The least lightening of designed that reaches kLightenedContrast on
// background (white at worst).
QColor LightenUntilReadable(const QColor& designed, const QColor& background) {
    int low = 0;
    int high = 255;
    // Binary search for the smallest passing step; if no step passes, high stays 255 and the
    // result is white.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ContrastRatio(TowardWhite(designed, middle), background) >= kLightenedContrast)
            high = middle;
        else
            low = middle + 1;
    }
    return TowardWhite(designed, high);
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    // The 0.05 keeps the ratio finite when one colour is black: black on white gives 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Window)) <
           Luminance(palette.color(QPalette::WindowText));
}

QColor ReadableTextColour(const QColor& designed, const QPalette& palette) {
    if (!IsDarkPalette(palette))
        return designed;
    if (designed.toHsl().hslSaturation() == 0)
        return palette.color(QPalette::WindowText);
    return LightenUntilReadable(designed, palette.color(QPalette::Window));
}

}  // namespace kazeruno::vcl
