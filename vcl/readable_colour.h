#pragma once

#include <QColor>
#include <QPalette>

namespace kazeruno::vcl {

// Text colours that stay readable when the desktop's colour scheme is dark.

// The contrast that text needs against its background (the usual 4.5:1).
inline constexpr double kReadableContrast = 4.5;

// The contrast a lightened colour is given: above kReadableContrast, because
// anti-aliased glyphs never quite reach their colour's own contrast.
inline constexpr double kLightenedContrast = 4.6;

// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

// True when the palette draws light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// The colour for text designed in designed, drawn on palette's window: designed
// itself on a light palette; on a dark one the palette's window text in place
// of black or grey, and designed's hue lightened to kLightenedContrast.
QColor ReadableTextColour(const QColor& designed, const QPalette& palette);

}  // namespace kazeruno::vcl
