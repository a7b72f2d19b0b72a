#pragma once
// What the damage window makes of typed entries: the text a box keeps when
// it loses the focus, the caption of a totals label, the number a creature
// search compares with MXID, and the move state of manual move entry. Plain
// texts in, plain values out; the window reads its controls and calls these.
// The caption of a totals label and the search rule are shared with the IV
// calculator: totalCaption in common/numbers.h and creatureSearchNumber in
// data/entrysearch.h, which this header brings along.

#include "common/numbers.h"
#include "damage/damage.h"
#include "data/entrysearch.h"

#include <QString>

#include <array>

namespace ts {

// The text of a stat, level or manual-entry box after it loses the focus: the
// largest whole number not above its value ("12.7" gives "12", "-3.5" gives
// "-4", "" and "abc" give "0"). Nothing is clamped.
QString leftBoxText(const QString& text);

// The category option of manual move entry that is selected.
enum class ManualCategory { None, Physical, Special };

// The manual move frame as the window shows it.
struct ManualEntry {
    QString power;     // txtManual
    QString accuracy;  // txtManualAcc
    QString minHits;   // txtManualMin
    QString maxHits;   // txtManualMax
    QString type;      // selected entry of listManual, empty for none
    ManualCategory category = ManualCategory::Physical;
};

// The move state once manual entry is ticked: power, accuracy, type, hit counts
// from the frame, name and effect "手动", the category of the selected option
// (kept when none is). The repetition counter is left as it was.
MoveState manualMoveState(MoveState state, const ManualEntry& entry);

// The move state after a category option is chosen ("物理" or "特殊"; None
// changes nothing).
MoveState withManualCategory(MoveState state, ManualCategory category);

// The four boxes of manual move entry.
enum class ManualBox { Power, Accuracy, MinHits, MaxHits };

// The move state after one manual box is committed: its field takes the value
// of the box's text (the text it keeps after losing the focus). Hit counts
// that do not fit 16 bits saturate.
MoveState withManualValue(MoveState state, ManualBox box, const QString& text);

}  // namespace ts
