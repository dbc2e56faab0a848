// MorvekObject: the common base of the database records (id, change flag, the
// context through which an object reaches the session), the interfaces that
// context offers, and the string type with a foreign-script rendering.
#pragma once

#include "framework/LKBase.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TStation;
class TBroadcast;
class TTransmission;
class TTransmissionClass;
class TTransmissionClassTable;

// What a database object asks of the session that owns it.
class IMorvekContext {
public:
  virtual ~IMorvekContext() = default;
  // The loaded station / transmission class with that id, or none.
  virtual TStation* GetStation(int32_t id) = 0;
  virtual TTransmissionClass* GetTransmissionClass(int32_t id) = 0;
  // Fetches the dependents of an object, makes or reuses one object per id
  // and appends to list every loaded dependent of the object.
  virtual void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) = 0;
  virtual void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) = 0;
  // Creates a local object (negative id) registered with the session.
  virtual TBroadcast* NewBroadcast(TStation* station) = 0;
  virtual TTransmission* NewTransmission(TBroadcast* broadcast) = 0;
};

// What a group asks of the transmission that loads it.
class IMorvekTransmissionContext {
public:
  virtual ~IMorvekTransmissionContext() = default;
  // The table of the transmission's class with exactly that TableName, or none.
  virtual TTransmissionClassTable* FindTable(const std::string& name) = 0;
};

// A string with an optional rendering in a foreign script and its language
// tag. Owned by the object whose property it is; changed, never replaced.
class TExtendedString {
public:
  TExtendedString() = default;
  TExtendedString(const TExtendedString&) = delete;
  TExtendedString& operator=(const TExtendedString&) = delete;

  const std::string& SimpleValue() const { return FSimpleValue; }
  const std::string& ForeignValue() const { return FForeignValue; }
  // Empty means there is no foreign rendering.
  const std::string& ForeignLang() const { return FForeignLang; }
  void SetSimpleValue(const std::string& s);
  void SetForeignValue(const std::string& s);
  void SetForeignLang(const std::string& s);
  // Empties all three values; OnChange is called once.
  void Clear();

  // Appends <elementName>plain</elementName> to parent and, only with a
  // foreign rendering, <elementName lang="…">foreign</elementName> after it.
  void WriteToXML(TxmlNode* parent, const std::string& elementName) const;

  std::function<void(TExtendedString*)> OnChange;

private:
  void Changed();
  std::string FSimpleValue;
  std::string FForeignValue;
  std::string FForeignLang;
};

// A value made of several parts is one text: units joined by MorvekUnitSep,
// records by MorvekRecordSep, characters that no XML text (so no reply and
// no field's text) holds.
constexpr char MorvekUnitSep = '\x1f';
constexpr char MorvekRecordSep = '\x1e';
std::string MorvekJoin(const std::vector<std::string>& parts, char separator);
// The parts of text; none for an empty text.
std::vector<std::string> MorvekSplit(const std::string& text, char separator);
// An extended string as one value (simple, foreign, language), and back.
std::string MorvekExtendedValue(const TExtendedString& s);
void MorvekSetExtendedValue(TExtendedString& s, const std::string& value);
// As people read it: "plain [lang: foreign]".
std::string MorvekExtendedText(const std::string& value);

class TMorvekObject : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  TMorvekObject();

  int32_t ID() const { return FID; }
  void SetID(int32_t id) { FID = id; }
  bool Changed() const { return FChanged; }
  // Stores a different value and fires OnChange (used to clear the flag).
  void SetChanged(bool value);

  // Marks the object changed, then fires OnChange.
  void NotifyChange() override;
  // Fires OnChange without touching Changed: the end of a load.
  void NotifyLoaded();
  // Gives the object the next local (negative) id: -1, -2, … per process.
  void AssignLocalID();
  // The id the next AssignLocalID hands out.
  static int32_t NextLocalID();

  IMorvekContext* Context() const { return FContext; }
  void SetContext(IMorvekContext* context) { FContext = context; }

  // Reads the object from an API reply element. The loading context must
  // offer IMorvekContext, which the object keeps.
  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

  // Removes the object from the model; the base version frees it.
  virtual void Delete();
  // The same with only what is loaded of it, asking the context for nothing
  // (its dependents were fetched before); the base version frees it.
  virtual void DeleteLoaded();
  // Whether the object is being deleted with its dependents: they go only
  // because it goes.
  bool Deleting() const { return FDeleting; }
  // Writes the upload form into node, an element already named XMLNodeName.
  virtual void ExportToXML(TxmlNode* node);
  // Takes the values of an upload form (as ExportToXML writes it) as edits,
  // through the setters. Returns what could not be placed (a group of a
  // table its class lacks); numbers that do not read raise EConvertError.
  virtual std::vector<std::string> ImportUploadForm(TxmlNode* form);
  // The element name of the class's upload form; throws ELKError for classes
  // that never appear in a transaction.
  std::string XMLNodeName() const;

protected:
  ~TMorvekObject() override = default;
  // Clears the flag without any notification (the end of a load).
  void ResetChanged() { FChanged = false; }
  // Its dependents are about to go with it.
  void BeginDeleting() { FDeleting = true; }
  // The setter of a tracked property: stores a different value, then
  // notifies; the same value changes nothing.
  template <class V> void SetAndNotify(V& field, const V& value) {
    if (field == value) return;
    field = value;
    NotifyChange();
  }

private:
  bool FChanged = false;
  bool FDeleting = false;
  int32_t FID = 0;
  IMorvekContext* FContext = nullptr;
};

// The dependents an object lists without owning them (a station's
// broadcasts, a broadcast's transmissions). Each is watched: a destroyed
// dependent leaves the list, and one the owner made itself also marks the
// owner changed.
template <class T> class TDependentList {
public:
  explicit TDependentList(TMorvekObject* owner) : FOwner(owner) {}
  TDependentList(const TDependentList&) = delete;
  TDependentList& operator=(const TDependentList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) LKListIndexError(index);
    return FItems[static_cast<size_t>(index)].Obj;
  }
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(FItems.size());
    for (auto& i : FItems)
      out.push_back(i.Obj);
    return out;
  }

  // Lists the loaded dependents in place of the current ones, each once: a
  // context that appended one twice must not make a cascade free it twice.
  void Assign(const std::vector<T*>& loaded) {
    Clear();
    for (T* d : loaded)
      if (d && IndexOf(d) < 0) Watch(d, false);
  }
  // Lists a dependent the owner made itself.
  void AddCreated(T* d) { Watch(d, true); }
  // Lists d again (undo brought it back) at position (the end past it);
  // created as when it was first listed: made by the owner (local) or
  // loaded.
  void Relist(T* d, bool created, int position = -1) {
    if (!d || IndexOf(d) >= 0) return;
    Watch(d, created);
    if (position >= 0 && static_cast<size_t>(position) < FItems.size() - 1)
      std::rotate(FItems.begin() + position, FItems.end() - 1, FItems.end());
  }
  // Stops watching every dependent and empties the list; they stay alive.
  void Clear() { FItems.clear(); }

private:
  struct TItem {
    T* Obj;
    TLKSubscription Gone;
  };
  int IndexOf(const T* d) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].Obj == d) return static_cast<int>(i);
    return -1;
  }
  void Watch(T* d, bool created) {
    TLKSubscription gone = d->OnDestruction.Add([this, created](TLKBaseEditable* sender) {
      int i = IndexOf(static_cast<T*>(sender));
      if (i < 0) return;
      FItems.erase(FItems.begin() + i);
      if (created) FOwner->NotifyChange();
    });
    FItems.push_back(TItem{d, std::move(gone)});
  }

  TMorvekObject* FOwner;
  std::vector<TItem> FItems;
};

// Setter for 32-bit integer properties as the generic reader and the generic
// views call it: a value out of the 32-bit range is refused like text that is
// not a number, so the property keeps its value instead of wrapping around.
template <class T> auto LKInt32Setter(void (T::*set)(int32_t)) {
  return [set](T& obj, int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) (obj.*set)(static_cast<int32_t>(v));
  };
}

// Seconds since 1970-01-01 00:00:00 UTC as "YYYY-MM-DDThh:mm:ss" in UTC,
// for any signed 64-bit value.
std::string MorvekFormatUnixTime(int64_t seconds);

// Parses the decimal "unix" attribute of a child element as signed 64-bit
// seconds; 0 when the child, the attribute or a number is missing.
int64_t ReadUnixTime(TxmlNode* parent, const std::string& childName);

// FindChildren / FindChild that also take a missing node (a missing list
// element reads as an empty list).
TxmlNodeArray ChildElements(TxmlNode* node, const std::string& name);
TxmlNode* ChildElement(TxmlNode* node, const std::string& name);
