#pragma once
// Flat poster style of the standard edition: smooth layered hills in clear colours,
// and the calendar-page frame every weekday screen shares.
#include <QColor>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace artgen::weekday {

void prepare(QPainter& p);

// A smooth hill layer, gently shaded from crest to foot.
void hill(QPainter& p, double width, double baseY, double amp, double scale, std::uint64_t seed, const QColor& colour,
          double slope = 0.0, double bottom = 330);

// Round-crowned tree in flat colours.
void roundTree(QPainter& p, QPointF base, double size, const QColor& crown, const QColor& trunk);

// The header band under the score panel, the note card behind the ranking lines and
// the small weekday tag in the lower left corner.
// The weekday's frame: the panel band, the ranking card, the day's tag and the plate
// that the Begin caption (black on some days, white on others) sits on.
void calendarFrame(QPainter& p, const QString& tag, const QColor& tint, const QColor& deep, int cardAlpha,
                   bool blackCaption);

// A clump of bushes in shade: round tops over one flat dark mass, calm enough to read a caption on.
void shadedGrove(QPainter& p, double x0, double x1, double top, double bottom, std::uint64_t seed,
                 const QColor& colour);

void sailboat(QPainter& p, QPointF keel, double scale, const QColor& sail, const QColor& hull);
void balloon(QPainter& p, QPointF c, double r, const QColor& a, const QColor& b);

}  // namespace artgen::weekday
