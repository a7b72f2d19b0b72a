/*
 * Shows the launcher and holds at most one of each calculator window and one About box. The
 * windows are created when first asked for and held through guarded pointers, which turn null once
 * a window is deleted. The exit menu and the close button both end in endProgram, which hides
 * everything, deletes the held windows and then leaves the event loop or calls the hook.
 */
#include "app/frmmain.h"

#include "common/appinfo.h"
#include "forms/forms.h"
#include "app/frmabout.h"
#include "coverage/frmeffect.h"
#include "damage/frmdamage.h"
#include "individual/frmindividual.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

namespace ts {

namespace {
std::function<void()>& endProgramHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// An empty function removes the hook, and endProgram leaves the event loop again.
void FrmMain::setEndProgramHook(std::function<void()> hook) {
    endProgramHook() = std::move(hook);
}

FrmMain::FrmMain()
    : FormWindow(QStringLiteral("frmMain"), appinfo::kTitle + QStringLiteral(" v1.00"), 4080, 1800) {
    // main holds the launcher as a local variable, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* damage = place<CommandButton>(client(), QStringLiteral("cmdDamage"), 0, 0, 4095, 615);
    damage->setText(QStringLiteral("伤害值计算器"));
    auto* individual = place<CommandButton>(client(), QStringLiteral("cmdIndi"), 0, 600, 4095, 615);
    individual->setText(QStringLiteral("个体值计算器"));
    auto* effect = place<CommandButton>(client(), QStringLiteral("cmdEffect"), 0, 1200, 4095, 615);
    effect->setText(QStringLiteral("打击面计算器"));
    connect(damage, &QPushButton::clicked, this, &FrmMain::showDamage);
    connect(individual, &QPushButton::clicked, this, &FrmMain::showIndividual);
    connect(effect, &QPushButton::clicked, this, &FrmMain::showEffect);

    connect(addMenuCommand(QStringLiteral("menuExit"), QStringLiteral("退出")), &QAction::triggered, this,
            &FrmMain::endProgram);
    connect(addMenuCommand(QStringLiteral("menuAbout"), QStringLiteral("关于")), &QAction::triggered, this,
            &FrmMain::showAbout);
}

FrmMain::~FrmMain() {
    unloadWindows();
}

// Can run twice, from endProgram and again from the destructor: each pointer is null after its
// delete, and deleting null does nothing.
void FrmMain::unloadWindows() {
    delete m_damage;
    delete m_individual;
    delete m_effect;
    delete m_about;
}

FrmDamage* FrmMain::damageWindow() const {
    return m_damage;
}

FrmIndividual* FrmMain::individualWindow() const {
    return m_individual;
}

FrmEffect* FrmMain::effectWindow() const {
    return m_effect;
}

FrmAbout* FrmMain::aboutWindow() const {
    return m_about;
}

bool FrmMain::onLoad(QString*) {
    return true;
}

void FrmMain::showDamage() {
    showSingleWindow(this, m_damage);
}

void FrmMain::showIndividual() {
    showSingleWindow(this, m_individual);
}

void FrmMain::showEffect() {
    showSingleWindow(this, m_effect);
}

void FrmMain::showAbout() {
    // Created without a parent, so the launcher must delete it in unloadWindows. After the user
    // closed it the pointer is null and a new box is made.
    if (!m_about)
        m_about = new FrmAbout();
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void FrmMain::endProgram() {
    // Hiding comes first, the launcher included, so all windows vanish together before the
    // deletions start.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    unloadWindows();
    if (const auto& hook = endProgramHook())
        hook();
    else
        QCoreApplication::exit(0);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Accepted without a question.
    event->accept();
    endProgram();
}

}  // namespace ts
