#pragma once
// The coverage calculator window.

#include "forms/formwindow.h"
#include "coverage/coverage.h"
#include "data/storedtable.h"

#include <array>

class QAction;
class QPushButton;

namespace ts {

class CheckBox;
class Label;
class PictureBox;

class FrmEffect : public FormWindow {
    Q_OBJECT
public:
    FrmEffect();

protected:
    bool onLoad(QString* errorMessage) override;

private:
    void placeControls();
    void setAllTicks(int value);
    void setRemark(const QString& text);
    void calculate();
    void showChart(const EffectTable& effectTable);
    void toggleHiddenBox();
    void openReport();

    std::array<CheckBox*, kAttackTypeCount> m_chkEffect{};
    std::array<Label*, kTypeCount> m_lblEffect{};
    Label* m_lblOutPut = nullptr;
    PictureBox* m_picture1 = nullptr;
    QPushButton* m_cmdOpenReport = nullptr;
    QString m_reportPath;  // of the last report written, empty before
    QAction* m_showHidden;
    StoredTable m_chart;  // the type chart, read at load and kept for the window's life
};

}  // namespace ts
