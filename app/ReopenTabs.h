// ReopenTabs: the object tabs of the main window across an upload. An
// upload drops every loaded object, which closes their tabs; the tabs are
// noted before and opened again once the base data set is back, in their
// order and with the same tab current: objects that were new under the ids
// the server gave them, objects that are gone not at all.
#pragma once

#include "session/ObjectPlace.h"

#include <string>
#include <vector>

class TEditorTabs;
class TLKEditorClass;

class TTabsToReopen {
public:
  // The object tabs, in order, and which tab is current.
  static TTabsToReopen Remember(const TEditorTabs& tabs);
  bool Empty() const { return FTabs.empty(); }

  // Opens the tabs again after an upload that created the objects created
  // names. Returns what stopped it (a request failed), or "" when every tab
  // whose object is still there is open again.
  std::string Reopen(TEditorTabs& tabs, const TCreatedIDs& created) const;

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
