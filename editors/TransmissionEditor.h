// TransmissionEditor: the editor of one transmission (time stamp, call
// sign, recording URL, remarks, class) with one row per group of its
// contents (TTransmissionGroupEditor). Over several transmissions it edits
// their time stamp, recording URL, remarks and class only.
#pragma once

#include "editors/MorvekDateTimeEditor.h"
#include "editors/MorvekEditor.h"
#include "editors/MorvekExtendedStringEditor.h"
#include "editors/TransmissionGroupEditor.h"

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class TTransmissionEditor : public TMorvekEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  ~TTransmissionEditor() override;

  void DisableEditor() override;
  void EnableEditor() override;
  // Binds the editor to a transmission, or to a selection of
  // transmissions; anything else is refused.
  void BeginEdit(TLKBaseEditable* obj) override;
  void RefreshEditor() override;
  void DeleteObject() override;
  void RollbackObject() override;

  // What picking an entry of the class box or of the group-type box does.
  void ClassChosen(int index);
  void GroupTypeChosen(int index);

  TTransmission* Transmission() const { return FTransmission; }
  QWidget* PropertyPanel() const { return FPropertyPanel; }
  TMorvekExtendedStringEditor* CallsignEditor() const { return FCallsignEditor; }
  TLKBoundComboBox* ClassBox() const { return FClassBox; }
  TMorvekDateTimeEditor* TimestampEditor() const { return FTimestampEditor; }
  TLKBoundEdit* RecordingURLEdit() const { return FRecordingURLEdit; }
  TLKBoundMemo* RemarksEdit() const { return FRemarksEdit; }
  QScrollArea* GroupBox() const { return FGroupBox; }
  // The group rows, in the transmission's group order.
  const std::vector<TTransmissionGroupEditor*>& GroupEditors() const { return FGroupEditors; }
  TLKBoundComboBox* GroupTypeBox() const { return FGroupTypeBox; }
  QLabel* CallsignLabel() const { return FCallsignLabel; }

protected:
  explicit TTransmissionEditor(QWidget* owner);

private:
  // A field whose property the upload does not carry says so: a tool tip
  // and a short hint beside it. why: the tool tip, which tells it.
  void MarkNotUploaded(QGridLayout* grid, QWidget* field, const std::string& property,
                       const QString& why);
  // Binds the fields to every transmission of selection; the call sign
  // and the groups are each transmission's own and are hidden.
  void BeginEditSelection(TLKObjectSelection& selection);
  void FillClassBox();
  void SelectClass();
  void ClassAdded(TLKBaseEditable* sender, TTransmissionClass* node);
  void RebuildGroups();
  void RemoveGroupEditors();
  TTransmissionGroupEditor* CreateGroupEditor(TTransmissionGroup* group);
  void LayOutGroups();
  void UpdateClassBoxEnabled();
  void GroupDeleting(TTransmissionGroupEditor* sender);
  void MoveGroup(TTransmissionGroupEditor* sender, int by);
  // The transmission changed (an edit, a reload): the fields show it at
  // once; the group rows follow once the current event is done, as a load
  // announces itself before it reads the groups.
  void TransmissionChanged(TLKBaseEditable* sender);
  void TransmissionDestroyed(TLKBaseEditable* sender);
  void SyncGroups();
  void ReloadFields(bool keepTyped);

  TLKRef<TTransmission> FTransmission;
  TMorvekExtendedStringEditor* FCallsignEditor;
  QLabel* FCallsignLabel;
  QWidget* FPropertyPanel;
  TLKBoundComboBox* FClassBox;
  TMorvekDateTimeEditor* FTimestampEditor;
  TLKBoundEdit* FRecordingURLEdit;
  TLKBoundMemo* FRemarksEdit;
  QScrollArea* FGroupBox;
  QWidget* FGroupRows;
  QVBoxLayout* FGroupLayout;
  std::vector<TTransmissionGroupEditor*> FGroupEditors;
  TLKBoundComboBox* FGroupTypeBox;
  TLKSubscription FClassAdded, FTransmissionChanged, FTransmissionGone;
  bool FSyncPending = false;
};
