// Finding list entries by what the player types.

#include "data/entrysearch.h"
#include "data/katakana.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const EntryKeys kGarchomp{445, {QStringLiteral("烈咬陆鲨"), Jencode(QStringLiteral("ガブリアス"))}};
const EntryKeys kAdamant{std::nullopt, {QStringLiteral("固执"), QStringLiteral("いじっぱり"), QStringLiteral("ADAMANT")}};
const EntryKeys kNothing{};

TEST(EntryQuery, FindsByAnyNameOrTheNumber) {
    struct Case {
        const char* typed;
        bool garchomp, adamant;
    };
    for (const Case& c : std::vector<Case>{
             {"", true, true},              // nothing typed: every entry
             {"445", true, false},
             {"No.445", true, false},
             {"44", false, false},          // a number is whole, not a part
             {"咬陆", true, false},
             {"ガブ", true, false},          // kana against the escaped name
             {"ブリ", true, false},
             {"adam", false, true},         // letters without regard to case
             {"いじ", false, true},
             {"固执", false, true},
             {"Jn", true, false},           // the escapes are text of the name, as in the database search
             {"%", false, false},
             {"0", false, false},           // no number: compared with 0, which no entry has
         }) {
        const EntryQuery query(QString::fromUtf8(c.typed));
        EXPECT_EQ(query.matches(kGarchomp), c.garchomp) << c.typed;
        EXPECT_EQ(query.matches(kAdamant), c.adamant) << c.typed;
        EXPECT_EQ(query.matches(kNothing), c.typed[0] == 0) << c.typed;
    }
}

TEST(EntryQuery, HoldsThePartsTheDatabaseSearchBinds) {
    const EntryQuery query(QStringLiteral("ガブ"));
    EXPECT_EQ(query.text(), QStringLiteral("ガブ"));
    EXPECT_EQ(query.escapedText(), Jencode(QStringLiteral("ガブ")));
    EXPECT_EQ(query.number(), 0);
    EXPECT_EQ(EntryQuery(QStringLiteral("99999")).number(), -1);
}

}  // namespace
