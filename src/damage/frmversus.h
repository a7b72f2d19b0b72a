#pragma once
// 对全体伤害计算: the damage window's attacker, move and battle conditions
// against every creature of the competitive list, one row per creature and
// ability. The table follows the damage window live: a change there or of
// this window's defender settings is looked at on the next turn of the event
// loop, once however many changes that turn brought, and the table is
// computed again when anything it reads has changed. The caption and the
// CSV file name say whose table it is. While the damage window uses the
// game's computation (chkExact), so does the table, with one more column,
// "击倒"; its defenders hold no item and take nothing of the damage window's
// defender side.
//
// The window reads the damage window (what its checks and calculation would
// read); a row chosen (double click or Enter) becomes the damage window's
// defender there, calculated. It has its own database connection.

#include "forms/formwindow.h"
#include "forms/forms.h"
#include "damage/typechart.h"
#include "damage/versus.h"

#include <optional>
#include <vector>

class QModelIndex;
class QTableView;

namespace ts {

class FrmDamage;
class VersusModel;

class FrmVersus : public FormWindow {
    Q_OBJECT
public:
    explicit FrmVersus(FrmDamage& source);
    ~FrmVersus() override;

    // Reads the damage window and the settings; when anything the table reads
    // has changed, computes, sorts, filters and shows the table at once.
    void refresh();

    // The rows shown, in shown order.
    std::vector<VersusRow> shownRows() const;

signals:
    // The table was computed anew.
    void refreshed();

protected:
    bool onLoad(QString* errorMessage) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    int sizeColumns();
    int tableWidth(int columnsWidth) const;
    void fitColumns();
    void fitToRows(int rows);
    void scheduleRefresh();
    VersusSettings gatherSettings() const;
    void updateSummary();
    void onCopy();
    void onExport();
    // The row becomes the damage window's defender, and 计算 runs there.
    void onRowChosen(const QModelIndex& index);

    FrmDamage& m_source;
    std::vector<VersusCreature> m_creatures;
    std::vector<EffortPreset> m_presets;
    StoredTypeChart m_chart;  // read at load, kept for the window's life
    VersusModel* m_model;
    std::optional<VersusRequest> m_request;  // what the table was computed from
    std::optional<VersusRequest> m_shown;    // the same, with the table's own remarks
    bool m_refreshPending = false;
    bool m_stale = true;  // the table may not show the current inputs

    TextBox* txtVersusLv = nullptr;
    DropDown* cboVersusEffort = nullptr;
    OptionButton* optVersusNature1 = nullptr;
    OptionButton* optVersusNature2 = nullptr;
    TextBox* txtVersusFilter = nullptr;
    CommandButton* cmdVersusCopy = nullptr;
    CommandButton* cmdVersusExport = nullptr;
    Label* lblVersusRemark = nullptr;
    QTableView* gridVersus = nullptr;
    Label* lblVersusSummary = nullptr;
};

}  // namespace ts
