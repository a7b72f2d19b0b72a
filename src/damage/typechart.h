#pragma once
// The type chart read from the game database (table statProperty).

#include "damage/damage.h"

namespace ts {

class GameDatabase;

// Runs "SELECT * FROM statProperty " in the main slot and finds the first row
// whose 攻击属性 contains the type, on every call (nothing is cached).
class DatabaseTypeChart : public TypeChart {
public:
    explicit DatabaseTypeChart(GameDatabase& db) : m_db(db) {}
    std::optional<std::array<double, 17>> row(const QString& attackingType) override;

private:
    GameDatabase& m_db;
};

}  // namespace ts
