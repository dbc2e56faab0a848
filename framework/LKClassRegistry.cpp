#include "framework/LKClassRegistry.h"

#include "framework/LKClass.h"
#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// ---------------------------------------------------------------------------
// Class registry: RS-hashed table of 193 buckets plus the ordered list.

namespace {

struct TClassRegistry {
  static constexpr size_t Buckets = 193;
  std::vector<std::pair<std::string, const TLKClass*>> Table[Buckets];
  std::vector<const TLKClass*> List;

  static size_t RSHash(const std::string& s) {
    uint32_t a = 63689, b = 378551, h = 0;
    for (unsigned char c : s) {
      h = h * a + c;
      a *= b;
    }
    return h % Buckets;
  }
};

TClassRegistry*& Registry() {
  static TClassRegistry* r = nullptr;
  return r;
}

} // namespace

void RegisterClass(const TLKClass* cls, const std::string& alias) {
  auto*& reg = Registry();
  if (!reg) {
    static TClassRegistry instance;
    reg = &instance;
  }
  const std::string& key = alias.empty() ? cls->Name : alias;
  auto& bucket = reg->Table[TClassRegistry::RSHash(key)];
  bool replaced = false;
  for (auto& e : bucket)
    if (e.first == key) {
      e.second = cls;
      replaced = true;
    }
  if (!replaced) bucket.emplace_back(key, cls);
  if (alias.empty() && std::find(reg->List.begin(), reg->List.end(), cls) == reg->List.end())
    reg->List.push_back(cls);
}

const TLKClass* FindClass(const std::string& name) {
  auto* reg = Registry();
  if (!reg) return nullptr;
  for (auto& e : reg->Table[TClassRegistry::RSHash(name)])
    if (e.first == name) return e.second;
  return nullptr;
}

void GetRegisteredSubclasses(const TLKClass* base, std::vector<const TLKClass*>& list) {
  auto* reg = Registry();
  if (!reg) return;
  for (auto* c : reg->List)
    if (c->InheritsFrom(base)) list.push_back(c);
}

TLKBaseObject* TLKObjectFactory::CreateInstance(const std::string& className) {
  const TLKClass* cls = FindClass(className);
  // untranslated: a programming fault, never read in normal use
  if (!cls) throw EClassNotFound(LKFormat("TLKBaseClass '%s' not found.", className));
  if (!cls->Factory)
    throw ELKCoreError(LKFormat(
        // untranslated: a programming fault, never read in normal use
        "Constructor was unable to create class which was found previously ('%s').", className));
  return cls->Factory();
}
