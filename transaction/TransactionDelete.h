// TransactionDelete: the entry of a deleted server object, named by its
// class and id.
#pragma once

#include "framework/LKBase.h"
#include "transaction/TransactionEntry.h"

#include <cstdint>
#include <string>

class TTransactionDelete : public TTransactionNode {
  LK_DECLARE_CLASS()
public:
  TTransactionDelete(const TLKClass* targetClass, int32_t targetID);

  const TLKClass* TargetClass() const { return FTargetClass; }
  std::string ToString() const override;
  std::string GetTargetClassName() const override;
  int32_t GetTargetID() const override { return FTargetID; }
  void WriteEntry(TxmlNode* root) override;

protected:
  ~TTransactionDelete() override = default;

private:
  const TLKClass* FTargetClass;
  int32_t FTargetID;
};
