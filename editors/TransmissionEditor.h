// TransmissionEditor: the editor of one transmission (time stamp, call
// sign, recording URL, remarks, class) with one row per group of its
// contents, and the row of one group.
#pragma once

#include "editors/MorvekControls.h"
#include "editors/MorvekEditor.h"

#include <functional>
#include <vector>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

// One group of a transmission: buttons to move it up or down or to remove
// it, and a text editor per field of its table. It removes itself when its
// group goes.
class TTransmissionGroupEditor : public QWidget {
  Q_OBJECT
public:
  explicit TTransmissionGroupEditor(QWidget* owner = nullptr);
  ~TTransmissionGroupEditor() override;

  TTransmissionGroup* Group() const { return FGroup; }
  void SetGroup(TTransmissionGroup* group);
  TTransmissionClassTable* ClassTable() const { return FClassTable; }
  void SetClassTable(TTransmissionClassTable* table);

  QPushButton* UpButton() const { return FUpButton; }
  QPushButton* DownButton() const { return FDownButton; }
  QPushButton* RemoveButton() const { return FRemoveButton; }
  const std::vector<TMorvekExtendedStringEditor*>& ItemEditors() const { return FItemEditors; }

  // Destroys the group; this row goes with it.
  void RemoveGroup();

  std::function<void(TTransmissionGroupEditor* sender)> OnButtonDownClick;
  std::function<void(TTransmissionGroupEditor* sender)> OnGroupDeleting;
  std::function<void(TTransmissionGroupEditor* sender)> OnButtonUpClick;

private:
  void CreateItemEditors();
  void BindItemEditors();
  void DestroyItemEditors();
  void GroupDestroyed(TLKBaseEditable* sender);
  // Fires the event, then keeps the pointer on the button, which has moved
  // with the row.
  void MoveClicked(QPushButton* button,
                   const std::function<void(TTransmissionGroupEditor*)>& event);
  // Every edit of an item is an edit of the transmission: the group tells
  // it so, as the items have no change notice of their own.
  void ItemChanged();

  TTransmissionGroup* FGroup = nullptr;
  TTransmissionClassTable* FClassTable = nullptr;
  TLKSubscription FGroupGone, FTableGone;
  QPushButton* FUpButton;
  QPushButton* FDownButton;
  QPushButton* FRemoveButton;
  QWidget* FItems;
  std::vector<TMorvekExtendedStringEditor*> FItemEditors;
};

class TTransmissionEditor : public TMorvekEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  ~TTransmissionEditor() override;

  void DisableEditor() override;
  void EnableEditor() override;
  // Binds the editor to a transmission; anything else is refused.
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

protected:
  explicit TTransmissionEditor(QWidget* owner);

private:
  // A field whose property the upload does not carry says so: a tool tip
  // and a short hint beside it.
  void MarkNotUploaded(QGridLayout* grid, QWidget* field, const std::string& property,
                       const std::string& caption);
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
