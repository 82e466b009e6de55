#pragma once
// Every picture the two editions ship, each drawn by one function.
#include <QImage>

namespace artgen {

// Edition 1.33: a night-to-dawn river journey in ink wash on paper.
namespace kesu {
QImage idleDawn();    // form.jpg, look B
QImage idleMoon();    // id3.jpg, look A
QImage roundField();  // id1.jpg
QImage finalField();  // id2.jpg
QImage departure();   // ib1.jpg
QImage gorge();       // ib2.jpg
QImage lakeDawn();    // ib3.jpg
QImage festival();    // beauty.jpg
QImage verseStrip(int line, int w, int h); // Image1..Image9.jpg, line 0..6
QImage beginFaceTall();  // Command1.jpg
QImage beginFaceFlat();  // Command2.jpg
} // namespace kesu

// Standard edition: one flat, bright scene per weekday, a day's journey for the stages.
namespace weekday {
QImage day(int index); // 0 = Monday .. 6 = Sunday
QImage roundField();   // id1.jpg
QImage finalField();   // id2.jpg
QImage balloons();     // ib1.jpg
QImage sailing();      // ib2.jpg
QImage lanternNight(bool fireworksLit); // ib3.jpg (false), ib4.jpg (true)
QImage reward();       // beauty.jpg
} // namespace weekday

// Shared by both editions.
QImage roundBanner(int level); // in1..in4.jpg, level 1..4
QImage aboutBanner();          // ZQ.jpg
QImage icon(int size);         // icon.png, icon-256.png

} // namespace artgen
