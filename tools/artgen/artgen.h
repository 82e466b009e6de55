#pragma once
// Every picture the two editions ship, each drawn by one function.
#include <QImage>

namespace artgen {

// Edition 1.33: a night-to-dawn river journey in ink wash on paper.
namespace kesu {
QImage form();                         // form.jpg, look B
QImage idleBackground();               // idle-background.jpg, look A
QImage roundBackground();              // round-background.jpg
QImage lastRoundBackground();          // last-round-background.jpg
QImage journey1();                     // journey1.jpg
QImage journey2();                     // journey2.jpg
QImage journey3();                     // journey3.jpg
QImage reward();                       // reward.jpg
QImage verse(int line, int w, int h);  // verse1.jpg .. verse7.jpg, line 0..6
QImage begin();                        // begin.jpg
QImage focusButton();                  // focus-button.jpg
}  // namespace kesu

// Standard edition: one flat, bright scene per weekday, a day's journey for the stages.
namespace weekday {
QImage day(int index);               // 0 = Monday .. 6 = Sunday
QImage roundBackground();            // round-background.jpg
QImage lastRoundBackground();        // last-round-background.jpg
QImage journey1();                   // journey1.jpg
QImage journey2();                   // journey2.jpg
QImage journey3(bool fireworksLit);  // journey3.jpg (false), journey3-lit.jpg (true)
QImage reward();                     // reward.jpg
}  // namespace weekday

// Shared by both editions.
QImage bannerStage(int level);                // banner-stage1.jpg .. banner-stage4.jpg, level 1..4
QImage aboutPlate();                          // about-plate.jpg
QImage icon(int size, bool standardEdition);  // icon.png, icon-256.png

}  // namespace artgen
