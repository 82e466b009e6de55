#include "platform/qt/painter.h"

#include <QStyle>
#include <QStyleOption>

#include "platform/qt/fonts.h"

namespace kelvaro::qt {

namespace {

QColor Color(ui::Rgb rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Labels have no background: only the text, which drawText clips to the label.
void PaintLabel(QPainter& p, const ui::Element& e, const QRect& r) {
  if (e.Caption.get().empty() || r.isEmpty()) return;
  p.save();
  p.setFont(MapFont(e.font));
  p.setPen(Color(e.ForeColor));
  p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(e.Caption));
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

int Px(int twips) { return qRound(twips / double(ui::kTwipsPerPixel)); }

QRect PxRect(const ui::Element& e) { return QRect(Px(e.Left), Px(e.Top), Px(e.Width), Px(e.Height)); }

void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget) {
  const QRect client(0, 0, Px(window.ClientWidth()), Px(window.ClientHeight()));
  p.fillRect(client, widget.palette().color(QPalette::Window));
  if (const QPixmap* background = pictures.Get(window.Picture)) p.drawPixmap(0, 0, *background);

  for (const ui::Element* e : window.PaintOrder()) {
    if (!e->Visible) continue;
    const QRect r = PxRect(*e);
    switch (e->kind()) {
      case ui::Kind::Label:
        PaintLabel(p, *e, r);
        break;
      case ui::Kind::Image:
        PaintPicture(p, pictures.Get(e->Picture), r);
        break;
      case ui::Kind::PictureBox:
        // A window of its own: opaque even where its picture does not reach.
        p.fillRect(r, widget.palette().color(QPalette::Window));
        PaintPicture(p, pictures.Get(e->Picture), r);
        break;
      case ui::Kind::Line:
        PaintLine(p, *e);
        break;
      case ui::Kind::Button:
        PaintButton(p, *e, r, window.Focused() == e, pictures, widget);
        break;
    }
  }
}

}  // namespace kelvaro::qt
