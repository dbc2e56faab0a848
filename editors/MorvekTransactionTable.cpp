#include "editors/MorvekTransactionTable.h"

LK_IMPLEMENT_EDITOR(TMorvekTransactionTable, TMorvekRTTITable)

TMorvekTransactionTable::TMorvekTransactionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransactionNode::StaticClass()) {
  // An entry's row keeps the texts of when it was written (the entry's
  // description follows its object, the row does not), and entries are few:
  // rows that hold their texts.
  SetLiveRows(false);
}

const TLKClass* TMorvekTransactionTable::GetObjectClass() const {
  return TTransactionNode::StaticClass();
}

void TMorvekTransactionTable::CreateColumns() {
  SetColumns({{"Kind", "Kind"},
              {"Target class", "TargetClassName"},
              {"Target ID", "TargetID"},
              {"Description", "Description"}});
}

void TMorvekTransactionTable::Populate() {
  AddObjects(RequireMorvekSession()->Transaction());
}

void TMorvekTransactionTable::SessionObjectAdded(TLKBaseEditable*, TLKBaseObject* node) {
  TMorvekSession* session = RequireMorvekSession();
  // Before the row of the first entry after it that has one.
  for (TTransactionNode* next = session->Transaction().NextEntry(static_cast<TTransactionNode*>(node)); next;
       next = session->Transaction().NextEntry(next))
    if (TLKListItem* row = ListView()->FindData(next)) {
      InsertObject(ListView()->IndexOf(row), node);
      return;
    }
  AddObject(node);
}
