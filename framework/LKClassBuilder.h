// LKClassBuilder: how a class declares its handle and property table.
#pragma once

#include "framework/LKBaseObject.h"
#include "framework/LKClass.h"
#include "framework/LKUtils.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Builds a class handle; every class declares its table once, in its .cpp.
template <class T> class TLKClassBuilder {
public:
  // Starts the handle with copies of the parent's properties, values and XML node name, so lookups
  // need not climb the ancestry. The parent's handle must be complete by now, as later changes to
  // it do not reach the copy. Factory and display name are not inherited.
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
      // The trait is judged from outside the class, so a protected destructor counts as not
      // destructible. A class that forgets to declare its own gets a public implicit one and stops
      // the build here.
      static_assert(!std::is_destructible_v<T>,
                    "base objects need a protected destructor: they are freed through Free()");
      // Only a concrete class whose argument-less constructor can be reached from here gets a
      // factory. For others it stays null, and LoadObjectProperty cannot create them from XML.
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
  // Takes back the factory the constructor may have set; a document naming the class for a
  // settable property that accepts it then fails with ELKCoreError.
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
    // Integers of any width travel as int64_t; Invoke converts them back to the parameter type of
    // a member setter.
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
    // Add must come first: the names are attached to the last entry in Props.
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
    // Only the function is kept, not its result. Calling it here could re-enter a StaticClass
    // whose static is still being initialised, for instance when a class has a property of its own
    // type.
    Add(std::move(name), PropKind::Class, Wrap<TLKBaseObject*>(get), WrapSet<TLKBaseObject*>(set));
    FCls->Props.back().ClassTypeFn = cls;
    return *this;
  }
  // A property of a kind the serialiser refuses (for completeness of tables).
  TLKClassBuilder& Other(std::string name, PropKind kind) {
    // The getter gives a default TLKVariant and there is no setter.
    return Add(
        std::move(name), kind, [](const TLKBaseEditable&) { return TLKVariant(); }, nullptr);
  }

  // Modifiers of the property declared last.
  TLKClassBuilder& Stored(bool always) {
    // Acts on the last entry, so it must directly follow its property. Before any declaration of
    // the class's own, it would change the copy of the parent's last property.
    FCls->Props.back().Stored = always ? TLKStoredRule::Always : TLKStoredRule::Never;
    return *this;
  }
  template <class P> TLKClassBuilder& StoredIf(P pred) {
    auto& p = FCls->Props.back();
    p.Stored = TLKStoredRule::Predicate;
    // pred may be a member pointer or a callable taking the object. The cast is unchecked, so the
    // entry may be used only with objects of T or its descendants.
    p.StoredPredicate = [pred](const TLKBaseEditable& o) {
      return std::invoke(pred, static_cast<const T&>(o));
    };
    return *this;
  }
  TLKClassBuilder& Default(int32_t d) {
    // SaveToXML compares only Integer, Char, Enumeration and Set properties with this; for other
    // kinds it does not suppress the element.
    FCls->Props.back().Default = d;
    return *this;
  }

  // The value captioned caption is the property name, declared before.
  TLKClassBuilder& Value(std::string caption, std::string_view name) {
    // The search covers inherited properties too and ignores case, so the value takes the spelling
    // of the table, not that of the caller.
    const PropInfo* p = FCls->FindProp(name);
    // untranslated: a programming fault, never read in normal use
    if (!p) throw ELKError("Value of an unknown property " + std::string(name) + ".");
    TLKValueInfo v;
    v.Name = p->Name;
    v.Caption = std::move(caption);
    // The accessors are copied as they are now, so the value does not depend on the property entry
    // afterwards.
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
    // Unlike a property getter, get passes through no Wrap conversion: what it returns must itself
    // convert to TLKVariant, and set receives the variant unopened.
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
    // The result of describe is converted to TPairs, so it may return anything from which TPairs
    // can be constructed.
    FCls->Values.back().Describe = [describe](const TLKBaseEditable& o, const TLKVariant& v) {
      return TLKValueInfo::TPairs(std::invoke(describe, static_cast<const T&>(o), v));
    };
    return *this;
  }
  // Shown as one text (with the value's caption).
  TLKClassBuilder& DescribeAs(std::function<std::string(const TLKVariant&)> text) {
    // Copied into the lambda, because a reference into Values would dangle once the vector grows.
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

  // Hands out the handle itself, not a copy. Neither the builder nor the caller frees it:
  // StaticClass keeps it in a static for the rest of the run.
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
    // Counts on from the inherited entries: with three properties from the parent, the first one
    // declared here gets index 3.
    p.Index = static_cast<int>(FCls->Props.size());
    FCls->Props.push_back(std::move(p));
    return *this;
  }
  template <class V, class G> static std::function<TLKVariant(const TLKBaseEditable&)> Wrap(G get) {
    return [get](const TLKBaseEditable& o) -> TLKVariant {
      // Binds to a getter's result whether it comes by value or by reference.
      auto&& v = std::invoke(get, static_cast<const T&>(o));
      // The value is cast to V so that the variant holds the same alternative for a kind whatever
      // the getter's own type: an int 7 is held as int64_t 7. The comparison in OnTemplateChange
      // relies on that, as variants holding different alternatives are unequal.
      if constexpr (std::is_same_v<V, TLKBaseObject*>)
        return TLKVariant(static_cast<TLKBaseObject*>(v));
      else
        return TLKVariant(static_cast<V>(v));
    };
  }
  template <class V, class S>
  static std::function<void(TLKBaseEditable&, const TLKVariant&)> WrapSet(S set) {
    // An empty function marks the property as read-only.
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

// Unpacks the variant for the setter. std::get throws std::bad_variant_access when v holds another
// alternative than V, so a value of the wrong kind does not reach the setter.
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
        // P is deduced from the setter, such as TLKTemplate* for SetTemplate. An object of another
        // class becomes null in the cast, so the setter must accept null.
        std::invoke(set, o, dynamic_cast<P>(std::get<TLKBaseObject*>(v)));
      }(set);
    } else {
      // A callable has no single parameter type to deduce, so it gets the base pointer and does
      // any cast itself.
      std::invoke(set, o, std::get<TLKBaseObject*>(v));
    }
  } else if constexpr (std::is_member_function_pointer_v<S>) {
    [&]<class R, class C, class P>(R (C::*)(P)) {
      using Param = std::remove_cvref_t<P>;
      // Converts to the setter's own parameter type, which also turns an ordinal into an enum:
      // int64_t 2 becomes the enum value 2.
      std::invoke(set, o, static_cast<Param>(std::get<V>(v)));
    }(set);
  } else {
    std::invoke(set, o, std::get<V>(v));
  }
}
