/*
 * Picks font families from the installed ones and builds fonts by changing a copy of the
 * application font. Each search runs once, needs a QApplication, and its result is kept even when
 * empty, so fonts added later go unnoticed. A font built before applyProgramFont keeps the earlier
 * application settings, such as the size in fixedPitchFont.
 */
#include "forms/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace ts {

QString cjkFontFamily() {
    static const QString family = [] {
        const QStringList preferred = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                       QStringLiteral("WenQuanYi Micro Hei"),
                                       QStringLiteral("Noto Sans CJK SC"),
                                       QStringLiteral("Noto Serif CJK SC")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : preferred)
            if (installed.contains(name))
                return name;
        // With no preferred name installed, the first Simplified Chinese family that also supports
        // Japanese is taken, because the windows draw kana too.
        for (const QString& name : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
            if (QFontDatabase::writingSystems(name).contains(QFontDatabase::Japanese))
                return name;
        return QString();
    }();
    return family;
}

void applyProgramFont() {
    QFont font = QApplication::font();
    if (!cjkFontFamily().isEmpty())
        font.setFamilies({cjkFontFamily()});
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

QFont songtiFont(qreal pointSize, bool bold) {
    QFont font = QApplication::font();
    if (!cjkFontFamily().isEmpty())
        font.setFamilies({cjkFontFamily()});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {

bool hasNumberCharacters(const QString& family) {
    const QFontMetrics metrics{QFont(family)};
    // One missing character rules the family out: a glyph substituted from another font could
    // differ in width and break the columns.
    for (QChar c : QStringLiteral("0123456789.- "))
        if (!metrics.inFont(c))
            return false;
    return true;
}

}  // namespace

QFont fixedPitchFont() {
    static const QString family = [] {
        QStringList candidates = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                                  QStringLiteral("Noto Sans Mono")};
        // The system's own fixed font is tried last and must pass the same tests as the named
        // ones.
        candidates << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : candidates)
            if (installed.contains(name) && QFontDatabase::isFixedPitch(name) && hasNumberCharacters(name))
                return name;
        return QString();
    }();
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamilies({family});
    return font;
}

}  // namespace ts
