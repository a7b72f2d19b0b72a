#pragma once
// Whether a set can still be put into a side of the damage window: its
// creature, nature and item entries must exist in the game data as they did
// when it was saved.

#include "data/database.h"
#include "sets/savedset.h"

namespace ts {

// Why the setup cannot be loaded (empty when it can): an unknown creature
// entry, a second ability the creature lacks, a nature entry that names no
// nature of the game data, or an item entry that names no item of it.
QString setupProblem(GameDatabase& db, const SideSetup& setup);

}  // namespace ts
