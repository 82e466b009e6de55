/*
 * Draws the pieces that the weekday and journey pictures share, from hills, trees and boats to the
 * frame laid over a finished day. Each helper paints straight onto the caller's painter, so the
 * order of calls decides what covers what. prepare() has to run first, because scenes fill many
 * shapes without touching the pen. Helpers that use a pen put it back to NoPen, but the brush is
 * left changed, so callers set their own before each shape.
 */
#include "weekday_kit.h"

#include "canvas.h"
#include "rng.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace artgen::weekday {

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
}

void hill(QPainter& p, double width, double baseY, double amp, double scale, std::uint64_t seed, const QColor& colour,
          double slope, double bottom) {
  // The order differs from hill()'s own: bottom goes before the two colours and slope comes last.
  ridge(p, width, baseY, amp, scale, seed, bottom, colour.lighter(106), colour.darker(112), slope);
}

void roundTree(QPainter& p, QPointF base, double s, const QColor& crown, const QColor& trunk) {
  p.setPen(Qt::NoPen);
  p.setBrush(trunk);
  // The trunk is 0.6 s tall and the crown's lower edge sits 0.4 s above the foot, so the crown
  // covers the trunk's end. At s 50 the tree is 75 high and 48 wide.
  p.drawRect(QRectF(base.x() - s * 0.08, base.y() - s * 0.6, s * 0.16, s * 0.6));
  QRadialGradient g(base + QPointF(-s * 0.15, -s * 1.05), s * 0.7);
  g.setColorAt(0.0, crown.lighter(118));
  g.setColorAt(1.0, crown.darker(108));
  p.setBrush(g);
  p.drawEllipse(base + QPointF(0, -s * 0.95), s * 0.48, s * 0.55);
}

void calendarFrame(QPainter& p, const QString& tag, const QColor& tint, const QColor& deep, int cardAlpha,
                   bool blackCaption) {
  const QColor band = mix(tint, Qt::white, 0.86);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRect(QRectF(0, 0, 480, 40));
  QLinearGradient shade(0, 40, 0, 46);
  shade.setColorAt(0.0, withAlpha(deep, 70));
  shade.setColorAt(1.0, withAlpha(deep, 0));
  p.fillRect(QRectF(0, 40, 480, 6), shade);
  p.setBrush(mix(tint, Qt::white, 0.35));
  p.drawRect(QRectF(0, 38, 480, 2));
  // the ranking lines run over x 320..470, y 60..225
  noteCard(p, QRectF(318, 56, 154, 172), QColor(255, 255, 255), cardAlpha, withAlpha(deep, 110));
  p.setBrush(deep);
  p.drawRoundedRect(QRectF(8, 289, 44, 22), 5, 5);
  const QFont f = heiFont(14);
  drawText(p, tag, f, QPointF(30 - textWidth(tag, f) / 2, 305), QColor(255, 255, 255));
  // The Begin caption (x 408..465, y 248..275) sits on the same plate every day, in the
  // day's own colours: deep under a white caption, pale under a black one.
  const QRectF plate(403, 245, 67, 33);
  p.setBrush(withAlpha(QColor(0, 0, 0), 40));  // a soft drop under it
  p.drawRoundedRect(plate.translated(0, 1.5), 8, 8);
  p.setBrush(blackCaption ? withAlpha(mix(tint, Qt::white, 0.88), 240) : withAlpha(deep, 235));
  p.setPen(QPen(blackCaption ? withAlpha(deep, 120) : withAlpha(mix(deep, Qt::white, 0.45), 160), 1));
  p.drawRoundedRect(plate, 8, 8);
  p.setPen(Qt::NoPen);
}

void shadedGrove(QPainter& p, double x0, double x1, double top, double bottom, std::uint64_t seed,
                 const QColor& colour) {
  // a low dome with a flattish top and rounded ends, scalloped by the crowns along its rim
  Rng rng(seed);
  // The seed sets only the crown width and where the first one starts. x1 must be greater than x0,
  // since half is a divisor.
  const double mid = (x0 + x1) / 2, half = (x1 - x0) / 2, crown = rng.range(10, 13), phase = rng.range(0, 1);
  QPainterPath mass(QPointF(x0, bottom));
  for (double x = x0; x <= x1; x += 1) {
    const double u = (x - mid) / half;
    // The low power keeps the top flat: halfway to an end, at u 0.5, the dome still has about 90
    // percent of its height. max() stops rounding from passing a negative base to pow, and min()
    // keeps the notches, up to 3 deep, from dropping below the foot.
    const double dome = bottom - (bottom - top) * std::pow(std::max(0.0, 1 - u * u), 0.35);
    const double scallop = 3.0 * (1 - std::abs(std::sin(M_PI * ((x - x0) / crown + phase))));
    mass.lineTo(x, std::min(bottom, dome + scallop));
  }
  for (double x = x1; x >= x0; x -= 4)  // the foot, a little uneven where it meets the grass
    mass.lineTo(x, bottom + 1.2 * std::sin(x / 9.0 + phase * 6));
  mass.closeSubpath();
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0.0, colour.lighter(125));
  g.setColorAt(0.2, colour);
  g.setColorAt(1.0, colour.darker(125));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(mass);
}

// The point k lies just above the keel, and everything scales with s: at 1.3 the mast top is 52
// above k and the hull 46.8 long.
void sailboat(QPainter& p, QPointF k, double s, const QColor& sail, const QColor& hull) {
  p.setPen(Qt::NoPen);
  QPainterPath h;
  h.moveTo(k + QPointF(-18 * s, -5 * s));
  h.lineTo(k + QPointF(18 * s, -5 * s));
  h.lineTo(k + QPointF(12 * s, 1 * s));
  h.lineTo(k + QPointF(-13 * s, 1 * s));
  h.closeSubpath();
  p.setBrush(hull);
  p.drawPath(h);
  p.setBrush(hull.darker(130));
  p.drawRect(QRectF(k.x() - 0.8 * s, k.y() - 40 * s, 1.6 * s, 35 * s));
  QPainterPath main;
  main.moveTo(k + QPointF(1.5 * s, -40 * s));
  main.quadTo(k + QPointF(14 * s, -22 * s), k + QPointF(16 * s, -7 * s));
  main.lineTo(k + QPointF(1.5 * s, -7 * s));
  main.closeSubpath();
  p.setBrush(sail);
  p.drawPath(main);
  QPainterPath jib;
  jib.moveTo(k + QPointF(-1.5 * s, -36 * s));
  jib.lineTo(k + QPointF(-1.5 * s, -7 * s));
  jib.lineTo(k + QPointF(-14 * s, -7 * s));
  jib.closeSubpath();
  p.setBrush(sail.darker(108));
  p.drawPath(jib);
}

void balloon(QPainter& p, QPointF c, double r, const QColor& a, const QColor& b) {
  p.setPen(Qt::NoPen);
  p.save();
  QPainterPath env;
  env.addEllipse(c, r * 0.9, r);
  // The clip trims square stripes to the envelope. The extra 0.5 in their width hides seams, and
  // restore() must come before the ropes and basket, which lie partly or wholly outside the clip.
  p.setClipPath(env);
  const int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    p.setBrush(i % 2 ? a : b);
    p.drawRect(QRectF(c.x() - r + 2 * r * i / stripes, c.y() - r, 2 * r / stripes + 0.5, 2 * r));
  }
  QRadialGradient shine(c + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
  shine.setColorAt(0.0, QColor(255, 255, 255, 90));
  shine.setColorAt(1.0, QColor(0, 0, 0, 50));
  p.setBrush(shine);
  p.drawEllipse(c, r, r * 1.1);
  p.restore();
  p.setPen(QPen(QColor(90, 70, 60), std::max(0.6, r * 0.04)));
  p.drawLine(c + QPointF(-r * 0.55, r * 0.8), c + QPointF(-r * 0.2, r * 1.35));
  p.drawLine(c + QPointF(r * 0.55, r * 0.8), c + QPointF(r * 0.2, r * 1.35));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(140, 90, 50));
  p.drawRect(QRectF(c.x() - r * 0.22, c.y() + r * 1.35, r * 0.44, r * 0.3));
}

}  // namespace artgen::weekday
