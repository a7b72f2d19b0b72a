#pragma once
// Inference of the individual values (0..31) of one creature from its species,
// level, nature, effort values and observed stats, with the report and the
// verdict that the IV calculator shows.
//
// The stat rule (q = effort / 4 in integers):
//   HP    = floor((2*base + iv + q) * level / 100) + level + 10
//   other = floor((floor((2*base + iv + q) * level / 100) + 5) * mul)
// is inverted with approximate formulas (rounding constant 0.999) rather than
// by trying the 32 candidates.

#include <QString>

#include <array>

namespace ts {

// The texts of the window that a calculation reads. Stat index 0..5: HP,
// attack, defence, special attack, special defence, speed.
struct IvEntries {
    QString level;                      // txtLv
    std::array<QString, 6> baseStat;    // captions of lblR(0..5)
    QString baseTotal;                  // lblTotalR
    std::array<QString, 6> effort;      // txtE(0..5)
    QString effortTotal;                // lblTotalE
    std::array<QString, 6> actualStat;  // txtF(0..5)
    QString actualTotal;                // lblTotalF
    QString natureEntry;                // chosen entry of listPerson, empty for none
    std::array<double, 6> natureMul{1, 1, 1, 1, 1, 1};
};

struct IvResult {
    // The whole new text of txtComment: the messages of the failed checks, or
    // the report with its verdict.
    QString comment;
    // Whether the checks passed; only then do the fields below hold results
    // (a refused calculation leaves the window's labels as they were).
    bool computed = false;
    // Middles of the ranges for lblHPI, lblWGI, lblWFI, lblTGI, lblTFI, lblSDI.
    std::array<QString, 6> middleText;
    QString totalText;  // lblTotalI
    std::array<double, 6> ivMin{};
    std::array<double, 6> ivMax{};
};

IvResult inferIndividualValues(const IvEntries& entries);

// The verdict rows for the total shown in lblTotalI, each line ending in CRLF.
// rangeFault: some stat's range lies wholly outside 0..31.
QString ivVerdict(double total, bool rangeFault);

}  // namespace ts
