/*
 * Turns the text of the stage and multiplier boxes into the factors a calculation multiplies by;
 * an unchecked box gives 1 without its text being read.
 */
#include "damage/modifiers.h"

#include "common/numbers.h"

#include <QStringList>

namespace ts {

double stageMultiplier(const QString& entry, StageKind kind) {
    const double s = textValue(entry);
    const double n = kind == StageKind::Stat ? 2 : 3;
    // Stat stage +2 gives (2 + 2) / 2 = 2 and -2 gives 2 / (2 + 2) = 0.5.
    return s >= 0 ? (s + n) / n : n / (n - s);
}

QStringList stageEntries() {
    QStringList entries;
    for (int i = -6; i <= 6; ++i)
        entries << (i > 0 ? QStringLiteral("+%1").arg(i) : QString::number(i));
    return entries;
}

double freeRate(bool checked, const QString& boxText) {
    return checked ? textValue(boxText) : 1.0;
}

double hpRateOf(bool checked, const QString& boxText) {
    return checked ? textValue(boxText) / 100 : 1.0;
}

QString normalisedRateText(const QString& boxText) {
    return numberText(textValue(boxText));
}

}  // namespace ts
