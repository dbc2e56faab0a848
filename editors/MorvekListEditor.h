// MorvekListEditor: the common base of the editors that show one list of
// the whole session (the stations, the transmission classes, the entries of
// the transaction). Such an editor is a frame around its table: it binds the
// table to its own session and passes every step of its life on to it.
// It is no kind of editor of its own: the registry knows the list editors as
// kinds of TMorvekEditor.
#pragma once

#include "editors/MorvekEditor.h"
#include "editors/MorvekRTTITable.h"

class TMorvekListEditor : public TMorvekEditor {
  Q_OBJECT
public:
  void DisableEditor() override;
  void EnableEditor() override;
  // Lists the table's whole collection of the session, whatever obj is.
  void BeginEdit(TLKBaseEditable* obj) override;
  void RefreshEditor() override;
  // The search field first, then the list, then the page's buttons.
  std::vector<QWidget*> FocusOrder() const override;
  // The list: where one goes back to browsing.
  QWidget* FirstFocus() const override;

protected:
  explicit TMorvekListEditor(QWidget* owner);
  // The table this editor shows; set once, by the constructor of the
  // editor that made it.
  void SetListTable(TMorvekRTTITable* table) { FListTable = table; }

private:
  TMorvekRTTITable* FListTable = nullptr;
};
