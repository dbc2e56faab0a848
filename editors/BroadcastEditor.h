// BroadcastEditor: the editor of one broadcast: its start and end, whether
// the end is undefined, its type, whether it is confirmed, one row per
// frequency, and the table of its transmissions with buttons to add one and
// to delete all. Over several broadcasts it edits their times, type and
// confirmation only.
#pragma once

#include "editors/FrequencyEditor.h"
#include "editors/MorvekDateTimeEditor.h"
#include "editors/MorvekEditor.h"
#include "editors/MorvekTransmissionTable.h"

#include <vector>

class QAction;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

class TBroadcastEditor : public TMorvekEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  ~TBroadcastEditor() override;

  void EndEdit() override;
  void DisableEditor() override;
  // Also rebuilds the editor from the broadcast.
  void EnableEditor() override;
  // Binds the editor to a broadcast, or to a selection of broadcasts;
  // anything else is refused. A broadcast with transmissions becomes a data
  // broadcast (when edited alone: opening a selection changes nothing).
  void BeginEdit(TLKBaseEditable* obj) override;
  void RefreshEditor() override;
  void DeleteObject() override;
  void RollbackObject() override;

  // The buttons' actions.
  void AddFrequency();
  void AddTransmission();
  // Deletes every transmission loaded into the broadcast, as one step, once
  // the user has said yes to DeleteAllQuestion (Cancel is the default).
  void DeleteAllTransmissions();
  // "Delete all 3 transmissions of BCast #2 — Povarovo?"
  static QString DeleteAllQuestion(const TBroadcast& broadcast);

  TBroadcast* Broadcast() const { return FBroadcast; }
  TMorvekTransmissionTable* TransmissionTable() const { return FTransmissionTable; }
  QWidget* PropertyPanel() const { return FPropertyPanel; }
  TLKBoundComboBox* TypeBox() const { return FTypeBox; }
  TMorvekDateTimeEditor* StartEditor() const { return FStartEditor; }
  TMorvekDateTimeEditor* EndEditor() const { return FEndEditor; }
  // Whether the End field is marked as ending before the start.
  bool EndMarked() const { return FEndMarked; }
  TLKBoundCheckBox* UndefinedEndBox() const { return FUndefinedEndBox; }
  TLKBoundCheckBox* ConfirmedBox() const { return FConfirmedBox; }
  QScrollArea* FrequencyBox() const { return FFrequencyBox; }
  // The frequency rows in display order.
  const std::vector<TFrequencyEditor*>& FrequencyEditors() const { return FFrequencyEditors; }
  QPushButton* AddFrequencyButton() const { return FAddFrequencyButton; }
  QWidget* ButtonPanel() const { return FButtonPanel; }
  QPushButton* AddButton() const { return FAddButton; }
  QPushButton* DeleteAllButton() const { return FDeleteAllButton; }

protected:
  explicit TBroadcastEditor(QWidget* owner);

private:
  void AddConfirmedRow(QGridLayout* grid);
  TFrequencyEditor* AddFrequencyEditor(TFrequency* frequency);
  void RemoveFrequencyEditors();
  void FrequencyDeleting(TFrequencyEditor* sender);
  void FrequencyChanged(TFrequencyEditor* sender);
  // At most two rows are seen at once; more scroll.
  void UpdateFrequencyBoxHeight();
  // Binds the fields to every broadcast of selection; the frequencies and
  // transmissions are each broadcast's own and are hidden.
  void BeginEditSelection(TLKObjectSelection& selection);
  // The type is fixed while a broadcast has transmissions (any of them).
  void UpdateTypeBoxEnabled();
  // The broadcast changed (an edit, a reload): the fields show it, and
  // frequencies that arrived get their rows.
  void BroadcastChanged(TLKBaseEditable* sender);
  void ReloadFields(bool keepTyped);
  // The End field is marked (its colour and tool tip) while a broadcast
  // edited ends before it starts.
  void UpdateEndMark();

  TMorvekTransmissionTable* FTransmissionTable;
  TLKRef<TBroadcast> FBroadcast;
  QWidget* FPropertyPanel;
  TLKBoundComboBox* FTypeBox;
  TMorvekDateTimeEditor* FStartEditor;
  TMorvekDateTimeEditor* FEndEditor;
  TLKBoundCheckBox* FUndefinedEndBox;
  TLKBoundCheckBox* FConfirmedBox;
  QScrollArea* FFrequencyBox;
  QWidget* FFrequencyRows;
  QVBoxLayout* FFrequencyLayout;
  std::vector<TFrequencyEditor*> FFrequencyEditors;
  QPushButton* FAddFrequencyButton;
  QWidget* FButtonPanel;
  QPushButton* FAddButton;
  QPushButton* FDeleteAllButton;
  TLKSubscription FBroadcastChanged;
  QString FEndHint;                  // the End field's own tool tip
  QAction* FEndSign = nullptr;       // a warning sign in the End field
  bool FEndMarked = false;
  // Frequency rows are made by the first refresh; until then a change of
  // the broadcast makes none.
  bool FRowsBuilt = false;
};
