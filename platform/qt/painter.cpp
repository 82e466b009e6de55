#include "platform/qt/painter.h"

#include <cmath>

#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include "platform/looks.h"
#include "platform/qt/damage.h"
#include "platform/qt/fonts.h"

namespace kelvaro::qt {

namespace {

QColor Color(ui::Rgb rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Very light or very dark text gets a soft shadow of the opposite tone, so that
// pure green on a pale card or a white caption on a bright sky stays legible.
double Luminance(const QColor& c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

void DrawText(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& colour,
              bool large = false) {
  const double luminance = Luminance(colour);
  const bool light = luminance > 0.5;
  const bool dark = luminance < 0.01;
  if (large && !light) {
    // The halo is the glyphs' outline stroked wide, under the text (drawn from the top
    // left, where the game's labels put it).
    QPainterPath outline;
    outline.addText(r.left(), r.top() + QFontMetricsF(p.font()).ascent(), p.font(), text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(outline, QPen(QColor(255, 252, 244), 2.0 * host::kHaloPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
  } else if (light || dark) {
    p.setPen(light ? QColor(0, 40, 0, 110) : QColor(255, 255, 255, 130));
    for (const QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
      p.drawText(r.translated(d), flags, text);
  }
  p.setPen(colour);
  p.drawText(r, flags, text);
}

// Labels have no background: only the text, clipped to the label. A label one
// line high keeps its text on that line (a long name is cut at the edge rather
// than losing its last word to an invisible second line).
void PaintLabel(QPainter& p, const ui::Element& e, const QRect& r) {
  if (e.Caption.get().empty() || r.isEmpty()) return;
  p.save();
  const QFont font = MapFont(e.font);
  p.setFont(font);
  p.setClipRect(r, Qt::IntersectClip);
  const bool oneLine = r.height() < 2 * QFontMetrics(font).lineSpacing();
  const int flags = Qt::AlignLeft | Qt::AlignTop | (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap);
  // A haloed text keeps its halo inside the label, which is all that is repainted.
  const bool halo = host::Haloed(e);
  const QRect text = halo ? r.adjusted(host::kHaloPx, host::kHaloPx, 0, 0) : r;
  DrawText(p, oneLine ? text.adjusted(0, 0, 4096, 0) : text, flags, Text(e.Caption), Color(e.ForeColor),
           halo);
  p.restore();
}

// At natural size from the element's top-left, never scaled, cut off at its bounds.
void PaintPicture(QPainter& p, const QPixmap* picture, const QRect& r) {
  if (!picture || r.isEmpty()) return;
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.drawPixmap(r.topLeft(), *picture);
  p.restore();
}

// A window of its own, so opaque even where its picture does not reach; the
// rim it leaves takes the picture's own edge colour rather than a grey seam.
void PaintPictureBox(QPainter& p, const QPixmap* picture, const QRect& r, const QWidget& widget) {
  QColor rim = widget.palette().color(QPalette::Window);
  if (picture && !picture->isNull())
    rim = picture->copy(picture->width() - 1, picture->height() - 1, 1, 1).toImage().pixelColor(0, 0);
  p.fillRect(r, rim);
  PaintPicture(p, picture, r);
}

void PaintLine(QPainter& p, const ui::Element& e) {
  p.save();
  p.setPen(QPen(Color(e.ForeColor), 1));
  p.drawLine(Px(e.X1), Px(e.Y1), Px(e.X2), Px(e.Y2));
  p.restore();
}

// The platform's push button; a button with a picture shows it as its face
// (centred, inside the bevel) under the caption, and a transparent one shows
// only its caption over whatever lies beneath.
void PaintButton(QPainter& p, const ui::Element& e, const QRect& r, bool focused,
                 PictureCache& pictures, const QWidget& widget) {
  if (r.isEmpty()) return;
  const QStyle* style = widget.style();
  const QFont font = MapFont(e.font);
  QStyleOptionButton opt;
  opt.initFrom(&widget);
  opt.rect = r;
  opt.text = Text(e.Caption);
  opt.fontMetrics = QFontMetrics(font);
  opt.state = QStyle::State_Raised;
  if (e.Enabled) opt.state |= QStyle::State_Enabled;
  if (focused) opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  opt.palette.setColor(QPalette::ButtonText, Color(e.ForeColor));

  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.setFont(font);
  const QPixmap* face = pictures.Get(e.Picture);
  if (!face && !e.transparent) {
    style->drawControl(QStyle::CE_PushButton, &opt, &p, &widget);
  } else {
    if (!e.transparent) style->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, &widget);
    if (face) {
      const QRect inner = r.adjusted(2, 2, -2, -2);
      p.save();
      p.setClipRect(inner, Qt::IntersectClip);
      p.drawPixmap(inner.center() - QPoint(face->width() / 2, face->height() / 2), *face);
      p.restore();
    }
    if (e.transparent)
      DrawText(p, r, Qt::AlignCenter | Qt::TextSingleLine, opt.text, Color(e.ForeColor));
    else
      style->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, &widget);
    if (focused) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(opt);
      focus.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, &widget);
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, &widget);
    }
  }
  p.restore();
}

}  // namespace

int Px(int twips) { return host::Px(twips); }

QRect PxRect(const ui::Element& e) { return QRect(Px(e.Left), Px(e.Top), Px(e.Width), Px(e.Height)); }

void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget,
                 const QRegion& area) {
  const QRect client(0, 0, Px(window.ClientWidth()), Px(window.ClientHeight()));
  p.fillRect(client, widget.palette().color(QPalette::Window));
  if (const QPixmap* background = pictures.Get(window.Picture)) p.drawPixmap(0, 0, *background);

  for (const ui::Element* e : window.PaintOrder()) {
    if (!e->Visible) continue;
    if (!area.isEmpty() && !area.intersects(Bounds(*e))) continue;
    const QRect r = PxRect(*e);
    switch (e->kind()) {
      case ui::Kind::Label:
        PaintLabel(p, *e, r);
        break;
      // A picture parked out of sight or shrunk to nothing is not decoded:
      // the game keeps several tall ones visible but off the window until their turn.
      case ui::Kind::Image:
        if (r.intersects(client)) PaintPicture(p, pictures.Get(e->Picture), r);
        break;
      case ui::Kind::PictureBox:
        if (!r.intersects(client)) break;
        PaintPictureBox(p, pictures.Get(e->Picture), r, widget);
        break;
      case ui::Kind::Line:
        PaintLine(p, *e);
        break;
      case ui::Kind::Button:
        if (r.intersects(client)) PaintButton(p, *e, r, window.Focused() == e, pictures, widget);
        break;
    }
  }
}

}  // namespace kelvaro::qt
