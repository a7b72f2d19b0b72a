#include "individual/frmindividual.h"

#include <QAction>

namespace ts {

FrmIndividual::FrmIndividual()
    : FormWindow(QStringLiteral("frmIndividual"), QStringLiteral("VexmoraTessaro版个体值计算器 V1.03"), 7725, 5610) {
    connect(addMenuCommand(QStringLiteral("menuExit"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
}

bool FrmIndividual::onLoad(QString* errorMessage) {
    return openDatabase(errorMessage);
}

}  // namespace ts
