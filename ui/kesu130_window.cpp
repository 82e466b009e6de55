// The standard edition's window as designed.
#include "ui/description.h"
#include "ui/fonts.h"

namespace kelvaro::ui {

using namespace design;

namespace {

// The size follows from the picture: 480 by 320 pixels at 15 twips each make 7200 by 4800, a
// little more than the client area of 7110 by 4740. Position decides how much can show: at left
// 7200 it lies wholly past the right edge, while at top 4560 only a strip of 180 twips falls
// inside. An Image takes clicks while visible and enabled, so a visible backdrop at the origin
// keeps HitTest from returning nullptr.
ElementDef Backdrop(const char* name, int left, int top, bool visible, const char* asset) {
  return {.name = name, .kind = Kind::Image, .left = left, .top = top, .width = 7200, .height = 4800,
          .visible = visible, .picture = {asset, 480, 320}};
}

// The element matches its picture at 15 twips to the pixel: 196 gives 2940 and 42 gives 630, so a
// picture of another size needs both pairs changed. The banners share one rectangle with in0,
// which has no picture in the table and stands higher in it, so a visible in0 takes the clicks
// there before a visible banner.
ElementDef Banner(const char* name, const char* asset) {
  return {.name = name, .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630,
          .visible = false, .picture = {asset, 196, 42}};
}

}  // namespace

// Row order carries meaning, so rows cannot be sorted or moved freely. An earlier row covers a
// later one, as ib1 covers ib3, except that buttons and the picture box go above the rest wherever
// they stand. The buttons' row order is also the Tab order: Command2 first, then command1.
// Window::element matches names exactly, capitals included, and aborts on an unknown one, so
// renaming a row means renaming its lookups too.
const WindowDef& Kesu130Window() {
  // Built on the first call and shared from then on. The fonts it copies are initialised at
  // start-up, so the first call belongs after main has begun. Fields left out of a row keep
  // ElementDef's defaults, such as visible and no picture, and those given must follow the
  // declaration order. Colours are already 0xRRGGBB, so 0xFF0000 is red here without FromBgr. Of
  // the timers, only Timer3 starts enabled.
  static const WindowDef layout{
      .caption = "Kelvaro",
      .width = 7200, .height = 5115, .frameWidth = 90, .frameHeight = 375,
      .picture = {"kesu130/form.jpg", 480, 320},
      .icon = {"kesu130/icon.png", 32, 32},
      .elements = {
          {.name = "Command2", .kind = Kind::Button, .left = 8000, .top = 3720, .width = 855, .height = 375,
           .caption = "Begin", .colour = kButtonText, .font = kButton},
          {.name = "ZQ", .kind = Kind::PictureBox, .left = 4500, .top = 600, .width = 2388, .height = 920,
           .visible = false, .picture = {"kesu130/ZQ.jpg", 155, 60}},
          {.name = "command1", .kind = Kind::Button, .left = 6120, .top = 3720, .width = 855, .height = 405,
           .caption = "Begin", .colour = 0xFFFFFF, .font = kButton, .transparent = true},
          {.name = "Label6", .kind = Kind::Label, .left = 240, .top = 600, .width = 375, .height = 255, .font = kDefault},
          Backdrop("id4", 120, 4560, false, "kesu130/id4.jpg"),
          Backdrop("id5", 480, 4560, false, "kesu130/id5.jpg"),
          Backdrop("id6", 480, 4560, false, "kesu130/id6.jpg"),
          Backdrop("id7", 360, 4560, false, "kesu130/id7.jpg"),
          Backdrop("id8", 0, 4560, false, "kesu130/id8.jpg"),
          {.name = "Label16", .kind = Kind::Label, .left = 5760, .top = 1440, .width = 975, .height = 255,
           .visible = false, .caption = "Label16", .colour = 0xFF0000, .font = kRankScore},
          {.name = "Label15", .kind = Kind::Label, .left = 5760, .top = 2160, .width = 975, .height = 255,
           .visible = false, .caption = "Label15", .colour = 0x0000FF, .font = kRankScore},
          {.name = "Label14", .kind = Kind::Label, .left = 5760, .top = 3000, .width = 975, .height = 255,
           .visible = false, .caption = "Label14", .colour = 0x00FF00, .font = kRankScore},
          {.name = "Label13", .kind = Kind::Label, .left = 4920, .top = 2400, .width = 2055, .height = 255,
           .visible = false, .caption = "Label13", .colour = 0x00FF00, .font = {"宋体", 9.75}},
          {.name = "Label12", .kind = Kind::Label, .left = 4920, .top = 1680, .width = 2055, .height = 255,
           .visible = false, .caption = "Label12", .colour = 0x0000FF, .font = {"宋体", 9.75}},
          {.name = "Label10", .kind = Kind::Label, .left = 4950, .top = 150, .width = 405, .height = 180,
           .caption = "排名", .colour = 0x800080, .font = kPanel},
          {.name = "Label9", .kind = Kind::Label, .left = 1800, .top = 150, .width = 615, .height = 375,
           .caption = "总分", .colour = 0x000080, .font = kPanel},
          {.name = "Label1", .kind = Kind::Label, .left = 0, .top = 480, .width = 1095, .height = 615,
           .colour = 0xFF0000, .font = kLetter},
          {.name = "in0", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630, .visible = false},
          Backdrop("beauty", 0, 11115, true, "kesu130/beauty.jpg"),
          {.name = "Line1", .kind = Kind::Line, .colour = kWindowText, .x1 = 240, .y1 = 480, .x2 = 6900, .y2 = 480},
          {.name = "Label8", .kind = Kind::Label, .left = 2600, .top = 150, .width = 735, .height = 255,
           .caption = "0", .colour = 0x0000FF, .font = kPanel},
          {.name = "Label7", .kind = Kind::Label, .left = 5760, .top = 150, .width = 975, .height = 255,
           .caption = "Ver 1.30", .colour = 0x8080FF, .font = kVersion},
          {.name = "Line3", .kind = Kind::Line, .colour = kCaptionText, .x1 = 250, .y1 = 500, .x2 = 6900, .y2 = 500},
          {.name = "Label5", .kind = Kind::Label, .left = 4000, .top = 150, .width = 855, .height = 375,
           .caption = "33", .colour = 0x404000, .font = kPanel},
          {.name = "Label4", .kind = Kind::Label, .left = 1200, .top = 150, .width = 495, .height = 495,
           .caption = "0", .colour = 0xFF0000, .font = kPanel},
          {.name = "Label3", .kind = Kind::Label, .left = 3200, .top = 150, .width = 615, .height = 375,
           .caption = "时间", .colour = kHighlight, .font = kPanel},
          {.name = "Label2", .kind = Kind::Label, .left = 480, .top = 150, .width = 495, .height = 255,
           .caption = "得分", .colour = kHighlight, .font = kPanel},
          Backdrop("ib2", 7200, 0, true, "kesu130/ib2.jpg"),
          Banner("in1", "kesu130/in1.jpg"),
          Banner("in4", "kesu130/in4.jpg"),
          Banner("in2", "kesu130/in2.jpg"),
          Banner("in3", "kesu130/in3.jpg"),
          {.name = "Label11", .kind = Kind::Label, .left = 4920, .top = 1080, .width = 2055, .height = 255,
           .visible = false, .caption = "Label11", .colour = 0xFF0000, .font = {"宋体", 9.75}},
          Backdrop("id2", 0, 0, false, "kesu130/id2.jpg"),
          Backdrop("ib4", 0, 0, false, "kesu130/ib4.jpg"),
          Backdrop("id3", 240, 0, false, "kesu130/id3.jpg"),
          Backdrop("ib1", -15, 0, true, "kesu130/ib1.jpg"),
          Backdrop("ib3", 0, 0, true, "kesu130/ib3.jpg"),
          Backdrop("id1", -240, 0, false, "kesu130/id1.jpg"),
      },
      .timers = {{"Timer1", 50, false}, {"Timer2", 1000, false}, {"Timer3", 2000, true},
                 {"Timer4", 8, false}, {"Timer5", 180, false}},
  };
  return layout;
}

}  // namespace kelvaro::ui
