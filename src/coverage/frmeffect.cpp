#include "coverage/frmeffect.h"

#include <QAction>
#include <QMenu>

namespace ts {

FrmEffect::FrmEffect()
    : FormWindow(QStringLiteral("frmEffect"), QStringLiteral("Tessaro版 技能打击面计算器 v1.00"), 5760, 3480) {
    connect(addMenuCommand(QStringLiteral("menuClose"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
    QMenu* special = addMenu(QStringLiteral("menuSpecial"), QStringLiteral("特殊"));
    m_showHidden = special->addAction(QStringLiteral("显示隐藏框"));
    m_showHidden->setObjectName(QStringLiteral("menuShowHidden"));
    m_showHidden->setCheckable(true);
}

bool FrmEffect::onLoad(QString* errorMessage) {
    m_showHidden->setChecked(false);
    return openDatabase(errorMessage);
}

}  // namespace ts
