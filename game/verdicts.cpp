/*
 * Maps a finished round to one constant row holding the box's words and the game's next step.
 * VerdictFor scans kVerdicts from the top and returns a reference to the first match. Style reads
 * the same row's followUp, so that one field decides both the look of the message and what the
 * caller does after it. Nothing is stored between calls, and the table is static, so a returned
 * reference stays good while the box is open and afterwards.
 */
#include "game/verdicts.h"

#include "game/game_form.h"
#include "platform/platform.h"

namespace kelvaro::game {

namespace {

constexpr StageCondition Any() { return {32767, -32768}; }
// The side that sets no limit holds a 16-bit extreme. As moreThan is exclusive, AtMost(n) and
// MoreThan(n) split the stages without overlap: n belongs to the first, n + 1 to the second.
constexpr StageCondition AtMost(std::int16_t n) { return {n, -32768}; }
constexpr StageCondition MoreThan(std::int16_t n) { return {32767, n}; }

// Bands ascend and meet without a gap (35 to 37, then 38 to 39), so moving one edge means moving
// its neighbour too. A band listed twice has complementary stage conditions with the same n.
constexpr Verdict kVerdicts[] = {
    {-32768, 14, Any(), "郑重宣布", " 分 超级白痴，不用再浪费电源了。 ", FollowUp::GameOver},
    {15, 17, Any(), "严重警告", " 分 别以为你是白痴，就可以随便乱打。 ", FollowUp::GameOver},
    {18, 19, Any(), "很抱歉", " 分 请问，你的手指是不是断过？ ", FollowUp::GameOver},
    {20, 22, Any(), "鼓起勇气", " 分 打字白痴，承认吧，我们不会怨你。 ", FollowUp::GameOver},
    {23, 24, Any(), "忍无可忍", " 分 你就这种水平，换人了。 ", FollowUp::GameOver},
    {25, 27, Any(), "无限伤感", " 分 蓦然挥手，只剩下痛在心头。", FollowUp::GameOver},
    {28, 29, Any(), "及格边缘", " 分 一次，一次，又依次失败。 ", FollowUp::GameOver},
    {30, 30, AtMost(kFirstRound), "及格底线", " 分 一次，一次，又一次努力。 ", FollowUp::NextStageFoldingJourney1},
    {30, 30, MoreThan(kFirstRound), "不及格", " 分  为什么总是一次又一次不小心？ ", FollowUp::GameOver},
    {31, 32, AtMost(kFirstRound), "随便一说", " 分 还可以，继续努力。 ", FollowUp::NextStageFoldingJourney1},
    {31, 32, MoreThan(kFirstRound), "没有戏了", " 分 虽然你很努力，但是，你还是没戏。", FollowUp::GameOver},
    {33, 34, AtMost(kFirstRound), "轻轻松松", " 分 微雨燕双飞，落花人独立。好功夫。 ",
     FollowUp::NextStageFoldingJourney1},
    {33, 34, MoreThan(kFirstRound), "我想再问", " 分 到底你要打到什么时候，你才学会放手。 ", FollowUp::GameOver},
    {35, 37, AtMost(kFirstRound), "确实很快", " 分 抛开一切束缚，时刻保持高速。 ", FollowUp::NextStageFoldingJourney1},
    {35, 37, MoreThan(kFirstRound), "必须接受", " 分 放手吧，这是你不得不接受的事实。 ", FollowUp::GameOver},
    {38, 39, AtMost(kFirstRound), "阳光明媚", " 分  踏着轻快的节拍，让我们上路。 ", FollowUp::NextStageFoldingJourney1},
    {38, 39, MoreThan(kFirstRound), "不忍再看", " 分  真的希望你再多一双手。 ", FollowUp::GameOver},
    {40, 42, AtMost(kSecondRound), "非同一般", " 分 一般，一般，嘻僖嬉...  ", FollowUp::NextStage},
    {40, 42, MoreThan(kSecondRound), "专家评述", " 分 巨次，你以为你会五笔啊。 ", FollowUp::GameOver},
    {43, 44, AtMost(kSecondRound), "付出回报", " 分 认真写在你的手，幸福爬上你的脸。 ", FollowUp::NextStage},
    {43, 44, MoreThan(kSecondRound), "没有机会了", " 分 巨次，巨次，巨次，回去对着镜子说。 ", FollowUp::GameOver},
    {45, 47, AtMost(kSecondRound), "告一段落", " 分 镰刀这个程度，可以出去割草了。", FollowUp::NextStage},
    {45, 47, MoreThan(kSecondRound), "不要紧张", " 分 曾经以为人生就这样了。 ", FollowUp::GameOver},
    {48, 49, AtMost(kSecondRound), "树立信心", " 分 更快，更高，更强，超越极限。 ", FollowUp::NextStage},
    {48, 49, MoreThan(kSecondRound), "丧失信念", " 分 巨次，巨差，巨烂，濒临绝望。 ", FollowUp::GameOver},
    {50, 51, AtMost(kThirdRound), "轻松得很", " 分 极品打字，轻松放倒身边所有人物。 ", FollowUp::NextStage},
    {50, 51, MoreThan(kThirdRound), "连声惊呼", " 分 站在这么高的地方往下跳，是不是很惨？ ", FollowUp::GameOver},
    {52, 54, AtMost(kThirdRound), "独孤求败", " 分 人在高处，感伤寂寞无数。 ", FollowUp::NextStage},
    {52, 54, MoreThan(kThirdRound), "梦已远走", " 分 看过冷漠的眼神，错过一生打错的人。 ", FollowUp::GameOver},
    {55, 57, AtMost(kThirdRound), "终身成就", " 分 激扬文字，打字第一高手！", FollowUp::NextStage},
    {55, 57, MoreThan(kThirdRound), "视线模糊", " 分 山是山，水是水，谁在乎，英雄泪？ ", FollowUp::GameOver},
    {58, 59, AtMost(kThirdRound), "风采飞扬", " 分 独上高楼，望尽天涯路。  ", FollowUp::NextStage},
    {58, 59, MoreThan(kThirdRound), "一声叹息", " 分 英雄末路，走向回家的路。 ", FollowUp::GameOver},
    {60, 32767, Any(), "第一白痴", " 分 极度白痴，打字打疯了！ ", FollowUp::Ending},
};

}  // namespace

// Derived from followUp, so a new row with Ending gets the question style without further code.
int Verdict::Style() const { return followUp == FollowUp::Ending ? Platform::kQuestion : Platform::kInformation; }

std::span<const Verdict> VerdictTable() { return kVerdicts; }

// With 36 hits at kFirstRound the scan stops at the first 35 to 37 row and play goes on; one stage
// later that row's condition fails and the next row ends the game.
const Verdict& VerdictFor(int score, int stage) {
  for (const Verdict& v : kVerdicts)
    if (score >= v.low && score <= v.high && v.stage.Holds(stage)) return v;
  return kVerdicts[0];  // unreachable: the bands cover every 16-bit score at every stage
}

}  // namespace kelvaro::game
