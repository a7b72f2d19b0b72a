#pragma once
// The coverage calculator window.

#include "app/formwindow.h"

class QAction;

namespace ts {

class FrmEffect : public FormWindow {
    Q_OBJECT
public:
    FrmEffect();

protected:
    bool onLoad(QString* errorMessage) override;

private:
    QAction* m_showHidden;
};

}  // namespace ts
