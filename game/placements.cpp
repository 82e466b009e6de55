/*
 * Decides which ranking place a finished total earns, along with the verse and greeting shown for
 * it. PlacementFor walks a table of conditions and returns the first row that applies, so row
 * order settles ties.
 */
#include "game/placements.h"

namespace kelvaro::game {

namespace {

// A total equal to a score already held goes below it, with the regretful greeting.
const Placement kPlacements[] = {
    {[](int t, int, int b2, int b3) { return b3 < t && t < b2; }, "  ~~~ 曾经沧海难为水 ·  除却巫山不是云 ~~~  ",
     "               《 恭喜 阁下 》", "               打字成绩排在第三", Moves::IntoThird},
    {[](int t, int, int b2, int) { return t == b2; }, "  ~~~ 好句有情怜夜月 ·  落花无语怨东风 ~~~  ",
     "               《 痛惜 阁下 》", "               打字成绩排在前三", Moves::IntoThird},
    {[](int t, int b1, int b2, int) { return b2 < t && t < b1; }, "  ~~~ 衣带渐宽终不悔 ·  为伊消得人憔悴 ~~~  ",
     "               《 恭喜 阁下 》", "               打字成绩排在第二", Moves::IntoSecond},
    {[](int t, int b1, int, int) { return t == b1; }, "  ~~~ 从此无心爱良夜 ·  任他明月下西楼 ~~~  ",
     "               《 痛惜 阁下 》", "               打字成绩排在前二", Moves::IntoSecond},
    {[](int t, int b1, int, int) { return t > b1; }, "  ~~~ 海到无边天作岸 ·  山登绝顶我为峰 ~~~  ",
     "               《 恭喜 阁下 》", "               打字成绩排在第一", Moves::IntoFirst},
};

}  // namespace

std::string Placement::Prompt() const { return std::string(verse) + "\r\r" + greeting + "\r\r" + placeLine; }

// Expects a total above best3. With 100, 60 and 30 held, 45 and 60 go into third, 80 and 100 into
// second, 101 into first. If the two best are both 60, a total of 60 fits two rows and the earlier
// one puts it third.
const Placement& PlacementFor(int total, int best1, int best2, int best3) {
  for (const Placement& p : kPlacements)
    if (p.applies(total, best1, best2, best3)) return p;
  return kPlacements[0];  // unreachable for total > best3
}

}  // namespace kelvaro::game
