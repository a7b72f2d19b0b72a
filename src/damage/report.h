#pragma once
// The six-line result report of a damage calculation.

#include "damage/damage.h"

#include <QString>

namespace ts {

class TextBuilder;

// Lines joined by CRLF, none after the last. `moveAfter` is the move state
// after the calculation (the report shows the rewritten power).
QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& result);

// Lines 1-6 as formatDamageReport writes them, appended to `out`: line 1
// ending in `title` ("伤害计算结果："), line 2 with the power `power`, line 6
// with the chance `knockOut`. The game's report goes on after them.
void appendReportLines(TextBuilder& out, const DamageInput& input, double power, const DamageResult& result,
                       QStringView title, QStringView knockOut);

// Pieces of the report that other views of a result show as they stand:
// the damage range of line 3 ("347～408"), the hit text of line 3 (" 95％",
// "∞"), the maximum-HP shares of line 4 ("85％～100％") and the knock-out
// chance of line 6 ("37％").
QString damageRangeText(const DamageResult& result);
QString hitChanceText(const DamageResult& result);
QString maxHpShareText(const DamageResult& result);
QString knockOutText(const DamageResult& result);

// What those texts rest on, for views that give the numbers themselves: a
// damage or share as a whole number (floored), and whether the hit chance is
// beyond bounds (shown as "∞").
double shownWhole(double value);
bool hitChanceUnbounded(const DamageResult& result);

}  // namespace ts
