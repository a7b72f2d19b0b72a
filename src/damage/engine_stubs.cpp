// Placeholders until the damage engine lands: they let the window link.
#include "damage/checks.h"
#include "damage/damage.h"
#include "damage/report.h"
#include "damage/typechart.h"

namespace ts {

DamageOutcome computeDamage(const DamageInput&, MoveState&, IgnoreBounds&, TypeChart&) {
    return {std::nullopt, QStringLiteral("not implemented")};
}
void calcAbilityIgnore(std::int16_t, const DamageInput&, IgnoreBounds&) {}
QStringList checkDamageInputs(const DamageCheckInputs&) {
    return {};
}
QString formatDamageReport(const DamageInput&, const MoveState&, const DamageResult&) {
    return {};
}
std::optional<std::array<double, 17>> DatabaseTypeChart::row(const QString&) {
    return std::nullopt;
}

}  // namespace ts
