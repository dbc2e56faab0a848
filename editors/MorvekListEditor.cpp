/*
 * Passes editing steps on to one table, which SetListTable must supply first.
 */
#include "editors/MorvekListEditor.h"

TMorvekListEditor::TMorvekListEditor(QWidget* owner) : TMorvekEditor(owner) {}

void TMorvekListEditor::BeginEdit(TLKBaseEditable* obj) {
  TMorvekEditor::BeginEdit(obj);
  // Without a session, GetMorvekSession throws here before the table is touched.
  FListTable->SetSession(GetMorvekSession());
  FListTable->BeginEdit(nullptr);
}

void TMorvekListEditor::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  FListTable->RefreshEditor();
}

void TMorvekListEditor::DisableEditor() {
  // The table goes first, then the frame; EnableEditor uses the opposite order.
  FListTable->DisableEditor();
  TMorvekEditor::DisableEditor();
}

void TMorvekListEditor::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FListTable->EnableEditor();
}
