#include "forms/fonts.h"

#include <QApplication>
#include <QFontDatabase>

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

}  // namespace ts
