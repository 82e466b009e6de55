// The three stage scenes of edition 1.33 and its reward picture, 480 x 760 each.
// Between stages only rows ~50..370 show, under the score panel, so those rows
// start pale at the top; the full height is seen as pages of the ending.
#include "artgen.h"
#include "canvas.h"
#include "kesu_palette.h"
#include "motifs.h"
#include "rng.h"

#include <QLinearGradient>
#include <cmath>

namespace artgen::kesu {
namespace {

QPainter &prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    return p;
}

// A cliff face hanging from one side of the picture, ink fading into mist at its top.
void cliff(QPainter &p, bool leftSide, double top, double reachTop, double reachBottom, std::uint64_t seed,
           const QColor &ink)
{
    Noise1D noise(seed);
    QPainterPath path;
    const double edge = leftSide ? -2 : 482;
    path.moveTo(edge, top);
    for (double y = top; y <= 762; y += 3) {
        const double t = (y - top) / (760 - top);
        const double reach = reachTop + (reachBottom - reachTop) * t + 26 * noise.fractal(y / 45.0, 4);
        path.lineTo(leftSide ? reach : 480 - reach, y);
    }
    path.lineTo(edge, 762);
    path.closeSubpath();
    QLinearGradient g(0, top, 0, top + 260);
    g.setColorAt(0.0, withAlpha(ink, 0));
    g.setColorAt(0.5, withAlpha(ink, ink.alpha() * 7 / 10));
    g.setColorAt(1.0, ink);
    p.setBrush(g);
    p.drawPath(path);
}

void reeds(QPainter &p, double x0, double x1, double bottom, int count, std::uint64_t seed, const QColor &ink)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(x0, x1);
        const double h = rng.range(30, 90);
        QPainterPath stem(QPointF(x, bottom));
        stem.quadTo(QPointF(x + rng.range(-6, 6), bottom - h / 2), QPointF(x + rng.range(-16, 16), bottom - h));
        p.setPen(QPen(ink, rng.range(0.8, 1.6), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
    }
    p.setPen(Qt::NoPen);
}

void lotus(QPainter &p, QPointF c, double s, const QColor &petal)
{
    p.setBrush(QColor(70, 110, 96));
    p.drawEllipse(c + QPointF(s * 1.4, s * 0.5), s * 1.6, s * 0.45);
    for (int k = -2; k <= 2; ++k) {
        QPainterPath leaf;
        const QPointF tip = c + QPointF(k * s * 0.45, -s * (1.1 - 0.15 * std::abs(k)));
        leaf.moveTo(c);
        leaf.quadTo(c + QPointF(k * s * 0.45 - s * 0.35, -s * 0.4), tip);
        leaf.quadTo(c + QPointF(k * s * 0.45 + s * 0.35, -s * 0.4), c);
        p.setBrush(std::abs(k) == 2 ? petal.darker(112) : petal);
        p.drawPath(leaf);
    }
}

} // namespace

QImage departure()
{
    QImage img = blankImage(480, 760);
    QPainter p(&img);
    prepare(p);
    verticalWash(p, QRectF(0, 0, 480, 440),
                 {{0.0, kPaper}, {0.18, QColor(236, 234, 232)}, {0.45, QColor(192, 198, 222)},
                  {0.8, QColor(136, 146, 186)}, {1.0, QColor(112, 120, 162)}});
    moon(p, QPointF(344, 206), 24, QColor(252, 248, 232), QColor(255, 252, 235, 130));
    cloud(p, QPointF(300, 230), 240, 10, 61, QColor(250, 248, 244, 110));
    cloud(p, QPointF(120, 160), 200, 8, 62, QColor(255, 255, 255, 100));
    stars(p, QRectF(0, 260, 480, 100), 40, 63, QColor(255, 255, 255, 200));
    ridge(p, 480, 340, 36, 90, 64, 460, QColor(140, 148, 186), QColor(180, 188, 214), -30);
    mistBand(p, 480, 346, 40, QColor(214, 220, 236, 170));
    ridge(p, 480, 384, 26, 60, 65, 460, QColor(76, 84, 118), QColor(140, 150, 184), 20);
    verticalWash(p, QRectF(0, 426, 480, 334),
                 {{0.0, QColor(124, 134, 174)}, {0.5, QColor(88, 96, 134)}, {1.0, QColor(52, 58, 86)}});
    reflection(p, 344, 430, 640, 16, 66, QColor(252, 248, 226, 190));
    ripples(p, QRectF(0, 430, 480, 330), 520, 67, QColor(220, 226, 250, 60));
    // the home bank: village with its lanterns, the journey starts here
    p.setBrush(kInk);
    p.drawPath(leftBank(318, 64, 431.5, 8, 40, 68, 29, 465, 366, 471));
    p.drawEllipse(QPointF(390, 469), 4, 1.6); // stones off the point
    p.drawEllipse(QPointF(399, 471), 2.2, 1.0);
    village(p, 6, 300, 438, 69, kInk, kLampLight);
    pine(p, QPointF(300, 440), 60, 70, kInk);
    for (int i = 0; i < 6; ++i) {
        const QPointF at(30 + 46 * i, 404 + 6 * std::sin(i * 1.3));
        lantern(p, at, 4.2, QColor(218, 64, 44));
        reflection(p, at.x(), 472, 520, 3, 71 + i, QColor(255, 170, 90, 110));
    }
    boat(p, QPointF(250, 580), 2.1, kInk, true);
    reflection(p, 200, 584, 640, 5, 78, QColor(255, 180, 100, 140));
    reeds(p, 340, 480, 760, 50, 79, withAlpha(kInk, 220));
    p.end();
    grain(img, 105, 3);
    return img;
}

QImage gorge()
{
    QImage img = blankImage(480, 760);
    QPainter p(&img);
    prepare(p);
    verticalWash(p, QRectF(0, 0, 480, 760),
                 {{0.0, kPaper}, {0.22, QColor(226, 228, 236)}, {0.5, QColor(160, 170, 204)},
                  {0.75, QColor(120, 130, 170)}, {1.0, QColor(70, 78, 110)}});
    stars(p, QRectF(110, 200, 260, 220), 70, 81, QColor(255, 255, 255, 210));
    glow(p, QPointF(236, 300), 60, QColor(255, 252, 235, 110));
    p.setBrush(QColor(252, 248, 232));
    p.drawEllipse(QPointF(236, 300), 11, 11);
    p.setBrush(QColor(196, 206, 226));
    p.drawEllipse(QPointF(241, 297), 10, 10); // a thin crescent
    // far cliffs pale, then the river, then the near cliffs standing in it
    cliff(p, true, 230, 150, 180, 82, QColor(120, 128, 160, 200));
    cliff(p, false, 240, 150, 170, 83, QColor(120, 128, 160, 200));
    mistBand(p, 480, 470, 70, QColor(226, 230, 240, 190));
    verticalWash(p, QRectF(0, 560, 480, 200),
                 {{0.0, QColor(196, 202, 224)}, {0.25, QColor(130, 140, 178)}, {1.0, QColor(60, 66, 96)}});
    ripples(p, QRectF(100, 570, 280, 190), 220, 92, QColor(230, 236, 255, 70));
    cliff(p, true, 150, 70, 150, 84, withAlpha(kInk, 250));
    cliff(p, false, 170, 60, 140, 85, withAlpha(kInk, 250));
    waterfall(p, 112, 330, 570, 9, 86);
    const double pines[][3] = {{80, 250, 40}, {110, 300, 30}, {396, 280, 44}, {372, 340, 32}, {420, 420, 36}};
    for (int i = 0; i < 5; ++i)
        pine(p, QPointF(pines[i][0], pines[i][1]), pines[i][2], 87 + i, withAlpha(kInk, 235));
    mistBand(p, 480, 528, 70, QColor(222, 228, 242, 175));
    boat(p, QPointF(236, 660), 1.4, kInk, true);
    reflection(p, 202, 664, 720, 4, 93, QColor(255, 180, 100, 140));
    bird(p, QPointF(200, 230), 9, kInk);
    bird(p, QPointF(218, 238), 7, kInk);
    p.end();
    grain(img, 106, 3);
    return img;
}

QImage lakeDawn()
{
    QImage img = blankImage(480, 760);
    QPainter p(&img);
    prepare(p);
    verticalWash(p, QRectF(0, 0, 480, 460),
                 {{0.0, QColor(248, 243, 232)}, {0.3, QColor(250, 232, 210)}, {0.65, QColor(247, 202, 172)},
                  {0.9, QColor(250, 190, 140)}, {1.0, QColor(252, 206, 150)}});
    cloud(p, QPointF(120, 210), 240, 10, 101, QColor(255, 226, 210, 160));
    cloud(p, QPointF(380, 300), 260, 12, 102, QColor(255, 214, 196, 170));
    cloud(p, QPointF(220, 380), 320, 9, 103, QColor(255, 228, 200, 170));
    sun(p, QPointF(250, 452), 30, QColor(248, 124, 64), QColor(255, 210, 150, 160));
    crane(p, QPointF(150, 232), 46, false, kInk);
    crane(p, QPointF(206, 204), 38, false, kInk);
    crane(p, QPointF(108, 276), 34, false, kInk);
    ridge(p, 480, 450, 14, 50, 104, 470, QColor(170, 140, 150), QColor(210, 170, 160), 0);
    verticalWash(p, QRectF(0, 458, 480, 302),
                 {{0.0, QColor(250, 196, 150)}, {0.4, QColor(214, 170, 164)}, {1.0, QColor(130, 120, 146)}});
    reflection(p, 250, 462, 640, 30, 105, QColor(255, 170, 90, 200));
    ripples(p, QRectF(0, 462, 480, 298), 500, 106, QColor(255, 240, 226, 80));
    // the far shore ahead: a pavilion on a rock
    p.setBrush(withAlpha(kInk, 235));
    QPainterPath rock;
    rock.moveTo(340, 600);
    rock.quadTo(360, 540, 400, 548);
    rock.quadTo(450, 530, 482, 560);
    rock.lineTo(482, 604);
    rock.closeSubpath();
    p.drawPath(rock);
    pagoda(p, QPointF(420, 546), 1.2, withAlpha(kInk, 240), kLampLight);
    pine(p, QPointF(372, 556), 40, 107, kInk);
    boat(p, QPointF(190, 640), 1.7, kInk, false);
    for (int i = 0; i < 7; ++i) {
        Rng rng(108 + i);
        lotus(p, QPointF(30 + i * 66 + rng.range(-10, 10), 720 + rng.range(-20, 20)), 9 + rng.range(0, 4),
              QColor(236, 140, 160));
    }
    p.end();
    grain(img, 107, 3);
    return img;
}

QImage festival()
{
    QImage img = blankImage(480, 760);
    QPainter p(&img);
    prepare(p);
    verticalWash(p, QRectF(0, 0, 480, 540),
                 {{0.0, QColor(30, 32, 78)}, {0.35, QColor(84, 62, 124)}, {0.62, QColor(200, 110, 130)},
                  {0.85, QColor(250, 170, 120)}, {1.0, QColor(255, 214, 150)}});
    stars(p, QRectF(0, 0, 480, 260), 140, 121, QColor(255, 250, 230, 230));
    firework(p, QPointF(130, 150), 70, 122, QColor(255, 200, 80));
    firework(p, QPointF(350, 110), 84, 123, QColor(255, 110, 130));
    firework(p, QPointF(250, 250), 56, 124, QColor(120, 230, 200));
    firework(p, QPointF(420, 290), 40, 125, QColor(255, 230, 160));
    firework(p, QPointF(60, 300), 36, 126, QColor(180, 160, 255));
    sun(p, QPointF(240, 530), 40, QColor(255, 210, 120), QColor(255, 230, 170, 200));
    for (int i = 0; i < 14; ++i) { // morning rays behind the hills
        const double a = M_PI + M_PI * (i + 0.5) / 14;
        QPainterPath ray;
        ray.moveTo(240, 530);
        ray.lineTo(240 + 480 * std::cos(a - 0.03), 530 + 480 * std::sin(a - 0.03));
        ray.lineTo(240 + 480 * std::cos(a + 0.03), 530 + 480 * std::sin(a + 0.03));
        ray.closeSubpath();
        QLinearGradient g(240, 530, 240 + 300 * std::cos(a), 530 + 300 * std::sin(a));
        g.setColorAt(0.0, QColor(255, 236, 180, 90));
        g.setColorAt(1.0, QColor(255, 236, 180, 0));
        p.setBrush(g);
        p.drawPath(ray);
    }
    const double lamps[][3] = {{40, 420, 10}, {96, 360, 8}, {160, 440, 12}, {300, 400, 9}, {360, 350, 7},
                               {420, 430, 11}, {210, 330, 6}, {450, 200, 7}, {24, 220, 6}};
    for (const auto &l : lamps)
        skyLantern(p, QPointF(l[0], l[1]), l[2], QColor(232, 80, 50));
    ridge(p, 480, 520, 36, 80, 127, 580, QColor(70, 50, 90), QColor(150, 90, 110), 10);
    pagoda(p, QPointF(80, 500), 1.1, QColor(50, 36, 66), kLampLight);
    ridge(p, 480, 552, 16, 50, 128, 580, QColor(40, 30, 56), QColor(90, 60, 90), -20);
    verticalWash(p, QRectF(0, 560, 480, 200),
                 {{0.0, QColor(240, 160, 130)}, {0.5, QColor(150, 100, 140)}, {1.0, QColor(50, 40, 80)}});
    reflection(p, 240, 562, 700, 34, 129, QColor(255, 220, 150, 200));
    reflection(p, 350, 562, 640, 14, 130, QColor(255, 120, 140, 120));
    reflection(p, 130, 562, 650, 16, 131, QColor(255, 200, 90, 120));
    Rng rng(132);
    for (int i = 0; i < 16; ++i) { // lotus lamps drifting on the river
        const QPointF c(rng.range(10, 470), rng.range(600, 750));
        glow(p, c, 12, QColor(255, 200, 110, 140));
        lotus(p, c, 4 + (c.y() - 600) / 40, QColor(250, 150, 170));
    }
    boat(p, QPointF(330, 690), 1.8, QColor(30, 24, 44), true);
    blossomBranch(p, QPointF(-6, 30), 30, 170, 133, QColor(40, 26, 30), QColor(250, 170, 190));
    blossomBranch(p, QPointF(486, 70), 160, 150, 134, QColor(40, 26, 30), QColor(255, 196, 206));
    p.end();
    grain(img, 108, 2);
    return img;
}

} // namespace artgen::kesu
