#pragma once
// The six-line result report of a damage calculation.

#include "damage/damage.h"

#include <QString>

namespace ts {

// Lines joined by CRLF, none after the last. `moveAfter` is the move state
// after the calculation (the report shows the rewritten power).
QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& result);

}  // namespace ts
