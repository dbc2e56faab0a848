/*
 * Carries tabs across a reload as places and editor classes, since object pointers would not
 * survive it. Remember runs before the objects go; Reopen then maps each place through the created
 * ids, finds the object and opens its editor.
 */
#include "app/ReopenTabs.h"

#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "session/MorvekSession.h"

#include <QTabWidget>

TTabsToReopen TTabsToReopen::Remember(const TEditorTabs& tabs) {
  QTabWidget* pages = tabs.Pages();
  TTabsToReopen out;
  out.FCurrentIndex = pages->currentIndex();
  for (int i = 0; i < pages->count(); ++i) {
    auto* tab = qobject_cast<TMorvekEditorTab*>(pages->widget(i));
    if (!tab || tab->Fixed() || !tab->Editor()) continue;
    const TObjectPlace place = PlaceOf(dynamic_cast<TMorvekObject*>(tab->EditedObject()));
    if (place.Type.empty()) continue;
    // Counts within FTabs, not pages: with a fixed page, then A and B, and B current,
    // FCurrentIndex is 2 and FCurrentTab 1.
    if (i == out.FCurrentIndex) out.FCurrentTab = static_cast<int>(out.FTabs.size());
    out.FTabs.push_back({place, tab->Editor()->EditorClass()});
  }
  return out;
}

std::string TTabsToReopen::Reopen(TEditorTabs& tabs, const TCreatedIDs& ids) const {
  TPlaceFinder finder(tabs.Session());
  QTabWidget* pages = tabs.Pages();
  TMorvekEditorTab* current = nullptr;
  std::string error;
  for (size_t i = 0; i < FTabs.size() && error.empty(); ++i) {
    try {
      if (TMorvekObject* o = finder.Find(PlaceAfterUpload(FTabs[i].Place, ids))) {
        TMorvekEditorTab* tab = tabs.OpenEditor(FTabs[i].Editor, o);
        if (static_cast<int>(i) == FCurrentTab) current = tab;
      }
    } catch (const std::exception& e) {
      // The first failure ends the loop; tabs already reopened stay.
      error = e.what();
    }
  }
  if (current)
    pages->setCurrentWidget(current);
  else if (FCurrentTab < 0 && FCurrentIndex >= 0 && FCurrentIndex < pages->count())
    pages->setCurrentIndex(FCurrentIndex);
  return error;
}
