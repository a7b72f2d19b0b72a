#pragma once
// The IV calculator window.

#include "app/formwindow.h"

namespace ts {

class FrmIndividual : public FormWindow {
    Q_OBJECT
public:
    FrmIndividual();

protected:
    bool onLoad(QString* errorMessage) override;
};

}  // namespace ts
