/*
 * Keeps the id, change flag and session context of the database records, and formats times and
 * packs several texts into one value. A load takes its context first, lets the base class read the
 * properties and drops the change flag last, so a freshly loaded object counts as unedited. An
 * edit goes through NotifyChange, which raises the flag before listeners run. Local ids come from
 * one shared counter that only counts down.
 */
#include "model/MorvekObject.h"

#include <cinttypes>
#include <cstdio>

namespace {

// One counter for every class: local ids are unique within the process.
int32_t GLocalIDCounter = -1;

} // namespace

// ---------------------------------------------------------------------------
// TMorvekObject

const TLKClass* TMorvekObject::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TMorvekObject>("TMorvekObject", TLKBaseObject::StaticClass())
          // untranslated: a property or element name
          .Boolean("Changed", &TMorvekObject::Changed, &TMorvekObject::SetChanged)
          .Stored(false)
          .Integer("ID", &TMorvekObject::ID, LKInt32Setter(&TMorvekObject::SetID))
          .Build();
  return cls;
}

TMorvekObject::TMorvekObject() = default;

void TMorvekObject::SetChanged(bool value) {
  if (value == FChanged) return;
  FChanged = value;
  // Fired directly, because NotifyChange would raise the flag again while it is being cleared.
  OnChange.Fire(this);
}

void TMorvekObject::NotifyChange() {
  FChanged = true;
  TLKBaseObject::NotifyChange();
}

void TMorvekObject::NotifyLoaded() {
  OnChange.Fire(this);
}

void TMorvekObject::AssignLocalID() {
  FID = GLocalIDCounter--;
}

int32_t TMorvekObject::NextLocalID() {
  return GLocalIDCounter;
}

void TMorvekObject::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  auto* morvekContext = dynamic_cast<IMorvekContext*>(context);
  if (!morvekContext) RaiseNeedsToFinalize("IMorvekContext");
  FContext = morvekContext;
  TLKBaseObject::LoadFromXML(node, context);
  // The generic reader stores through the property setters, and a setter that notifies raises the
  // flag. An override that sets tracked properties after this call has to clear it again with
  // ResetChanged.
  FChanged = false;
}

void TMorvekObject::Delete() {
  Free();
}

void TMorvekObject::DeleteLoaded() {
  Free();
}

void TMorvekObject::ExportToXML(TxmlNode* node) {
  node->AddChild("export-not-implemented");
}

std::vector<std::string> TMorvekObject::ImportUploadForm(TxmlNode*) {
  return {};
}

std::string TMorvekObject::XMLNodeName() const {
  const std::string& name = ClassType()->XMLNodeName;
  if (name.empty())
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("%s has no XML node name: it is never uploaded.", ClassName()));
  return name;
}

// ---------------------------------------------------------------------------
// Times

std::string MorvekFormatUnixTime(int64_t seconds) {
  // Days and second of day, rounded towards the past for times before 1970;
  // no product that could overflow for any 64-bit value.
  int64_t days = seconds / 86400;
  int64_t sod = seconds % 86400;
  if (sod < 0) {
    // Division truncates towards zero: -1 gives day 0 and second -1, corrected here to day -1 and
    // second 86399, which is 1969-12-31T23:59:59.
    sod += 86400;
    --days;
  }
  // Civil date of a day count (proleptic Gregorian calendar, eras of 400
  // years).
  const int64_t z = days + 719468;
  // Subtracting 146096 makes a negative z round down as well, so doe stays within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  // Years are counted from 1 March here, which puts the leap day last and leaves January and
  // February to the next calendar year. For 1970-01-01, z = 719468 gives era 4, doe 135080, yoe
  // 369, doy 306 and mp 10, hence day 1, month 1 and year 369 + 1600 + 1.
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf,
                "%s%04" PRId64 "-%02" PRId64 "-%02" PRId64 "T%02" PRId64 ":%02" PRId64
                ":%02" PRId64,
                year < 0 ? "-" : "", year < 0 ? -year : year, month, day, sod / 3600, sod / 60 % 60,
                sod % 60);
  return buf;
}

// ---------------------------------------------------------------------------
// Helpers of the readers

int64_t ReadUnixTime(TxmlNode* parent, const std::string& childName) {
  TxmlNode* child = ChildElement(parent, childName);
  if (!child) return 0;
  int64_t v = 0;
  // Signed 64 bits: times after January 2038 must survive a load.
  return LKTryParseInt64(child->GetAttribute("unix"), v) ? v : 0;
}

TxmlNodeArray ChildElements(TxmlNode* node, const std::string& name) {
  return node ? node->FindChildren(name) : TxmlNodeArray();
}

TxmlNode* ChildElement(TxmlNode* node, const std::string& name) {
  return node ? node->FindChild(name) : nullptr;
}

// ---------------------------------------------------------------------------
// Values made of several parts

std::string MorvekJoin(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::vector<std::string> MorvekSplit(const std::string& text, char separator) {
  std::vector<std::string> out;
  // A single empty part joins to an empty text and so comes back as no parts, whereas a trailing
  // separator does yield a last empty part.
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::string MorvekExtendedValue(const TExtendedString& s) {
  return MorvekJoin({s.SimpleValue(), s.ForeignValue(), s.ForeignLang()}, MorvekUnitSep);
}

void MorvekSetExtendedValue(TExtendedString& s, const std::string& value) {
  std::vector<std::string> parts = MorvekSplit(value, MorvekUnitSep);
  // Pads an empty or short value so that the three indexes below exist, and drops parts past the
  // third.
  parts.resize(3);
  // Each setter notifies separately, so a listener may run up to three times and see old and new
  // parts mixed.
  s.SetSimpleValue(parts[0]);
  s.SetForeignValue(parts[1]);
  s.SetForeignLang(parts[2]);
}

std::string MorvekExtendedText(const std::string& value) {
  std::vector<std::string> parts = MorvekSplit(value, MorvekUnitSep);
  parts.resize(3);
  std::string out = parts[0];
  if (!parts[2].empty()) out += " [" + parts[2] + ": " + parts[1] + "]";
  return out;
}
