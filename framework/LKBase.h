// LKBase: the base object of every persisted object, its property table,
// event lists, the class registry and property-driven XML serialisation.
#pragma once

#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// One value of an object as people see and edit it: what undo puts back,
// what the journal keeps, what a review compares. Most are one property;
// some gather several properties or a list of owned parts into one value (a
// broadcast's end, its frequencies), encoded as text by the class.
struct TLKValueInfo {
  using TPairs = std::vector<std::pair<std::string, std::string>>;
  std::string Name;    // the property it stands for, else a name of its own
  std::string Caption; // what people call it: "Start time"
  std::function<TLKVariant(const TLKBaseEditable&)> Get;
  std::function<void(TLKBaseEditable&, const TLKVariant&)> Set;
  // The value as people read it, in the object's terms (a class id by the
  // class's name): (Caption, text), or one pair per part of a value made of
  // several (a transmission's groups).
  std::function<TPairs(const TLKBaseEditable&, const TLKVariant&)> Describe;
  // Part of the object's upload form; else only the journal keeps it.
  bool Uploaded = true;
  // A value other than v that the object takes: how a test walks every
  // value without knowing it. By default by kind (text, number, flag).
  std::function<TLKVariant(const TLKBaseEditable&, const TLKVariant&)> Other;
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
  std::vector<TLKValueInfo> Values;        // ancestors' first, in the order people read them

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
      FCls->Values = parent->Values;
      FCls->XMLNodeName = parent->XMLNodeName;
    }
    if constexpr (std::is_base_of_v<TLKBaseObject, T>) {
      static_assert(!std::is_destructible_v<T>,
                    "base objects need a protected destructor: they are freed through Free()");
      if constexpr (!std::is_abstract_v<T> && requires { new T(); })
        FCls->Factory = [] { return static_cast<TLKBaseObject*>(new T()); };
    }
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

  // The value captioned caption is the property name, declared before.
  TLKClassBuilder& Value(std::string caption, std::string_view name) {
    const PropInfo* p = FCls->FindProp(name);
    if (!p) throw ELKError("Value of an unknown property " + std::string(name) + ".");
    TLKValueInfo v;
    v.Name = p->Name;
    v.Caption = std::move(caption);
    v.Get = p->Getter;
    v.Set = p->Setter;
    FCls->Values.push_back(std::move(v));
    return *this;
  }
  // A value of its own: get and set take the object.
  template <class G, class S>
  TLKClassBuilder& Value(std::string caption, std::string name, G get, S set) {
    TLKValueInfo v;
    v.Name = std::move(name);
    v.Caption = std::move(caption);
    v.Get = [get](const TLKBaseEditable& o) -> TLKVariant {
      return std::invoke(get, static_cast<const T&>(o));
    };
    v.Set = [set](TLKBaseEditable& o, const TLKVariant& value) {
      std::invoke(set, static_cast<T&>(o), value);
    };
    FCls->Values.push_back(std::move(v));
    return *this;
  }
  // Modifiers of the value declared last.
  template <class F> TLKClassBuilder& Describe(F describe) {
    FCls->Values.back().Describe = [describe](const TLKBaseEditable& o, const TLKVariant& v) {
      return TLKValueInfo::TPairs(std::invoke(describe, static_cast<const T&>(o), v));
    };
    return *this;
  }
  // Shown as one text (with the value's caption).
  TLKClassBuilder& DescribeAs(std::function<std::string(const TLKVariant&)> text) {
    const std::string caption = FCls->Values.back().Caption;
    FCls->Values.back().Describe = [caption, text](const TLKBaseEditable&, const TLKVariant& v) {
      return TLKValueInfo::TPairs{{caption, text(v)}};
    };
    return *this;
  }
  TLKClassBuilder& NotUploaded() {
    FCls->Values.back().Uploaded = false;
    return *this;
  }
  template <class F> TLKClassBuilder& OtherValue(F other) {
    FCls->Values.back().Other = [other](const TLKBaseEditable& o, const TLKVariant& v) {
      return TLKVariant(std::invoke(other, static_cast<const T&>(o), v));
    };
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
// Event lists and subscriptions
//
// Subscribing to an event list yields a TLKSubscription: a move-only handle
// that unsubscribes when it goes, so a handler can never outlive the object
// that holds the handle. A handle outliving its list is harmless.

// Identity of a handler bound to an object: the object and the member
// function. Subscribing the same handler twice makes one registration, which
// goes when the last handle to it goes.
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
};

namespace lk_detail {

// The part of a list that outlives it while a firing or a handle needs it.
class TListCoreBase {
public:
  virtual ~TListCoreBase() = default;
  virtual void Release(uint64_t id) = 0;
  virtual bool Holds(uint64_t id) const = 0;
};

// Handlers, in registration order, with the bookkeeping of re-entrant firing.
// A released handler is marked dead at once (so a running firing does not
// call it again) and leaves the vector when no firing runs; ids grow, so a
// handler is found by binary search.
template <class Fn> class TListCore final : public TListCoreBase {
public:
  struct Handler {
    uint64_t Id;
    bool Keyed;
    TLKHandlerKey Key;
    const void* Filter;
    int Refs;
    bool Dead;
    bool Lingering; // released during a firing: still counted until it ends
    Fn Call;
  };

  explicit TListCore(bool queueAdditions) : QueueAdditions(queueAdditions) {}

  uint64_t Add(const TLKHandlerKey* key, Fn fn, const void* filter) {
    if (key) {
      for (auto* list : {&Handlers, &Pending})
        for (Handler& h : *list)
          if (!h.Dead && h.Keyed && h.Key == *key && h.Filter == filter) {
            ++h.Refs;
            return h.Id;
          }
    }
    if (Depth > 0 && !QueueAdditions)
      throw EInvalidOperation("Cannot register handler in event list while it is being called.");
    Handler h{NextId++, key != nullptr, key ? *key : TLKHandlerKey{}, filter, 1, false,
              false,    std::move(fn)};
    (Depth > 0 ? Pending : Handlers).push_back(std::move(h));
    return NextId - 1;
  }

  void Release(uint64_t id) override {
    if (!Alive) return;
    Handler* h = Find(id);
    if (!h || --h->Refs > 0) return;
    Kill(*h);
  }
  bool Holds(uint64_t id) const override {
    const Handler* h = const_cast<TListCore*>(this)->Find(id);
    return Alive && h && !h->Dead;
  }

  // Removes every live registration of the handler, whatever its handles.
  // Asked for during a firing, it precedes the additions queued meanwhile,
  // which it therefore leaves alone.
  void RemoveKey(const TLKHandlerKey& key) {
    for (Handler& h : Handlers)
      if (!h.Dead && h.Keyed && h.Key == key) Kill(h);
  }

  size_t Live() const { return Handlers.size() - DeadCount; }

  // Called when the outermost firing ends: dead handlers leave, queued ones
  // join.
  void Settle() {
    if (DeadCount > 0) {
      std::erase_if(Handlers, [](const Handler& h) { return h.Dead; });
      DeadCount = 0;
    }
    std::erase_if(Pending, [](const Handler& h) { return h.Dead; });
    for (Handler& h : Pending)
      Handlers.push_back(std::move(h));
    Pending.clear();
  }

  std::vector<Handler> Handlers;
  std::vector<Handler> Pending; // added during a firing
  size_t DeadCount = 0;         // dead handlers still in Handlers
  int Depth = 0;
  int Suspended = 0;
  bool Alive = true;
  const bool QueueAdditions;

private:
  Handler* Find(uint64_t id) {
    auto byId = [](const Handler& h, uint64_t v) { return h.Id < v; };
    for (auto* list : {&Handlers, &Pending}) {
      auto it = std::lower_bound(list->begin(), list->end(), id, byId);
      if (it != list->end() && it->Id == id) return &*it;
    }
    return nullptr;
  }
  void Kill(Handler& h) {
    if (h.Dead) return;
    h.Dead = true;
    h.Refs = 0;
    const bool queued = &h >= Pending.data() && &h < Pending.data() + Pending.size();
    if (queued) return; // never active: Settle drops it
    ++DeadCount;
    h.Lingering = Depth > 0;
    if (Depth == 0) {
      h.Call = nullptr; // free captured state now
      // Compact once dead handlers are the majority: removal stays O(1)
      // amortised however many handlers a list has.
      if (DeadCount * 2 > Handlers.size()) Settle();
    }
  }

  uint64_t NextId = 1;
};

} // namespace lk_detail

class [[nodiscard]] TLKSubscription {
public:
  TLKSubscription() = default;
  TLKSubscription(std::weak_ptr<lk_detail::TListCoreBase> list, uint64_t id)
      : FList(std::move(list)), FID(id) {}
  TLKSubscription(TLKSubscription&& other) noexcept
      : FList(std::move(other.FList)), FID(std::exchange(other.FID, 0)) {}
  TLKSubscription& operator=(TLKSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      FList = std::move(other.FList);
      FID = std::exchange(other.FID, 0);
    }
    return *this;
  }
  TLKSubscription(const TLKSubscription&) = delete;
  TLKSubscription& operator=(const TLKSubscription&) = delete;
  ~TLKSubscription() { Reset(); }

  // Unsubscribes. During a firing of the list the handler is not called
  // again; it leaves the list when the outermost firing ends.
  void Reset() noexcept {
    if (FID == 0) return;
    if (auto list = FList.lock()) list->Release(FID);
    FList.reset();
    FID = 0;
  }
  // Whether the handler is still registered.
  bool Active() const {
    auto list = FList.lock();
    return list && FID != 0 && list->Holds(FID);
  }

private:
  std::weak_ptr<lk_detail::TListCoreBase> FList;
  uint64_t FID = 0;
};

namespace lk_detail {

// What the generic and the node lists share: the core, made on first use
// (most objects' lists are never subscribed to), firing, suspension.
template <class Fn, bool QueueAdditions> class TEventListBase {
public:
  TEventListBase() = default;
  ~TEventListBase() {
    // A list destroyed by one of its own handlers: the running firing stops
    // at once instead of walking freed handlers; handles become inert.
    if (FCore) FCore->Alive = false;
  }
  TEventListBase(const TEventListBase&) = delete;
  TEventListBase& operator=(const TEventListBase&) = delete;

  void Suspend() { ++Core().Suspended; }
  void Resume() {
    if (FCore && FCore->Suspended > 0) --FCore->Suspended;
  }
  // Registrations, those whose removal waits for the end of a firing
  // included.
  size_t Count() const {
    if (!FCore) return 0;
    size_t n = 0;
    for (auto& h : FCore->Handlers)
      if (!h.Dead || (h.Lingering && FCore->Depth > 0)) ++n;
    return n;
  }
  int Depth() const { return FCore ? FCore->Depth : 0; }

protected:
  TListCore<Fn>& Core() {
    if (!FCore) FCore = std::make_shared<TListCore<Fn>>(QueueAdditions);
    return *FCore;
  }

  TLKSubscription Subscribe(const TLKHandlerKey* key, Fn fn, const void* filter) {
    uint64_t id = Core().Add(key, std::move(fn), filter);
    return TLKSubscription(std::weak_ptr<TListCoreBase>(FCore), id);
  }

  // Calls every live handler that accepts; handlers added meanwhile wait for
  // the end of the outermost firing.
  template <class Accept, class... A> void FireIf(Accept accept, A&&... args) {
    std::shared_ptr<TListCore<Fn>> core = FCore; // the list may go during the firing
    if (!core || core->Suspended > 0) return;
    ++core->Depth;
    struct Guard {
      TListCore<Fn>& C;
      ~Guard() {
        if (--C.Depth == 0 && C.Alive) C.Settle();
      }
    } guard{*core};
    const size_t count = core->Handlers.size();
    for (size_t i = 0; i < count && core->Alive; ++i) {
      auto& h = core->Handlers[i];
      if (h.Dead || !accept(h.Filter)) continue;
      Fn fn = h.Call; // a copy: the handler may release itself
      fn(args...);
    }
  }

  std::shared_ptr<TListCore<Fn>> FCore;
};

} // namespace lk_detail

// Subscribing during a firing throws.
template <class... Args>
class TLKGenericEventList : public lk_detail::TEventListBase<std::function<void(Args...)>, false> {

public:
  using Callback = std::function<void(Args...)>;

  // A member function of obj. Subscribing it again while subscribed adds no
  // second registration.
  template <class C> TLKSubscription Add(C* obj, void (C::*method)(Args...)) {
    TLKHandlerKey key = TLKHandlerKey::Of(obj, method);
    return this->Subscribe(
        &key, [obj, method](Args... a) { (obj->*method)(a...); }, nullptr);
  }
  // Any callable; every call makes a registration of its own.
  TLKSubscription Add(Callback fn) { return this->Subscribe(nullptr, std::move(fn), nullptr); }

  void Fire(Args... args) {
    this->FireIf([](const void*) { return true; }, args...);
  }
};

using TLKEventList = TLKGenericEventList<TLKBaseEditable*>;
using TLKPropChangeEventList =
    TLKGenericEventList<TLKBaseEditable*, const std::string&, const PropInfo*, const TLKVariant&,
                        const TLKVariant&>;

// Node notifications (source, object), filtered by the object's class.
// Subscriptions made while the list fires take effect when the outermost
// firing ends.
class TLKNodeEventList
    : public lk_detail::TEventListBase<std::function<void(TLKBaseEditable*, TLKBaseObject*)>,
                                       true> {
public:
  using Callback = std::function<void(TLKBaseEditable*, TLKBaseObject*)>;

  template <class C, class O>
  TLKSubscription Add(C* obj, void (C::*method)(TLKBaseEditable*, O*), const TLKClass* filter) {
    TLKHandlerKey key = TLKHandlerKey::Of(obj, method);
    return Subscribe(
        &key,
        [obj, method](TLKBaseEditable* s, TLKBaseObject* o) {
          (obj->*method)(s, static_cast<O*>(o));
        },
        filter);
  }
  TLKSubscription Add(Callback fn, const TLKClass* filter) {
    return Subscribe(nullptr, std::move(fn), filter);
  }
  // Removes every registration of obj's method, whatever its filter.
  template <class C, class O> void RemoveAll(C* obj, void (C::*method)(TLKBaseEditable*, O*)) {
    if (FCore) FCore->RemoveKey(TLKHandlerKey::Of(obj, method));
  }

  void Fire(TLKBaseEditable* source, TLKBaseObject* object);
};

// ---------------------------------------------------------------------------
// Objects

class ILKLoaderContext {
public:
  virtual ~ILKLoaderContext() = default;
  virtual void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) = 0;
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
// The owning handle of a base object.
template <class T> using TLKOwned = std::unique_ptr<T, TLKFree>;
template <class T, class... A> TLKOwned<T> LKMake(A&&... args) {
  return TLKOwned<T>(new T(std::forward<A>(args)...));
}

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

  TLKTemplate* FTemplate = nullptr;
  TLKSubscription FTemplateGone, FTemplateChanged;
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

protected:
  ~TLKTemplate() override = default;
};

// A reference to an object one does not own: it becomes none when the
// object is destroyed. Not copyable or movable: the watch is bound to it.
template <class T> class TLKRef {
public:
  TLKRef() = default;
  explicit TLKRef(T* obj) { Set(obj); }
  TLKRef(const TLKRef&) = delete;
  TLKRef& operator=(const TLKRef&) = delete;

  T* Get() const { return FObj; }
  operator T*() const { return FObj; }
  T* operator->() const { return FObj; }
  void Set(T* obj) {
    if (obj == FObj) return;
    FGone.Reset();
    FObj = obj;
    if (FObj) FGone = FObj->OnDestruction.Add([this](TLKBaseEditable*) { FObj = nullptr; });
  }
  TLKRef& operator=(T* obj) {
    Set(obj);
    return *this;
  }

private:
  T* FObj = nullptr;
  TLKSubscription FGone;
};

// An ordered list of owned base objects. A child freed by someone else
// leaves the list (and OnChildGone is told); the list frees the rest when it
// goes. Each child is freed exactly once: it leaves the list before it is
// freed.
template <class T> class TLKOwnedList {
public:
  explicit TLKOwnedList(std::function<void(T*)> onChildGone = nullptr)
      : FOnChildGone(std::move(onChildGone)) {}
  ~TLKOwnedList() { FreeAll(); }
  TLKOwnedList(const TLKOwnedList&) = delete;
  TLKOwnedList& operator=(const TLKOwnedList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) LKListIndexError(index);
    return FItems[static_cast<size_t>(index)].Obj;
  }
  int IndexOf(const T* obj) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].Obj == obj) return static_cast<int>(i);
    return -1;
  }
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(FItems.size());
    for (auto& i : FItems)
      out.push_back(i.Obj);
    return out;
  }

  T* Append(TLKOwned<T> obj) {
    T* raw = obj.release();
    FItems.push_back(Item{raw, Watch(raw)});
    return raw;
  }
  // Takes a child out; the caller owns it then.
  TLKOwned<T> Extract(T* obj) {
    int i = IndexOf(obj);
    if (i < 0) return nullptr;
    FItems.erase(FItems.begin() + i);
    return TLKOwned<T>(obj);
  }
  // Moves the child at from so that it ends at to.
  void Move(int from, int to) {
    if (from < 0 || from >= Count()) LKListIndexError(from);
    if (to < 0 || to >= Count()) LKListIndexError(to);
    Item item = std::move(FItems[static_cast<size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
  }
  // Frees every child; OnChildGone is not told.
  void FreeAll() {
    std::vector<Item> items;
    items.swap(FItems);
    for (Item& i : items) {
      i.Gone.Reset();
      i.Obj->Free();
    }
  }

private:
  struct Item {
    T* Obj;
    TLKSubscription Gone;
  };
  TLKSubscription Watch(T* obj) {
    return obj->OnDestruction.Add([this](TLKBaseEditable* sender) {
      auto* gone = static_cast<T*>(sender);
      int i = IndexOf(gone);
      if (i < 0) return;
      FItems.erase(FItems.begin() + i); // resets the watch: deferred, the list is firing
      if (FOnChildGone) FOnChildGone(gone);
    });
  }

  std::vector<Item> FItems;
  std::function<void(T*)> FOnChildGone;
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

// ---------------------------------------------------------------------------
// Values (see TLKValueInfo)

// An object's values, in the order of its class's value table.
using TLKValues = std::vector<TLKVariant>;
TLKValues LKCaptureValues(const TLKBaseEditable& obj);
// Gives obj the values (captured from an object of its class); only those
// that differ are set.
void LKRestoreValues(TLKBaseEditable& obj, const TLKValues& values);
// The values of cls that differ between a and b, in table order.
std::vector<const TLKValueInfo*> LKDifferentValues(const TLKClass* cls, const TLKValues& a,
                                                   const TLKValues& b);
// The values (of obj, or captured from it) as people read them: (caption,
// text) pairs in table order.
TLKValueInfo::TPairs LKDescribeValues(const TLKBaseEditable& obj, const TLKValues& values);
// A value as text, and back (for the journal): what a text property holds,
// a number in decimal, a flag as "True"/"False".
std::string LKValueText(const TLKVariant& value);
TLKVariant LKValueFromText(const TLKVariant& like, const std::string& text);
// The value of cls named name; none when it has none.
const TLKValueInfo* LKFindValue(const TLKClass* cls, std::string_view name);
// The value table's idea of a value other than v (see TLKValueInfo::Other).
TLKVariant LKOtherValue(const TLKValueInfo& info, const TLKBaseEditable& obj, const TLKVariant& v);
