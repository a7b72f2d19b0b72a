/*
 * Converts text between katakana and the escape sequences through one table, used in both
 * directions. Encoding walks the text character by character, while decoding runs one replacement
 * over the whole text for each table entry. The QVariant overloads only filter out Null and then
 * call the QString ones.
 */
#include "data/katakana.h"

#include <array>

namespace ts {

namespace {

struct Escape {
    char16_t kana;
    const char* sequence;
};

// Index order 0..25; the order changes neither result (no sequence holds a
// katakana, none occurs inside another).
constexpr std::array<Escape, 26> kEscapes = {{
    {u'ゴ', "Jn;"},       {u'ガ', "Jn*;"},      {u'ギ', "Jn**;"},    {u'グ', "Jn***;"},
    {u'ゲ', "Jn*#;"},     {u'ザ', "Jn#;"},      {u'ジ', "Jn#*;"},    {u'ズ', "Jn#**;"},
    {u'ヅ', "Jn#***;"},   {u'デ', "Jn*@;"},     {u'ド', "Jn@;"},     {u'ポ', "Jn@*;"},
    {u'ベ', "Jn@**;"},    {u'プ', "Jn@***;"},   {u'ビ', "Jn@*#;"},   {u'パ', "Jn@#;"},
    {u'ヴ', "Jn@#*;"},    {u'ボ', "Jn@#**;"},   {u'ペ', "Jn@#***;"}, {u'ブ', "Jn*@@;"},
    {u'ピ', "Jn@@;"},     {u'バ', "Jn@@*;"},    {u'ヂ', "Jn@@**;"},  {u'ダ', "Jn@@***;"},
    {u'ゾ', "Jn@@*#;"},   {u'ゼ', "Jn@@#;"},
}};

}  // namespace

QString Jencode(const QString& iStr) {
    QString out;
    // A starting size only: an escaped character grows to between 3 and 8 characters, and the rest
    // stay as they are.
    out.reserve(iStr.size());
    for (QChar c : iStr) {
        const Escape* hit = nullptr;
        // For example, ガブ becomes "Jn*;Jn*@@;".
        for (const Escape& e : kEscapes)
            if (c.unicode() == e.kana) {
                hit = &e;
                break;
            }
        if (hit)
            out += QLatin1String(hit->sequence);
        else
            out += c;
    }
    return out;
}

QString Jencode(const QVariant& iStr) {
    if (iStr.isNull() || !iStr.isValid())
        return {};
    return Jencode(iStr.toString());
}

QString Juncode(const QString& iStr) {
    QString out = iStr;
    // The closing ";" belongs to the match, so "Jn*;" is not found in "Jn*@@;" and a longer
    // sequence is never cut short.
    for (const Escape& e : kEscapes)
        out.replace(QLatin1String(e.sequence), QString(QChar(e.kana)));
    return out;
}

QString Juncode(const QVariant& iStr) {
    if (iStr.isNull() || !iStr.isValid())
        return {};
    return Juncode(iStr.toString());
}

}  // namespace ts
