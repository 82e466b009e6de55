// The standard edition's window as designed.
#include "editions/kesu130/kesu130_layout.h"
#include "ui/fonts.h"

namespace kelvaro::editions {

using namespace ui;

using namespace design;

namespace {

// A picture the size of the whole play area; only name, place, start state and asset differ
// between uses. The weekday backgrounds start invisible and serve as picture stores: PictureOf
// fetches their Picture by name, so their left and top have no effect on the idle screen. Two
// start visible but out of sight: reward at top 11115, far below a window 5115 high, and journey2
// at left 7200, exactly the window's width.
ElementDef Backdrop(const char* name, int left, int top, bool visible, const char* asset) {
  // Places and sizes are in twips, the picture's size in pixels, at 15 twips to the pixel: 480 *
  // 15 = 7200 and 320 * 15 = 4800. An asset of another size needs both pairs changed together.
  return {.name = name,
          .kind = Kind::Image,
          .left = left,
          .top = top,
          .width = 7200,
          .height = 4800,
          .visible = visible,
          .picture = {asset, 480, 320}};
}

// A store for one stage's banner picture, not the banner the player sees. StageSetUp copies the
// Picture of one of these into stageBanner, and OnBannerTick hides stageBanner alone, so these
// start invisible and need no timer of their own.
ElementDef Banner(const char* name, const char* asset) {
  // The box equals the one in stageBanner's own entry in the table, so a copied picture fits there
  // unscaled: 196 * 15 = 2940 and 42 * 15 = 630. A change of size here has to be made in that
  // entry too.
  return {.name = name,
          .kind = Kind::Image,
          .left = 2280,
          .top = 1320,
          .width = 2940,
          .height = 630,
          .visible = false,
          .picture = {asset, 196, 42}};
}

}  // namespace

// Built at the first call and kept until the program ends; every call returns the same object. The
// names are lookup keys: GameForm's constructor finds its elements and timers by them, and
// Kesu130Form finds journey3Lit and the weekday backgrounds, so a renamed entry still compiles but
// is no longer found. Two values go in step with kKesu130: countdown's "33" with roundSeconds and
// journey2's left with parkedJourney2Left. focusButton's left of 8000 lies beyond the width of
// 7200, which keeps it unseen without hiding it. bannerTimer alone starts enabled; stageBanner is
// invisible then, so an early tick changes nothing.
const WindowDef& Kesu130Layout() {
  // A designed table keeps an element to a line.
  // clang-format off
  static const WindowDef layout{
      .caption = "Kelvaro",
      .width = 7200, .height = 5115, .frameWidth = 90, .frameHeight = 375,
      .picture = {"kesu130/form.jpg", 480, 320},
      .icon = {"kesu130/icon.png", 32, 32},
      .elements = {
          {.name = "focusButton", .kind = Kind::Button, .left = 8000, .top = 3720, .width = 855, .height = 375,
           .caption = "Begin", .colour = kButtonText, .font = kButton},
          {.name = "aboutPlate", .kind = Kind::PictureBox, .left = 4500, .top = 600, .width = 2388, .height = 920,
           .visible = false, .picture = {"kesu130/about-plate.jpg", 155, 60}},
          {.name = "begin", .kind = Kind::Button, .left = 6120, .top = 3720, .width = 855, .height = 405,
           .caption = "Begin", .colour = 0xFFFFFF, .font = kButton, .transparent = true},
          {.name = "hotSpot", .kind = Kind::Label, .left = 240, .top = 600, .width = 375, .height = 255, .font = kDefault},
          Backdrop("wednesdayBackground", 120, 4560, false, "kesu130/wednesday-background.jpg"),
          Backdrop("thursdayBackground", 480, 4560, false, "kesu130/thursday-background.jpg"),
          Backdrop("fridayBackground", 480, 4560, false, "kesu130/friday-background.jpg"),
          Backdrop("saturdayBackground", 360, 4560, false, "kesu130/saturday-background.jpg"),
          Backdrop("sundayBackground", 0, 4560, false, "kesu130/sunday-background.jpg"),
          {.name = "rankScore1", .kind = Kind::Label, .left = 5760, .top = 1440, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore1", .colour = 0xFF0000, .font = kRankScore},
          {.name = "rankScore2", .kind = Kind::Label, .left = 5760, .top = 2160, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore2", .colour = 0x0000FF, .font = kRankScore},
          {.name = "rankScore3", .kind = Kind::Label, .left = 5760, .top = 3000, .width = 975, .height = 255,
           .visible = false, .caption = "rankScore3", .colour = 0x00FF00, .font = kRankScore},
          {.name = "rankName3", .kind = Kind::Label, .left = 4920, .top = 2400, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName3", .colour = 0x00FF00, .font = {"宋体", 9.75}},
          {.name = "rankName2", .kind = Kind::Label, .left = 4920, .top = 1680, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName2", .colour = 0x0000FF, .font = {"宋体", 9.75}},
          {.name = "rankingOrCancel", .kind = Kind::Label, .left = 4950, .top = 150, .width = 405, .height = 180,
           .caption = "排名", .colour = 0x800080, .font = kPanel},
          {.name = "totalCaption", .kind = Kind::Label, .left = 1800, .top = 150, .width = 615, .height = 375,
           .caption = "总分", .colour = 0x000080, .font = kPanel},
          {.name = "letter", .kind = Kind::Label, .left = 0, .top = 480, .width = 1095, .height = 615,
           .colour = 0xFF0000, .font = kLetter},
          {.name = "stageBanner", .kind = Kind::Image, .left = 2280, .top = 1320, .width = 2940, .height = 630, .visible = false},
          Backdrop("reward", 0, 11115, true, "kesu130/reward.jpg"),
          {.name = "panelRule", .kind = Kind::Line, .colour = kWindowText, .x1 = 240, .y1 = 480, .x2 = 6900, .y2 = 480},
          {.name = "totalValue", .kind = Kind::Label, .left = 2600, .top = 150, .width = 735, .height = 255,
           .caption = "0", .colour = 0x0000FF, .font = kPanel},
          {.name = "version", .kind = Kind::Label, .left = 5760, .top = 150, .width = 975, .height = 255,
           .caption = "Ver 1.30", .colour = 0x8080FF, .font = kVersion},
          {.name = "panelRuleShade", .kind = Kind::Line, .colour = kCaptionText, .x1 = 250, .y1 = 500, .x2 = 6900, .y2 = 500},
          {.name = "countdown", .kind = Kind::Label, .left = 4000, .top = 150, .width = 855, .height = 375,
           .caption = "33", .colour = 0x404000, .font = kPanel},
          {.name = "hitsValue", .kind = Kind::Label, .left = 1200, .top = 150, .width = 495, .height = 495,
           .caption = "0", .colour = 0xFF0000, .font = kPanel},
          {.name = "timeCaption", .kind = Kind::Label, .left = 3200, .top = 150, .width = 615, .height = 375,
           .caption = "时间", .colour = kHighlight, .font = kPanel},
          {.name = "hitsCaption", .kind = Kind::Label, .left = 480, .top = 150, .width = 495, .height = 255,
           .caption = "得分", .colour = kHighlight, .font = kPanel},
          Backdrop("journey2", 7200, 0, true, "kesu130/journey2.jpg"),
          Banner("bannerStage1", "kesu130/banner-stage1.jpg"),
          Banner("bannerStage4", "kesu130/banner-stage4.jpg"),
          Banner("bannerStage2", "kesu130/banner-stage2.jpg"),
          Banner("bannerStage3", "kesu130/banner-stage3.jpg"),
          {.name = "rankName1", .kind = Kind::Label, .left = 4920, .top = 1080, .width = 2055, .height = 255,
           .visible = false, .caption = "rankName1", .colour = 0xFF0000, .font = {"宋体", 9.75}},
          Backdrop("lastRoundBackground", 0, 0, false, "kesu130/last-round-background.jpg"),
          Backdrop("journey3Lit", 0, 0, false, "kesu130/journey3-lit.jpg"),
          Backdrop("idleBackground", 240, 0, false, "kesu130/idle-background.jpg"),
          Backdrop("journey1", -15, 0, true, "kesu130/journey1.jpg"),
          Backdrop("journey3", 0, 0, true, "kesu130/journey3.jpg"),
          Backdrop("roundBackground", -240, 0, false, "kesu130/round-background.jpg"),
      },
      .timers = {{"fallTimer", 50, false}, {"countdownTimer", 1000, false}, {"bannerTimer", 2000, true},
                 {"animationTimer", 8, false}, {"flashTimer", 180, false}},
  };
  // clang-format on
  return layout;
}

}  // namespace kelvaro::editions
