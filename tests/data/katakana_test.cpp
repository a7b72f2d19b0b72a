/*
 * Checks that Jencode replaces 26 katakana with ASCII escapes that begin with Jn and end with a
 * semicolon, and that Juncode turns them back. The cases go from empty input and near misses,
 * through a table tried in both directions, to whole words and round trips. The calls are direct
 * and share no state, so the tests can run in any order.
 */
#include "data/katakana.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

TEST(Jencode, EmptyNullAndUnsetGiveEmptyText) {
    EXPECT_EQ(Jencode(QString()), QString());
    EXPECT_EQ(Jencode(QStringLiteral("")), QString());
    EXPECT_EQ(Jencode(QVariant()), QString());
    EXPECT_EQ(Jencode(QVariant::fromValue(nullptr)), QString());
    EXPECT_EQ(Juncode(QVariant()), QString());
}

TEST(Jencode, TextWithoutVoicedKatakanaIsUnchanged) {
    // Near misses: hiragana, katakana without a mark, a half-width pair, and カ followed by a
    // combining mark, which looks like ガ but is two characters. Normalising the text first would
    // merge that pair and get it escaped.
    for (const QString& text : {QStringLiteral("妙蛙种子"), QStringLiteral("Pound"), QStringLiteral("0123"),
                                QStringLiteral("がぎぐ"), QStringLiteral("フシネ"), QStringLiteral("ｶﾞ"),
                                QStringLiteral("カ\u3099"), QStringLiteral("ァッ")})
        EXPECT_EQ(Jencode(text), text) << text.toStdString();
}

TEST(Jencode, EscapesEachOfTheTwentySixCharacters) {
    const struct {
        char16_t kana;
        const char* escaped;
    } table[] = {
        {u'ゴ', "Jn;"},     {u'ガ', "Jn*;"},    {u'ギ', "Jn**;"},    {u'グ', "Jn***;"},   {u'ゲ', "Jn*#;"},
        {u'ザ', "Jn#;"},    {u'ジ', "Jn#*;"},   {u'ズ', "Jn#**;"},   {u'ヅ', "Jn#***;"},  {u'デ', "Jn*@;"},
        {u'ド', "Jn@;"},    {u'ポ', "Jn@*;"},   {u'ベ', "Jn@**;"},   {u'プ', "Jn@***;"},  {u'ビ', "Jn@*#;"},
        {u'パ', "Jn@#;"},   {u'ヴ', "Jn@#*;"},  {u'ボ', "Jn@#**;"},  {u'ペ', "Jn@#***;"}, {u'ブ', "Jn*@@;"},
        {u'ピ', "Jn@@;"},   {u'バ', "Jn@@*;"},  {u'ヂ', "Jn@@**;"},  {u'ダ', "Jn@@***;"}, {u'ゾ', "Jn@@*#;"},
        {u'ゼ', "Jn@@#;"},
    };
    for (const auto& row : table) {
        const QString kana(QChar(row.kana));
        EXPECT_EQ(Jencode(kana), QLatin1String(row.escaped)) << row.escaped;
        EXPECT_EQ(Juncode(QString::fromLatin1(row.escaped)), kana) << row.escaped;
    }
}

TEST(Jencode, EscapesEveryOccurrenceInPlace) {
    EXPECT_EQ(Jencode(QStringLiteral("ガゴ")), QStringLiteral("Jn*;Jn;"));
    EXPECT_EQ(Jencode(QStringLiteral("フシギダネ")), QStringLiteral("フシJn**;Jn@@***;ネ"));
    EXPECT_EQ(Jencode(QStringLiteral("ガガ")), QStringLiteral("Jn*;Jn*;"));
}

TEST(Juncode, InvertsJencode) {
    for (const QString& text : {QStringLiteral("デオキシス(アタックフォルム)"), QStringLiteral("ヴァイス ゼブライカ"),
                                QStringLiteral("ポッチャマ"), QStringLiteral("abc")})
        EXPECT_EQ(Juncode(Jencode(text)), text);
}

// The escape has no escape of its own: a literal "Jn;" passes through Jencode and comes back from
// Juncode as ゴ. The round trip therefore holds only for text without such a sequence.
TEST(Jencode, AnExistingEscapeSequenceIsLeftForJencodeAndTurnedIntoKanaByJuncode) {
    EXPECT_EQ(Jencode(QStringLiteral("Jn;")), QStringLiteral("Jn;"));
    EXPECT_EQ(Juncode(QStringLiteral("Jn;")), QStringLiteral("ゴ"));
}

TEST(Jencode, LeavesTheCallersTextUnchanged) {
    const QString text = QStringLiteral("ガ");
    Jencode(text);
    EXPECT_EQ(text, QStringLiteral("ガ"));
}

}  // namespace
