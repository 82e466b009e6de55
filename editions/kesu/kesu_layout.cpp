// The edition 1.33 window as designed.
#include "editions/kesu/kesu_layout.h"
#include "ui/fonts.h"

namespace kelvaro::editions {

using namespace ui;

using namespace design;

// The table is built on the first call and the same object is returned afterwards. Places are in
// twips and picture sizes in pixels, 15 twips to a pixel: 7200 wide is 480 pixels, and less the 90
// of frame leaves a client 474 pixels wide. Names are keys that KesuForm looks up. Elements placed
// outside the window, such as focusButton, aboutPlate and reward, wait there until moved or stay
// out of sight. The tops of journey1, journey2 and journey3 must match the kJourney rest constants
// in kesu_form.h, which return the pages to these places. Timer entries give name, milliseconds
// and whether it starts enabled.
const WindowDef& KesuLayout() {
  // A designed table keeps an element to a line.
  // clang-format off
  static const WindowDef layout{
      .caption = "Kelvaro",
      .width = 7200, .height = 5115, .frameWidth = 90, .frameHeight = 375,
      .picture = {"kesu/form.jpg", 480, 320},
      .icon = {"kesu/icon.png", 32, 32},
      .elements = {
          {.name = "focusButton", .kind = Kind::Button, .left = 8000, .top = 3720, .width = 855, .height = 375,
           .caption = "Begin", .colour = kButtonText, .font = kButton, .picture = {"kesu/focus-button.jpg", 67, 28}},
          {.name = "aboutPlate", .kind = Kind::PictureBox, .left = 2500, .top = 10000, .width = 2388, .height = 920,
           .visible = false, .picture = {"kesu/about-plate.jpg", 155, 60}},
          {.name = "begin", .kind = Kind::Button, .left = 6120, .top = 3720, .width = 855, .height = 375,
           .caption = "Begin", .colour = kButtonText, .font = kButton, .picture = {"kesu/begin.jpg", 66, 51}},
          {.name = "hotSpot", .kind = Kind::Label, .left = 840, .top = 1560, .width = 375, .height = 255, .font = kDefault},
          {.name = "unusedImage", .kind = Kind::Image, .left = 1080, .top = 4200, .width = 375, .height = 135, .visible = false},
          {.name = "verse7", .kind = Kind::Image, .left = 2505, .top = 7995, .width = 2550, .height = 645,
           .visible = false, .picture = {"kesu/verse7.jpg", 170, 43}},
          {.name = "verse6", .kind = Kind::Image, .left = 2505, .top = 6000, .width = 2385, .height = 615,
           .visible = false, .picture = {"kesu/verse6.jpg", 159, 41}},
          {.name = "verse5", .kind = Kind::Image, .left = 2505, .top = 4995, .width = 2385, .height = 600,
           .visible = false, .picture = {"kesu/verse5.jpg", 159, 40}},
          {.name = "verse4", .kind = Kind::Image, .left = 2445, .top = 4005, .width = 2490, .height = 705,
           .visible = false, .picture = {"kesu/verse4.jpg", 166, 47}},
          {.name = "verse3", .kind = Kind::Image, .left = 2505, .top = 3000, .width = 2400, .height = 750,
           .visible = false, .picture = {"kesu/verse3.jpg", 160, 50}},
          {.name = "verse2", .kind = Kind::Image, .left = 2505, .top = 1995, .width = 2355, .height = 615,
           .visible = false, .picture = {"kesu/verse2.jpg", 157, 41}},
          {.name = "verse1", .kind = Kind::Image, .left = 2445, .top = 1005, .width = 2400, .height = 615,
           .visible = false, .picture = {"kesu/verse1.jpg", 160, 41}},
          {.name = "rankScore1", .kind = Kind::Label, .left = 5760, .top = 1440, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore1", .colour = 0xFF0000, .font = kRankScore},
          {.name = "rankScore2", .kind = Kind::Label, .left = 5760, .top = 2160, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore2", .colour = 0x0000FF, .font = kRankScore},
          {.name = "rankScore3", .kind = Kind::Label, .left = 5760, .top = 3000, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore3", .colour = 0x00FF00, .font = kRankScore},
          {.name = "rankName3", .kind = Kind::Label, .left = 4920, .top = 2400, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName3", .colour = 0x00FF00, .font = {"MS Sans Serif", 9.75}},
          {.name = "rankName2", .kind = Kind::Label, .left = 4920, .top = 1680, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName2", .colour = 0x0000FF, .font = {"MS Sans Serif", 9.75}},
          {.name = "rankingOrCancel", .kind = Kind::Label, .left = 4950, .top = 150, .width = 405, .height = 180,
           .caption = "排名", .colour = 0x800080, .font = kPanel},
          {.name = "totalCaption", .kind = Kind::Label, .left = 1800, .top = 150, .width = 615, .height = 375,
           .caption = "总分", .colour = 0x000080, .font = kPanel},
          {.name = "letter", .kind = Kind::Label, .left = 0, .top = 480, .width = 1095, .height = 615,
           .colour = 0xFF0000, .font = kLetter},
          {.name = "stageBanner", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630, .visible = false},
          {.name = "reward", .kind = Kind::Image, .left = 0, .top = 11115, .width = 7200, .height = 11400,
           .picture = {"kesu/reward.jpg", 480, 760}},
          {.name = "panelRule", .kind = Kind::Line, .colour = kWindowText, .x1 = 240, .y1 = 480, .x2 = 6960, .y2 = 480},
          {.name = "totalValue", .kind = Kind::Label, .left = 2600, .top = 150, .width = 735, .height = 255,
           .caption = "0", .colour = 0x0000FF, .font = kPanel},
          {.name = "version", .kind = Kind::Label, .left = 5760, .top = 150, .width = 975, .height = 255,
           .caption = "Ver 1.33", .colour = 0x8080FF, .font = kVersion},
          {.name = "panelRuleShade", .kind = Kind::Line, .colour = kCaptionText, .x1 = 250, .y1 = 500, .x2 = 6960, .y2 = 500},
          {.name = "countdown", .kind = Kind::Label, .left = 4000, .top = 150, .width = 855, .height = 375,
           .caption = "30", .colour = 0x404000, .font = kPanel},
          {.name = "hitsValue", .kind = Kind::Label, .left = 1200, .top = 150, .width = 495, .height = 495,
           .caption = "0", .colour = 0xFF0000, .font = kPanel},
          {.name = "timeCaption", .kind = Kind::Label, .left = 3200, .top = 150, .width = 615, .height = 375,
           .caption = "时间", .colour = kHighlight, .font = kPanel},
          {.name = "hitsCaption", .kind = Kind::Label, .left = 480, .top = 150, .width = 495, .height = 255,
           .caption = "得分", .colour = kHighlight, .font = kPanel},
          {.name = "endingClickArea", .kind = Kind::Image, .left = 0, .top = 5115, .width = 9000, .height = 12000},
          {.name = "roundBackground", .kind = Kind::Image, .left = -360, .top = 4680, .width = 9000, .height = 9375,
           .visible = false, .picture = {"kesu/round-background.jpg", 600, 625}},
          {.name = "journey2", .kind = Kind::Image, .left = 7200, .top = -1300, .width = 7200, .height = 11400,
           .picture = {"kesu/journey2.jpg", 480, 760}},
          {.name = "bannerStage1", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630,
           .visible = false, .picture = {"kesu/banner-stage1.jpg", 196, 42}},
          {.name = "bannerStage4", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630,
           .visible = false, .picture = {"kesu/banner-stage4.jpg", 196, 42}},
          {.name = "bannerStage2", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630,
           .visible = false, .picture = {"kesu/banner-stage2.jpg", 196, 42}},
          {.name = "bannerStage3", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630,
           .visible = false, .picture = {"kesu/banner-stage3.jpg", 196, 42}},
          {.name = "idleBackground", .kind = Kind::Image, .left = 0, .top = 0, .width = 7200, .height = 4800,
           .visible = false, .picture = {"kesu/idle-background.jpg", 480, 320}},
          {.name = "rankName1", .kind = Kind::Label, .left = 4920, .top = 1080, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName1", .colour = 0xFF0000, .font = {"MS Sans Serif", 9.75}},
          {.name = "journey1", .kind = Kind::Image, .left = -15, .top = -760, .width = 7200, .height = 11400,
           .picture = {"kesu/journey1.jpg", 480, 760}},
          {.name = "journey3", .kind = Kind::Image, .left = 0, .top = -750, .width = 7200, .height = 11400,
           .picture = {"kesu/journey3.jpg", 480, 760}},
          {.name = "lastRoundBackground", .kind = Kind::Image, .left = 0, .top = 0, .width = 9000, .height = 12000,
           .visible = false, .picture = {"kesu/last-round-background.jpg", 600, 800}},
      },
      .timers = {{"fallTimer", 50, false}, {"countdownTimer", 1000, false}, {"bannerTimer", 2000, true},
                 {"animationTimer", 8, false}, {"flashTimer", 500, true}},
  };
  // clang-format on
  return layout;
}

}  // namespace kelvaro::editions
