// TransmissionGroupEditor: the row of one group of a transmission in the
// transmission editor.
#pragma once

#include "editors/MorvekExtendedStringEditor.h"
#include "framework/widgets/LKFocusOrder.h"
#include "session/MorvekSession.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

// One group of a transmission: buttons to move it up or down or to remove
// it, and a text editor per field of its table. It removes itself when its
// group goes.
class TTransmissionGroupEditor : public QWidget, public ILKFocusOrder {
  Q_OBJECT
public:
  // The items first, then the row's buttons: up, down, remove.
  std::vector<QWidget*> FocusOrder() const override;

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
