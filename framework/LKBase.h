// LKBase: the base object of every persisted object, its property table,
// event lists, the class registry and property-driven XML serialisation.
#pragma once

#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TLKBaseEditable;
class TLKBaseObject;
class TLKTemplate;
struct TLKClass;
struct PropInfo;

// A property value as the generic accessors see it. Integers, enumerations
// (by ordinal) and sets (as bit masks) are int64_t; QWord is uint64_t.
using TLKVariant =
    std::variant<std::monostate, int64_t, uint64_t, double, bool, std::string, TLKBaseObject*>;

enum class PropKind {
  Integer,
  Int64,
  QWord,
  Char,
  WideChar,
  UnicodeChar,
  Enumeration,
  Boolean,
  Float,
  Set,
  String,
  WideString,
  UnicodeString,
  Class,
  // Kinds the serialiser refuses.
  Method,
  Variant,
  Array,
  Record,
  Interface,
  Object,
  DynArray,
  ProcVar,
  Unknown
};

enum class TLKStoredRule { Always, Never, Predicate };

constexpr int32_t LKNoDefault = INT32_MIN;

struct PropInfo {
  std::string Name;
  PropKind Kind = PropKind::Unknown;
  std::vector<std::string> EnumNames; // value names of an enumeration or of a set's elements
  const TLKClass* (*ClassTypeFn)() = nullptr; // declared class of a Class property
  std::function<TLKVariant(const TLKBaseEditable&)> Getter;
  std::function<void(TLKBaseEditable&, const TLKVariant&)> Setter; // empty: read-only
  TLKStoredRule Stored = TLKStoredRule::Always;
  std::function<bool(const TLKBaseEditable&)> StoredPredicate;
  int32_t Default = LKNoDefault;
  int Index = 0;

  bool HasSetter() const { return static_cast<bool>(Setter); }
  const TLKClass* ClassType() const { return ClassTypeFn ? ClassTypeFn() : nullptr; }
  bool IsStored(const TLKBaseEditable& obj) const;
};

// Class handle: the class-level facts of a class (name, ancestry, factory,
// display names, property table). One per class, made once.
struct TLKClass {
  std::string Name;
  const TLKClass* Parent = nullptr;
  std::function<TLKBaseObject*()> Factory; // the argument-less virtual constructor
  std::string DisplayName;                 // TypeDisplayName
  std::string XMLNodeName;                 // element name of the upload form; empty: none
  std::vector<PropInfo> Props;             // ancestors' first, in index order

  bool InheritsFrom(const TLKClass* base) const;         // true for the class itself too
  const PropInfo* FindProp(std::string_view name) const; // ASCII case ignored
  std::string TypeDisplayName() const { return DisplayName; }
  std::string XMLRootName() const { return Name.size() > 1 ? Name.substr(1) : std::string(); }
};

// Builds a class handle; every class declares its table once, in its .cpp.
template <class T> class TLKClassBuilder {
public:
  TLKClassBuilder(std::string name, const TLKClass* parent) {
    FCls = new TLKClass;
    FCls->Name = std::move(name);
    FCls->Parent = parent;
    FCls->DisplayName = FCls->Name;
    if (parent) {
      FCls->Props = parent->Props;
      FCls->XMLNodeName = parent->XMLNodeName;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                  std::is_base_of_v<TLKBaseObject, T>)
      FCls->Factory = [] { return static_cast<TLKBaseObject*>(new T()); };
  }
  TLKClassBuilder& DisplayName(std::string s) {
    FCls->DisplayName = std::move(s);
    return *this;
  }
  TLKClassBuilder& XMLNodeName(std::string s) {
    FCls->XMLNodeName = std::move(s);
    return *this;
  }
  TLKClassBuilder& NoFactory() {
    FCls->Factory = nullptr;
    return *this;
  }
  TLKClassBuilder& Factory(std::function<TLKBaseObject*()> f) {
    FCls->Factory = std::move(f);
    return *this;
  }

  // Typed property declarations. Getters and setters are member pointers or
  // callables taking the object; pass nullptr as setter for read-only.
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Integer(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::Integer, Wrap<int64_t>(get), WrapSet<int64_t>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Int64(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::Int64, Wrap<int64_t>(get), WrapSet<int64_t>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& QWord(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::QWord, Wrap<uint64_t>(get), WrapSet<uint64_t>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Boolean(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::Boolean, Wrap<bool>(get), WrapSet<bool>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Float(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::Float, Wrap<double>(get), WrapSet<double>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& String(std::string name, G get, S set = nullptr) {
    return Add(std::move(name), PropKind::String, Wrap<std::string>(get),
               WrapSet<std::string>(set));
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Enumeration(std::string name, std::vector<std::string> names, G get,
                               S set = nullptr) {
    Add(std::move(name), PropKind::Enumeration, Wrap<int64_t>(get), WrapSet<int64_t>(set));
    FCls->Props.back().EnumNames = std::move(names);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Set(std::string name, std::vector<std::string> names, G get, S set = nullptr) {
    Add(std::move(name), PropKind::Set, Wrap<int64_t>(get), WrapSet<int64_t>(set));
    FCls->Props.back().EnumNames = std::move(names);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  TLKClassBuilder& Object(std::string name, const TLKClass* (*cls)(), G get, S set = nullptr) {
    Add(std::move(name), PropKind::Class, Wrap<TLKBaseObject*>(get), WrapSet<TLKBaseObject*>(set));
    FCls->Props.back().ClassTypeFn = cls;
    return *this;
  }
  // A property of a kind the serialiser refuses (for completeness of tables).
  TLKClassBuilder& Other(std::string name, PropKind kind) {
    return Add(
        std::move(name), kind, [](const TLKBaseEditable&) { return TLKVariant(); }, nullptr);
  }

  // Modifiers of the property declared last.
  TLKClassBuilder& Stored(bool always) {
    FCls->Props.back().Stored = always ? TLKStoredRule::Always : TLKStoredRule::Never;
    return *this;
  }
  template <class P> TLKClassBuilder& StoredIf(P pred) {
    auto& p = FCls->Props.back();
    p.Stored = TLKStoredRule::Predicate;
    p.StoredPredicate = [pred](const TLKBaseEditable& o) {
      return std::invoke(pred, static_cast<const T&>(o));
    };
    return *this;
  }
  TLKClassBuilder& Default(int32_t d) {
    FCls->Props.back().Default = d;
    return *this;
  }

  const TLKClass* Build() { return FCls; }

private:
  TLKClassBuilder& Add(std::string name, PropKind kind,
                       std::function<TLKVariant(const TLKBaseEditable&)> get,
                       std::function<void(TLKBaseEditable&, const TLKVariant&)> set) {
    PropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.Getter = std::move(get);
    p.Setter = std::move(set);
    p.Index = static_cast<int>(FCls->Props.size());
    FCls->Props.push_back(std::move(p));
    return *this;
  }
  template <class V, class G> static std::function<TLKVariant(const TLKBaseEditable&)> Wrap(G get) {
    return [get](const TLKBaseEditable& o) -> TLKVariant {
      auto&& v = std::invoke(get, static_cast<const T&>(o));
      if constexpr (std::is_same_v<V, TLKBaseObject*>)
        return TLKVariant(static_cast<TLKBaseObject*>(v));
      else
        return TLKVariant(static_cast<V>(v));
    };
  }
  template <class V, class S>
  static std::function<void(TLKBaseEditable&, const TLKVariant&)> WrapSet(S set) {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      return nullptr;
    } else {
      return
          [set](TLKBaseEditable& o, const TLKVariant& v) { Invoke<V>(set, static_cast<T&>(o), v); };
    }
  }
  template <class V, class S> static void Invoke(S set, T& o, const TLKVariant& v);

  TLKClass* FCls;
};

// ---------------------------------------------------------------------------
// Event lists

// Identity of a handler: the bound object and the callback. Two handlers are
// the same when both match.
struct TLKHandlerKey {
  const void* Object = nullptr;
  std::array<unsigned char, 16> Code{};
  bool operator==(const TLKHandlerKey&) const = default;

  template <class C, class M> static TLKHandlerKey Of(const C* obj, M method) {
    static_assert(sizeof(M) <= 16, "method pointer too large");
    TLKHandlerKey k;
    k.Object = obj;
    std::memcpy(k.Code.data(), &method, sizeof(M));
    return k;
  }
  // For callbacks that are not methods: a tag address names the callback.
  static TLKHandlerKey Tagged(const void* obj, const void* tag) {
    TLKHandlerKey k;
    k.Object = obj;
    std::memcpy(k.Code.data(), &tag, sizeof(tag));
    return k;
  }
};

template <class... Args> class TLKGenericEventList {
public:
  using Callback = std::function<void(Args...)>;

  TLKGenericEventList() : FAlive(std::make_shared<bool>(true)) {}
  ~TLKGenericEventList() { *FAlive = false; }
  TLKGenericEventList(const TLKGenericEventList&) = delete;
  TLKGenericEventList& operator=(const TLKGenericEventList&) = delete;

  template <class C> void Add(C* obj, void (C::*method)(Args...)) {
    Add(TLKHandlerKey::Of(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
  }
  template <class C> void Remove(C* obj, void (C::*method)(Args...)) {
    Remove(TLKHandlerKey::Of(obj, method));
  }

  void Add(const TLKHandlerKey& key, Callback fn) {
    if (FDepth > 0)
      throw EInvalidOperation("Cannot register handler in event list while it is being called.");
    for (auto& h : FHandlers)
      if (h.Key == key) return;
    FHandlers.push_back({key, std::move(fn)});
  }
  void Remove(const TLKHandlerKey& key) {
    if (FDepth > 0) {
      FPendingRemovals.push_back(key);
      return;
    }
    DoRemove(key);
  }
  bool Contains(const TLKHandlerKey& key) const {
    for (auto& h : FHandlers)
      if (h.Key == key) return true;
    return false;
  }

  void Fire(Args... args) {
    if (FSuspended > 0) return;
    std::shared_ptr<bool> alive = FAlive; // the list may be destroyed by a handler
    ++FDepth;
    struct Guard {
      TLKGenericEventList* L;
      std::shared_ptr<bool>& A;
      ~Guard() {
        if (!*A) return;
        if (--L->FDepth == 0) L->FlushRemovals();
      }
    } guard{this, alive};
    const size_t count = FHandlers.size();
    for (size_t i = 0; i < count && *alive; ++i) {
      // A handler whose removal is pending stays listed until the outermost
      // firing ends but is not called again: its bound object may be gone.
      if (IsPendingRemoval(FHandlers[i].Key)) continue;
      Callback fn = FHandlers[i].Fn; // a copy: the handler may remove itself
      fn(args...);
    }
  }

  void Suspend() { ++FSuspended; }
  void Resume() {
    if (FSuspended > 0) --FSuspended;
  }
  size_t Count() const { return FHandlers.size(); }
  int Depth() const { return FDepth; }

private:
  struct Handler {
    TLKHandlerKey Key;
    Callback Fn;
  };
  void DoRemove(const TLKHandlerKey& key) {
    for (auto it = FHandlers.begin(); it != FHandlers.end(); ++it)
      if (it->Key == key) {
        FHandlers.erase(it);
        return;
      }
  }
  bool IsPendingRemoval(const TLKHandlerKey& key) const {
    for (auto& k : FPendingRemovals)
      if (k == key) return true;
    return false;
  }
  void FlushRemovals() {
    auto pending = std::move(FPendingRemovals);
    FPendingRemovals.clear();
    for (auto& k : pending)
      DoRemove(k);
  }

  int FDepth = 0;
  std::vector<TLKHandlerKey> FPendingRemovals;
  std::vector<Handler> FHandlers;
  int FSuspended = 0;
  std::shared_ptr<bool> FAlive;
};

using TLKEventList = TLKGenericEventList<TLKBaseEditable*>;
using TLKPropChangeEventList =
    TLKGenericEventList<TLKBaseEditable*, const std::string&, const PropInfo*, const TLKVariant&,
                        const TLKVariant&>;

// Node notifications (source, object), filtered by the object's class.
class TLKNodeEventList {
public:
  using Callback = std::function<void(TLKBaseEditable*, TLKBaseObject*)>;

  TLKNodeEventList() : FAlive(std::make_shared<bool>(true)) {}
  ~TLKNodeEventList();
  TLKNodeEventList(const TLKNodeEventList&) = delete;
  TLKNodeEventList& operator=(const TLKNodeEventList&) = delete;

  template <class C, class O>
  void Add(C* obj, void (C::*method)(TLKBaseEditable*, O*), const TLKClass* filter) {
    Add(
        TLKHandlerKey::Of(obj, method),
        [obj, method](TLKBaseEditable* s, TLKBaseObject* o) {
          (obj->*method)(s, static_cast<O*>(o));
        },
        filter);
  }
  template <class C, class O>
  void Remove(C* obj, void (C::*method)(TLKBaseEditable*, O*), const TLKClass* filter) {
    Remove(TLKHandlerKey::Of(obj, method), filter);
  }
  template <class C, class O> void RemoveAll(C* obj, void (C::*method)(TLKBaseEditable*, O*)) {
    RemoveAll(TLKHandlerKey::Of(obj, method));
  }

  void Add(const TLKHandlerKey& key, Callback fn, const TLKClass* filter);
  void Remove(const TLKHandlerKey& key, const TLKClass* filter);
  void RemoveAll(const TLKHandlerKey& key);
  void Fire(TLKBaseEditable* source, TLKBaseObject* object);
  void Suspend() { ++FSuspended; }
  void Resume() {
    if (FSuspended > 0) --FSuspended;
  }
  size_t Count() const { return FHandlers.size(); }

private:
  struct Handler {
    TLKHandlerKey Key;
    Callback Fn;
    const TLKClass* Filter;
  };
  void Flush();
  bool IsPendingRemoval(const Handler& h) const;

  int FDepth = 0;
  std::vector<Handler> FPendingRemovals; // Fn unused
  std::vector<TLKHandlerKey> FPendingRemoveAll;
  std::vector<Handler> FPendingAdditions;
  std::vector<Handler> FHandlers;
  int FSuspended = 0;
  std::shared_ptr<bool> FAlive;
};

// ---------------------------------------------------------------------------
// Objects

class ILKLoaderContext {
public:
  virtual ~ILKLoaderContext() = default;
  virtual void RegisterFinalizationHandler(const TLKHandlerKey& key,
                                           std::function<void(TLKBaseEditable*)> handler) = 0;
  virtual void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) = 0;
};

#define LK_DECLARE_CLASS()                                                                         \
public:                                                                                            \
  static const TLKClass* StaticClass();                                                            \
  const TLKClass* ClassType() const override {                                                     \
    return StaticClass();                                                                          \
  }                                                                                                \
                                                                                                   \
private:

// Root of the library's objects.
class TLKBaseEditable {
public:
  virtual ~TLKBaseEditable() = default;
  static const TLKClass* StaticClass();
  virtual const TLKClass* ClassType() const { return StaticClass(); }
  std::string ClassName() const;
  bool InheritsFrom(const TLKClass* cls) const;

  // Display name; the base form is the type name, '@' and the address.
  virtual std::string ToString() const;
  std::string TypeDisplayName() const;
};

// Frees a TLKBaseObject through Free(), so OnDestruction fires while whole.
struct TLKFree {
  void operator()(TLKBaseObject* o) const;
};
template <class T> using TLKOwned = std::unique_ptr<T, TLKFree>;

class TLKBaseObject : public TLKBaseEditable {
  LK_DECLARE_CLASS()
public:
  TLKBaseObject();
  virtual ~TLKBaseObject();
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
  virtual void BeforeDestruction();
  // Helpers raising ELKContextError.
  [[noreturn]] void RaiseNeedsToFinalize(const std::string& iface) const;
  [[noreturn]] void RaiseNeedsToLoad(const std::string& iface) const;

private:
  void OnTemplateChange(TLKBaseEditable* sender, const std::string& name, const PropInfo* prop,
                        const TLKVariant& oldValue, const TLKVariant& newValue);
  void OnTemplateDestruction(TLKBaseEditable* sender);

  TLKTemplate* FTemplate = nullptr;
  bool FDestructionAnnounced = false;
};

// A named template object; other objects follow it in every property they
// have not changed themselves.
class TLKTemplate : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Name = "Nameless template";
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& n) { Name = n; }
};

// ---------------------------------------------------------------------------
// Generic access through a PropInfo

int64_t GetOrdProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetOrdProp(TLKBaseEditable& obj, const PropInfo& prop, int64_t value);
int64_t GetInt64Prop(const TLKBaseEditable& obj, const PropInfo& prop);
void SetInt64Prop(TLKBaseEditable& obj, const PropInfo& prop, int64_t value);
uint64_t GetQWordProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetQWordProp(TLKBaseEditable& obj, const PropInfo& prop, uint64_t value);
double GetFloatProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetFloatProp(TLKBaseEditable& obj, const PropInfo& prop, double value);
std::string GetStrProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetStrProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& value);
std::string GetEnumProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetEnumProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& valueName);
std::string GetSetProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetSetProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& names);
TLKBaseObject* GetObjectProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetObjectProp(TLKBaseEditable& obj, const PropInfo& prop, TLKBaseObject* value);
TLKVariant GetVariantProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetVariantProp(TLKBaseEditable& obj, const PropInfo& prop, const TLKVariant& value);
// Any value as display text (used by generic views).
std::string VariantToString(const TLKVariant& v);

// ---------------------------------------------------------------------------
// Class registry

void RegisterClass(const TLKClass* cls, const std::string& alias = "");
const TLKClass* FindClass(const std::string& name);
void GetRegisteredSubclasses(const TLKClass* base, std::vector<const TLKClass*>& list);

class TLKObjectFactory {
public:
  static TLKBaseObject* CreateInstance(const std::string& className);
};

// ---------------------------------------------------------------------------

template <class T>
template <class V, class S>
void TLKClassBuilder<T>::Invoke(S set, T& o, const TLKVariant& v) {
  if constexpr (std::is_same_v<V, std::string>) {
    std::invoke(set, o, std::get<std::string>(v));
  } else if constexpr (std::is_same_v<V, TLKBaseObject*>) {
    using Arg = std::remove_cvref_t<decltype(std::get<TLKBaseObject*>(v))>;
    (void)sizeof(Arg);
    if constexpr (std::is_member_function_pointer_v<S>) {
      // The setter's parameter type is the declared class.
      [&]<class R, class C, class P>(R (C::*)(P)) {
        std::invoke(set, o, dynamic_cast<P>(std::get<TLKBaseObject*>(v)));
      }(set);
    } else {
      std::invoke(set, o, std::get<TLKBaseObject*>(v));
    }
  } else if constexpr (std::is_member_function_pointer_v<S>) {
    [&]<class R, class C, class P>(R (C::*)(P)) {
      using Param = std::remove_cvref_t<P>;
      std::invoke(set, o, static_cast<Param>(std::get<V>(v)));
    }(set);
  } else {
    std::invoke(set, o, std::get<V>(v));
  }
}
