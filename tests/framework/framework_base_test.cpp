// Tests of the base object model: property tables and generic access, the
// object's own events, the three kinds of event list, the class registry and
// the property-driven XML serialiser.
#include "framework/LKBase.h"
#include "framework/LKPropertyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// ---------------------------------------------------------------------------
// Test classes

enum class TFwColour { Red, Green, Blue };

// One property of each kind the builder offers, with every stored rule.
class TFwKinds : public TLKBaseObject {
  // The macro supplies the declaration of StaticClass(), whose body follows the class. The two
  // halves belong together: a class that uses the macro must also define StaticClass(), as the
  // property table comes from there.
  LK_DECLARE_CLASS()
public:
  int32_t Count() const { return FCount; }
  void SetCount(int32_t v) { FCount = v; }
  int64_t Big() const { return FBig; }
  void SetBig(int64_t v) { FBig = v; }
  uint64_t Huge() const { return FHuge; }
  void SetHuge(uint64_t v) { FHuge = v; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool v) { FFlag = v; }
  double Ratio() const { return FRatio; }
  void SetRatio(double v) { FRatio = v; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& v) { FTitle = v; }
  TFwColour Colour() const { return FColour; }
  void SetColour(TFwColour v) { FColour = v; }
  int64_t Options() const { return FOptions; }
  void SetOptions(int64_t v) { FOptions = v; }
  // Returned by value and registered below without a setter, so generic writes to it have to fail
  // and a loaded element of that name is passed over.
  std::string ReadOnly() const { return "fixed"; }
  const std::string& Secret() const { return FSecret; }
  void SetSecret(const std::string& v) { FSecret = v; }
  const std::string& Maybe() const { return FMaybe; }
  void SetMaybe(const std::string& v) { FMaybe = v; }
  // The predicate behind StoredIf(). It reads a public flag of the instance, so a test can switch
  // storage of Maybe on and off for one object while the shared property table stays the same.
  bool MaybeStored() const { return StoreMaybe; }

  bool StoreMaybe = false;
  std::string ToString() const override { return "kinds:" + FTitle; }
  // Lets a test trigger the raising helper from outside the class. The call is expected to leave
  // by exception, with the class name of the actual object in the message.
  void NeedFinalize() const { RaiseNeedsToFinalize("IMorvekContext"); }
  void NeedLoad() const { RaiseNeedsToLoad("IMorvekContext"); }

protected:
  // A protected destructor makes a plain delete outside the class ill-formed. Tests therefore hold
  // instances through LKMake or TLKOwned, or end them with Free(). The static_asserts in the
  // ownership tests depend on this in the derived class too.
  ~TFwKinds() override = default;

private:
  // The starting value has to match Default(5) in the property table. A fresh object then counts
  // as unchanged and its Count is left out of the XML. The same pairing holds for FColour, where
  // Green is ordinal 1 and the table says Default(1).
  int32_t FCount = 5;
  int64_t FBig = 0;
  uint64_t FHuge = 0;
  bool FFlag = false;
  double FRatio = 0;
  std::string FTitle;
  TFwColour FColour = TFwColour::Green;
  int64_t FOptions = 0;
  std::string FSecret;
  std::string FMaybe;
};

// The table is built on the first call and kept in a function-local static, so later calls return
// the same pointer and classes can be compared by address. The order of the builder calls is the
// order of the properties. Default, Stored and StoredIf carry no name: they apply to the property
// added just before them, so Default(5) belongs to Count and Stored(false) to Secret. Moving such
// a line changes another property.
const TLKClass* TFwKinds::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFwKinds>("TFwKinds", TLKBaseObject::StaticClass())
          .Integer("Count", &TFwKinds::Count, &TFwKinds::SetCount)
          .Default(5)
          .Int64("Big", &TFwKinds::Big, &TFwKinds::SetBig)
          .QWord("Huge", &TFwKinds::Huge, &TFwKinds::SetHuge)
          .Boolean("Flag", &TFwKinds::Flag, &TFwKinds::SetFlag)
          .Float("Ratio", &TFwKinds::Ratio, &TFwKinds::SetRatio)
          .String("Title", &TFwKinds::Title, &TFwKinds::SetTitle)
          .Enumeration("Colour", {"Red", "Green", "Blue"}, &TFwKinds::Colour, &TFwKinds::SetColour)
          .Default(1)
          .Set("Options", {"optA", "optB", "optC"}, &TFwKinds::Options, &TFwKinds::SetOptions)
          .Default(0)
          .String("ReadOnly", &TFwKinds::ReadOnly)
          .String("Secret", &TFwKinds::Secret, &TFwKinds::SetSecret)
          .Stored(false)
          .String("Maybe", &TFwKinds::Maybe, &TFwKinds::SetMaybe)
          .StoredIf(&TFwKinds::MaybeStored)
          .Build();
  return cls;
}

class TFwDerived : public TFwKinds {
  LK_DECLARE_CLASS()
public:
  int32_t Extra() const { return FExtra; }
  void SetExtra(int32_t v) { FExtra = v; }
  // Includes a field of the derived class on purpose of the output: "derived:a:7" can be produced
  // only while the derived part still exists, which is what the destruction test looks for.
  std::string ToString() const override {
    return "derived:" + Title() + ":" + std::to_string(FExtra);
  }

protected:
  ~TFwDerived() override = default;

private:
  int32_t FExtra = 0;
};

// Asking for the parent's handle first makes sure that its table exists before this one is built.
// The result holds the parent's twelve properties followed by Extra. DisplayName changes what
// TypeDisplayName() returns, while the XML root name still comes from the class name.
const TLKClass* TFwDerived::StaticClass() {
  static const TLKClass* cls = TLKClassBuilder<TFwDerived>("TFwDerived", TFwKinds::StaticClass())
                                   .DisplayName("Derived thing")
                                   .Integer("Extra", &TFwDerived::Extra, &TFwDerived::SetExtra)
                                   .Build();
  return cls;
}

// Registered, derived from TFwKinds, but cannot be constructed by name.
class TFwNoFactory : public TFwKinds {
  LK_DECLARE_CLASS()
protected:
  ~TFwNoFactory() override = default;
};

// NoFactory() leaves the class visible to lookups by name but without a way to construct it. That
// state lets the tests tell "class unknown" apart from "class known, creation failed".
const TLKClass* TFwNoFactory::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFwNoFactory>("TFwNoFactory", TFwKinds::StaticClass()).NoFactory().Build();
  return cls;
}

// Has a Title property like TFwKinds but shares no more than TLKBaseObject with it. It serves as
// the object or class that a property declared as TFwKinds must not accept, although its XML would
// look plausible.
class TFwUnrelated : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Title;

protected:
  ~TFwUnrelated() override = default;
};

// The accessors are lambdas over a public field here, where the other classes pass member
// functions. The builder takes both forms.
const TLKClass* TFwUnrelated::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFwUnrelated>("TFwUnrelated", TLKBaseObject::StaticClass())
          .String(
              "Title", [](const TFwUnrelated& o) { return o.Title; },
              [](TFwUnrelated& o, const std::string& v) { o.Title = v; })
          .Build();
  return cls;
}

// Object-valued properties: one owned and replaceable (with setter), one
// fixed part (no setter), one of a declared class outside the object tree.
class TFwHolder : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  TFwHolder() : FFixed(new TFwKinds) {}
  TFwKinds* Owned() const { return FOwned.get(); }
  // Takes ownership of the pointer and frees the object held before. The counter goes up even for
  // null, so a test can tell a setter that was not called from one that was called with nothing.
  void SetOwned(TFwKinds* v) {
    ++OwnedSets;
    FOwned.reset(v);
  }
  TFwKinds* Fixed() const { return FFixed.get(); }
  TFwKinds* Plain() const { return FPlain; }
  // Stores a borrowed pointer. The caller keeps ownership and has to keep the object alive as long
  // as the holder may hand it out.
  void SetPlain(TFwKinds* v) { FPlain = v; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; }
  int OwnedSets = 0;

protected:
  ~TFwHolder() override = default;

private:
  TLKOwned<TFwKinds> FOwned;
  TLKOwned<TFwKinds> FFixed;
  TFwKinds* FPlain = nullptr;
  std::string FName;
};

// The three object properties differ in what the generic code may do with them. Owned can be
// replaced, so loading may create a new object for it. Fixed has no setter, so loading has to go
// into the existing part. Plain is declared as TLKBaseEditable although its accessors deal in
// TFwKinds, and it is this declared class that makes the serialiser pass over it in both
// directions.
const TLKClass* TFwHolder::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFwHolder>("TFwHolder", TLKBaseObject::StaticClass())
          .String("Name", &TFwHolder::Name, &TFwHolder::SetName)
          .Object("Owned", &TFwKinds::StaticClass, &TFwHolder::Owned, &TFwHolder::SetOwned)
          .Object("Fixed", &TFwKinds::StaticClass, &TFwHolder::Fixed)
          .Object("Plain", &TLKBaseEditable::StaticClass, &TFwHolder::Plain, &TFwHolder::SetPlain)
          .Build();
  return cls;
}

// Properties of kinds the serialiser refuses, one with a setter.
class TFwRefused : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Title;
  // Counts calls of the Handler setter installed below. It is expected to stay 0, because the
  // loader must refuse the element before it gets as far as the setter.
  int Sets = 0;

protected:
  ~TFwRefused() override = default;
};

const TLKClass* TFwRefused::StaticClass() {
  static const TLKClass* cls = [] {
    TLKClassBuilder<TFwRefused> b("TFwRefused", TLKBaseObject::StaticClass());
    b.String(
        "Title", [](const TFwRefused& o) { return o.Title; },
        [](TFwRefused& o, const std::string& v) { o.Title = v; });
    // Shadow has no setter and Handler, added below, has one. This difference decides what a load
    // does: an element for Shadow is skipped, an element for Handler raises an error.
    b.Other("Shadow", PropKind::Variant);
    // Freshly built and not yet published: safe to extend in place.
    auto* c = const_cast<TLKClass*>(b.Build());
    PropInfo p;
    p.Name = "Handler";
    p.Kind = PropKind::Method;
    p.Getter = [](const TLKBaseEditable&) { return TLKVariant(); };
    p.Setter = [](TLKBaseEditable& o, const TLKVariant&) { ++static_cast<TFwRefused&>(o).Sets; };
    // The index is taken from the size before push_back, so it equals the position the new entry
    // will have. Tables keep the rule that Props[i].Index is i; reading the size after the
    // insertion would be off by one.
    p.Index = static_cast<int>(c->Props.size());
    c->Props.push_back(p);
    return static_cast<const TLKClass*>(c);
  }();
  return cls;
}

// The lambda runs once, when the static is first initialised, so each test can call this without
// registering twice. The order matters: GetRegisteredSubclasses is expected to return TFwKinds,
// TFwDerived and TFwNoFactory in the order they are registered here. TFwDerived gets a second
// entry under an alias, which lets the tests check lookup by alias and that the class is still
// listed once.
void RegisterTestClasses() {
  static bool done = [] {
    RegisterClass(TFwKinds::StaticClass());
    RegisterClass(TFwDerived::StaticClass());
    RegisterClass(TFwUnrelated::StaticClass());
    RegisterClass(TFwHolder::StaticClass());
    RegisterClass(TFwNoFactory::StaticClass());
    RegisterClass(TFwDerived::StaticClass(), "FwAlias");
    return true;
  }();
  (void)done;
}

std::vector<std::string> PropNames(const TLKClass* c) {
  std::vector<std::string> n;
  for (auto& p : c->Props)
    n.push_back(p.Name);
  return n;
}

std::string SaveText(TLKBaseObject& o) {
  std::ostringstream out;
  o.SaveToStream(out);
  return out.str();
}

// Loads an element of the given inner XML into the object.
void LoadInner(TLKBaseObject& o, const std::string& inner, ILKLoaderContext* context = nullptr) {
  // The root name "obj" and the missing class attribute are no obstacle, as the load goes by the
  // child elements. There is no template attribute either, so a null context is enough, and a
  // template the object had before is dropped.
  TxmlDocument doc;
  doc.LoadFromString("<obj>" + inner + "</obj>");
  o.LoadFromXML(doc.Root(), context);
}

// "<type>@" followed by 16 upper-case hexadecimal digits.
bool IsAddressForm(const std::string& s, const std::string& type) {
  // The expected length is the type name plus '@' plus 16 digits: for "TLKBaseObject" that is 13 +
  // 17 = 30. Checking the size first keeps the prefix comparison and the loop within the string.
  // Lower-case a-f fails on purpose of the format, which asks for capitals.
  if (s.size() != type.size() + 17 || s.compare(0, type.size() + 1, type + "@") != 0) return false;
  for (size_t i = type.size() + 1; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i])) && (s[i] < 'A' || s[i] > 'F')) return false;
  return true;
}

// The line in front of the root element in saved documents. The save tests compare whole texts, so
// it has to match to the byte, line end included.
const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// ---------------------------------------------------------------------------
// Listeners for the event lists

struct TFwListener {
  // A recording subscriber for the event lists. Its methods have the signatures the different
  // lists call, and they append to a shared log, so the log shows the order in which several
  // listeners ran. Log is borrowed and has to be set before the first event, since no method
  // checks it.
  std::string Name;
  std::vector<std::string>* Log = nullptr;
  std::function<void()> Action; // runs on every call, after logging

  // Logging comes before the action, because an action may throw, free the sender or delete the
  // list. The entry is then already in the log and shows that the handler was reached.
  void OnEvent(TLKBaseEditable*) {
    Log->push_back(Name);
    if (Action) Action();
  }
  // The added quote mark keeps the two methods of one listener apart in the log: "a" is OnEvent,
  // "a'" is OnOther.
  void OnOther(TLKBaseEditable*) { Log->push_back(Name + "'"); }
  // The entry encodes both arguments. An object adds ':' and its class name, a null object gives
  // ":nil", and a null source adds '!'. Firing with no source and a TFwKinds object at listener a
  // thus logs "a:TFwKinds!".
  void OnNode(TLKBaseEditable* source, TLKBaseObject* obj) {
    Log->push_back(Name + (obj ? ":" + obj->ClassName() : ":nil") + (source ? "" : "!"));
    if (Action) Action();
  }
  // Uses the object without a null check and as a TFwKinds. Both rest on the class filter given at
  // registration, which keeps null and foreign objects away from this method.
  void OnKinds(TLKBaseEditable*, TFwKinds* obj) {
    Log->push_back(Name + ":" + obj->Title());
    if (Action) Action();
  }
};

struct TFwFinalization {
  // One recorded request to resolve a reference later: the object, the property to be set and the
  // number found in the document.
  TLKBaseObject* Object;
  const PropInfo* Prop;
  uint64_t ID;
};

class TFwContext : public ILKLoaderContext {
public:
  // Counts the handler and drops it, so nothing registered through this context is ever run.
  // Together with the recorded calls below it shows what the loader asked for without resolving
  // anything.
  void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)>) override { ++Handlers; }
  void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) override {
    Calls.push_back({object, prop, id});
  }
  std::vector<TFwFinalization> Calls;
  int Handlers = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Property tables and class handles

TEST(FrameworkBaseClass, PropertyTableHasAncestorsFirstInIndexOrder) {
  const TLKClass* c = TFwDerived::StaticClass();
  EXPECT_EQ(PropNames(c), (std::vector<std::string>{"Template", "Count", "Big", "Huge", "Flag",
                                                    "Ratio", "Title", "Colour", "Options",
                                                    "ReadOnly", "Secret", "Maybe", "Extra"}));
  // An entry's Index has to agree with its position also for inherited properties, so that an
  // index from the parent's table stays valid in the derived one.
  for (size_t i = 0; i < c->Props.size(); ++i)
    EXPECT_EQ(c->Props[i].Index, int(i));
  // The parent's table is unchanged by the derived declaration.
  EXPECT_EQ(TFwKinds::StaticClass()->Props.size(), c->Props.size() - 1);
  EXPECT_EQ(TLKBaseObject::StaticClass()->Props.size(), 1u);

  const std::pair<const char*, PropKind> kinds[] = {
      {"Template", PropKind::Class}, {"Count", PropKind::Integer},      {"Big", PropKind::Int64},
      {"Huge", PropKind::QWord},     {"Flag", PropKind::Boolean},       {"Ratio", PropKind::Float},
      {"Title", PropKind::String},   {"Colour", PropKind::Enumeration}, {"Options", PropKind::Set},
      {"Extra", PropKind::Integer}};
  for (auto& [name, kind] : kinds) {
    const PropInfo* p = c->FindProp(name);
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->Kind, kind) << name;
  }
  // Property names are found whatever their case. Comparing with the address of the last entry
  // also shows that FindProp returns a pointer into the table and not a copy.
  EXPECT_EQ(c->FindProp("eXtRa"), &c->Props.back());
  EXPECT_EQ(c->FindProp("Missing"), nullptr);

  const PropInfo* tmpl = c->FindProp("template");
  EXPECT_EQ(tmpl->ClassType(), TLKTemplate::StaticClass());
  EXPECT_EQ(tmpl->Stored, TLKStoredRule::Never);
  EXPECT_TRUE(tmpl->HasSetter());
  EXPECT_FALSE(c->FindProp("ReadOnly")->HasSetter());
  EXPECT_EQ(c->FindProp("Count")->Default, 5);
  EXPECT_EQ(c->FindProp("Colour")->Default, 1);
  // A property without a Default() call carries the marker LKNoDefault, not 0. That is why a Big
  // of 0 is still written to XML.
  EXPECT_EQ(c->FindProp("Big")->Default, LKNoDefault);
  // The marker is the lowest 32-bit integer. It is written as a subtraction because 2147483648
  // does not fit an int before the minus sign is applied.
  EXPECT_EQ(LKNoDefault, -2147483647 - 1);
  EXPECT_EQ(c->FindProp("Colour")->EnumNames, (std::vector<std::string>{"Red", "Green", "Blue"}));

  auto oOwned = LKMake<TFwDerived>();

  TFwDerived& o = *oOwned;
  // IsStored needs an instance, as a StoredIf rule asks the object itself. Maybe changes its
  // answer below when the flag of this one object is set.
  EXPECT_TRUE(c->FindProp("Title")->IsStored(o));
  EXPECT_FALSE(c->FindProp("Secret")->IsStored(o));
  EXPECT_FALSE(c->FindProp("Maybe")->IsStored(o));
  o.StoreMaybe = true;
  EXPECT_TRUE(c->FindProp("Maybe")->IsStored(o));
}

TEST(FrameworkBaseClass, NamesAndAncestry) {
  auto dOwned = LKMake<TFwDerived>();
  TFwDerived& d = *dOwned;
  auto plainOwned = LKMake<TLKBaseObject>();
  TLKBaseObject& plain = *plainOwned;
  EXPECT_EQ(d.ClassName(), "TFwDerived");
  EXPECT_EQ(d.TypeDisplayName(), "Derived thing");
  EXPECT_EQ(TFwKinds::StaticClass()->TypeDisplayName(), "TFwKinds");
  EXPECT_EQ(plain.TypeDisplayName(), "TLKBaseObject");
  // The XML root name is the class name without its leading T. The hand-made class below shows
  // that this depends on the name alone: "TConfig" gives "Config".
  EXPECT_EQ(d.XMLRootName(), "FwDerived");
  TLKClass config;
  config.Name = "TConfig";
  EXPECT_EQ(config.XMLRootName(), "Config");

  EXPECT_TRUE(d.InheritsFrom(TFwKinds::StaticClass()));
  EXPECT_TRUE(d.InheritsFrom(TFwDerived::StaticClass()));
  EXPECT_TRUE(d.InheritsFrom(TLKBaseEditable::StaticClass()));
  EXPECT_FALSE(d.InheritsFrom(TFwHolder::StaticClass()));
  EXPECT_FALSE(plain.InheritsFrom(TFwKinds::StaticClass()));

  // Plain objects show type name, '@' and their address in 16 hex digits.
  std::string s = plain.ToString();
  EXPECT_TRUE(IsAddressForm(s, "TLKBaseObject")) << s;
  // Reads the digits after '@' back as a hexadecimal number and compares them with the real
  // address, so a well-formed but wrong number would not pass.
  EXPECT_EQ(std::stoull(s.substr(s.find('@') + 1), nullptr, 16),
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&plain)));
  auto hOwned = LKMake<TFwHolder>();
  TFwHolder& h = *hOwned;
  EXPECT_TRUE(IsAddressForm(h.ToString(), "TFwHolder")) << h.ToString();
  // An empty title and an Extra of 0 leave "derived::0". The override replaces the address form
  // checked above.
  EXPECT_EQ(d.ToString(), "derived::0");
}

TEST(FrameworkBaseClass, ContextErrors) {
  auto dOwned = LKMake<TFwDerived>();
  TFwDerived& d = *dOwned;
  try {
    // Expected to throw, so reaching the next line is itself the failure. The second block catches
    // the more general ELKError and differs in the last word of the message.
    d.NeedFinalize();
    ADD_FAILURE();
  } catch (const ELKContextError& e) {
    EXPECT_STREQ(e.what(), "TFwDerived needs IMorvekContext to finalize.");
  }
  try {
    d.NeedLoad();
    ADD_FAILURE();
  } catch (const ELKError& e) {
    EXPECT_STREQ(e.what(), "TFwDerived needs IMorvekContext to load.");
  }
}

// ---------------------------------------------------------------------------
// Generic access

TEST(FrameworkBaseProps, GenericAccessorsReadAndWriteEveryKind) {
  const TLKClass* c = TFwKinds::StaticClass();
  // Dereferences the result of FindProp at once. A misspelt name would be a null dereference and
  // not a failed check, so the names used below have to exist in the table.
  auto P = [&](const char* n) -> const PropInfo& { return *c->FindProp(n); };
  auto oOwned = LKMake<TFwKinds>();
  TFwKinds& o = *oOwned;

  SetOrdProp(o, P("Count"), 42);
  EXPECT_EQ(o.Count(), 42);
  EXPECT_EQ(GetOrdProp(o, P("Count")), 42);
  // The value lies outside the 32-bit range, so a path that narrowed to int on the way would show.
  // UINT64_MAX below does the same for a path through a signed 64-bit value.
  SetInt64Prop(o, P("Big"), -9000000000LL);
  EXPECT_EQ(GetInt64Prop(o, P("Big")), -9000000000LL);
  SetQWordProp(o, P("Huge"), UINT64_MAX);
  EXPECT_EQ(GetQWordProp(o, P("Huge")), UINT64_MAX);
  SetFloatProp(o, P("Ratio"), 2.5);
  EXPECT_DOUBLE_EQ(GetFloatProp(o, P("Ratio")), 2.5);
  SetStrProp(o, P("Title"), "t\xC3\xA9");
  EXPECT_EQ(GetStrProp(o, P("Title")), "t\xC3\xA9");
  SetOrdProp(o, P("Flag"), 1);
  EXPECT_TRUE(o.Flag());
  EXPECT_EQ(GetOrdProp(o, P("Flag")), 1);

  EXPECT_EQ(GetEnumProp(o, P("Colour")), "Green");
  // Enumeration names match whatever their case, and the position in the list is the ordinal:
  // "blue" is the third name, so the value becomes 2.
  SetEnumProp(o, P("Colour"), "blue");
  EXPECT_EQ(o.Colour(), TFwColour::Blue);
  EXPECT_EQ(GetOrdProp(o, P("Colour")), 2);
  EXPECT_THROW(SetEnumProp(o, P("Colour"), "Purple"), EPropertyError);
  // The refused name must not have reached the setter, so the earlier value is still there.
  EXPECT_EQ(o.Colour(), TFwColour::Blue);

  // Each element is one bit, by its position in the list: optA is 1, optB is 2 and optC is 4.
  // "optA,optC" therefore gives 5, and an empty text gives the empty set.
  SetSetProp(o, P("Options"), "optA,optC");
  EXPECT_EQ(o.Options(), 5);
  EXPECT_EQ(GetSetProp(o, P("Options")), "optA,optC");
  SetSetProp(o, P("Options"), "");
  EXPECT_EQ(GetSetProp(o, P("Options")), "");
  EXPECT_THROW(SetSetProp(o, P("Options"), "optA,optZ"), EPropertyError);

  EXPECT_EQ(GetStrProp(o, P("ReadOnly")), "fixed");
  try {
    SetStrProp(o, P("ReadOnly"), "x");
    ADD_FAILURE();
  } catch (const EPropertyError& e) {
    // Looks for the property name alone, leaving the rest of the message open.
    EXPECT_NE(std::string(e.what()).find("ReadOnly"), std::string::npos);
  }

  // Variants convert to the kind of the property.
  SetVariantProp(o, P("Count"), TLKVariant(true));
  EXPECT_EQ(o.Count(), 1);
  // The variant holds an integer and the property is a float, so 3 arrives as 3.0. In the next
  // case a float becomes the text "1.5" for a string property.
  SetVariantProp(o, P("Ratio"), TLKVariant(int64_t(3)));
  EXPECT_DOUBLE_EQ(o.Ratio(), 3.0);
  SetVariantProp(o, P("Title"), TLKVariant(1.5));
  EXPECT_EQ(o.Title(), "1.5");
  EXPECT_EQ(std::get<std::string>(GetVariantProp(o, P("Title"))), "1.5");
  EXPECT_EQ(std::get<bool>(GetVariantProp(o, P("Flag"))), true);

  auto hOwned = LKMake<TFwHolder>();

  TFwHolder& h = *hOwned;
  const PropInfo& owned = *TFwHolder::StaticClass()->FindProp("Owned");
  // The pointer passes into the holder's ownership with the SetObjectProp call, so the test has no
  // handle for it and must not free it.
  auto* k = new TFwDerived;
  SetObjectProp(h, owned, k);
  EXPECT_EQ(h.Owned(), k);
  EXPECT_EQ(GetObjectProp(h, owned), k);
  // An object of a class the setter does not take is stored as none.
  auto uOwned = LKMake<TFwUnrelated>();
  TFwUnrelated& u = *uOwned;
  // The setter does run here, but with null. That frees the object stored before, so k must not be
  // used after this line. The unrelated object stays with its own handle.
  SetObjectProp(h, owned, &u);
  EXPECT_EQ(h.Owned(), nullptr);
  EXPECT_EQ(GetObjectProp(h, *TFwHolder::StaticClass()->FindProp("Fixed")), h.Fixed());
}

// Each kind of property reads as text the way the place it goes wants it:
// documents, list cells and edit controls.
TEST(FrameworkBaseProps, EachKindReadsAsTextForEachUse) {
  const TLKClass* c = TFwKinds::StaticClass();
  auto o = LKMake<TFwKinds>();
  o->SetCount(-7);
  o->SetBig(-9000000000);
  o->SetHuge(18446744073709551615ULL);
  o->SetFlag(true);
  o->SetRatio(0.1);
  o->SetTitle("\xC3\x84 b");
  o->SetColour(TFwColour::Blue);
  o->SetOptions(5);
  // A typed null pointer for the table below. In the first two text columns null means that the
  // codec gives no text for this use.
  const char* none = nullptr;
  struct Case {
    const char* Prop;
    const char* Stored;
    const char* Shown;
    const char* Edited;
  };
  // The columns differ where the use does. A flag is stored as "True" but shown as "1", 0.1 is
  // stored as it is but shown with four decimals, and the unsigned 64-bit kind has no text for a
  // list cell at all. For the edit column, null means "compare with GetStrProp".
  const Case cases[] = {
      {"Count", "-7", "-7", "-7"},
      {"Big", "-9000000000", "-9000000000", "-9000000000"},
      {"Huge", "18446744073709551615", none, "18446744073709551615"},
      {"Flag", "True", "1", nullptr /* the property's own text, below */},
      {"Ratio", "0.1", "0.1000", nullptr},
      {"Title", "\xC3\x84 b", "\xC3\x84 b", "\xC3\x84 b"},
      {"Colour", "Blue", "Blue", "Blue"},
      {"Options", "optA,optC", "optA,optC", "optA,optC"},
  };
  for (const Case& k : cases) {
    const PropInfo& p = *c->FindProp(k.Prop);
    auto text = [&](TLKTextUse use) { return LKPropertyText(*o, p, use); };
    EXPECT_EQ(text(TLKTextUse::Stored), k.Stored ? std::optional<std::string>(k.Stored) : std::nullopt)
        << k.Prop;
    EXPECT_EQ(text(TLKTextUse::Shown), k.Shown ? std::optional<std::string>(k.Shown) : std::nullopt)
        << k.Prop;
    // An edit control shows the property's own text, whatever its kind.
    EXPECT_EQ(text(TLKTextUse::Edited), k.Edited ? std::string(k.Edited) : GetStrProp(*o, p)) << k.Prop;
  }
  // Objects are written as elements of their own, not as text.
  EXPECT_EQ(LKPropertyText(*o, *c->FindProp("Template"), TLKTextUse::Stored), std::nullopt);
  // Text back: numbers and Booleans by kind, refused when they do not read.
  EXPECT_EQ(LKPropertyValue("12", *c->FindProp("Count")), TLKVariant(int64_t(12)));
  EXPECT_EQ(LKPropertyValue("yes", *c->FindProp("Title")), TLKVariant(std::string("yes")));
  // 4294967296 is 2 to the power of 32 and does not fit the 32-bit property. It has to be refused,
  // as a cut-off conversion would quietly give 0.
  EXPECT_THROW(LKPropertyValue("4294967296", *c->FindProp("Count")), EPropertyError);
  EXPECT_THROW(LKPropertyValue("", *c->FindProp("Flag")), EPropertyError);
}

TEST(FrameworkBaseProps, TextIsConvertedByTheKindOfTheProperty) {
  // What a bound edit hands over: text, whatever the property's kind.
  const TLKClass* c = TFwKinds::StaticClass();
  auto o = LKMake<TFwKinds>();
  struct Case {
    const char* Prop;
    const char* Text;
    const char* Shown; // the property as text afterwards
  };
  // The third column is the property read back through its variant, not through its name text.
  // Colour therefore shows the ordinal "0" for Red, and Options the bit value "2" for optB. Blanks
  // around a number are accepted, and a flag takes numbers as well as words, with any nonzero one
  // here being true.
  const Case good[] = {{"Count", "42", "42"},
                       {"Count", " -7 ", "-7"},
                       {"Big", "-9000000000", "-9000000000"},
                       {"Huge", "18446744073709551615", "18446744073709551615"},
                       {"Ratio", "1.5", "1.5"},
                       {"Flag", "False", "False"},
                       {"Flag", "true", "True"},
                       {"Flag", "0", "False"},
                       {"Flag", "-1", "True"},
                       {"Colour", "Red", "0"},
                       {"Options", "optB", "2"},
                       {"Title", "42", "42"}};
  for (const Case& k : good) {
    const PropInfo& p = *c->FindProp(k.Prop);
    SetVariantProp(*o, p, TLKVariant(std::string(k.Text)));
    EXPECT_EQ(VariantToString(GetVariantProp(*o, p)), k.Shown) << k.Prop << " <- " << k.Text;
  }

  // The third field changes its meaning in this table: it is the word for the expected type in the
  // error message. The first row thus expects "4x2" is not a valid integer for Count, with the
  // text in quotes. 2147483648 is one more than a 32-bit integer can hold.
  const Case bad[] = {{"Count", "4x2", "integer"},        {"Count", "", "integer"},
                      {"Count", "2147483648", "integer"}, {"Big", "1e3", "integer"},
                      {"Huge", "-1", "unsigned integer"}, {"Ratio", "1,5", "number"},
                      {"Flag", "yes", "Boolean"},         {"Flag", "", "Boolean"}};
  for (const Case& k : bad) {
    const PropInfo& p = *c->FindProp(k.Prop);
    // Taken before the attempt so that the check after the catch can show that a refused text
    // leaves the property as it was.
    const TLKVariant before = GetVariantProp(*o, p);
    try {
      SetVariantProp(*o, p, TLKVariant(std::string(k.Text)));
      ADD_FAILURE() << k.Prop << " took \"" << k.Text << "\"";
    } catch (const EPropertyError& e) {
      EXPECT_EQ(std::string(e.what()), "\"" + std::string(k.Text) + "\" is not a valid " + k.Shown +
                                           " for " + k.Prop + ".");
    }
    EXPECT_EQ(GetVariantProp(*o, p), before) << "nothing is stored for " << k.Prop;
  }
}

TEST(FrameworkBaseProps, VariantText) {
  auto kOwned = LKMake<TFwKinds>();
  TFwKinds& k = *kOwned;
  k.SetTitle("x");
  // The casts to TLKBaseObject* name the object alternative of the variant. An object is shown
  // through its own ToString(), while a null object and an empty variant both give an empty text.
  const std::pair<TLKVariant, std::string> cases[] = {
      {TLKVariant(), ""},
      {TLKVariant(int64_t(-5)), "-5"},
      {TLKVariant(uint64_t(UINT64_MAX)), "18446744073709551615"},
      {TLKVariant(0.1), "0.1"},
      {TLKVariant(true), "True"},
      {TLKVariant(false), "False"},
      {TLKVariant(std::string("s")), "s"},
      {TLKVariant(static_cast<TLKBaseObject*>(&k)), "kinds:x"},
      {TLKVariant(static_cast<TLKBaseObject*>(nullptr)), ""}};
  for (auto& [v, text] : cases)
    EXPECT_EQ(VariantToString(v), text);
}

// ---------------------------------------------------------------------------
// The object's own events

TEST(FrameworkBaseObject, NotifyChangeAndPropChange) {
  auto oOwned = LKMake<TFwKinds>();
  TFwKinds& o = *oOwned;
  // Both handlers write their sender here, so the size counts the events of the two lists
  // together: 1 after NotifyChange, 2 after the one property change that gets through.
  std::vector<TLKBaseEditable*> senders;
  struct Rec {
    std::vector<TLKBaseEditable*>* S;
    std::vector<std::string> Names;
    std::vector<const PropInfo*> Props;
    std::vector<std::string> Values;
    void OnChange(TLKBaseEditable* s) { S->push_back(s); }
    void OnProp(TLKBaseEditable* s, const std::string& name, const PropInfo* p,
                const TLKVariant& oldV, const TLKVariant& newV) {
      S->push_back(s);
      Names.push_back(name);
      Props.push_back(p);
      Values.push_back(VariantToString(oldV) + ">" + VariantToString(newV));
    }
  } rec{&senders, {}, {}, {}};
  // The handles have to be kept in variables. A discarded one would unsubscribe at once and the
  // handlers would not be called.
  TLKSubscription s1 = o.OnChange.Add(&rec, &Rec::OnChange);
  TLKSubscription s2 = o.OnPropUpdate.Add(&rec, &Rec::OnProp);

  o.NotifyChange();
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], &o);

  o.NotifyPropChange("title", TLKVariant(std::string("a")), TLKVariant(std::string("b")));
  // The class has no property of this name, so no event is sent. The counts below stay at one
  // property change.
  o.NotifyPropChange("NoSuchProperty", TLKVariant(int64_t(1)), TLKVariant(int64_t(2)));
  ASSERT_EQ(rec.Names.size(), 1u);
  EXPECT_EQ(senders.size(), 2u);
  // The name arrives as the caller spelt it, in lower case, while the PropInfo next to it is the
  // table entry for "Title". Handlers that compare names should go by the entry.
  EXPECT_EQ(rec.Names[0], "title");
  EXPECT_EQ(rec.Props[0], TFwKinds::StaticClass()->FindProp("Title"));
  EXPECT_EQ(rec.Values[0], "a>b");
}

TEST(FrameworkBaseObject, DestructionIsAnnouncedOnceWhileWhole) {
  std::vector<std::string> seen;
  struct Watcher {
    std::vector<std::string>* Seen;
    void OnDestroy(TLKBaseEditable* s) {
      // A virtual of the derived class and its fields are still reachable.
      auto* d = dynamic_cast<TFwDerived*>(s);
      // Records the virtual text and the derived field together. If the event came after the
      // derived destructor, the cast would fail and "gone" would appear, because the dynamic type
      // of an object under destruction shrinks to the base.
      Seen->push_back(s->ToString() + "|" + (d ? std::to_string(d->Extra()) : "gone"));
    }
  } w{&seen};

  auto* a = new TFwDerived;
  a->SetTitle("a");
  a->SetExtra(7);
  TLKSubscription sa = a->OnDestruction.Add(&w, &Watcher::OnDestroy);
  // Free() is the explicit way to end an object created with plain new. The second half of the
  // test goes through an owning handle and has to give the same single announcement.
  a->Free();
  EXPECT_EQ(seen, (std::vector<std::string>{"derived:a:7|7"}));

  seen.clear();
  {
    TLKOwned<TFwDerived> b(new TFwDerived);
    b->SetTitle("b");
    b->SetExtra(8);
    TLKSubscription sb = b->OnDestruction.Add(&w, &Watcher::OnDestroy);
    b.reset(); // the handle is still held: announced once all the same
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"derived:b:8|8"}));
}

TEST(FrameworkBaseObject, FreeFromInsideOwnChangeHandlerStopsTheFiring) {
  std::vector<std::string> log;
  auto* o = new TFwKinds;
  // Frees the sender from within the sender's own event, the hardest case for the firing loop: the
  // list it walks is a member of the object that has just gone.
  TFwListener killer{"killer", &log, [&] { o->Free(); }};
  TFwListener after{"after", &log, nullptr};
  TFwListener watcher{"destroyed", &log, nullptr};
  TLKSubscription s1 = o->OnChange.Add(&killer, &TFwListener::OnEvent);
  TLKSubscription s2 = o->OnChange.Add(&after, &TFwListener::OnEvent);
  TLKSubscription s3 = o->OnDestruction.Add(&watcher, &TFwListener::OnEvent);
  o->NotifyChange();
  // "destroyed" follows "killer" directly, so destruction is announced inside the handler. "after"
  // is missing, although it was registered and its handle is still held: the loop stops once its
  // list is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "destroyed"}));
}

TEST(FrameworkBaseObject, ObjectsFollowTheirTemplate) {
  auto* t = new TLKTemplate;
  auto followerOwned = LKMake<TLKTemplate>();
  TLKTemplate& follower = *followerOwned;
  auto ownOwned = LKMake<TLKTemplate>();
  TLKTemplate& own = *ownOwned;
  follower.SetTemplate(t);
  own.SetTemplate(t);
  // Gives this object a name of its own, different from the old value that the template announces
  // below. That difference is what protects it from the change.
  own.SetName("Own");
  EXPECT_EQ(follower.Template(), t);

  t->SetName("Renamed");
  // The test sends the announcement itself, with the old and the new value. The follower, which
  // has set nothing, takes over the new one, while the object with its own name keeps it.
  t->NotifyPropChange("Name", TLKVariant(std::string("Nameless template")),
                      TLKVariant(std::string("Renamed")));
  EXPECT_EQ(follower.GetName(), "Renamed");
  EXPECT_EQ(own.GetName(), "Own");

  {
    // An object freed before its template leaves no handler behind.
    TLKOwned<TLKTemplate> shortLived(new TLKTemplate);
    shortLived->SetTemplate(t);
  }
  // If the short-lived object had left its handler in the template's event, this call would run
  // into a freed object.
  t->NotifyPropChange("Name", TLKVariant(std::string("Renamed")), TLKVariant(std::string("x")));
  // The template itself is still named "Renamed". The follower takes "x" from the arguments of the
  // event, so whoever announces a change has to pass the correct values.
  EXPECT_EQ(follower.GetName(), "x");

  // The template goes first here, the reverse of the case above. Its followers have to drop their
  // pointers, or Template() would return a dangling one.
  t->Free();
  EXPECT_EQ(follower.Template(), nullptr);
  EXPECT_EQ(own.Template(), nullptr);
}

// ---------------------------------------------------------------------------
// Generic event lists

TEST(FrameworkBaseEvents, HandlersRunInOrderAndIdenticalOnesAreKeptOnce) {
  TLKEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr};
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  TLKSubscription sb = list.Add(&b, &TFwListener::OnEvent);
  TLKSubscription sa2 = list.Add(&a, &TFwListener::OnEvent); // same object and method: once
  TLKSubscription sa3 = list.Add(&a, &TFwListener::OnOther); // other method: a new handler
  // Four Add calls give three registrations, as sa and sa2 share one. A registration is identified
  // by object and method together, which is why OnOther on the same object counts separately.
  EXPECT_EQ(list.Count(), 3u);
  list.Fire(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a'"}));

  // The shared registration goes with the last of its handles.
  log.clear();
  sa.Reset();
  list.Fire(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a'"}));
  sa2.Reset();
  sa2.Reset(); // again: nothing
  list.Fire(nullptr);
  // The log was not cleared after the previous firing, so its three entries are followed by two
  // new ones. The handler "a" is gone only now that both of its handles have been reset.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a'", "b", "a'"}));
  EXPECT_FALSE(sa2.Active());
  EXPECT_TRUE(sb.Active());
}

TEST(FrameworkBaseEvents, AHandleUnsubscribesWhenItGoesAndMovesWithItsOwner) {
  TLKEventList list;
  int calls = 0;
  {
    // The block limits the life of the handle. Leaving it unsubscribes, so the second firing does
    // not reach the counter.
    TLKSubscription s = list.Add([&](TLKBaseEditable*) { ++calls; });
    list.Fire(nullptr);
  }
  list.Fire(nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list.Count(), 0u);

  // Moving hands the registration over; assigning drops the old one.
  TLKSubscription first = list.Add([&](TLKBaseEditable*) { calls += 10; });
  TLKSubscription moved = std::move(first);
  EXPECT_FALSE(first.Active());
  EXPECT_TRUE(moved.Active());
  list.Fire(nullptr);
  EXPECT_EQ(calls, 11);
  // The right side is added first and the old registration is dropped by the assignment. The next
  // firing adds 100 to 11 and gives 111; had the old handler stayed, it would be 121.
  moved = list.Add([&](TLKBaseEditable*) { calls += 100; });
  list.Fire(nullptr);
  EXPECT_EQ(calls, 111);
  EXPECT_EQ(list.Count(), 1u);

  // Two lambdas are two registrations, even when alike.
  auto f = [&](TLKBaseEditable*) { ++calls; };
  // Callable objects offer nothing to compare, so adding the same one twice gives two
  // registrations. With the one still held above that makes three.
  TLKSubscription x = list.Add(f), y = list.Add(f);
  EXPECT_EQ(list.Count(), 3u);
}

TEST(FrameworkBaseEvents, AHandleOutlivingItsListIsHarmless) {
  TLKSubscription s;
  {
    TLKEventList list;
    // The handle is declared outside the block and outlives the list. It has to learn of the
    // list's end, as its own destructor runs at the end of the test and would otherwise reach into
    // freed memory.
    s = list.Add([](TLKBaseEditable*) {});
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset(); // touches nothing (the sanitizer build would see it)
  // The same for an object's lists: the subscriber may go after the object.
  auto o = LKMake<TFwKinds>();
  TLKSubscription onChange = o->OnChange.Add([](TLKBaseEditable*) {});
  o.reset();
  EXPECT_FALSE(onChange.Active());
}

TEST(FrameworkBaseEvents, SelfRemovalWaitsForTheFiringToEnd) {
  TLKEventList list;
  std::vector<std::string> log;
  size_t countDuring = 0;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr};
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  a.Action = [&] {
    // The handler gives up its own registration while it is running. The entry stays in the list
    // until the firing ends, so the count read on the next line is still 2, and it is 1 after Fire
    // has returned.
    sa.Reset();
    countDuring = list.Count();
  };
  TLKSubscription sb = list.Add(&b, &TFwListener::OnEvent);
  list.Fire(nullptr);
  EXPECT_EQ(countDuring, 2u);
  EXPECT_EQ(list.Count(), 1u);
  list.Fire(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(FrameworkBaseEvents, AddDuringFiringThrows) {
  TLKEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr};
  std::string message;
  TLKSubscription sb;
  // The exception is caught inside the handler. If it left the handler, it would interrupt the
  // firing and the test could not show that the list goes on normally.
  a.Action = [&] {
    try {
      sb = list.Add(&b, &TFwListener::OnEvent);
    } catch (const EInvalidOperation& e) {
      message = e.what();
    }
  };
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  list.Fire(nullptr);
  EXPECT_EQ(message, "Cannot register handler in event list while it is being called.");
  EXPECT_EQ(list.Count(), 1u);
  // The listener is registered by pointer, so changing its Action takes effect without a new
  // registration. Adding b is allowed now because no firing is under way.
  a.Action = nullptr;
  sb = list.Add(&b, &TFwListener::OnEvent);
  list.Fire(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(FrameworkBaseEvents, ReentrantFiringDefersRemovalsToTheOutermostCall) {
  TLKEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr}, c{"c", &log, nullptr};
  // Counts the calls of a, not the nesting of the list. It is 1 during the outer call and 2 from
  // the nested call on.
  int depth = 0;
  TLKSubscription sc;
  a.Action = [&] {
    // The first call of a starts the nested firing, and the second one, made by that firing, does
    // not. Without this test the handlers would call each other without end.
    if (depth++ == 0) {
      list.Fire(nullptr); // nested
      log.push_back("nested-done:" + std::to_string(list.Count()));
    }
  };
  c.Action = [&] {
    // True when the nested firing reaches c, as a has then run twice. The outer firing has not
    // come to c yet, so the test can see whether it honours a removal asked for further in.
    if (depth == 2) sc.Reset(); // asked for in the nested call
  };
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  TLKSubscription sb = list.Add(&b, &TFwListener::OnEvent);
  sc = list.Add(&c, &TFwListener::OnEvent);
  list.Fire(nullptr);
  // c stays listed until the outermost firing ends, but is not called again.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "c", "nested-done:3", "b"}));
  // The nested firing still saw three entries when it ended, which shows that it did not remove c
  // itself. The entry goes when the outermost firing is over, leaving a and b.
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.Depth(), 0);
}

TEST(FrameworkBaseEvents, ASubscriberDestroyedByAnotherHandlerIsNotCalled) {
  TLKEventList list;
  std::vector<std::string> log;
  // A subscriber holding its handle, as views and editors do.
  struct TVictim {
    std::vector<std::string>* Log;
    // The member handle ties the registration to the life of the subscriber. Without it the list
    // would keep a raw pointer to a destroyed object.
    TLKSubscription Sub;
    void OnEvent(TLKBaseEditable*) { Log->push_back("victim"); }
  };
  auto victim = std::make_unique<TVictim>(TVictim{&log, {}});
  // Destroys the victim after the firing has begun and before its turn comes. Its handle goes with
  // it, so the list has to skip the entry although it is still in place.
  TFwListener killer{"killer", &log, [&] { victim.reset(); }};
  TFwListener last{"last", &log, nullptr};
  TLKSubscription sk = list.Add(&killer, &TFwListener::OnEvent);
  victim->Sub = list.Add(victim.get(), &TVictim::OnEvent);
  TLKSubscription sl = list.Add(&last, &TFwListener::OnEvent);
  list.Fire(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "last"}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(FrameworkBaseEvents, ThrowingHandlerInterruptsAndLeavesListUsable) {
  TLKEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr}, c{"c", &log, nullptr};
  TLKSubscription sc;
  // Asks for a removal and then throws, in this order, so that work is pending when the exception
  // passes through Fire.
  a.Action = [&] {
    sc.Reset();
    throw std::runtime_error("boom");
  };
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  TLKSubscription sb = list.Add(&b, &TFwListener::OnEvent);
  sc = list.Add(&c, &TFwListener::OnEvent);
  EXPECT_THROW(list.Fire(nullptr), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  // The nesting depth has to be taken back on the way out by exception too. If it stayed at 1, the
  // list would believe it was still firing and refuse the Add below.
  EXPECT_EQ(list.Depth(), 0);
  EXPECT_EQ(list.Count(), 2u); // the removal asked for was still carried out
  a.Action = nullptr;
  sc = list.Add(&c, &TFwListener::OnEvent);
  list.Fire(nullptr);
  // The log goes on from the interrupted run: its first "a" is from there, the other three entries
  // are from the complete one.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "c"}));
}

TEST(FrameworkBaseEvents, SuspensionDropsAndCounts) {
  TLKEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr};
  TLKSubscription sa = list.Add(&a, &TFwListener::OnEvent);
  // Suspensions are counted, so two of them need two resumes. Events fired in between are dropped
  // and not delivered later: after the second Resume the log holds just the one from the firing
  // that follows.
  list.Suspend();
  list.Suspend();
  list.Fire(nullptr);
  list.Resume();
  list.Fire(nullptr);
  EXPECT_TRUE(log.empty());
  list.Resume();
  list.Fire(nullptr);
  EXPECT_EQ(log.size(), 1u);
  // The counter does not go below zero. Otherwise this surplus call would cancel the Suspend after
  // it and the event would get through.
  list.Resume(); // extra resumes do not bank
  list.Suspend();
  list.Fire(nullptr);
  EXPECT_EQ(log.size(), 1u);
}

TEST(FrameworkBaseEvents, DestroyingTheListInsideAHandlerStopsAtOnce) {
  // Created with new so that a handler can delete it in the middle of a firing.
  auto* list = new TLKEventList;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr}, c{"c", &log, nullptr};
  TLKSubscription sa, sb, sc;
  // Leaves a removal waiting in the list at the moment b deletes it. Fire must neither call c nor
  // carry out the removal afterwards, since both would touch the freed list.
  a.Action = [&] { sc.Reset(); };
  b.Action = [&] {
    delete list;
    list = nullptr;
    sa.Reset(); // the list is gone: nothing happens
  };
  sa = list->Add(&a, &TFwListener::OnEvent);
  sb = list->Add(&b, &TFwListener::OnEvent);
  sc = list->Add(&c, &TFwListener::OnEvent);
  list->Fire(nullptr);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(FrameworkBaseEvents, ManySubscribersComeAndGoInAnyOrder) {
  // Removal must stay cheap and exact however many handlers a list holds
  // (every transmission watches its class, every row of a view its object).
  TLKEventList list;
  const int n = 20000;
  std::vector<int> calls(n, 0);
  std::vector<TLKSubscription> subs;
  for (int i = 0; i < n; ++i)
    subs.push_back(list.Add([&calls, i](TLKBaseEditable*) { ++calls[i]; }));
  // Two passes remove entries from both ends. This one takes the indexes divisible by 3. The next
  // runs down from 19999, which leaves remainder 1, and so takes all with that remainder. Those
  // left have remainder 2, from 2 to 19997, 6666 in number.
  for (int i = 0; i < n; i += 3)
    subs[i].Reset();
  for (int i = n - 1; i >= 0; i -= 3)
    subs[i].Reset();
  list.Fire(nullptr);
  int expected = 0;
  for (int i = 0; i < n; ++i) {
    // Restates the two removal passes as conditions on the index, so that the handlers are checked
    // one by one and not just by their total.
    const bool alive = i % 3 != 0 && (n - 1 - i) % 3 != 0;
    EXPECT_EQ(calls[i], alive ? 1 : 0) << i;
    expected += alive;
  }
  EXPECT_EQ(list.Count(), static_cast<size_t>(expected));
  // Destroying the handles is enough to empty the list; there is no call to the list itself.
  subs.clear();
  EXPECT_EQ(list.Count(), 0u);
}

// ---------------------------------------------------------------------------
// Node event lists

TEST(FrameworkBaseNodeEvents, ClassFilterSelectsClassAndDescendants) {
  TLKNodeEventList list;
  std::vector<std::string> log;
  TFwListener typed{"typed", &log, nullptr}, any{"any", &log, nullptr};
  // The handler takes a TFwKinds*, and the filter given with it makes that type hold. The second
  // listener passes no filter and is therefore called for the null object as well.
  TLKSubscription st = list.Add(&typed, &TFwListener::OnKinds, TFwKinds::StaticClass());
  TLKSubscription sa = list.Add(&any, &TFwListener::OnNode, nullptr);
  auto kOwned = LKMake<TFwKinds>();
  TFwKinds& k = *kOwned;
  k.SetTitle("k");
  auto dOwned = LKMake<TFwDerived>();
  TFwDerived& d = *dOwned;
  d.SetTitle("d");
  auto h = LKMake<TFwHolder>();
  auto src = LKMake<TLKBaseObject>();
  // The list type is spelt out because the elements have different pointer types, null among them,
  // and could not be deduced.
  for (TLKBaseObject* o : std::initializer_list<TLKBaseObject*>{&k, &d, h.get(), nullptr})
    list.Fire(src.get(), o);
  EXPECT_EQ(log, (std::vector<std::string>{"typed:k", "any:TFwKinds", "typed:d", "any:TFwDerived",
                                           "any:TFwHolder", "any:nil"}));
}

TEST(FrameworkBaseNodeEvents, RegistrationIdentityIsObjectMethodAndFilter) {
  TLKNodeEventList list;
  std::vector<std::string> log;
  TFwListener one{"one", &log, nullptr}, two{"two", &log, nullptr};
  const TLKClass* kinds = TFwKinds::StaticClass();
  const TLKClass* derived = TFwDerived::StaticClass();
  TLKSubscription s1 = list.Add(&one, &TFwListener::OnNode, kinds);
  TLKSubscription s2 = list.Add(&two, &TFwListener::OnNode, kinds);
  // Same object, method and filter as s1, so the two handles share one record. The next line
  // differs in the filter and makes a record of its own, which gives three.
  TLKSubscription s3 = list.Add(&one, &TFwListener::OnNode, kinds); // present: not added again
  TLKSubscription s4 = list.Add(&one, &TFwListener::OnNode, derived);
  EXPECT_EQ(list.Count(), 3u);
  auto d = LKMake<TFwDerived>();
  // The object is a TFwDerived and passes both filters, so "one" is called twice, with "two"
  // between them as registered.
  list.Fire(nullptr, d.get());
  EXPECT_EQ(log,
            (std::vector<std::string>{"one:TFwDerived!", "two:TFwDerived!", "one:TFwDerived!"}));

  log.clear();
  s2.Reset(); // leaves the other object's record
  list.Fire(nullptr, d.get());
  EXPECT_EQ(log, (std::vector<std::string>{"one:TFwDerived!", "one:TFwDerived!"}));

  log.clear();
  // Registered anew, because RemoveAll below is to be checked against a list that holds records of
  // both listeners. It takes out the two of "one" and leaves this one.
  s2 = list.Add(&two, &TFwListener::OnNode, kinds);
  list.RemoveAll(&one, &TFwListener::OnNode); // every filter, whatever the handles
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_FALSE(s1.Active());
  EXPECT_FALSE(s4.Active());
  list.Fire(nullptr, d.get());
  EXPECT_EQ(log, (std::vector<std::string>{"two:TFwDerived!"}));
}

TEST(FrameworkBaseNodeEvents, ChangesDuringFiringAreQueued) {
  TLKNodeEventList list;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr}, c{"c", &log, nullptr};
  bool first = true;
  TLKSubscription sa, sb, sc;
  a.Action = [&] {
    // The changes are to be asked for once. In later firings the handler only logs, which shows
    // the list in its new state.
    if (!first) return;
    first = false;
    sb = list.Add(&b, &TFwListener::OnNode, nullptr); // queued
    sc.Reset();
    // Queued additions come last: a remove-all of b asked for now does not
    // undo the addition.
    list.RemoveAll(&b, &TFwListener::OnNode);
    // Still 2: c is listed until the firing ends and b has not joined. After the firing the count
    // is 2 again, but with b in place of c.
    log.push_back("count:" + std::to_string(list.Count()));
  };
  sa = list.Add(&a, &TFwListener::OnNode, nullptr);
  sc = list.Add(&c, &TFwListener::OnNode, nullptr);
  auto k = LKMake<TFwKinds>();
  // Unlike the generic list, this one accepts additions while firing. Neither b nor c appears in
  // the log: b is queued for later, and c is skipped because its removal was asked for before its
  // turn.
  list.Fire(nullptr, k.get());
  EXPECT_EQ(log, (std::vector<std::string>{"a:TFwKinds!", "count:2"}));
  EXPECT_EQ(list.Count(), 2u);
  log.clear();
  list.Fire(nullptr, k.get());
  EXPECT_EQ(log, (std::vector<std::string>{"a:TFwKinds!", "b:TFwKinds!"}));

  // A queued addition whose handle goes before the firing ends never joins.
  TFwListener d{"d", &log, nullptr};
  // The handle is a local of the lambda and goes when the lambda returns, while the addition is
  // still queued. Two firings follow, since a wrongly added listener would show in the second at
  // the earliest.
  a.Action = [&] { TLKSubscription gone = list.Add(&d, &TFwListener::OnNode, nullptr); };
  log.clear();
  list.Fire(nullptr, k.get());
  list.Fire(nullptr, k.get());
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:TFwKinds!", "b:TFwKinds!", "a:TFwKinds!", "b:TFwKinds!"}));
}

TEST(FrameworkBaseNodeEvents, HandlerRemovedByAnotherIsNotCalledAnyMore) {
  TLKNodeEventList list;
  std::vector<std::string> log;
  TFwListener victim{"victim", &log, nullptr}, second{"second", &log, nullptr};
  TLKSubscription sv, ss;
  TFwListener killer{"killer", &log, [&] {
                       // Removes the two later handlers in the two possible ways, through the
                       // handle and through RemoveAll without it. Neither may be called in the
                       // firing that is already running.
                       sv.Reset();
                       list.RemoveAll(&second, &TFwListener::OnNode);
                     }};
  TLKSubscription sk = list.Add(&killer, &TFwListener::OnNode, nullptr);
  sv = list.Add(&victim, &TFwListener::OnNode, nullptr);
  ss = list.Add(&second, &TFwListener::OnNode, TFwKinds::StaticClass());
  auto k = LKMake<TFwKinds>();
  list.Fire(nullptr, k.get());
  EXPECT_EQ(log, (std::vector<std::string>{"killer:TFwKinds!"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST(FrameworkBaseNodeEvents, SuspensionAndDestructionDuringFiring) {
  auto* list = new TLKNodeEventList;
  std::vector<std::string> log;
  TFwListener a{"a", &log, nullptr}, b{"b", &log, nullptr};
  TLKSubscription sa = list->Add(&a, &TFwListener::OnNode, nullptr);
  TLKSubscription sb = list->Add(&b, &TFwListener::OnNode, nullptr);
  auto k = LKMake<TFwKinds>();
  list->Suspend();
  list->Suspend();
  list->Fire(nullptr, k.get());
  list->Resume();
  list->Fire(nullptr, k.get());
  EXPECT_TRUE(log.empty());
  list->Resume();
  // Set after the suspended firings, so that the list is deleted in the first firing that gets
  // through. The second listener must then not be called.
  a.Action = [&] {
    delete list;
    list = nullptr;
  };
  list->Fire(nullptr, k.get());
  EXPECT_EQ(log, (std::vector<std::string>{"a:TFwKinds!"}));
  EXPECT_EQ(list, nullptr);
}

// ---------------------------------------------------------------------------
// Ownership and references

TEST(FrameworkBaseOwnership, BaseObjectsCannotBeDeletedPlainly) {
  // A plain delete would skip OnDestruction: it does not compile.
  static_assert(!std::is_destructible_v<TLKBaseObject>);
  // A derived class could make its destructor public again without notice, so the rule is checked
  // here for one as well as for the base.
  static_assert(!std::is_destructible_v<TFwDerived>);
  static_assert(!std::is_destructible_v<TLKTemplate>);
  // Owning handles free through Free(), which announces the object.
  int gone = 0;
  auto o = LKMake<TFwDerived>();
  // Held beyond the reset of the object. The counter would reach 2 if the handle or the object
  // announced the end a second time.
  TLKSubscription s = o->OnDestruction.Add([&](TLKBaseEditable*) { ++gone; });
  o.reset();
  EXPECT_EQ(gone, 1);
}

TEST(FrameworkBaseOwnership, AnOwnedListFreesEachChildOnceAndForgetsThoseFreedElsewhere) {
  std::vector<std::string> gone;
  // Declared outside the block so that the handlers are still in place when the list is destroyed
  // at its end; the last entries of the log come from there.
  TLKSubscription watches[4];
  std::vector<TFwKinds*> told;
  {
    // The callback is for children that disappear by someone else's doing. Neither extracting a
    // child nor destroying the list calls it, so one entry is expected in the end.
    TLKOwnedList<TFwKinds> list([&](TFwKinds* k) { told.push_back(k); });
    TFwKinds* kids[4];
    for (int i = 0; i < 4; ++i) {
      // Append takes over the ownership and returns the plain pointer, which stays usable as long
      // as the child lives.
      kids[i] = list.Append(LKMake<TFwKinds>());
      kids[i]->SetTitle(std::to_string(i));
      watches[i] = kids[i]->OnDestruction.Add(
          [&](TLKBaseEditable* s) { gone.push_back(static_cast<TFwKinds*>(s)->Title()); });
    }
    EXPECT_EQ(list.Count(), 4);
    kids[1]->Free(); // freed by someone else: leaves the list, the owner is told
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(told, std::vector<TFwKinds*>{kids[1]});
    // After the loss of child 1 the list holds 0, 2, 3. Moving the entry at index 0 to index 2
    // gives 2, 3, 0.
    list.Move(0, 2);
    EXPECT_EQ(list.Items(), (std::vector<TFwKinds*>{kids[2], kids[3], kids[0]}));
    // Hands the ownership to the caller, so the child must now be freed through this handle and no
    // longer by the list. That leaves 2 and 0.
    TLKOwned<TFwKinds> taken = list.Extract(kids[3]);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.Get(2), EListError);
  }
  // The list freed the two it held, the extracted one went with its handle.
  EXPECT_EQ(gone, (std::vector<std::string>{"1", "3", "2", "0"}));
  EXPECT_EQ(told.size(), 1u) << "freeing the list itself tells nobody";
}

TEST(FrameworkBaseOwnership, AReferenceBecomesNoneWhenItsObjectGoes) {
  auto target = LKMake<TFwKinds>();
  TLKRef<TFwKinds> ref(target.get());
  EXPECT_EQ(ref.Get(), target.get());
  { TLKRef<TFwKinds> other(target.get()); } // a reference that goes first leaves nothing behind
  target.reset();
  EXPECT_EQ(ref.Get(), nullptr);
  auto next = LKMake<TFwKinds>();
  // A reference that has lost its object is not used up; it can be set to another one.
  ref = next.get();
  EXPECT_EQ(ref.Get(), next.get());
}

// ---------------------------------------------------------------------------
// Class registry and factory

TEST(FrameworkBaseRegistry, FindClassAndSubclasses) {
  RegisterTestClasses();
  EXPECT_EQ(FindClass("TFwKinds"), TFwKinds::StaticClass());
  EXPECT_EQ(FindClass("TFwDerived"), TFwDerived::StaticClass());
  // Class names are compared with their case, in contrast to property names.
  EXPECT_EQ(FindClass("tfwkinds"), nullptr);
  EXPECT_EQ(FindClass("TFwNeverRegistered"), nullptr);
  EXPECT_EQ(FindClass("FwAlias"), TFwDerived::StaticClass());

  std::vector<const TLKClass*> subs;
  GetRegisteredSubclasses(TFwKinds::StaticClass(), subs);
  // The class asked for is part of the result. TFwDerived appears once in spite of its alias, and
  // a class without a factory is listed like the others.
  EXPECT_EQ(subs, (std::vector<const TLKClass*>{TFwKinds::StaticClass(), TFwDerived::StaticClass(),
                                                TFwNoFactory::StaticClass()}));
  subs.clear();
  GetRegisteredSubclasses(TLKBaseObject::StaticClass(), subs);
  // Counts single classes instead of comparing the whole result, because the registry may hold
  // classes from elsewhere that also descend from the base.
  EXPECT_EQ(std::count(subs.begin(), subs.end(), TFwDerived::StaticClass()), 1);
  EXPECT_EQ(std::count(subs.begin(), subs.end(), TFwHolder::StaticClass()), 1);
}

TEST(FrameworkBaseRegistry, FactoryCreatesByName) {
  RegisterTestClasses();
  // The factory returns a plain pointer that the caller has to own, hence the handle around it.
  TLKOwned<TLKBaseObject> o(TLKObjectFactory::CreateInstance("TFwDerived"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->ClassType(), TFwDerived::StaticClass());
  EXPECT_NE(dynamic_cast<TFwDerived*>(o.get()), nullptr);
  TLKOwned<TLKBaseObject> viaAlias(TLKObjectFactory::CreateInstance("FwAlias"));
  EXPECT_EQ(viaAlias->ClassType(), TFwDerived::StaticClass());

  try {
    TLKObjectFactory::CreateInstance("TFwNope");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "TLKBaseClass 'TFwNope' not found.");
  }
  EXPECT_THROW(TLKObjectFactory::CreateInstance("tfwderived"), EClassNotFound);
  try {
    // The name is found, so EClassNotFound would be wrong. The failure comes from the missing
    // constructor and has an exception and a message of its own.
    TLKObjectFactory::CreateInstance("TFwNoFactory");
    ADD_FAILURE();
  } catch (const ELKCoreError& e) {
    EXPECT_STREQ(e.what(), "Constructor was unable to create class which was found previously "
                           "('TFwNoFactory').");
  }
}

// ---------------------------------------------------------------------------
// XML serialisation

TEST(FrameworkBaseXml, SaveWritesStoredPropertiesOnlyAndSkipsDefaults) {
  auto oOwned = LKMake<TFwKinds>();
  TFwKinds& o = *oOwned;
  // A fresh object. Count, Colour and Options equal their defaults and are left out. The numbers,
  // flag and title written here have no default, so they appear even when zero or empty. ReadOnly
  // has no setter, Secret is marked as not stored, and Maybe has its flag off.
  EXPECT_EQ(SaveText(o), std::string(kDecl) + "<FwKinds class=\"TFwKinds\">\n"
                                              "  <Big>0</Big>\n"
                                              "  <Huge>0</Huge>\n"
                                              "  <Flag>False</Flag>\n"
                                              "  <Ratio>0</Ratio>\n"
                                              "  <Title/>\n"
                                              "</FwKinds>\n");

  o.SetCount(6);
  o.SetBig(-9000000000LL);
  o.SetHuge(UINT64_MAX);
  o.SetFlag(true);
  o.SetRatio(0.1);
  o.SetTitle("a<b & c");
  o.SetColour(TFwColour::Blue);
  o.SetOptions(5);
  o.SetSecret("never written");
  o.SetMaybe("m");
  o.StoreMaybe = true;
  // Now the three values with defaults differ from them and are written, by name for Colour and
  // Options. Secret is still missing although it has a value. The elements keep the order of the
  // property table.
  EXPECT_EQ(SaveText(o), std::string(kDecl) + "<FwKinds class=\"TFwKinds\">\n"
                                              "  <Count>6</Count>\n"
                                              "  <Big>-9000000000</Big>\n"
                                              "  <Huge>18446744073709551615</Huge>\n"
                                              "  <Flag>True</Flag>\n"
                                              "  <Ratio>0.1</Ratio>\n"
                                              "  <Title>a&lt;b &amp; c</Title>\n"
                                              "  <Colour>Blue</Colour>\n"
                                              "  <Options>optA,optC</Options>\n"
                                              "  <Maybe>m</Maybe>\n"
                                              "</FwKinds>\n");
}

TEST(FrameworkBaseXml, RoundTripReproducesStoredProperties) {
  auto oOwned = LKMake<TFwDerived>();
  TFwDerived& o = *oOwned;
  o.SetCount(-3);
  // Limits and awkward values are chosen here: the lowest 64-bit integer, an unsigned value above
  // the signed range, and a title with two-byte characters, quotes and "]]>", which must not
  // appear unescaped in XML text.
  o.SetBig(INT64_MIN);
  o.SetHuge(12345678901234567890ULL);
  o.SetFlag(false);
  o.SetRatio(-1234.5678);
  o.SetTitle("\xC3\xA9t\xC3\xA9 <x> \"q\" 'a' & ]]>");
  o.SetColour(TFwColour::Red);
  o.SetOptions(2);
  o.SetExtra(77);
  o.SetSecret("s");
  o.StoreMaybe = true;
  o.SetMaybe("maybe");

  TxmlDocument doc;
  o.SaveToXML(doc.Root());
  TxmlDocument reread;
  reread.LoadFromString(doc.SaveToString());
  auto backOwned = LKMake<TFwDerived>();
  TFwDerived& back = *backOwned;
  // Set to the opposite of the saved value. A fresh object has false already, and a loader that
  // ignored the element would go unnoticed.
  back.SetFlag(true);
  // The storage rule is asked for on loading too, and of the object being loaded. Without this
  // line the element would be skipped and Maybe would stay empty.
  back.StoreMaybe = true;
  back.LoadFromXML(reread.Root(), nullptr);
  EXPECT_EQ(back.Count(), -3);
  EXPECT_EQ(back.Big(), INT64_MIN);
  EXPECT_EQ(back.Huge(), 12345678901234567890ULL);
  EXPECT_FALSE(back.Flag());
  EXPECT_DOUBLE_EQ(back.Ratio(), -1234.5678);
  EXPECT_EQ(back.Title(), o.Title());
  EXPECT_EQ(back.Colour(), TFwColour::Red);
  EXPECT_EQ(back.Options(), 2);
  EXPECT_EQ(back.Extra(), 77);
  EXPECT_EQ(back.Maybe(), "maybe");
  EXPECT_EQ(back.Secret(), "");

  // A second save into the same element updates it in place.
  const size_t children = doc.Root()->Children().size();
  o.SetExtra(78);
  o.SaveToXML(doc.Root());
  // The number of children has to stay the same. If saving appended instead of updating, Extra
  // would be there twice and a later load would depend on the order.
  EXPECT_EQ(doc.Root()->Children().size(), children);
  EXPECT_EQ(doc.Root()->FindChildren("Extra").size(), 1u);
  EXPECT_EQ(doc.Root()->GetChildContent("Extra"), "78");
}

TEST(FrameworkBaseXml, LoadRules) {
  auto oOwned = LKMake<TFwKinds>();
  TFwKinds& o = *oOwned;
  o.SetTitle("old");
  o.SetSecret("kept");
  o.SetMaybe("kept");
  // One element for each rule. Names match whatever their case, and so does the colour. A noprop
  // attribute of "noprop", an unknown name, a property that is not stored and one without a setter
  // are each passed over without an error. A blank after the comma in a set and blanks around a
  // number do no harm.
  LoadInner(o, "\n  <!-- comment -->\n  <cOuNt>12</cOuNt>\n"
               "  <Title noprop=\"noprop\">skipped</Title>\n"
               "  <Unknown>x</Unknown>\n"
               "  <Secret>read?</Secret>\n"
               "  <Maybe>read?</Maybe>\n"
               "  <ReadOnly>x</ReadOnly>\n"
               "  <COLOUR>red</COLOUR>\n"
               "  <options>optB, optC</options>\n"
               "  <Ratio>2.5e-3</Ratio>\n  <big> 77 </big>\n");
  EXPECT_EQ(o.Count(), 12);
  EXPECT_EQ(o.Title(), "old");
  EXPECT_EQ(o.Secret(), "kept");
  EXPECT_EQ(o.Maybe(), "kept");
  EXPECT_EQ(o.Colour(), TFwColour::Red);
  // optB is 2 and optC is 4.
  EXPECT_EQ(o.Options(), 6);
  EXPECT_DOUBLE_EQ(o.Ratio(), 0.0025);
  EXPECT_EQ(o.Big(), 77);

  // The same element that was skipped above is now read. The noprop attribute skips an element
  // only with its own name as the value, so "other" has no effect.
  o.StoreMaybe = true;
  LoadInner(o, "<Maybe>now</Maybe><Title noprop=\"other\">t</Title>");
  EXPECT_EQ(o.Maybe(), "now");
  EXPECT_EQ(o.Title(), "t");

  // Unparsable numbers are left alone, floats as well as integers.
  LoadInner(o, "<Count>twelve</Count><Big>1.5</Big><Huge>-1</Huge><Ratio>1,5</Ratio>");
  EXPECT_EQ(o.Count(), 12);
  EXPECT_EQ(o.Big(), 77);
  EXPECT_EQ(o.Huge(), 0u);
  EXPECT_DOUBLE_EQ(o.Ratio(), 0.0025);

  // An unknown enumeration name stops the load; earlier elements stay set.
  EXPECT_THROW(LoadInner(o, "<Count>13</Count><Colour>Purple</Colour><Count>14</Count>"),
               EPropertyError);
  // The first Count was applied before the error, and the one after it was not reached. A failed
  // load is not rolled back, so callers get a partly loaded object.
  EXPECT_EQ(o.Count(), 13);
}

TEST(FrameworkBaseXml, BooleanText) {
  // Numbers are false when zero, blanks around the text do not count; text
  // that is no flag leaves the flag as it was.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true}, {"False", false}, {"1", true},           {"TRUE", true},     {"true", true},
      {"0", false},   {"-1", true},     {"yes", std::nullopt}, {"", std::nullopt}, {" True", true}};
  for (auto& [text, want] : cases)
    for (bool before : {false, true}) {
      // Each text is tried on a flag that is off and on one that is on. With a single starting
      // value, "left as it was" could not be told from "read as false".
      auto oOwned = LKMake<TFwKinds>();
      TFwKinds& o = *oOwned;
      o.SetFlag(before);
      LoadInner(o, std::string("<Flag>") + text + "</Flag>");
      EXPECT_EQ(o.Flag(), want.value_or(before)) << '"' << text << '"';
    }
}

TEST(FrameworkBaseXml, ObjectValuedProperties) {
  RegisterTestClasses();
  auto hOwned = LKMake<TFwHolder>();
  TFwHolder& h = *hOwned;
  h.Fixed()->SetTitle("fixed part");
  auto plainOwned = LKMake<TFwKinds>();
  TFwKinds& plain = *plainOwned;
  h.SetPlain(&plain);
  // Nothing held: no element for Owned; Plain's class is outside the tree.
  TxmlDocument doc;
  // Owned holds nothing and Plain is refused by its declared class, so Fixed is the one object
  // written. It gets the class attribute as well as its properties.
  h.SaveToXML(doc.Root());
  EXPECT_EQ(doc.Root()->FindChild("Owned"), nullptr);
  EXPECT_EQ(doc.Root()->FindChild("Plain"), nullptr);
  ASSERT_NE(doc.Root()->FindChild("Fixed"), nullptr);
  EXPECT_EQ(doc.Root()->FindChild("Fixed")->GetAttribute("class"), "TFwKinds");
  EXPECT_EQ(doc.Root()->FindChild("Fixed")->GetChildContent("Title"), "fixed part");

  auto* owned = new TFwDerived;
  owned->SetTitle("inner");
  owned->SetExtra(5);
  h.SetOwned(owned);
  h.SetName("holder");
  TxmlDocument doc2;
  h.SaveToXML(doc2.Root());
  // The attribute names the actual class of the object, not the TFwKinds declared for the
  // property. Without that, loading would create the wrong class and lose Extra.
  EXPECT_EQ(doc2.Root()->FindChild("Owned")->GetAttribute("class"), "TFwDerived");

  // Read into a fresh holder: Owned is created by class name through the
  // factory, Fixed is loaded into the part that is already there.
  auto backOwned = LKMake<TFwHolder>();
  TFwHolder& back = *backOwned;
  // Remembered to show that loading fills the existing part and does not put a new object in its
  // place.
  TFwKinds* fixedBefore = back.Fixed();
  auto otherOwned = LKMake<TFwKinds>();
  TFwKinds& other = *otherOwned;
  back.SetPlain(&other);
  TxmlDocument reread;
  reread.LoadFromString(doc2.SaveToString());
  // The save leaves no Plain element, so one is added by hand. The loader has to ignore it, and
  // the borrowed pointer set above has to survive.
  reread.Root()->AddChild("Plain")->SetAttribute("class", "TFwKinds");
  back.LoadFromXML(reread.Root(), nullptr);
  EXPECT_EQ(back.Name(), "holder");
  ASSERT_NE(back.Owned(), nullptr);
  auto* d = dynamic_cast<TFwDerived*>(back.Owned());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Title(), "inner");
  EXPECT_EQ(d->Extra(), 5);
  EXPECT_EQ(back.Fixed(), fixedBefore);
  EXPECT_EQ(back.Fixed()->Title(), "fixed part");
  EXPECT_EQ(back.Plain(), &other);
}

TEST(FrameworkBaseXml, ObjectValuedPropertyClassChecks) {
  RegisterTestClasses();
  // A registered class outside the declared one is skipped.
  auto hOwned = LKMake<TFwHolder>();
  TFwHolder& h = *hOwned;
  LoadInner(h, "<Owned class=\"TFwUnrelated\"><Title>x</Title></Owned>");
  EXPECT_EQ(h.Owned(), nullptr);
  // The zero shows that the setter was not called at all. Looking at Owned alone would not tell
  // this from a call with null.
  EXPECT_EQ(h.OwnedSets, 0);

  struct Case {
    // The document, the expected message, and which of the two exception types has to carry it. A
    // class that is not found is an error in the document; one that is found but cannot be built
    // is reported as a core error, as it is by the factory.
    std::string inner;
    std::string message;
    bool core;
  } cases[] = {
      {"<Name>set</Name><Owned class=\"TFwNope\"/><Name>late</Name>", "Unknown class: 'TFwNope'.",
       false},
      {"<Name>set</Name><Owned/>", "Unknown class: ''.", false},
      {"<Name>set</Name><Owned class=\"tfwderived\"/>", "Unknown class: 'tfwderived'.", false},
      {"<Name>set</Name><Owned class=\"TFwNoFactory\"/>",
       "Constructor was unable to create class which was found previously ('TFwNoFactory').", true},
  };
  for (auto& c : cases) {
    auto oOwned = LKMake<TFwHolder>();
    TFwHolder& o = *oOwned;
    try {
      LoadInner(o, c.inner);
      ADD_FAILURE() << c.inner;
    } catch (const ELKXMLInvalidProperty& e) {
      EXPECT_FALSE(c.core);
      EXPECT_EQ(e.what(), c.message);
    } catch (const ELKCoreError& e) {
      EXPECT_TRUE(c.core);
      EXPECT_EQ(e.what(), c.message);
    }
    // The element before the faulty one has taken effect. In the first case this also shows that
    // "late", which follows it, was not read.
    EXPECT_EQ(o.Name(), "set") << c.inner;
    EXPECT_EQ(o.Owned(), nullptr);
  }
}

TEST(FrameworkBaseXml, RefusedKinds) {
  auto oOwned = LKMake<TFwRefused>();
  TFwRefused& o = *oOwned;
  // Shadow is of a refused kind too, but without a setter it is skipped before its kind matters,
  // and the Title after it is still read.
  LoadInner(o, "<Shadow>no setter: skipped</Shadow><Title>t</Title>");
  EXPECT_EQ(o.Title, "t");
  try {
    LoadInner(o, "<Title>u</Title><hAnDler>x</hAnDler><Title>v</Title>");
    ADD_FAILURE();
  } catch (const ELKXMLError& e) {
    EXPECT_NE(dynamic_cast<const ELKXMLInvalidProperty*>(&e), nullptr);
    // The message repeats the name as spelt in the document, not as declared in the table.
    EXPECT_STREQ(e.what(), "XML node for invalid property 'hAnDler'.");
  }
  EXPECT_EQ(o.Title, "u");
  EXPECT_EQ(o.Sets, 0);
  TxmlDocument doc;
  o.SaveToXML(doc.Root());
  // Saving is more lenient than loading: the refused kinds are left out without an error.
  EXPECT_EQ(doc.Root()->FindChild("Handler"), nullptr);
  EXPECT_EQ(doc.Root()->FindChild("Shadow"), nullptr);
  EXPECT_EQ(doc.Root()->GetChildContent("Title"), "u");
}

// A document reads an element's text as the property text codec reads text
// (the path an edit takes), kind by kind. Where the codec refuses the text,
// a number or a flag in a document is passed over and the property keeps
// its value; a name that is no enumeration value or set element stops the
// load, as it stops an edit.
TEST(FrameworkBaseXml, ADocumentReadsEachKindAsTheCodecDoes) {
  // An empty variant serves as the marker. It cannot be confused with a real result, as even the
  // empty Title in the table is a variant holding a string.
  const TLKVariant refused; // the codec refuses the text
  struct Case {
    const char* Prop;
    const char* Text;
    TLKVariant Want;
  };
  // Numbers are tried at the limits of their range and just beyond: 2147483647 is read and
  // 2147483648 refused. Blanks are ignored around numbers and flags but belong to the value of a
  // string. An enumeration takes names and not ordinals, so "1" is refused for Colour. A set may
  // stand in square brackets, and the empty text is a valid empty set.
  const Case cases[] = {
      {"Count", "12", int64_t(12)},
      {"Count", " -7 ", int64_t(-7)},
      {"Count", "+3", int64_t(3)},
      {"Count", "2147483647", int64_t(INT32_MAX)},
      {"Count", "2147483648", refused},
      {"Count", "-2147483649", refused},
      {"Count", "1.5", refused},
      {"Count", "twelve", refused},
      {"Count", "", refused},
      {"Big", "-9000000000", int64_t(-9000000000)},
      {"Big", "9223372036854775807", int64_t(INT64_MAX)},
      {"Big", "9223372036854775808", refused},
      {"Big", "1e3", refused},
      {"Big", "", refused},
      {"Huge", "18446744073709551615", uint64_t(UINT64_MAX)},
      {"Huge", "18446744073709551616", refused},
      {"Huge", "-1", refused},
      {"Huge", "", refused},
      {"Ratio", "2.5e-3", 0.0025},
      {"Ratio", " -1234.5678 ", -1234.5678},
      {"Ratio", "inf", HUGE_VAL},
      {"Ratio", "1,5", refused},
      {"Ratio", "", refused},
      {"Flag", "True", true},
      {"Flag", "False", false},
      {"Flag", "true", true},
      {"Flag", "FALSE", false},
      {"Flag", "1", true},
      {"Flag", "0", false},
      {"Flag", "-1", true},
      {"Flag", "2", true},
      {"Flag", "0.5", true},
      {"Flag", " True\n", true},
      {"Flag", "yes", refused},
      {"Flag", "on", refused},
      {"Flag", "", refused},
      {"Title", "a b", std::string("a b")},
      {"Title", " padded ", std::string(" padded ")},
      {"Title", "42", std::string("42")},
      {"Title", "", std::string()},
      {"Colour", "Blue", int64_t(2)},
      {"Colour", "red", int64_t(0)},
      {"Colour", "1", refused},
      {"Colour", "Purple", refused},
      {"Colour", "", refused},
      {"Options", "optA, optC", int64_t(5)},
      {"Options", "[optB]", int64_t(2)},
      {"Options", "", int64_t(0)},
      {"Options", "optX", refused},
  };
  // Values other than every case's, so that a text passed over shows.
  auto fresh = [] {
    auto o = LKMake<TFwKinds>();
    o->SetCount(5);
    o->SetBig(1);
    o->SetHuge(1);
    o->SetFlag(true);
    o->SetRatio(0.5);
    o->SetTitle("before");
    o->SetColour(TFwColour::Green);
    o->SetOptions(1);
    return o;
  };
  for (const Case& k : cases) {
    const PropInfo& p = *TFwKinds::StaticClass()->FindProp(k.Prop);
    const std::string where = std::string(k.Prop) + " <- \"" + k.Text + "\"";
    // Separates the two ways a load reacts to a refused text. Names stop it with an exception,
    // while numbers and flags are passed over.
    const bool isName = p.Kind == PropKind::Enumeration || p.Kind == PropKind::Set;

    auto edited = fresh();
    const TLKVariant before = GetVariantProp(*edited, p);
    bool editRefused = false;
    try {
      // First way: the text is set directly, as an edit does it. Every refused text has to throw
      // here, whatever the kind.
      SetVariantProp(*edited, p, TLKVariant(std::string(k.Text)));
    } catch (const EPropertyError&) {
      editRefused = true;
    }

    auto loaded = fresh();
    bool loadStopped = false;
    try {
      // Second way: the same text as the content of an element, on an object of its own so that
      // the two results do not mix.
      LoadInner(*loaded, std::string("<") + k.Prop + ">" + k.Text + "</" + k.Prop + ">");
    } catch (const EPropertyError&) {
      loadStopped = true;
    }

    if (k.Want != refused) {
      EXPECT_FALSE(editRefused) << where;
      EXPECT_EQ(GetVariantProp(*edited, p), k.Want) << where;
      EXPECT_FALSE(loadStopped) << where;
      EXPECT_EQ(GetVariantProp(*loaded, p), k.Want) << where;
    } else {
      EXPECT_TRUE(editRefused) << where;
      EXPECT_EQ(GetVariantProp(*edited, p), before) << where;
      // For a refused text this demands both directions at once. "twelve" for Count must not stop
      // the load, and "Purple" for Colour must.
      EXPECT_EQ(loadStopped, isName) << where;
      EXPECT_EQ(GetVariantProp(*loaded, p), before) << where;
    }
  }
}

TEST(FrameworkBaseXml, TemplateAttribute) {
  auto* t = new TLKTemplate;
  auto oOwned = LKMake<TFwKinds>();
  TFwKinds& o = *oOwned;
  o.SetTemplate(t);
  TxmlDocument doc;
  o.SaveToXML(doc.Root());
  uint64_t id = 0;
  // The template is written as a number in an attribute of the element, not as a child. The number
  // must not be 0, because 0 is read back as "no template".
  EXPECT_TRUE(LKTryParseUInt64(doc.Root()->GetAttribute("template"), id));
  EXPECT_NE(id, 0u);
  EXPECT_EQ(doc.Root()->FindChild("Template"), nullptr);

  // No template attribute (or 0, or not a number): the template is dropped.
  for (const char* attr : {"", " template=\"0\"", " template=\"abc\""}) {
    // Set again in each round, since the load before has dropped it.
    o.SetTemplate(t);
    TxmlDocument d;
    d.LoadFromString(std::string("<obj") + attr + "/>");
    TFwContext ctx;
    o.LoadFromXML(d.Root(), &ctx);
    EXPECT_EQ(o.Template(), nullptr) << attr;
    EXPECT_TRUE(ctx.Calls.empty());
  }

  TxmlDocument d;
  d.LoadFromString("<obj template=\"12\"><Title>x</Title></obj>");
  TFwContext ctx;
  // The loader cannot turn the number 12 into an object itself. It passes the object, the property
  // and the number to the context, for resolution after the load, and goes on with the other
  // elements.
  o.LoadFromXML(d.Root(), &ctx);
  ASSERT_EQ(ctx.Calls.size(), 1u);
  EXPECT_EQ(ctx.Calls[0].Object, &o);
  EXPECT_EQ(ctx.Calls[0].Prop, TFwKinds::StaticClass()->FindProp("Template"));
  EXPECT_EQ(ctx.Calls[0].ID, 12u);
  EXPECT_EQ(o.Title(), "x");

  try {
    // The same document without a context: there is nobody to resolve the reference, so the load
    // fails instead of losing it silently.
    o.LoadFromXML(d.Root(), nullptr);
    ADD_FAILURE();
  } catch (const ELKContextError& e) {
    EXPECT_STREQ(e.what(), "TFwKinds needs ILKLoaderContext to load.");
  }
  t->Free();
}

TEST(FrameworkBaseXml, FilesAndStreams) {
  namespace fs = std::filesystem;
  std::string dirName = (fs::temp_directory_path() / "morvek-fw-base-XXXXXX").string();
  // mkdtemp replaces the six X's at the end in place, so it needs a writable buffer; data() of a
  // non-const string gives one. The path is built after the call because it has to contain the
  // final name.
  ASSERT_NE(mkdtemp(dirName.data()), nullptr);
  fs::path dir(dirName);

  auto oOwned = LKMake<TFwDerived>();

  TFwDerived& o = *oOwned;
  o.SetTitle("filed");
  o.SetExtra(3);
  o.SaveToFile((dir / "o.xml").string());
  TxmlDocument check;
  check.LoadFromFile((dir / "o.xml").string());
  EXPECT_EQ(check.Root()->GetName(), "FwDerived");
  EXPECT_EQ(check.Root()->GetAttribute("class"), "TFwDerived");

  auto backOwned = LKMake<TFwDerived>();

  TFwDerived& back = *backOwned;
  back.LoadFromFile((dir / "o.xml").string());
  EXPECT_EQ(back.Title(), "filed");
  EXPECT_EQ(back.Extra(), 3);

  // The saved text is read back from a stream, the counterpart of the file round trip above.
  std::istringstream in(SaveText(o));
  auto fromStreamOwned = LKMake<TFwDerived>();
  TFwDerived& fromStream = *fromStreamOwned;
  fromStream.LoadFromStream(in);
  EXPECT_EQ(fromStream.Extra(), 3);

  // A file that is not well-formed leaves the object untouched.
  {
    std::ofstream bad(dir / "bad.xml");
    // The root element is not closed. Its children are complete and differ from the values in the
    // object, so a loader that applied them while parsing would be noticed. The block around it
    // closes the file before it is read.
    bad << "<FwDerived class=\"TFwDerived\"><Title>changed</Title><Extra>9</Extra>";
  }
  EXPECT_THROW(back.LoadFromFile((dir / "bad.xml").string()), ExmlParserError);
  EXPECT_THROW(back.LoadFromFile((dir / "missing.xml").string()), std::runtime_error);
  // Both values are still those of the first load, so the document is parsed in full before the
  // object is changed.
  EXPECT_EQ(back.Title(), "filed");
  EXPECT_EQ(back.Extra(), 3);
  fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// Message helpers

TEST(FrameworkBaseUtils, FormatAndListIndexError) {
  const std::string name = "TStation";
  // The arguments for %s may be std::string as well as character pointers, which printf itself
  // would not allow.
  EXPECT_EQ(LKFormat("%s needs %s to load.", name, "IMorvekContext"),
            "TStation needs IMorvekContext to load.");
  EXPECT_EQ(LKFormat("station/%d?flags=%s", -12, std::string("broadcasts")),
            "station/-12?flags=broadcasts");
  // Long enough to show a result cut off by a small fixed buffer.
  EXPECT_EQ(LKFormat("%s", std::string(300, 'x')).size(), 300u);
  EXPECT_EQ(LKFormat(""), "");
  try {
    LKListIndexError(7);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index (7) out of bounds");
  }
}

TEST(FrameworkBaseUtils, SameTextIgnoresOnlyTheCaseOfAsciiLetters) {
  EXPECT_TRUE(LKSameText("Content-Type", "content-TYPE"));
  EXPECT_TRUE(LKSameText("", ""));
  EXPECT_FALSE(LKSameText("true", "tru"));
  // The blank at the end counts; nothing is trimmed before comparing.
  EXPECT_FALSE(LKSameText("true", "truE "));
  // '@' and '`' lie next to the letters; only A-Z fold.
  EXPECT_FALSE(LKSameText("@", "`"));
  // These pairs differ by 0x20, exactly like a capital and its small letter: '[' is 0x5B and '{'
  // is 0x7B. Folding case by flipping that bit without checking for a letter would make them
  // equal.
  EXPECT_FALSE(LKSameText("[", "{"));
  // Bytes of other scripts compare as they are.
  EXPECT_FALSE(LKSameText("\xc3\x84", "\xc3\xa4"));
  EXPECT_TRUE(LKStartsWithText("HTTP/1.1 200 OK", "http/"));
  EXPECT_TRUE(LKStartsWithText("connection: close", "Connection:"));
  EXPECT_TRUE(LKStartsWithText("abc", ""));
  // The text is shorter than the prefix, so the comparison has to stop at its end and answer no.
  // An empty prefix, by contrast, fits every text.
  EXPECT_FALSE(LKStartsWithText("HTT", "HTTP/"));
  EXPECT_FALSE(LKStartsWithText("Content-Length: 3", "Content-Type:"));
}
