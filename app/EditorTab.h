// EditorTab: holds TMorvekEditorTab, a tab of the main window hosting one
// editor for one object (or for none: the views of a whole container). It
// closes itself when its object goes, asking its host (IEditorTabHost).
#pragma once

#include "framework/widgets/LKEditor.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class IEditorTabHost;
class TLKObjectSelection;

class TMorvekEditorTab : public QWidget {
  Q_OBJECT
public:
  explicit TMorvekEditorTab(IEditorTabHost* host);
  ~TMorvekEditorTab() override;

  TLKEditor* Editor() const { return FEditor; }
  TLKBaseEditable* EditedObject() const { return FEditedObject; }
  const std::string& TabTitle() const { return FTabTitle; }
  void SetEditor(TLKEditor* editor);
  void SetEditedObject(TLKBaseEditable* obj);
  // Makes the tab edit a selection of objects, which it keeps: its caption
  // says how many ("240 stations"), and the tab closes when the last of
  // them is destroyed, as for one object.
  void SetSelection(std::unique_ptr<TLKObjectSelection> selection);
  TLKObjectSelection* Selection() const { return FSelection.get(); }
  void SetTabTitle(const std::string& title);
  // The object's display text with its owners' ("BCast #2 — Povarovo") and
  // the title, "* " in front while the object has unsent changes.
  void UpdateCaption();
  std::string Caption() const;
  // The tab has become the visible page.
  void Shown();
  // A fixed tab (the lists of the whole session) cannot be closed.
  bool Fixed() const { return FFixed; }
  void SetFixed(bool fixed) { FFixed = fixed; }

private:
  void ObjectChanged(TLKBaseEditable* sender);
  void ObjectDestroyed(TLKBaseEditable* sender);

  IEditorTabHost* FHost;
  TLKEditor* FEditor = nullptr;
  TLKBaseEditable* FEditedObject = nullptr;
  std::string FTabTitle;
  bool FFixed = false;
  TLKSubscription FObjectGone, FObjectChanged;
  std::vector<TLKSubscription> FOwnersChanged;
  std::unique_ptr<TLKObjectSelection> FSelection;
};
