#pragma once
// A loaded damage calculator window, driven through the names of its controls.

#include "forms/forms.h"
#include "damage/frmdamage.h"
#include "forms/settings.h"
#include "support/uitest.h"

#include <QAbstractButton>

#include <memory>

namespace ts::test {

class DamageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts as a first run: nothing remembered (the settings
        // are the test run's own, see main_ui.cpp).
        ProgramSettings().clear();
        window = std::make_unique<FrmDamage>();
        ASSERT_TRUE(window->load());
        activate(window.get());
    }
    void TearDown() override {
        window.reset();
        settle();
    }

    template <typename T = QWidget>
    T* get(const QString& name) const {
        return find<T>(window.get(), name);
    }
    TextBox* box(const QString& name) const { return get<TextBox>(name); }
    Label* label(const QString& name) const { return get<Label>(name); }
    ListBox* list(const QString& name) const { return get<ListBox>(name); }
    DropDown* drop(const QString& name) const { return get<DropDown>(name); }
    CheckBox* check(const QString& name) const { return get<CheckBox>(name); }
    OptionButton* option(const QString& name) const { return get<OptionButton>(name); }
    QAbstractButton* button(const QString& name) const { return get<QAbstractButton>(name); }
    QString text(const QString& name) const {
        QWidget* w = get(name);
        if (auto* b = qobject_cast<QLineEdit*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* m = qobject_cast<MemoBox*>(w))
            return m->text();
        if (auto* d = qobject_cast<QComboBox*>(w))
            return d->currentText();
        if (auto* a = qobject_cast<QAbstractButton*>(w))
            return a->text();
        return {};
    }

    // The user clicks the first entry of a list that starts with the prefix
    // (display strings start with "No.025 " or the move name and two blanks).
    void pick(const QString& listName, const QString& prefix) {
        ListBox* l = list(listName);
        for (int i = 0; i < l->entryCount(); ++i)
            if (l->entryText(i).startsWith(prefix)) {
                select(l, i);
                return;
            }
        ADD_FAILURE() << "no entry starting with " << prefix.toStdString() << " in " << listName.toStdString();
    }
    void pickAttacker(const QString& number) { pick(QStringLiteral("listAtkMora"), QStringLiteral("No.%1 ").arg(number)); }
    void pickDefender(const QString& number) { pick(QStringLiteral("listDefMora"), QStringLiteral("No.%1 ").arg(number)); }
    void pickMove(const QString& name) { pick(QStringLiteral("listAtkSkill"), name + QStringLiteral("  ")); }

    // Texts of the six boxes or labels "<prefix>0".."<prefix>5" (e.g. "ATTF").
    QStringList row(const QString& prefix) const {
        QStringList texts;
        for (int k = 0; k < 6; ++k)
            texts << text(prefix + QString::number(k));
        return texts;
    }
    QStringList baseRow(const QString& prefix) const {  // "ATTR" -> ATTR(0)..ATTR(5)
        QStringList texts;
        for (int k = 0; k < 6; ++k)
            texts << text(QStringLiteral("%1(%2)").arg(prefix).arg(k));
        return texts;
    }
    // Puts text into a box as the user's input (QTest types ASCII only; an
    // input method delivers other characters as one insertion).
    void input(const QString& name, const QString& value) {
        TextBox* b = box(name);
        focusOn(b);
        b->selectAll();
        b->insert(value);
    }
    // Types a text into a box and leaves it, as a user moving on.
    void enter(const QString& name, const QString& value) {
        typeText(box(name), value);
        leave(box(name));
    }
    bool marked(const QString& name) const { return box(name)->backColor() == FrmDamage::kTypedOverColor; }

    std::unique_ptr<FrmDamage> window;
};

}  // namespace ts::test
