#include "platform/qt/painter.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include "platform/looks.h"
#include "platform/painter.h"
#include "platform/qt/fonts.h"
#include "platform/qt/strike.h"

namespace kelvaro::qt {

namespace {

using platform::ButtonState;
using platform::TextEffect;
using platform::TextLayout;

QColor Color(ui::Rgb rgb, int alpha = 255) {
  QColor c = QColor::fromRgb(QRgb(0xFF000000u | rgb));
  c.setAlpha(alpha);
  return c;
}

QString QtText(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

class QtCanvas final : public platform::Canvas {
 public:
  QtCanvas(QPainter& p, PictureCache& pictures, const QWidget& widget, TextCache* texts)
      : p_(p), pictures_(pictures), widget_(widget), texts_(texts) {}

  const platform::Scale& scale() const override { return scale_; }
  ui::Rgb WindowColour() const override { return widget_.palette().color(QPalette::Window).rgb() & 0xFFFFFF; }
  ui::Rgb GreyText() const override {
    return widget_.palette().color(QPalette::Disabled, QPalette::ButtonText).rgb() & 0xFFFFFF;
  }

  void Fill(const platform::PxRect& r, ui::Rgb colour, const platform::PxRect& clip) override {
    p_.fillRect(ToQt(r.Intersected(clip)), Color(colour));
  }

  bool PictureSize(const ui::PictureRef& picture, int* width, int* height) override {
    const QPixmap* pixmap = pictures_.Get(picture);
    if (!pixmap) return false;
    // In the window's pixels, as it is drawn: a @2x picture has twice as many of its own.
    const QSize size = pixmap->deviceIndependentSize().toSize();
    *width = size.width();
    *height = size.height();
    return true;
  }

  bool PictureCorner(const ui::PictureRef& picture, ui::Rgb* colour) override {
    const QPixmap* pixmap = pictures_.Get(picture);
    if (!pixmap || pixmap->isNull()) return false;
    *colour = pixmap->copy(pixmap->width() - 1, pixmap->height() - 1, 1, 1).toImage().pixel(0, 0) & 0xFFFFFF;
    return true;
  }

  void Picture(const ui::PictureRef& picture, int x, int y, const platform::PxRect& clip) override {
    const QPixmap* pixmap = pictures_.Get(picture);
    if (!pixmap || clip.Empty()) return;
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    p_.drawPixmap(x, y, *pixmap);
    p_.restore();
  }

  int LineSpacing(const ui::Font& font) override {
    const DrawnFont drawn = FontFor(font, p_.device()->devicePixelRatio(), {});
    return drawn.strike ? drawn.strike->LineSpacing() : QFontMetrics(drawn.font).lineSpacing();
  }

  void Text(const std::string& text, const ui::Font& font, const platform::PxRect& box, TextLayout layout,
            ui::Rgb colour, const TextEffect& effect, const platform::PxRect& clip) override {
    QRect r = ToQt(box);
    int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (layout == TextLayout::TopLeftOneLine) {
      r.adjust(0, 0, 4096, 0);  // cut at the clip, not at the box
      flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    } else if (layout == TextLayout::TopLeftWrapped) {
      flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    }
    // Whatever the text draws inside the clip lies in its layer: the box and
    // the halo's reach beyond its left and top. A shadow's translucent copies
    // overlap one another, and blended first among themselves they round
    // differently (a unit or two) from blended one by one onto the screen: such
    // texts are drawn afresh, while a halo is opaque wherever the glyphs' own
    // edges blend with it, and so gives the same pixels either way.
    const QString qtext = QtText(text);
    const int reach = effect.kind == TextEffect::Halo ? scale_.Of(platform::kHaloPx) : 0;
    const QRect layer = ToQt(box).adjusted(-reach, -reach, 0, 0);
    if (texts_ && effect.kind != TextEffect::Shadow && !clip.Empty() && layer.contains(ToQt(clip)) &&
        p_.worldTransform().isIdentity()) {
      const qreal ratio = p_.device()->devicePixelRatio();
      const TextKey key{text, font, layout, box.w, box.h, colour, effect, ratio};
      TextCache::Layer* kept = texts_->Find(key);
      if (!kept) {
        texts_->Add(key);
      } else {
        if (kept->pixmap.isNull()) {
          QPixmap pixmap(layer.size() * ratio);
          pixmap.setDevicePixelRatio(ratio);
          pixmap.fill(Qt::transparent);
          QPainter lp(&pixmap);
          lp.setRenderHints(p_.renderHints());
          lp.translate(-layer.topLeft());
          DrawText(lp, r, flags, qtext, FontFor(font, ratio, qtext), colour, effect);
          lp.end();
          // A picture painted on keeps its paint engine (rasterizer, stroker and
          // their buffers, several times a letter's pixels) as long as it lives;
          // the copy kept is pixels alone, which is what the budget counts.
          kept->pixmap = pixmap.copy();
          kept->origin = layer.topLeft() - ToQt(box).topLeft();
          texts_->Kept(pixmap);  // may drop older layers, never this one
        } else {
          texts_->Hit();
        }
        p_.save();
        p_.setClipRect(ToQt(clip), Qt::IntersectClip);
        p_.drawPixmap(ToQt(box).topLeft() + kept->origin, kept->pixmap);
        p_.restore();
        return;
      }
    }
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    DrawText(p_, r, flags, qtext, FontFor(font, p_.device()->devicePixelRatio(), qtext), colour, effect);
    p_.restore();
  }

  void Line(int x1, int y1, int x2, int y2, ui::Rgb colour, const platform::PxRect& clip) override {
    if (clip.Empty()) return;
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    p_.setPen(QPen(Color(colour), 1));
    p_.drawLine(x1, y1, x2, y2);
    p_.restore();
  }

  void ButtonBevel(const platform::PxRect& r, ButtonState state, const platform::PxRect& clip) override {
    const QStyleOptionButton opt = Option(r, state);
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    widget_.style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p_, &widget_);
    p_.restore();
  }

  // A plain button's caption sits in the style's contents rectangle, as a
  // whole push button of the style draws it. The style writes it once, so it
  // keeps the outline face, never overstruck (no button of the game is Song).
  void ButtonCaption(const std::string& caption, const ui::Font& font, const platform::PxRect& r, ui::Rgb colour,
                     ButtonState state, bool plain, const platform::PxRect& clip) override {
    QStyleOptionButton opt = Option(r, state);
    opt.text = QtText(caption);
    const QFont qfont = ForText(MapFont(font), opt.text);
    opt.fontMetrics = QFontMetrics(qfont);
    opt.palette.setColor(QPalette::ButtonText, Color(colour));
    if (plain) opt.rect = widget_.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &widget_);
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    p_.setFont(qfont);
    widget_.style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p_, &widget_);
    p_.restore();
  }

  void FocusCue(const platform::PxRect& r, ButtonState state, const platform::PxRect& clip) override {
    const QStyleOptionButton opt = Option(r, state);
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.rect = widget_.style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, &widget_);
    p_.save();
    p_.setClipRect(ToQt(clip), Qt::IntersectClip);
    widget_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p_, &widget_);
    p_.restore();
  }

 private:
  QStyleOptionButton Option(const platform::PxRect& r, ButtonState state) const {
    QStyleOptionButton opt;
    opt.initFrom(&widget_);
    opt.rect = ToQt(r);
    opt.state = state.pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (state.enabled) opt.state |= QStyle::State_Enabled;
    if (state.focused) opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    return opt;
  }

  // The halo is the glyphs' outline stroked wide, under the text (drawn from
  // the top left, where the game's labels put it); a bitmap face's outline is
  // its glyphs' pixels. The shadow is the glyphs again, overstruck alike.
  void DrawText(QPainter& p, const QRect& r, int flags, const QString& text, const DrawnFont& font, ui::Rgb colour,
                const TextEffect& effect) const {
    if (font.strike && effect.kind != TextEffect::Halo && DrawFromStrike(p, r, flags, text, font, colour, effect))
      return;
    p.setFont(font.font);
    const int copies = font.overstruck ? 2 : 1;
    const auto glyphs = [&](const QRect& at) {
      for (int dx = 0; dx < copies; ++dx) p.drawText(at.translated(dx, 0), flags, text);
    };
    if (effect.kind == TextEffect::Halo) {
      QPainterPath outline;
      const QPointF baseline(r.left(), r.top() + QFontMetricsF(p.font()).ascent());
      for (int dx = 0; dx < copies; ++dx) outline.addText(baseline + QPointF(dx, 0), p.font(), text);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.strokePath(outline, QPen(Color(effect.tone), 2.0 * scale_.Of(platform::kHaloPx), Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
      p.restore();
    } else if (effect.kind == TextEffect::Shadow) {
      p.setPen(Color(effect.tone, effect.opacity));
      for (const auto& d : platform::kShadowOffsets) glyphs(r.translated(scale_.Of(d.dx), scale_.Of(d.dy)));
    }
    p.setPen(Color(colour));
    glyphs(r);
  }

  // A text of one line, placed as Qt places it and drawn glyph by glyph from
  // the strike; false for one Qt must lay out (lines to break).
  bool DrawFromStrike(QPainter& p, const QRect& r, int flags, const QString& text, const DrawnFont& font,
                      ui::Rgb colour, const TextEffect& effect) const {
    Strike& strike = *font.strike;
    const int spacing = int(font.font.letterSpacing());
    QPoint pen;
    bool clipped = false;
    if (!strike.Place(r, flags, text, spacing, &pen, &clipped)) return false;
    p.save();
    if (clipped) p.setClipRect(r, Qt::IntersectClip);
    const int copies = font.overstruck ? 2 : 1;
    const auto glyphs = [&](QPoint at, const QColor& c) {
      for (int dx = 0; dx < copies; ++dx) strike.Draw(p, at + QPoint(dx, 0), text, spacing, c);
    };
    if (effect.kind == TextEffect::Shadow)
      for (const auto& d : platform::kShadowOffsets)
        glyphs(pen + QPoint(scale_.Of(d.dx), scale_.Of(d.dy)), Color(effect.tone, effect.opacity));
    glyphs(pen, Color(colour));
    p.restore();
    return true;
  }

  QPainter& p_;
  PictureCache& pictures_;
  const QWidget& widget_;
  TextCache* texts_;
  const platform::Scale scale_{96};
};

}  // namespace

void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget,
                 const QRegion& area, TextCache* texts) {
  // What lies outside a region but inside its bounds is cut off by the painter's own clip.
  const QRect bounds =
      area.isEmpty() ? QRect(0, 0, Px(window.ClientWidth()), Px(window.ClientHeight())) : area.boundingRect();
  QtCanvas canvas(p, pictures, widget, texts);
  platform::PaintWindow(canvas, window, {bounds.x(), bounds.y(), bounds.width(), bounds.height()});
}

}  // namespace kelvaro::qt
