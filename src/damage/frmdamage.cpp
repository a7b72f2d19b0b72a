#include "damage/frmdamage.h"

#include <QAction>

namespace ts {

FrmDamage::FrmDamage()
    : FormWindow(QStringLiteral("frmDamage"), QStringLiteral("VexmoraTessaro版伤害值计算器 ver.1.03"), 13350, 9270) {
    connect(addMenuCommand(QStringLiteral("menuExit"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
}

bool FrmDamage::onLoad(QString* errorMessage) {
    return openDatabase(errorMessage);
}

}  // namespace ts
