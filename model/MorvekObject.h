// MorvekObject: TMorvekObject, the common base of the database records (id,
// change flag, the context through which an object reaches the session), and
// the helpers the records share (values made of several parts, times, reply
// readers). Gives the context interfaces, TExtendedString and TDependentList
// too (included from here).
#pragma once

#include "framework/LKBase.h"
#include "model/ExtendedString.h"
#include "model/MorvekContext.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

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

// TDependentList calls into TMorvekObject and needs the class above complete.
#include "model/DependentList.h"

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
