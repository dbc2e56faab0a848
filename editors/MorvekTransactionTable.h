// MorvekTransactionTable: the entries of the session's transaction, one row
// each, in the transaction's order.
#pragma once

#include "editors/MorvekRTTITable.h"

class TMorvekTransactionTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;
  // An entry made in its place (undo puts entries back where they were)
  // gets its row there; a new one at the end.
  void SessionObjectAdded(TLKBaseEditable* sender, TLKBaseObject* node) override;

protected:
  explicit TMorvekTransactionTable(QWidget* owner);
};
