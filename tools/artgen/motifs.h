#pragma once
// Small silhouettes and lights that the scenes place in their landscapes.
#include <QColor>
#include <QPainter>
#include <cstdint>

namespace artgen {

void moon(QPainter& p, QPointF c, double r, const QColor& face, const QColor& halo);
void sun(QPainter& p, QPointF c, double r, const QColor& face, const QColor& halo);

// Small river boat with a curved hull, a cabin awning and an optional lantern.
void boat(QPainter& p, QPointF keel, double scale, const QColor& ink, bool lantern);
void pagoda(QPainter& p, QPointF base, double scale, const QColor& ink, const QColor& window);
void pine(QPainter& p, QPointF base, double height, std::uint64_t seed, const QColor& ink);
void village(QPainter& p, double x0, double x1, double groundY, std::uint64_t seed, const QColor& ink,
             const QColor& window);

void lantern(QPainter& p, QPointF c, double r, const QColor& body);
void skyLantern(QPainter& p, QPointF c, double size, const QColor& body);
void bird(QPainter& p, QPointF c, double span, const QColor& ink);
void crane(QPainter& p, QPointF c, double span, bool facingLeft, const QColor& ink);
void firework(QPainter& p, QPointF c, double r, std::uint64_t seed, const QColor& colour);

// Plum branch growing from `start` at `angleDeg`, blossoms along it.
void blossomBranch(QPainter& p, QPointF start, double angleDeg, double length, std::uint64_t seed, const QColor& bark,
                   const QColor& petal);
void bamboo(QPainter& p, double x, double groundY, double height, double width, std::uint64_t seed, const QColor& stem);
void waterfall(QPainter& p, double x, double top, double bottom, double width, std::uint64_t seed);

}  // namespace artgen
