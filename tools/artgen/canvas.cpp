/*
 * Paints the building blocks of landscape pictures with QPainter: washes, ridges, clouds, water
 * strokes, cards and text. Helpers with a seed build a local generator or noise from it, so the
 * order of their draws shapes the result. Painter helpers work in logical units, while boxBlur and
 * grain change the raw device pixels of an image. The two meet through the shared pixel ratio,
 * which must be set before blankImage creates a canvas. Shape helpers change the painter's pen and
 * brush without restoring them.
 */
#include "canvas.h"

#include "rng.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

// Alpha is blended as well; a channel going from 100 to 200 at t = 0.25 becomes 125, and t outside
// 0..1 gives one of the two end colours.
QColor mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

namespace {
// Read only when blankImage runs, so a later change does not affect images already made.
int pixelRatio = 1;
}  // namespace

void setPixelRatio(int ratio) { pixelRatio = ratio; }

QImage blankImage(int w, int h, const QColor& fill) {
  // At ratio 2 a 300 by 200 request holds 600 by 400 pixels, yet a painter on it still uses 300 by
  // 200 coordinates.
  QImage img(w * pixelRatio, h * pixelRatio, QImage::Format_RGB32);
  img.setDevicePixelRatio(pixelRatio);
  img.fill(fill);
  return img;
}

void verticalWash(QPainter& p, const QRectF& r, std::initializer_list<Stop> stops) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  p.fillRect(r, g);
}

void glow(QPainter& p, QPointF c, double r, const QColor& colour) {
  QRadialGradient g(c, r);
  g.setColorAt(0.0, colour);
  // Over half the strength is gone in the first third of the radius (alpha 200 falls to 110),
  // leaving a bright core and a long faint tail.
  g.setColorAt(0.35, withAlpha(colour, colour.alpha() * 55 / 100));
  g.setColorAt(1.0, withAlpha(colour, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

// The outline starts and ends 2 units outside the picture so that its side edges stay out of
// sight. Slope is the total drop from left to right: half is taken off y at x = 0 and half added
// at x = width. A larger scale stretches the noise into broader hills.
QPainterPath ridgePath(double width, double baseY, double amp, double scale, std::uint64_t seed, double bottom,
                       double slope) {
  Noise1D noise(seed);
  QPainterPath path(QPointF(-2, bottom));
  for (double x = -2; x <= width + 2; x += 2) {
    const double n = noise.fractal(x / scale, 5);
    path.lineTo(x, baseY + slope * (x / width - 0.5) - amp * n);
  }
  path.lineTo(width + 2, bottom);
  path.closeSubpath();
  return path;
}

void ridge(QPainter& p, double width, double baseY, double amp, double scale, std::uint64_t seed, double bottom,
           const QColor& crest, const QColor& foot, double slope) {
  // Half the slope's size is added whichever way the ridge leans, so the crest colour starts level
  // with its higher end.
  QLinearGradient g(0, baseY - amp - std::abs(slope) / 2, 0, bottom);
  g.setColorAt(0.0, crest);
  g.setColorAt(1.0, foot);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(ridgePath(width, baseY, amp, scale, seed, bottom, slope));
}

void mistBand(QPainter& p, double width, double y, double h, const QColor& colour) {
  QLinearGradient g(0, y, 0, y + h);
  g.setColorAt(0.0, withAlpha(colour, 0));
  g.setColorAt(0.5, colour);
  g.setColorAt(1.0, withAlpha(colour, 0));
  p.fillRect(QRectF(0, y, width, h), g);
}

void stars(QPainter& p, const QRectF& area, int count, std::uint64_t seed, const QColor& colour) {
  Rng rng(seed);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF c(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
    const double s = rng.unit();
    const int a = int(colour.alpha() * (0.35 + 0.65 * rng.unit()));
    // The few draws above 0.93 become bright stars with a halo; the rest are plain dots whose
    // radius grows with s, up to about 1.06.
    if (s > 0.93) {
      glow(p, c, 5.0, withAlpha(colour, a / 2));
      // glow leaves its gradient as the brush, so the solid colour has to be set after it.
      p.setBrush(withAlpha(colour, a));
      p.drawEllipse(c, 1.3, 1.3);
    } else {
      p.setBrush(withAlpha(colour, a));
      p.drawEllipse(c, 0.5 + 0.6 * s, 0.5 + 0.6 * s);
    }
  }
}

void cloud(QPainter& p, QPointF c, double w, double h, std::uint64_t seed, const QColor& colour) {
  Rng rng(seed);
  p.setPen(Qt::NoPen);
  // The shape picks the style: 200 wide and 30 high is a wisp (180 < 200), while 40 high gets
  // puffs.
  if (h * 6 < w) {
    // a long wisp: a few stretched soft discs, no separate puffs
    for (int i = 0; i < 3; ++i) {
      const QPointF at = c + QPointF(rng.range(-w * 0.15, w * 0.15), rng.range(-h * 0.4, h * 0.4));
      const double rx = w / 2 * rng.range(0.6, 1.0);
      const double ry = h * rng.range(0.6, 1.0);
      QRadialGradient g(QPointF(0, 0), ry);
      g.setColorAt(0.0, colour);
      g.setColorAt(0.5, withAlpha(colour, colour.alpha() * 6 / 10));
      g.setColorAt(1.0, withAlpha(colour, 0));
      p.save();
      p.translate(at);
      // Stretching the painter rather than the ellipse stretches the round gradient too, so the
      // fade reaches zero exactly at the rim. This needs h above zero.
      p.scale(rx / ry, 1.0);
      p.setBrush(g);
      p.drawEllipse(QPointF(0, 0), ry, ry);
      p.restore();
    }
    return;
  }
  const int puffs = 5 + rng.below(3);
  for (int i = 0; i < puffs; ++i) {
    const double t = (i + 0.5) / puffs;
    // Middle puffs are the tallest: with five, the centre one has t = 0.5 and full height h, the
    // end ones t = 0.1 and about 0.62 h, before the random factor.
    const double bulge = std::sin(t * M_PI);
    const double ry = h * (0.45 + 0.55 * bulge) * rng.range(0.85, 1.05);
    // A half-width of at least 95% of a slot makes neighbours overlap, so the cloud has no gaps.
    const double rx = std::max(ry * 1.3, w / puffs * 0.95);
    const double x = c.x() - w / 2 + w * t;
    const double y = c.y() - ry * 0.35 + rng.range(-h * 0.05, h * 0.05);
    // This gradient stays circular while the ellipse is wider than high, so the top is cut before
    // the fade ends: with rx = 1.3 ry about 44% of the alpha remains there, giving puffs a firm
    // edge.
    QRadialGradient g(QPointF(x, y), std::max(rx, ry));
    g.setColorAt(0.0, colour);
    g.setColorAt(0.55, withAlpha(colour, colour.alpha() * 85 / 100));
    g.setColorAt(1.0, withAlpha(colour, 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), rx, ry);
  }
}

void ripples(QPainter& p, const QRectF& area, int count, std::uint64_t seed, const QColor& colour) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double t = rng.unit();
    const double y = area.top() + area.height() * t * t;  // denser towards the horizon
    const double x = rng.range(area.left(), area.right());
    // Strokes lengthen and thicken towards the bottom of the area. They start inside it but are
    // not trimmed, so they may cross its right edge.
    const double len = (6 + 30 * rng.unit()) * (0.4 + t);
    QPen pen(withAlpha(colour, int(colour.alpha() * rng.range(0.4, 1.0))), 0.6 + 0.9 * t);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
  p.setPen(Qt::NoPen);
}

// Lays broken horizontal strokes from y0 down to y1; on the way they widen, sway further sideways
// and fade to a quarter of the alpha. Nothing is drawn when y1 is not below y0.
void reflection(QPainter& p, double x, double y0, double y1, double halfWidth, std::uint64_t seed,
                const QColor& colour) {
  Rng rng(seed);
  for (double y = y0; y < y1; y += rng.range(2.0, 4.0)) {
    const double t = (y - y0) / std::max(1.0, y1 - y0);
    const double hw = halfWidth * (0.5 + 0.9 * t) * rng.range(0.4, 1.0);
    const double off = rng.range(-halfWidth, halfWidth) * 0.3 * t;
    QPen pen(withAlpha(colour, int(colour.alpha() * (1.0 - 0.75 * t))), 1.4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x - hw + off, y), QPointF(x + hw + off, y));
  }
  p.setPen(Qt::NoPen);
}

void calmTop(QPainter& p, double width, double solidTo, double fadeTo, const QColor& paper, int alpha) {
  QLinearGradient g(0, 0, 0, fadeTo);
  // Needs solidTo within 0..fadeTo, as gradient stops lie in 0..1. With 60, 120 and alpha 200 the
  // paper has alpha 200 at the top, 180 at y = 60 and none at 120.
  const double s = solidTo / fadeTo;
  g.setColorAt(0.0, withAlpha(paper, alpha));
  g.setColorAt(s, withAlpha(paper, alpha * 9 / 10));
  g.setColorAt(1.0, withAlpha(paper, 0));
  p.fillRect(QRectF(0, 0, width, fadeTo), g);
}

void noteCard(QPainter& p, const QRectF& r, const QColor& paper, int alpha, const QColor& edge) {
  QPainterPath card;
  // Frosted look: the picture under the card is blurred and put back through the card's outline,
  // then tinted with paper. On a device that is not a QImage only the tint and edge are drawn.
  card.addRoundedRect(r, 6, 6);
  // the raster engine paints straight into the image, so what is under the card can be read back
  if (const auto* canvas = dynamic_cast<const QImage*>(p.device())) {
    const int ratio = int(canvas->devicePixelRatio());
    // Cut to the canvas, because copying beyond an image's edge would bring in blank pixels that
    // the blur spreads inwards. The rectangle is taken as canvas coordinates, so the painter
    // should carry no transform of its own.
    const QRect area = r.toAlignedRect().intersected(QRect(QPoint(0, 0), canvas->deviceIndependentSize().toSize()));
    QImage under =
        canvas->copy(QRect(area.topLeft() * ratio, area.size() * ratio)).convertToFormat(QImage::Format_RGB32);
    // The radius grows with the ratio, so the blur looks equally wide at each one; the copy is
    // separate, leaving the canvas untouched until it is drawn back.
    boxBlur(under, 7 * ratio);
    under.setDevicePixelRatio(ratio);
    p.save();
    p.setClipPath(card);
    p.drawImage(area.topLeft(), under);
    p.restore();
  }
  p.setPen(QPen(edge, 1.0));
  p.setBrush(withAlpha(paper, alpha));
  p.drawPath(card);
  p.setPen(Qt::NoPen);
}

namespace {

// One pass along each row, then one along each column, edges clamped.
void blurLines(QImage& img, int radius, bool rows) {
  // A single call blurs in one direction, chosen by rows. It keeps a running sum per channel, so
  // the cost per pixel does not grow with the radius.
  const int lines = rows ? img.height() : img.width();
  const int len = rows ? img.width() : img.height();
  const int window = 2 * radius + 1;
  // Pixels are overwritten in place while the window still needs their old values, hence the copy
  // of the line.
  std::vector<QRgb> src(len);
  for (int l = 0; l < lines; ++l) {
    auto px = [&](int i) -> QRgb& {
      return rows ? reinterpret_cast<QRgb*>(img.scanLine(l))[i] : reinterpret_cast<QRgb*>(img.scanLine(i))[l];
    };
    for (int i = 0; i < len; ++i) src[i] = px(i);
    auto at = [&](int i) { return src[std::clamp(i, 0, len - 1)]; };
    int r = 0, g = 0, b = 0;
    for (int i = -radius; i <= radius; ++i) {
      r += qRed(at(i));
      g += qGreen(at(i));
      b += qBlue(at(i));
    }
    for (int i = 0; i < len; ++i) {
      // Adding radius, half the window rounded down, rounds to nearest: radius 1 and sum 5 give 6
      // / 3 = 2. qRgb also makes each result opaque.
      px(i) = qRgb((r + radius) / window, (g + radius) / window, (b + radius) / window);
      const QRgb in = at(i + radius + 1), out = at(i - radius);
      r += qRed(in) - qRed(out);
      g += qGreen(in) - qGreen(out);
      b += qBlue(in) - qBlue(out);
    }
  }
}

}  // namespace

void boxBlur(QImage& img, int radius, int passes) {
  // blurLines reads each pixel as a 32-bit QRgb, so other formats must be converted first.
  if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
    img = img.convertToFormat(QImage::Format_RGB32);
  for (int k = 0; k < passes; ++k) {
    blurLines(img, radius, true);
    blurLines(img, radius, false);
  }
}

// Outlines a bank that enters from the left: the crest runs to reach, sinks over taper to the tip,
// then the shore wanders back to footX at the bottom. Slope is spread over reach here, not over
// the picture's width.
QPainterPath leftBank(double reach, double taper, double baseY, double amp, double scale, std::uint64_t seed,
                      double slope, double tipY, double footX, double bottom) {
  // The shore has its own noise so that its wander does not echo the crest.
  Noise1D crest(seed), shore(seed + 7919);
  QPainterPath path(QPointF(-2, bottom));
  const double tipX = reach + taper;
  for (double x = -2; x < tipX; x += 2) {
    const double ridgeY = baseY + slope * (x / reach - 0.5) - amp * crest.fractal(x / scale, 5);
    double y = ridgeY;
    if (x > reach) {
      const double t = (x - reach) / taper;
      // Smoothstep is flat at both ends, so the crest starts sinking at reach without a kink. The
      // added knolls carry s * (1 - s), which is zero at both ends and leaves the joins in place.
      const double s = t * t * (3 - 2 * t);
      // the last knolls sink one by one rather than along a ruler
      y = ridgeY + (tipY - ridgeY) * s + 2.5 * shore.fractal(x / 9.0, 3) * s * (1 - s);
    }
    path.lineTo(x, y);
  }
  // The loop stops short of tipX, so the exact tip is added here.
  path.lineTo(tipX, tipY);
  const int steps = 32;
  for (int k = 1; k <= steps; ++k) {
    const double t = double(k) / steps;
    // The sine fades the wander out at both ends, keeping the shore attached to the tip and the
    // foot.
    const double wander = 7.0 * shore.fractal(3.0 + t * 6.0, 4) * std::sin(t * M_PI);
    path.lineTo(tipX + (footX - tipX) * t + wander, tipY + (bottom - tipY) * t);
  }
  path.closeSubpath();
  return path;
}

// Expects a 32-bit image, as it converts nothing. It works on device pixels, so the speckle is
// finer at a higher pixel ratio.
void grain(QImage& img, std::uint64_t seed, int amount) {
  Rng rng(seed);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Amount 3 takes the remainder by 7, 0..6, and shifts it to -3..3. All three channels share
      // the offset, so the grain alters brightness rather than tint.
      const int d = int(rng.next() % std::uint64_t(2 * amount + 1)) - amount;
      const QRgb c = line[x];
      auto cl = [d](int v) { return std::clamp(v + d, 0, 255); };
      line[x] = qRgb(cl(qRed(c)), cl(qGreen(c)), cl(qBlue(c)));
    }
  }
}

// Qt tries the families in order, so the second serves when the first is not installed; heiFont
// lists the same two the other way round.
QFont songFont(double px) {
  QFont f;
  f.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPixelSize(int(std::lround(px)));
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont heiFont(double px) {
  QFont f;
  f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN")});
  f.setPixelSize(int(std::lround(px)));
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont latinFont(double px, bool bold, bool italic) {
  QFont f;
  f.setFamilies({QStringLiteral("DejaVu Serif")});
  f.setPixelSize(int(std::lround(px)));
  f.setBold(bold);
  f.setItalic(italic);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QPainterPath textPath(const QString& text, const QFont& font, QPointF baseline) {
  QPainterPath path;
  path.addText(baseline, font, text);
  return path;
}

// Measures from the text's origin to the right edge of its ink, so trailing spaces add nothing.
double textWidth(const QString& text, const QFont& font) {
  return textPath(text, font, QPointF(0, 0)).boundingRect().right();
}

void drawText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, const QBrush& fill,
              const QPen& outline) {
  const QPainterPath path = textPath(text, font, baseline);
  // The outline is stroked first so that the fill covers its inner half; with an opaque fill a pen
  // 4 wide shows about 2 around the letters.
  if (outline.style() != Qt::NoPen) {
    p.strokePath(path, outline);
  }
  p.fillPath(path, fill);
}

}  // namespace artgen
