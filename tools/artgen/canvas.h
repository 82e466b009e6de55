#pragma once
// Painting primitives shared by every scene: washes, ridges, water, light, text.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace artgen {

using Stop = std::pair<double, QColor>;

QColor mix(const QColor& a, const QColor& b, double t);
QColor withAlpha(QColor c, int alpha);

// Pictures are drawn in the window's pixels; at a pixel ratio of 2 the same drawing
// lands on twice as many pixels each way, for screens scaled to 200 %.
void setPixelRatio(int ratio);
QImage blankImage(int w, int h, const QColor& fill = Qt::white);

// Vertical wash over a rectangle with colour stops at fractions of its height.
void verticalWash(QPainter& p, const QRectF& r, std::initializer_list<Stop> stops);

// Soft round light: full colour at the centre fading to nothing at radius r.
void glow(QPainter& p, QPointF c, double r, const QColor& colour);

// A mountain ridge from x = 0 to width, its crest around baseY +- amp, filled down
// to `bottom` with a wash from `crest` to `foot` colour (ink fading into mist).
// `slope` tilts the crest line: the right end sits `slope` pixels lower than the left.
QPainterPath ridgePath(double width, double baseY, double amp, double scale, std::uint64_t seed, double bottom,
                       double slope = 0.0);
void ridge(QPainter& p, double width, double baseY, double amp, double scale, std::uint64_t seed, double bottom,
           const QColor& crest, const QColor& foot, double slope = 0.0);

// Horizontal band of mist: transparent at its edges, `colour` in its middle.
void mistBand(QPainter& p, double width, double y, double h, const QColor& colour);

void stars(QPainter& p, const QRectF& area, int count, std::uint64_t seed, const QColor& colour);

// Rounded cloud made of soft overlapping ellipses.
void cloud(QPainter& p, QPointF c, double w, double h, std::uint64_t seed, const QColor& colour);

// Short horizontal ripple strokes that break up a flat water surface.
void ripples(QPainter& p, const QRectF& area, int count, std::uint64_t seed, const QColor& colour);

// Column of broken reflection strokes under a light source on water.
void reflection(QPainter& p, double x, double y0, double y1, double halfWidth, std::uint64_t seed,
                const QColor& colour);

// Keeps the panel band light and quiet: paper colour fades in over [0, fadeTo).
void calmTop(QPainter& p, double width, double solidTo, double fadeTo, const QColor& paper, int alpha = 235);

// Pale card behind the ranking lines (right half of the idle screens). What lies under it
// is blurred first, like frosted glass, so no lit window or branch competes with the names.
void noteCard(QPainter& p, const QRectF& r, const QColor& paper, int alpha, const QColor& edge);

// Repeated box blur in integers (same bytes on every machine); three passes look Gaussian.
void boxBlur(QImage& img, int radius, int passes = 3);

// Land reaching in from the left edge. Its crest runs like a ridge up to `reach`, then sinks
// over `taper` pixels to the tip at `tipY`; from there the waterline wanders down to
// (`footX`, `bottom`), so the bank meets the water along a slope instead of a straight cut.
QPainterPath leftBank(double reach, double taper, double baseY, double amp, double scale, std::uint64_t seed,
                      double slope, double tipY, double footX, double bottom);

// Fine deterministic grain, so flat washes read as paper rather than plastic.
void grain(QImage& img, std::uint64_t seed, int amount);

// Fonts are named explicitly: the Song face and the sans face for Chinese, DejaVu for Latin.
QFont songFont(double px);
QFont heiFont(double px);
QFont latinFont(double px, bool bold = true, bool italic = false);

// Text as a path, so its shape does not depend on screen hinting.
QPainterPath textPath(const QString& text, const QFont& font, QPointF baseline);
double textWidth(const QString& text, const QFont& font);
void drawText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, const QBrush& fill,
              const QPen& outline = Qt::NoPen);

}  // namespace artgen
