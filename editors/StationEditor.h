// StationEditor: the editor of one station (its six text properties, and
// the table of its broadcasts with buttons to add one and to delete all).
#pragma once

#include "editors/MorvekBroadcastTable.h"
#include "editors/MorvekEditor.h"

#include <QCoreApplication>

#include <array>
#include <cstddef>
#include <iterator>

class QSplitter;
class QTabWidget;
class TSchedulePage;
class TLKObjectSelection;

class TStationEditor : public TMorvekEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  void DisableEditor() override;
  void EnableEditor() override;
  // Binds the editor to a station; anything else is refused.
  void BeginEdit(TLKBaseEditable* obj) override;
  void RefreshEditor() override;
  void DeleteObject() override;
  void RollbackObject() override;

  // Opens an editor for a new broadcast of the station.
  void AddBroadcast();
  // Deletes every broadcast loaded into the station, as one step, once the
  // user has said yes to DeleteAllQuestion (Cancel is the default).
  void DeleteAllBroadcasts();
  // "Delete all 3 broadcasts of Povarovo? 12 loaded transmissions will be
  // deleted too."
  static QString DeleteAllQuestion(const TStation& station);

  TStation* Station() const { return FStation; }
  TMorvekBroadcastTable* BroadcastTable() const { return FBroadcastTable; }
  // The broadcasts as a table ("Broadcasts") and as a chart ("Schedule").
  QTabWidget* BroadcastPages() const { return FBroadcastPages; }
  TSchedulePage* SchedulePage() const { return FSchedulePage; }
  QWidget* PropertyPanel() const { return FPropertyPanel; }
  // Between the fields and the broadcast pages.
  QSplitter* Splitter() const { return FSplitter; }
  // The fields in row order: Enigma ID, Morvek ID, Nickname, Description,
  // Location, Status. The description has several lines (DescriptionEdit);
  // the others are one-line edits (Edit).
  QWidget* Field(int row) const { return FFields.at(static_cast<size_t>(row)); }
  TLKBoundEdit* Edit(int row) const { return FEdits.at(static_cast<size_t>(row)); }
  TLKBoundMemo* DescriptionEdit() const { return FDescription; }
  QPushButton* AddButton() const { return FAddButton; }
  QPushButton* DeleteAllButton() const { return FDeleteAllButton; }

protected:
  explicit TStationEditor(QWidget* owner);

private:
  struct TRow {
    const char* Caption; // marked with QT_TRANSLATE_NOOP, translated where shown
    const char* Property;
    const char* Name;
    bool Lines; // shown whole, on as many lines as it takes
  };
  // In row order; the field arrays below are as long as this table.
  // The property and object names stay as they are.
  static constexpr TRow Rows[] = {
      {QT_TRANSLATE_NOOP("TStationEditor", "Enigma ID"), "EnigmaIdentifier", "EEnigmaID", false},
      {QT_TRANSLATE_NOOP("TStationEditor", "Morvek ID"), "MorvekIdentifier", "EMorvekID", false},
      // untranslated: property and object names
      {QT_TRANSLATE_NOOP("TStationEditor", "Nickname"), "Nickname", "ENickname", false},
      // untranslated: property and object names
      {QT_TRANSLATE_NOOP("TStationEditor", "Description"), "Description", "EDescription", true},
      // untranslated: property and object names
      {QT_TRANSLATE_NOOP("TStationEditor", "Location"), "Location", "ELocation", false},
      // untranslated: property and object names
      {QT_TRANSLATE_NOOP("TStationEditor", "Status"), "Status", "EStatus", false},
  };
  static constexpr size_t RowCount = std::size(Rows);

  // The station changed (an edit, a refresh, a reload): the edits show it,
  // except one with text being typed.
  void StationChanged(TLKBaseEditable* sender);
  // Binds the fields to every station of selection.
  void BeginEditSelection(TLKObjectSelection& selection);
  void ReloadEdits(bool keepTyped);

  TMorvekBroadcastTable* FBroadcastTable;
  QTabWidget* FBroadcastPages;
  TSchedulePage* FSchedulePage;
  TLKRef<TStation> FStation;
  QWidget* FPropertyPanel;
  QSplitter* FSplitter;
  std::array<QWidget*, RowCount> FFields{};
  std::array<TLKBoundEdit*, RowCount> FEdits{}; // none at the description's row
  TLKBoundMemo* FDescription = nullptr;
  QPushButton* FAddButton;
  QPushButton* FDeleteAllButton;
  TLKSubscription FStationChanged;
};
