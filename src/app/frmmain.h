#pragma once
// The launcher: three buttons that show the calculators, "退出" and "关于".
// It is the only permanent window; closing it ends the program.

#include "forms/formwindow.h"

#include <QPointer>

#include <functional>

namespace ts {

class FrmDamage;
class FrmIndividual;
class FrmEffect;
class FrmAbout;

class FrmMain : public FormWindow {
    Q_OBJECT
public:
    FrmMain();
    ~FrmMain() override;

    void showDamage();
    void showIndividual();
    void showEffect();
    void showAbout();

    // Ends the program at once: every window disappears, nothing is asked.
    void endProgram();

    // Replaces the final step of endProgram (leaving the event loop) while set.
    static void setEndProgramHook(std::function<void()> hook);

    // The windows as they are now (null when not loaded).
    FrmDamage* damageWindow() const;
    FrmIndividual* individualWindow() const;
    FrmEffect* effectWindow() const;
    FrmAbout* aboutWindow() const;

protected:
    bool onLoad(QString* errorMessage) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Unloads every window the launcher shows (the calculators and the About box).
    void unloadWindows();
    QPointer<FrmDamage> m_damage;
    QPointer<FrmIndividual> m_individual;
    QPointer<FrmEffect> m_effect;
    QPointer<FrmAbout> m_about;
};

}  // namespace ts
