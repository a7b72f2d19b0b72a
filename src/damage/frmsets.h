#pragma once
// The sets window "精灵配置" of the damage calculator: saves a side of the
// damage window under a name and loads a saved set into either side. The sets
// are kept in the user's own database (SetStore); when it cannot be used, the
// window says why and its commands stay disabled, and the calculator works on.

#include "forms/formwindow.h"
#include "forms/forms.h"
#include "sets/savedset.h"
#include "sets/setstore.h"

#include <QList>

namespace ts {

class FrmDamage;

class FrmSets : public FormWindow {
    Q_OBJECT
public:
    explicit FrmSets(FrmDamage* owner);

    // Reads the sets again and keeps the selected one selected (or selects the
    // named one). A store that cannot be used disables the commands.
    void refreshSets(const QString& select = QString());

protected:
    bool onLoad(QString* errorMessage) override;

private:
    void placeControls();
    void saveSide(int side);
    void loadSide(int side);
    void deleteSet();
    void onSetChosen();
    void setUsable(bool usable);
    void setRemark(const QString& text);
    QString selectedName() const;

    FrmDamage* m_owner;
    SetStore m_store;
    QList<SavedSet> m_sets;  // in list order
    bool m_usable = true;

    ListBox* listSets = nullptr;
    TextBox* txtSetName = nullptr;
    CommandButton* cmdSaveAtk = nullptr;
    CommandButton* cmdSaveDef = nullptr;
    CommandButton* cmdLoadAtk = nullptr;
    CommandButton* cmdLoadDef = nullptr;
    CommandButton* cmdDeleteSet = nullptr;
    Label* lblSetsRemark = nullptr;
};

}  // namespace ts
