/*
 * Paints single motifs through the caller's QPainter, in coordinates where y grows downwards, so
 * heights above a base point are negative offsets. Shapes are laid down back to front: glows
 * first, then bodies, then small details. Functions that take a seed build their own Rng from it,
 * so equal arguments repeat the same motif, and adding, dropping or moving one random draw changes
 * what follows it. Apart from crane(), which saves and restores the painter, they leave their own
 * pen and brush behind, so callers must set both before drawing further.
 */
#include "motifs.h"

#include "canvas.h"
#include "rng.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace artgen {

// The gradient's centre sits up and to the left by 0.3 r on each axis, which shades the disc like
// a ball. The far rim is about 1.42 r from that centre, beyond the gradient's 1.3 r, so the lower
// right edge has the full dark tone.
void moon(QPainter& p, QPointF c, double r, const QColor& face, const QColor& halo) {
  glow(p, c, r * 4.0, halo);
  QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
  g.setColorAt(0.0, face.lighter(108));
  g.setColorAt(1.0, face.darker(106));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // faint maria give the disc some life
  p.setBrush(withAlpha(face.darker(118), 60));
  p.drawEllipse(c + QPointF(-r * 0.25, -r * 0.1), r * 0.28, r * 0.22);
  p.drawEllipse(c + QPointF(r * 0.2, r * 0.3), r * 0.22, r * 0.16);
}

// Two glows are stacked: a wide one of 5 r in the halo colour and a tight one of 2 r in the face
// colour, which softens the edge of the flat disc.
void sun(QPainter& p, QPointF c, double r, const QColor& face, const QColor& halo) {
  glow(p, c, r * 5.0, halo);
  glow(p, c, r * 2.0, withAlpha(face, 150));
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawEllipse(c, r, r);
}

// k is the point the whole boat hangs on: at s = 1 the hull runs from 30 left to 32 right of it
// and its underside lies about 2 below. The flag is not called lantern here, because a parameter
// of that name would hide the lantern() function called further down.
void boat(QPainter& p, QPointF k, double s, const QColor& ink, bool withLantern) {
  QPainterPath hull;
  hull.moveTo(k + QPointF(-30 * s, -6 * s));
  hull.quadTo(k + QPointF(-12 * s, 3 * s), k + QPointF(0, 2 * s));
  hull.quadTo(k + QPointF(14 * s, 3 * s), k + QPointF(32 * s, -8 * s));
  hull.quadTo(k + QPointF(10 * s, -2 * s), k + QPointF(-30 * s, -6 * s));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(hull);
  QPainterPath awning;
  awning.moveTo(k + QPointF(-12 * s, -3 * s));
  awning.cubicTo(k + QPointF(-10 * s, -14 * s), k + QPointF(8 * s, -14 * s), k + QPointF(10 * s, -3 * s));
  awning.closeSubpath();
  p.drawPath(awning);
  // boatman with a pole
  p.drawEllipse(k + QPointF(20 * s, -15 * s), 2.2 * s, 2.2 * s);
  QPainterPath body;
  body.moveTo(k + QPointF(17 * s, -4 * s));
  body.lineTo(k + QPointF(20 * s, -13 * s));
  body.lineTo(k + QPointF(23 * s, -4 * s));
  body.closeSubpath();
  p.drawPath(body);
  // The pole runs from 22 s above k to 8 s below it, past the underside of the hull, so it appears
  // to reach into the water.
  QPen pole(ink, 0.9 * s);
  p.setPen(pole);
  p.drawLine(k + QPointF(26 * s, -22 * s), k + QPointF(14 * s, 8 * s));
  p.setPen(Qt::NoPen);
  // The post goes first and the lantern over it, so the body covers the middle of the line and the
  // post's top shows above.
  if (withLantern) {
    p.setPen(QPen(ink, 0.6 * s));
    p.drawLine(k + QPointF(-24 * s, -5 * s), k + QPointF(-24 * s, -16 * s));
    p.setPen(Qt::NoPen);
    lantern(p, k + QPointF(-24 * s, -13 * s), 2.6 * s, QColor(230, 90, 40));
  }
}

// Stacks five storeys upwards from b, with y as the floor of the current one. Heights stay fixed
// while widths shrink: each storey takes 9 s of wall and 3.5 s of roof, so at s = 1 the roofs end
// at 62.5 and the spire at 71.5.
void pagoda(QPainter& p, QPointF b, double s, const QColor& ink, const QColor& window) {
  p.setPen(Qt::NoPen);
  double y = b.y();
  double w = 22 * s;
  for (int level = 0; level < 5; ++level) {
    const double h = 9 * s;
    p.setBrush(ink);
    p.drawRect(QRectF(b.x() - w * 0.35, y - h, w * 0.7, h));
    p.setBrush(window);
    p.drawRect(QRectF(b.x() - 1.2 * s, y - h * 0.75, 2.4 * s, h * 0.5));
    QPainterPath roof;
    roof.moveTo(b.x() - w * 0.75, y - h + 1.0 * s);
    roof.quadTo(b.x() - w * 0.45, y - h - 0.5 * s, b.x() - w * 0.3, y - h - 3.5 * s);
    roof.lineTo(b.x() + w * 0.3, y - h - 3.5 * s);
    roof.quadTo(b.x() + w * 0.45, y - h - 0.5 * s, b.x() + w * 0.75, y - h + 1.0 * s);
    roof.closeSubpath();
    p.setBrush(ink);
    p.drawPath(roof);
    y -= h + 3.5 * s;
    // The factor keeps each wall just inside the flat top of the roof below. With w = 22 that top
    // is 13.2 wide, and the next wall is 0.7 * 18.48, about 12.9.
    w *= 0.84;
  }
  p.setPen(QPen(ink, 1.2 * s));
  p.drawLine(QPointF(b.x(), y), QPointF(b.x(), y - 9 * s));
  p.setPen(Qt::NoPen);
}

// The trunk is one curve from b to a top that strays sideways by up to a fifth of h. Foliage is
// then hung on points of that same curve, so it follows whatever bend the seed gives.
void pine(QPainter& p, QPointF b, double h, std::uint64_t seed, const QColor& ink) {
  Rng rng(seed);
  const QPointF top = b + QPointF(rng.range(-h * 0.2, h * 0.2), -h);
  const QPointF bend = b + QPointF(rng.range(-h * 0.25, h * 0.25), -h * 0.5);
  QPainterPath trunk(b);
  trunk.quadTo(bend, top);
  p.setPen(QPen(ink, std::max(1.0, h * 0.06), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(trunk);
  // foliage pads: flat, layered clouds of needles reaching out on alternate sides
  const int tiers = 3 + rng.below(2);
  // There are 3 or 4 tiers, so the division by tiers - 1 is never by zero. With three, t is 0.42,
  // 0.71 and 1.0: the first pad reaches left, the second right, and the last sits centred on the
  // treetop. Pads get narrower as t rises.
  for (int i = 0; i < tiers; ++i) {
    const double t = 0.42 + 0.58 * i / double(tiers - 1);
    const QPointF at = trunk.pointAtPercent(t);
    const double side = i == tiers - 1 ? 0.0 : (i % 2 ? 1.0 : -1.0);
    const double w = h * (0.55 - 0.35 * t) * rng.range(0.85, 1.15);
    const QPointF pad = at + QPointF(side * w * 0.55, -h * 0.02);
    p.setPen(QPen(ink, std::max(0.7, h * 0.03), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, pad);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Five overlapping ellipses make one pad. u runs from -1 to 1 and thins the outer ones to 65 %
    // of the middle height. The jitter of up to 1 is not scaled by h, so it shows more on small
    // trees.
    for (int k = 0; k < 5; ++k) {
      const double u = (k - 2) / 2.0;
      const double ry = h * 0.055 * (1.0 - 0.35 * std::abs(u)) * rng.range(0.8, 1.2);
      p.drawEllipse(pad + QPointF(u * w * 0.42, -ry * 0.4 + rng.range(-1, 1)), w * 0.28, ry);
    }
  }
}

void village(QPainter& p, double x0, double x1, double gy, std::uint64_t seed, const QColor& ink,
             const QColor& window) {
  Rng rng(seed);
  p.setPen(Qt::NoPen);
  // x moves on at the end of the body, by the house's width and a gap of 2 to 10. Only the left
  // edge is tested against x1, so the last house may stick out past it by nearly its full width
  // plus the eave. With x0 >= x1 nothing is drawn.
  for (double x = x0; x < x1;) {
    const double w = rng.range(14, 26);
    const double h = rng.range(8, 14);
    p.setBrush(ink);
    // The wall goes 1 px below the ground line, so no gap opens between house and ground.
    p.drawRect(QRectF(x, gy - h, w, h + 1));
    QPainterPath roof;
    roof.moveTo(x - 3, gy - h + 1);
    roof.quadTo(x + 2, gy - h - 2, x + 4, gy - h - 6);
    roof.lineTo(x + w - 4, gy - h - 6);
    roof.quadTo(x + w - 2, gy - h - 2, x + w + 3, gy - h + 1);
    roof.closeSubpath();
    p.drawPath(roof);
    // About a quarter of the houses stay dark. A wall is at least 14 wide, so the window's left
    // edge lies between 4 and w - 6 and its 3 px always fit inside. The glow is centred on the
    // window and drawn before it.
    if (rng.unit() < 0.75) {
      const QPointF wc(x + rng.range(4, w - 6), gy - h * 0.55);
      glow(p, wc + QPointF(1.5, 2), 7, withAlpha(window, 70));
      p.setBrush(window);
      p.drawRect(QRectF(wc, QSizeF(3, 4)));
    }
    x += w + rng.range(2, 10);
  }
}

// The glow has a fixed warm colour whatever the body is. The caps at top and bottom overlap the
// rim of the ellipse, and the tassel hangs from the lower cap to 1.9 r below c, which callers must
// leave room for.
void lantern(QPainter& p, QPointF c, double r, const QColor& body) {
  glow(p, c, r * 4.5, withAlpha(QColor(255, 190, 90), 110));
  QRadialGradient g(c, r * 1.2);
  g.setColorAt(0.0, body.lighter(150));
  g.setColorAt(1.0, body);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r * 1.1, r);
  p.setBrush(body.darker(170));
  p.drawRect(QRectF(c.x() - r * 0.5, c.y() - r * 1.1, r, r * 0.25));
  p.drawRect(QRectF(c.x() - r * 0.5, c.y() + r * 0.85, r, r * 0.25));
  p.setPen(QPen(QColor(240, 200, 80), std::max(0.6, r * 0.12)));
  p.drawLine(c + QPointF(0, r * 1.1), c + QPointF(0, r * 1.9));
  p.setPen(Qt::NoPen);
}

// The paper narrows towards its open foot, and the gradient gets lighter downwards because the
// flame, drawn last, burns just above that opening.
void skyLantern(QPainter& p, QPointF c, double s, const QColor& body) {
  glow(p, c, s * 3.2, withAlpha(QColor(255, 200, 110), 120));
  QPainterPath shape;
  shape.moveTo(c + QPointF(-s * 0.55, -s * 0.7));
  shape.quadTo(c + QPointF(0, -s * 0.85), c + QPointF(s * 0.55, -s * 0.7));
  shape.lineTo(c + QPointF(s * 0.4, s * 0.7));
  shape.lineTo(c + QPointF(-s * 0.4, s * 0.7));
  shape.closeSubpath();
  QLinearGradient g(c + QPointF(0, -s), c + QPointF(0, s));
  g.setColorAt(0.0, body);
  g.setColorAt(1.0, body.lighter(160));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(shape);
  p.setBrush(QColor(255, 240, 180));
  p.drawEllipse(c + QPointF(0, s * 0.62), s * 0.2, s * 0.1);
}

// One closed outline: the upper edge runs from left tip to right tip through c, and the lower edge
// comes back 0.08 of the span below c. Both edges meet at the tips, so the wings taper to points.
void bird(QPainter& p, QPointF c, double span, const QColor& ink) {
  QPainterPath path;
  path.moveTo(c + QPointF(-span / 2, -span * 0.1));
  path.quadTo(c + QPointF(-span * 0.2, -span * 0.3), c);
  path.quadTo(c + QPointF(span * 0.2, -span * 0.3), c + QPointF(span / 2, -span * 0.1));
  path.quadTo(c + QPointF(span * 0.2, -span * 0.15), c + QPointF(0, span * 0.08));
  path.quadTo(c + QPointF(-span * 0.2, -span * 0.15), c + QPointF(-span / 2, -span * 0.1));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(path);
}

// The bird is modelled facing right around the origin and mirrored for the other direction. save()
// and restore() must enclose it all, or the shift and the mirroring would carry over to whatever
// the caller draws next. From beak to feet it measures about 1.18 s.
void crane(QPainter& p, QPointF c, double s, bool left, const QColor& ink) {
  p.save();
  p.translate(c);
  if (left) p.scale(-1, 1);
  p.setPen(Qt::NoPen);
  // far wing, half hidden below the body
  QPainterPath far;
  far.moveTo(s * 0.02, s * 0.01);
  far.quadTo(-s * 0.05, s * 0.2, -s * 0.2, s * 0.26);
  far.quadTo(-s * 0.14, s * 0.1, -s * 0.12, 0);
  far.closeSubpath();
  // The multiplication has to come before the division, as both are integer: an alpha of 255 gives
  // 153, whereas 6 / 10 alone would give 0.
  p.setBrush(withAlpha(ink, ink.alpha() * 6 / 10));
  p.drawPath(far);
  p.setBrush(ink);
  p.drawEllipse(QPointF(0, 0), s * 0.17, s * 0.055);
  QPainterPath near;
  near.moveTo(s * 0.08, -s * 0.03);
  near.cubicTo(s * 0.06, -s * 0.22, -s * 0.06, -s * 0.4, -s * 0.26, -s * 0.5);
  near.cubicTo(-s * 0.22, -s * 0.32, -s * 0.18, -s * 0.14, -s * 0.12, -s * 0.02);
  near.closeSubpath();
  p.drawPath(near);
  // This pen serves the feathers, neck, beak and legs. Its lower bound of 0.6 takes effect below a
  // size of about 27 and keeps the thin lines visible on distant birds.
  p.setPen(QPen(ink, std::max(0.6, s * 0.022), Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 3; ++k)  // primary feathers fanned at the tip
    p.drawLine(QPointF(-s * (0.2 + 0.02 * k), -s * (0.44 - 0.05 * k)),
               QPointF(-s * (0.33 + 0.02 * k), -s * (0.48 - 0.06 * k)));
  QPainterPath neck(QPointF(s * 0.14, -s * 0.01));
  neck.quadTo(QPointF(s * 0.32, -s * 0.08), QPointF(s * 0.5, -s * 0.07));
  p.setBrush(Qt::NoBrush);
  p.drawPath(neck);
  p.drawLine(QPointF(s * 0.5, -s * 0.07), QPointF(s * 0.62, -s * 0.055));  // beak
  p.drawLine(QPointF(-s * 0.14, s * 0.02), QPointF(-s * 0.56, s * 0.07));  // legs trailing
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(QPointF(s * 0.5, -s * 0.07), s * 0.028, s * 0.024);
  p.setBrush(QColor(200, 30, 30));
  p.drawEllipse(QPointF(s * 0.49, -s * 0.09), s * 0.018, s * 0.014);  // the red crown
  p.restore();
}

void firework(QPainter& p, QPointF c, double r, std::uint64_t seed, const QColor& colour) {
  Rng rng(seed);
  glow(p, c, r * 1.2, withAlpha(colour, 50));
  // Gives 28 to 41 rays. Even at 41 they are about 0.15 radians apart, more than the jitter of
  // 0.05 either way can close, so neighbours never swap places.
  const int rays = 28 + rng.below(14);
  for (int i = 0; i < rays; ++i) {
    const double a = 2 * M_PI * i / rays + rng.range(-0.05, 0.05);
    const double len = r * rng.range(0.7, 1.0);
    // The last term pulls tips down as if by gravity and grows with the cube of the size: a
    // full-length ray sinks 2.4 at r = 40 but 19.2 at r = 80.
    const QPointF tip = c + QPointF(std::cos(a) * len, std::sin(a) * len + len * len * 0.0015 * r / 40);
    QLinearGradient g(c, tip);
    g.setColorAt(0.0, withAlpha(colour, 0));
    g.setColorAt(0.7, withAlpha(colour, 170));
    g.setColorAt(1.0, colour.lighter(140));
    p.setPen(QPen(QBrush(g), 1.3, Qt::SolidLine, Qt::RoundCap));
    // The line begins a quarter of the way out, leaving the heart of the burst open, though its
    // gradient is still measured from c.
    p.drawLine(c + (tip - c) * 0.25, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.lighter(160));
    p.drawEllipse(tip, 1.3, 1.3);
  }
}

// Grows the wood first, using a list of twigs still to draw, and collects blossom places in tips.
// Flowers are painted only when that list is empty, so no later twig can cross over a petal. Since
// y points down, a negative angleDeg grows upwards.
void blossomBranch(QPainter& p, QPointF start, double angleDeg, double length, std::uint64_t seed, const QColor& bark,
                   const QColor& petal) {
  Rng rng(seed);
  struct Twig {
    QPointF from;
    double angle;
    double len;
    double width;
    int depth;
  };
  std::vector<Twig> todo{{start, angleDeg, length, length * 0.06, 0}};
  std::vector<QPointF> tips;
  while (!todo.empty()) {
    // A copy, not a reference: pop_back() removes the element, and the push_back() below may move
    // the whole vector.
    const Twig t = todo.back();
    todo.pop_back();
    QPointF at = t.from;
    double a = t.angle;
    const int segs = 5;
    for (int i = 0; i < segs; ++i) {
      // The bends add up, so a twig may drift by as much as 90 degrees over its five segments.
      a += rng.range(-18, 18);
      const double rad = a * M_PI / 180.0;
      const QPointF next = at + QPointF(std::cos(rad), std::sin(rad)) * (t.len / segs);
      const double w = t.width * (1.0 - 0.15 * i);
      p.setPen(QPen(bark, std::max(0.7, w), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(at, next);
      // Forks stop at depth 2 and begin after the second segment, so a twig has at most four and
      // the whole branch at most 1 + 4 + 16 = 21 twigs. That bound is what ends the loop.
      if (t.depth < 2 && i >= 1 && rng.unit() < 0.5)
        todo.push_back({next, a + (rng.unit() < 0.5 ? -1 : 1) * rng.range(25, 50), t.len * 0.5, w * 0.6, t.depth + 1});
      if (i >= 1 && rng.unit() < 0.8) tips.push_back(next + QPointF(rng.range(-3, 3), rng.range(-3, 3)));
      at = next;
    }
    // The end of a twig gets a place without a random test, so no twig ends bare.
    tips.push_back(at);
  }
  p.setPen(Qt::NoPen);
  for (const QPointF& c : tips) {
    // Flowers grow with the branch but not below 0.7 of their normal size: a length of 60 gives
    // the factor 0.7 instead of 0.5.
    const double r = rng.range(2.2, 3.6) * std::max(0.7, length / 120.0);
    if (rng.unit() < 0.25) {  // bud
      p.setBrush(petal.darker(120));
      p.drawEllipse(c, r * 0.5, r * 0.5);
      continue;
    }
    for (int k = 0; k < 5; ++k) {
      const double a = 2 * M_PI * k / 5 + rng.range(0, 0.3);
      p.setBrush(k % 2 ? petal : petal.lighter(110));
      p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.6, r * 0.55, r * 0.55);
    }
    p.setBrush(QColor(240, 200, 90));
    p.drawEllipse(c, r * 0.25, r * 0.25);
  }
}

// Builds the stalk upwards joint by joint. Height is tested before each joint, so the top can pass
// h by nearly 30. Joints stay upright and are only shifted sideways: with a lean of 0.08, one that
// starts 300 above the ground stands 24 to the side.
void bamboo(QPainter& p, double x, double gy, double h, double w, std::uint64_t seed, const QColor& stem) {
  Rng rng(seed);
  const double lean = rng.range(-0.08, 0.08);
  double y = gy;
  while (y > gy - h) {
    const double seg = rng.range(18, 30);
    const double xs = x + (gy - y) * lean;
    QLinearGradient g(xs - w / 2, 0, xs + w / 2, 0);
    g.setColorAt(0.0, stem.darker(115));
    g.setColorAt(0.4, stem.lighter(115));
    g.setColorAt(1.0, stem.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The joint stops 1.5 short of its foot, and the darker, slightly wider ring below fills
    // exactly that strip.
    p.drawRect(QRectF(xs - w / 2, y - seg, w, seg - 1.5));
    p.setBrush(stem.darker(150));
    p.drawRect(QRectF(xs - w / 2 - 0.5, y - 1.5, w + 1, 1.5));
    if (rng.unit() < 0.45) {  // a spray of leaves at the node
      const double dir = rng.unit() < 0.5 ? -1 : 1;
      for (int k = 0; k < 3; ++k) {
        const double a = (dir < 0 ? 180 : 0) + dir * (10 + 20 * k) * (rng.unit() < 0.5 ? 1 : -0.5);
        const double rad = a * M_PI / 180.0;
        const QPointF base(xs, y - 1);
        const QPointF tip = base + QPointF(std::cos(rad), std::sin(rad) * 0.6 + 0.2) * rng.range(12, 20);
        QPainterPath leaf;
        // n is perpendicular to the leaf and 0.12 of its length. A quadratic curve reaches half
        // its control offset, so a leaf 20 long is 2.4 wide in the middle.
        const QPointF n = QPointF(-(tip - base).y(), (tip - base).x()) * 0.12;
        leaf.moveTo(base);
        leaf.quadTo((base + tip) / 2 + n, tip);
        leaf.quadTo((base + tip) / 2 - n, base);
        p.setBrush(stem.darker(110 + 10 * k));
        p.drawPath(leaf);
      }
    }
    y -= seg;
  }
}

// A sheet of water that fades out at both sides, then ten bright strands in its middle two thirds,
// then mist. The strands' ragged starts and ends are in fixed pixels and do not scale with the
// fall. The mist comes last so that it lies over the foot.
void waterfall(QPainter& p, double x, double top, double bottom, double w, std::uint64_t seed) {
  Rng rng(seed);
  QLinearGradient across(x - w / 2, 0, x + w / 2, 0);
  across.setColorAt(0.0, QColor(240, 244, 250, 0));
  across.setColorAt(0.5, QColor(240, 244, 250, 170));
  across.setColorAt(1.0, QColor(240, 244, 250, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(across);
  p.drawRect(QRectF(x - w / 2, top, w, bottom - top));
  for (int i = 0; i < 10; ++i) {
    const double sx = x + rng.range(-w / 3, w / 3);
    p.setPen(QPen(QColor(255, 255, 255, int(rng.range(60, 140))), 0.7));
    p.drawLine(QPointF(sx, top + rng.range(0, 40)), QPointF(sx, bottom - rng.range(0, 60)));
  }
  p.setPen(Qt::NoPen);
  cloud(p, QPointF(x, bottom - 4), w * 5, w * 1.4, seed + 1, QColor(245, 248, 250, 150));
}

}  // namespace artgen
