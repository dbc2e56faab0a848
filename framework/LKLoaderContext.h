// LKLoaderContext: what loading objects from a document may ask of its
// caller (links to objects found later, finalization).
#pragma once

#include <cstdint>
#include <functional>

class TLKBaseEditable;
class TLKBaseObject;
struct PropInfo;

class ILKLoaderContext {
public:
  virtual ~ILKLoaderContext() = default;
  virtual void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) = 0;
  virtual void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) = 0;
};
