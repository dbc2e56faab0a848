// ReopenTabs: the object tabs of the main window across an upload. An
// upload drops every loaded object, which closes their tabs; the tabs are
// noted before and opened again once the base data set is back, in their
// order and with the same tab current: objects that were new under the ids
// the server gave them, objects that are gone not at all.
#pragma once

#include "session/ObjectPlace.h"

#include <string>
#include <vector>

class QTabWidget;
class TLKEditorClass;
class TMainForm;

class TTabsToReopen {
public:
  // The object tabs of pages, in order, and which tab is current.
  static TTabsToReopen Remember(QTabWidget* pages);
  bool Empty() const { return FTabs.empty(); }

  // Opens the tabs again after an upload whose reply is reply. Returns
  // what stopped it (a request failed), or "" when every tab whose object
  // is still there is open again.
  std::string Reopen(TMainForm& form, const std::string& reply) const;

private:
  struct TTab {
    TObjectPlace Place;
    const TLKEditorClass* Editor = nullptr;
  };
  std::vector<TTab> FTabs;
  // The current tab: one of FTabs, else the index of a tab that stays.
  int FCurrentTab = -1;
  int FCurrentIndex = -1;
};
