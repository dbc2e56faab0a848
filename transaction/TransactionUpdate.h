// TransactionUpdate: the entry of a changed object, written as its upload
// form.
#pragma once

#include "framework/LKBase.h"
#include "transaction/TransactionEntry.h"

#include <cstdint>
#include <string>

class TMorvekObject;

class TTransactionUpdate : public TTransactionNode {
  LK_DECLARE_CLASS()
public:
  explicit TTransactionUpdate(TMorvekObject* instance);

  TMorvekObject* Instance() const { return FInstance; }
  std::string ToString() const override;
  std::string GetTargetClassName() const override;
  int32_t GetTargetID() const override;
  void WriteEntry(TxmlNode* root) override;

protected:
  ~TTransactionUpdate() override = default;

private:
  TMorvekObject* FInstance; // not owned: the object belongs to its container
};
