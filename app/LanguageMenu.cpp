/*
 * Builds a menu of checkable language entries, each carrying its code as data; the group's checked
 * entry is the only record of the choice.
 */
#include "app/LanguageMenu.h"

#include "framework/widgets/LKTranslations.h"

#include <QActionGroup>

TLanguageMenu::TLanguageMenu(const std::string& chosen, QWidget* parent)
    : QMenu(tr("&Language"), parent), FGroup(new QActionGroup(this)) {
  setObjectName("LanguageMenu");
  FGroup->setExclusive(true);
  auto add = [this, &chosen](const QString& text, const std::string& code) {
    QAction* action = addAction(text);
    action->setCheckable(true);
    action->setData(QString::fromStdString(code));
    action->setChecked(code == chosen);
    FGroup->addAction(action);
  };
  add(tr("The desktop's language"), std::string());
  addSeparator();
  for (const TLKLanguage& language : LKShippedLanguages())
    add(QString::fromStdString(language.Name), language.Code);
  // A code matching no entry leaves nothing checked; the desktop's entry, added first, then stands
  // in, so Chosen() has an action to read.
  if (!FGroup->checkedAction()) FGroup->actions().first()->setChecked(true);
  // Setting checks in code does not emit triggered, only a pick does.
  connect(FGroup, &QActionGroup::triggered, this,
          [this](QAction* action) { Q_EMIT LanguageChosen(action->data().toString()); });
}

std::string TLanguageMenu::Chosen() const {
  return FGroup->checkedAction()->data().toString().toStdString();
}
