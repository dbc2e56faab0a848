// LKBaseObject: the base object of every persisted object: its events, its
// template and its property-driven XML serialisation.
#pragma once

#include "framework/LKBaseEditable.h"
#include "framework/LKClass.h"
#include "framework/LKEventList.h"
#include "framework/LKLoaderContext.h"
#include "framework/LKProperties.h"
#include "framework/LKSubscription.h"

#include <iosfwd>
#include <string>

class TLKTemplate;
class TxmlNode;

// Base objects are destroyed only through Free() (or an owning handle that
// calls it): their destructors are protected, so a plain delete, which would
// skip OnDestruction while subscribers still point at the object, does not
// compile. Every class declares its destructor protected; the class builder
// checks it.
class TLKBaseObject : public TLKBaseEditable {
  LK_DECLARE_CLASS()
public:
  TLKBaseObject();
  TLKBaseObject(const TLKBaseObject&) = delete;
  TLKBaseObject& operator=(const TLKBaseObject&) = delete;

  // The way to destroy an object: fires OnDestruction, then deletes it.
  void Free();

  TLKEventList OnChange;
  TLKEventList OnDestruction;
  TLKPropChangeEventList OnPropUpdate;

  TLKTemplate* Template() const { return FTemplate; }
  void SetTemplate(TLKTemplate* t);

  std::string XMLRootName() const { return ClassType()->XMLRootName(); }
  virtual void NotifyChange();
  virtual void NotifyPropChange(const std::string& name, const TLKVariant& oldValue,
                                const TLKVariant& newValue);

  void LoadFromFile(const std::string& fileName);
  void LoadFromStream(std::istream& stream);
  virtual void LoadFromXML(TxmlNode* node, ILKLoaderContext* context);
  void SaveToFile(const std::string& fileName);
  void SaveToStream(std::ostream& stream);
  virtual void SaveToXML(TxmlNode* node);

protected:
  virtual ~TLKBaseObject();
  virtual void BeforeDestruction();
  // Helpers raising ELKContextError.
  [[noreturn]] void RaiseNeedsToFinalize(const std::string& iface) const;
  [[noreturn]] void RaiseNeedsToLoad(const std::string& iface) const;

private:
  void OnTemplateChange(TLKBaseEditable* sender, const std::string& name, const PropInfo* prop,
                        const TLKVariant& oldValue, const TLKVariant& newValue);
  void OnTemplateDestruction(TLKBaseEditable* sender);
  // The element of an object-valued property: the object it holds, or a new
  // one of the class the element names.
  void LoadObjectProperty(const PropInfo& prop, TxmlNode* child, ILKLoaderContext* context);

  TLKTemplate* FTemplate = nullptr;
  TLKSubscription FTemplateGone, FTemplateChanged;
  bool FDestructionAnnounced = false;
};
