#pragma once
// The result report of the game's computation: the six lines of the
// original report computed the game's way, then the rolls, the knock-out
// line and a note when the defender's ability stopped a critical hit.

#include "damage/exact.h"

#include <QString>

namespace ts {

// Lines joined by CRLF, none after the last:
//   1-6  as the original report, line 1 ending "伤害计算结果（游戏实际）：" and
//        line 6 giving the exact one-use chance;
//   7    "各档伤害：…" / "每击各档伤害：…", when the move has a rolls line;
//   8    "击倒：…";
//   9    "会心一击：无效（守方特性：…）" when the defender's ability stopped it.
// Lines 7 and 8 are left out while a side's ignore box is checked.
QString formatExactReport(const DamageInput& input, const ExactResult& result);

// Line 6's chance: "6.3％" (one decimal, as the knock-out line), "0％",
// "100％"; while a side's ignore box is checked, the original's estimate.
QString exactOneUseText(const ExactResult& result);
// The same from the parts of a result it reads (a table row keeps only these).
QString exactOneUseText(const DamageResult& summary, const Chance& oneUse, const KnockOut& knockOut);

// Line 7's numbers: the sixteen damages joined by ", "; empty without rolls.
QString rollsText(const ExactResult& result);

// Line 8 after "击倒：" (the versus table's column "击倒") and its sort key:
// fewer uses first, then the higher chance.
QString exactKnockOutText(const ExactResult& result);
double exactKnockOutSortKey(const ExactResult& result);

}  // namespace ts
