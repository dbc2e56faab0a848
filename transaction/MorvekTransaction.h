// Transaction entries: every local change of a tracked object and every
// deletion of an object the server knows.
#pragma once

#include "framework/LKBase.h"

class TMorvekObject;

class TTransactionNode : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Description() const { return GetDescription(); }
  std::string Kind() const { return GetKind(); }
  std::string TargetClassName() const { return GetTargetClassName(); }
  int32_t TargetID() const { return GetTargetID(); }

  virtual std::string GetDescription() const { return ToString(); }
  virtual std::string GetKind() const { return TypeDisplayName(); }
  virtual std::string GetTargetClassName() const = 0;
  virtual int32_t GetTargetID() const = 0;
  // Appends the entry's element to the transaction document's root.
  virtual void WriteEntry(TxmlNode* root) = 0;

protected:
  ~TTransactionNode() override = default;
};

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
