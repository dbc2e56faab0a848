// Help > Language: the language of the window, the desktop's unless one is
// chosen. The choice is a setting; it takes effect at the next start, since
// every window would otherwise have to be built again.
#pragma once

#include <QMenu>

#include <string>

class QActionGroup;

class TLanguageMenu : public QMenu {
  Q_OBJECT

public:
  // `chosen`: the setting ("" for the desktop's language, else a code).
  TLanguageMenu(const std::string& chosen, QWidget* parent);

  // The setting shown as chosen.
  std::string Chosen() const;

Q_SIGNALS:
  // The user picked another setting; `code` as for the constructor.
  void LanguageChosen(const QString& code);

private:
  QActionGroup* FGroup;
};
