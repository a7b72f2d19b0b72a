/*
 * Converts typed box texts into a floored box text or into move-state fields; filling the whole
 * manual frame reuses the single-field functions, so both routes convert a text alike. Each state
 * is taken by value and returned, so the caller must store the result.
 */
#include "damage/entryrules.h"

#include "common/numbers.h"

#include <cmath>

namespace ts {

QString leftBoxText(const QString& text) {
    return numberText(std::floor(textValue(text)));
}

MoveState manualMoveState(MoveState state, const ManualEntry& entry) {
    state = withManualValue(state, ManualBox::Power, entry.power);
    state = withManualValue(state, ManualBox::Accuracy, entry.accuracy);
    // An empty type overwrites the old one, unlike the category below, which survives when no
    // option is selected.
    state.moveType = entry.type;
    state = withManualCategory(state, entry.category);
    state.moveEffect = QStringLiteral("手动");
    state.moveName = QStringLiteral("手动");
    state = withManualValue(state, ManualBox::MinHits, entry.minHits);
    return withManualValue(state, ManualBox::MaxHits, entry.maxHits);
}

MoveState withManualCategory(MoveState state, ManualCategory category) {
    if (category == ManualCategory::Physical)
        state.moveCategory = QStringLiteral("物理");
    else if (category == ManualCategory::Special)
        state.moveCategory = QStringLiteral("特殊");
    return state;
}

MoveState withManualValue(MoveState state, ManualBox box, const QString& text) {
    // No floor is applied here: "12.7" gives power 12.7 unless the text went through leftBoxText
    // first.
    const double value = textValue(text);
    switch (box) {
    case ManualBox::Power:
        state.movePower = value;
        break;
    case ManualBox::Accuracy:
        state.moveAccuracy = value;
        break;
    case ManualBox::MinHits:
        state.moveMinHits = toInt16(value);
        break;
    case ManualBox::MaxHits:
        state.moveMaxHits = toInt16(value);
        break;
    }
    return state;
}

}  // namespace ts
