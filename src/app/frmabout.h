#pragma once
// The About box: title, version and credits, and a button that starts the
// system-information tool found through the registry.

#include <QDialog>

namespace ts {

class Registry;
class Label;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // The registry the system-information button reads (none on this platform).
    static void setRegistry(Registry* registry);

private:
    void load();
    void startSysInfo();

    Label* m_title;
    Label* m_version;
};

}  // namespace ts
