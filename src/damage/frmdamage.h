#pragma once
// The damage calculator window.

#include "app/formwindow.h"

namespace ts {

class FrmDamage : public FormWindow {
    Q_OBJECT
public:
    FrmDamage();

protected:
    bool onLoad(QString* errorMessage) override;
};

}  // namespace ts
