/*
 * Shows the session's objects in tables and edits texts with a foreign rendering and times. A
 * table's BeginEdit checks and attaches the object, subscribes to the session and fills the rows;
 * the session's announcements then add, refill and remove rows, gathered into batches while the
 * loader merges, until EndEdit lets go. The text editor stores each keystroke, the time editor
 * stores when editing ends and keeps a refused text marked. Table sorting and the time editor read
 * times through the same strict parser.
 */
#include "editors/MorvekControls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Reads exactly n decimal digits at text[pos].
bool ReadDigits(const std::string& text, size_t& pos, size_t n, int64_t& value) {
  if (pos + n > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    // The longest run read here is a twelve-digit year, so the value stays below 10^12 and cannot
    // overflow.
    value = value * 10 + (c - '0');
  }
  // The position moves only after all n digits are read; on failure it stays where it was, though
  // value may hold a partial number.
  pos += n;
  return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar
// (the inverse of the conversion in MorvekFormatUnixTime).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // The year is counted from March, so that a leap day falls at its end; January and February
  // belong to the year before. 1970-01-01 is thus reckoned in year 1969.
  year -= month <= 2 ? 1 : 0;
  // Rounds down also below zero, where plain division would round towards zero: year -1 gives (-1
  // - 399) / 400 = -1, and yoe becomes 399, never negative.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  // The days before the month, counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31. For
  // 1 January it is 1532 / 5 = 306.
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool IsLeapYear(int64_t year) {
  // The remainder of a negative multiple is zero as well, so the rule also holds for years below
  // zero.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

// Reads YYYY-MM-DDThh:mm:ss, with spaces or tabs allowed around it, into seconds since 1970:
// "1970-01-02T00:00:01" gives 86401. The result is written only on success, so on false the
// caller's variable keeps its value.
bool MorvekParseUnixTime(const std::string& text, int64_t& seconds) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
    ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
    --end;
  const std::string t = text.substr(begin, end - begin);
  size_t pos = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) pos = 1;
  // The year: four digits or more (the years of 64-bit seconds have at most
  // twelve).
  size_t digits = 0;
  while (pos + digits < t.size() && t[pos + digits] >= '0' && t[pos + digits] <= '9')
    ++digits;
  // Early years need their leading zeros: "0970-01-01T00:00:00" is read, "970-01-01T00:00:00"
  // refused.
  if (digits < 4 || digits > 12) return false;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(t, pos, digits, year)) return false;
  if (negative) year = -year;
  // The order matters, as each step moves pos for the next one. The last test refuses anything
  // after the seconds, such as a "Z" or a fraction.
  if (!Expect(t, pos, '-') || !ReadDigits(t, pos, 2, month) || !Expect(t, pos, '-') ||
      !ReadDigits(t, pos, 2, day) || !Expect(t, pos, 'T') || !ReadDigits(t, pos, 2, hour) ||
      !Expect(t, pos, ':') || !ReadDigits(t, pos, 2, minute) || !Expect(t, pos, ':') ||
      !ReadDigits(t, pos, 2, second) || pos != t.size())
    return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup: month 0 would read in front of kDays, month 13 behind it.
  if (month < 1 || month > 12) return false;
  const int64_t monthDays = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day < 1 || day > monthDays || hour > 23 || minute > 59 || second > 59) return false;
  // Twelve digits allow years whose seconds do not fit 64 bits: year 999999999999 comes to about
  // 3.2e19, over the limit of about 9.2e18. The sum is therefore made in 128 bits and checked
  // before it is narrowed.
  const __int128 total = static_cast<__int128>(DaysFromCivil(year, month, day)) * 86400 +
                         hour * 3600 + minute * 60 + second;
  if (total < std::numeric_limits<int64_t>::min() || total > std::numeric_limits<int64_t>::max())
    return false;
  seconds = static_cast<int64_t>(total);
  return true;
}

namespace {

// The cell text of a time property; text that is no number stays as it is.
std::string TimeCell(std::string text, bool zeroUndefined) {
  int64_t seconds = 0;
  if (!LKTryParseInt64(text, seconds)) return text;
  // For such a column zero means that no time is set; elsewhere zero is shown as
  // 1970-01-01T00:00:00.
  if (zeroUndefined && seconds == 0) return "undefined";
  return MorvekFormatUnixTime(seconds);
}

} // namespace

// ---------------------------------------------------------------------------
// TMorvekRTTITable

LK_IMPLEMENT_EDITOR(TMorvekRTTITable, TLKRTTITable)

TMorvekRTTITable::TMorvekRTTITable(QWidget* owner, const TLKClass* objectClass)
    : TLKRTTITable(owner, objectClass) {
  // The session announces every change and destruction of what the views
  // list: rows read their objects when shown and follow them there, with one
  // subscription per view instead of copies and subscriptions per row.
  SetLiveRows(true);
  // Times sort as times (their text misorders years before 1000 or BC).
  ListView()->SortValue = [](int, const std::string& text, long double& value) {
    // As text "10000-01-01T00:00:00" would come before "9999-01-01T00:00:00"; as seconds it comes
    // after. A cell that holds no time, such as "undefined", has no such value and gives false.
    int64_t seconds = 0;
    if (!MorvekParseUnixTime(text, seconds)) return false;
    value = static_cast<long double>(seconds);
    return true;
  };
}

// Throws instead of returning null, so callers use the result unchecked.
TMorvekSession* TMorvekRTTITable::RequireMorvekSession() const {
  auto* session = dynamic_cast<TMorvekSession*>(Session());
  if (!session)
    throw ELKEditorNeedsSession(
        LKFormat("%s needs a session assigned to perform this action.", ClassName()));
  return session;
}

void TMorvekRTTITable::SetSession(TLKSession* session) {
  // Tested before the base class takes it, so a refused session leaves the present one in place.
  // Null is refused too, as the cast gives null for it.
  if (!dynamic_cast<TMorvekSession*>(session))
    throw ELKEditorNeedsSession(LKFormat("%s needs at least a TMorvekSession.", ClassName()));
  TLKRTTITable::SetSession(session);
}

void TMorvekRTTITable::RequestEdit(TLKBaseEditable* obj) {
  RequireMorvekSession()->EditObject(obj, nullptr);
}

void TMorvekRTTITable::RequestInspect(TLKBaseObject* obj) {
  RequireMorvekSession()->InspectObject(obj, nullptr);
}

void TMorvekRTTITable::RequestSelect(TLKBaseObject* obj) {
  RequireMorvekSession()->SelectObject(obj, nullptr);
}

void TMorvekRTTITable::SessionObjectAdded(TLKBaseEditable*, TLKBaseObject* node) {
  // The bracket has to be open before the row goes in, or each merged object would be shown on its
  // own.
  if (RequireMorvekSession()->Loader().Merging()) OpenBatch();
  AddObject(node);
}

void TMorvekRTTITable::SessionObjectChanged(TLKBaseEditable*, TLKBaseObject* node) {
  TLKListItem* row = ListView()->FindData(node);
  if (!row) return;
  if (RequireMorvekSession()->Loader().Merging()) OpenBatch();
  // One object may have several rows; each is filled again, while ObjectChanged is called once,
  // with the first.
  for (TLKListItem* r = row; r; r = r->NextSameData())
    FillRow(r, node);
  ObjectChanged(row, node);
}

void TMorvekRTTITable::SessionObjectRemoved(TLKBaseEditable*, TLKBaseObject* node) {
  RemoveRowsOf(node);
}

void TMorvekRTTITable::OpenBatch() {
  // Called for every object of a merge. The flag keeps BeginUpdate and EndUpdate paired, and the
  // clock runs from the first object of the batch.
  if (FBatchOpen) return;
  FBatchOpen = true;
  FBatchClock.start();
  ListView()->BeginUpdate();
}

void TMorvekRTTITable::MergePaused() {
  // Each batch is one insertion and one repaint: showing rows more often
  // than a few times a second costs more than the merge itself.
  if (!FBatchOpen) return;
  // A young batch stays open over the pause. Once the loader no longer merges, the batch closes
  // whatever its age, so the last rows are not held back.
  if (RequireMorvekSession()->Loader().Merging() && FBatchClock.elapsed() < BatchMs) return;
  CloseBatch();
}

void TMorvekRTTITable::CloseBatch() {
  if (!FBatchOpen) return;
  // Cleared before the update ends: a call that comes back here from EndUpdate then finds nothing
  // open and does not close the bracket twice.
  FBatchOpen = false;
  ListView()->EndUpdate();
}

void TMorvekRTTITable::AttachObject(TLKBaseEditable*) {
  const TLKClass* cls = GetObjectClass();
  if (!cls || !cls->InheritsFrom(TLKBaseObject::StaticClass())) return;
  TLKSession* session = RequireSession();
  // Takes in every new object of the listed class. The tables bound to one owner override this
  // method without calling it, since they would otherwise list the children of other owners.
  FNodeAdded = session->OnNodeAdded.Add(this, &TMorvekRTTITable::SessionObjectAdded, cls);
}

void TMorvekRTTITable::CheckObject(TLKBaseEditable*) {}

// Puts obj before the nearest object after it in listed that has a row. With A, B, C, D listed and
// rows for A and D, B goes before D, as C has no row. An object that is last, or not in listed,
// goes to the end.
void TMorvekRTTITable::AddInListOrder(TLKBaseEditable* obj,
                                      const std::vector<TLKBaseEditable*>& listed) {
  auto it = std::find(listed.begin(), listed.end(), obj);
  if (it != listed.end())
    for (++it; it != listed.end(); ++it)
      if (TLKListItem* row = ListView()->FindData(*it)) {
        InsertObject(ListView()->IndexOf(row), obj);
        return;
      }
  AddObject(obj);
}

void TMorvekRTTITable::BeginEdit(TLKBaseEditable* obj) {
  // The object and the session are checked before the base class binds anything. AttachObject also
  // relies on this order, as overrides cast the object without testing it again.
  CheckObject(obj);
  RequireSession();
  TLKRTTITable::BeginEdit(obj);
  AttachObject(obj);
  // Every listed object is followed here, whatever the view lists: one
  // subscription per view for the changes and destructions of all rows.
  const TLKClass* cls = GetObjectClass();
  if (cls && cls->InheritsFrom(TLKBaseObject::StaticClass())) {
    TMorvekSession* session = RequireMorvekSession();
    FNodeChanged = session->OnNodeChanged.Add(this, &TMorvekRTTITable::SessionObjectChanged, cls);
    FNodeRemoved = session->OnNodeRemoved.Add(this, &TMorvekRTTITable::SessionObjectRemoved, cls);
    FMergePause = session->Loader().OnMergePause.Add([this](TLKBaseEditable*) { MergePaused(); });
    // The rows point to the session's objects, so they are dropped when the session announces that
    // it clears them.
    FClearing = session->OnClearing.Add([this](TLKBaseEditable*) { ClearRows(); });
  }
  // Comes last: Populate reads the owner that AttachObject has stored.
  RefreshEditor();
}

void TMorvekRTTITable::EndEdit() {
  TLKRTTITable::EndEdit();
  // An edit can end in the middle of a merge; without this the list would be left inside its
  // update bracket.
  CloseBatch();
  ClearRows();
  // The handles unsubscribe, also when the session has gone before the view
  // (they are harmless then): ending an edit never needs the session.
  FNodeAdded.Reset();
  FNodeChanged.Reset();
  FNodeRemoved.Reset();
  FMergePause.Reset();
  FClearing.Reset();
}

void TMorvekRTTITable::RefreshEditor() {
  TLKRTTITable::RefreshEditor();
  Populate();
}

void TMorvekRTTITable::ItemActivated(TLKListItem* row) {
  TLKBaseEditable* obj = row ? row->Data() : nullptr;
  // Rows of objects that are not TLKBaseObject cannot be opened from here; a missing row is
  // ignored too.
  if (obj && obj->InheritsFrom(TLKBaseObject::StaticClass())) RequestEdit(obj);
}

// ---------------------------------------------------------------------------
// The views

namespace {
// The columns of a view, in display order: caption and property name.
using TColumnList = std::vector<std::pair<const char*, const char*>>;
} // namespace

// Clearing first lets CreateColumns run again without doubling the columns. A column's place in
// the list is the number that FormatCellText is given, so moving an entry here means changing the
// cases there.
#define MORVEK_COLUMNS(View, ...)                                                                  \
  void View::CreateColumns() {                                                                     \
    ClearColumns();                                                                                \
    static const TColumnList columns = {__VA_ARGS__};                                              \
    for (auto& [caption, prop] : columns)                                                          \
      AddColumn(caption, IndexOfProperty(prop), false);                                            \
  }

LK_IMPLEMENT_EDITOR(TMorvekTransactionTable, TMorvekRTTITable)
TMorvekTransactionTable::TMorvekTransactionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransactionNode::StaticClass()) {
  // An entry's row keeps the texts of when it was written (the entry's
  // description follows its object, the row does not), and entries are few:
  // rows that hold their texts.
  SetLiveRows(false);
}
const TLKClass* TMorvekTransactionTable::GetObjectClass() const {
  return TTransactionNode::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransactionTable, {"Kind", "Kind"}, {"Target class", "TargetClassName"},
               {"Target ID", "TargetID"}, {"Description", "Description"})
void TMorvekTransactionTable::Populate() {
  AddObjects(RequireMorvekSession()->Transaction());
}

// Replaces the base class's appending, since an announced entry need not be the newest one.
// Entries without a row are passed over; if no later entry has one, the new row goes to the end.
void TMorvekTransactionTable::SessionObjectAdded(TLKBaseEditable*, TLKBaseObject* node) {
  TMorvekSession* session = RequireMorvekSession();
  // Before the row of the first entry after it that has one.
  for (TTransactionNode* next = session->Transaction().NextEntry(static_cast<TTransactionNode*>(node)); next;
       next = session->Transaction().NextEntry(next))
    if (TLKListItem* row = ListView()->FindData(next)) {
      InsertObject(ListView()->IndexOf(row), node);
      return;
    }
  AddObject(node);
}

LK_IMPLEMENT_EDITOR(TMorvekStationTable, TMorvekRTTITable)
TMorvekStationTable::TMorvekStationTable(QWidget* owner)
    : TMorvekRTTITable(owner, TStation::StaticClass()) {}
const TLKClass* TMorvekStationTable::GetObjectClass() const {
  return TStation::StaticClass();
}
MORVEK_COLUMNS(TMorvekStationTable, {"ID", "ID"}, {"EnigmaID", "EnigmaIdentifier"},
               {"MorvekID", "MorvekIdentifier"}, {"Nickname", "Nickname"},
               {"Description", "Description"})
void TMorvekStationTable::Populate() {
  // Lists all stations of the session, whatever object is bound; later ones arrive through the
  // base class's AttachObject.
  AddObjects(RequireMorvekSession()->Stations().Items());
}

LK_IMPLEMENT_EDITOR(TMorvekTransmissionClassTable, TMorvekRTTITable)
TMorvekTransmissionClassTable::TMorvekTransmissionClassTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmissionClass::StaticClass()) {}
const TLKClass* TMorvekTransmissionClassTable::GetObjectClass() const {
  return TTransmissionClass::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransmissionClassTable, {"ID", "ID"}, {"Display Name", "DisplayName"})
void TMorvekTransmissionClassTable::Populate() {
  AddObjects(RequireMorvekSession()->TransmissionClasses().Items());
}

LK_IMPLEMENT_EDITOR(TMorvekBroadcastTable, TMorvekRTTITable)
TMorvekBroadcastTable::TMorvekBroadcastTable(QWidget* owner)
    : TMorvekRTTITable(owner, TBroadcast::StaticClass()) {}
const TLKClass* TMorvekBroadcastTable::GetObjectClass() const {
  return TBroadcast::StaticClass();
}
MORVEK_COLUMNS(TMorvekBroadcastTable, {"ID", "ID"}, {"Type", "BroadcastType"},
               {"Start", "BroadcastStart"}, {"End", "BroadcastEnd"})

void TMorvekBroadcastTable::CheckObject(TLKBaseEditable* obj) {
  // None shows an empty list.
  if (obj && !obj->InheritsFrom(TStation::StaticClass())) RaiseCannotEdit(obj->ClassType());
}

void TMorvekBroadcastTable::AttachObject(TLKBaseEditable* obj) {
  // CheckObject has let through only a station or null. With null, Populate adds nothing and the
  // handler below returns at once.
  FStation = static_cast<TStation*>(obj);
  // Undo brings deleted broadcasts back by announcing them; new and fetched
  // ones come through Populate.
  FCameBack = RequireSession()->OnNodeAdded.Add(
      [this](TLKBaseEditable*, TLKBaseObject* node) {
        auto* b = static_cast<TBroadcast*>(node);
        TStation* station = FStation;
        // Announcements come for the broadcasts of every station. The last test keeps a broadcast
        // that already has a row from getting a second one.
        if (!station || b->Station() != station || ListView()->FindData(b)) return;
        // Gathered when the announcement comes, so the row's place follows the station's order at
        // that moment.
        std::vector<TLKBaseEditable*> listed;
        for (int i = 0; i < station->BroadcastCount(); ++i)
          listed.push_back(station->GetBroadcast(i));
        AddInListOrder(b, listed);
      },
      TBroadcast::StaticClass());
}

void TMorvekBroadcastTable::EndEdit() {
  // The base class does not know this handle; left in place, it would go on adding rows after the
  // edit has ended.
  FCameBack.Reset();
  TMorvekRTTITable::EndEdit();
}

void TMorvekBroadcastTable::Populate() {
  TStation* station = FStation;
  if (!station) return;
  station->LoadBroadcasts(); // before the first row: a failed load leaves no rows
  std::vector<TBroadcast*> broadcasts;
  broadcasts.reserve(static_cast<size_t>(station->BroadcastCount()));
  for (int i = 0; i < station->BroadcastCount(); ++i)
    broadcasts.push_back(station->GetBroadcast(i));
  AddObjects(broadcasts);
}

std::string TMorvekBroadcastTable::FormatCellText(int32_t column, std::string text) {
  switch (column) {
  case 1:
    // Drops the two-letter prefix of the identifier: "btContinous" is shown as "Continous". A text
    // of two characters or fewer gives an empty cell.
    return text.size() > 2 ? text.substr(2) : std::string();
  case 2:
    return TimeCell(std::move(text), false);
  case 3:
    // An end of zero is shown as "undefined", whereas a start of zero is the time
    // 1970-01-01T00:00:00.
    return TimeCell(std::move(text), true);
  default:
    return text;
  }
}

LK_IMPLEMENT_EDITOR(TMorvekTransmissionTable, TMorvekRTTITable)
TMorvekTransmissionTable::TMorvekTransmissionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmission::StaticClass()) {}
const TLKClass* TMorvekTransmissionTable::GetObjectClass() const {
  return TTransmission::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransmissionTable, {"ID", "ID"}, {"ClassID", "ClassID"},
               {"Callsign", "SimpleCallsign"}, {"F.Callsign", "ForeignCallsign"},
               {"Timestamp", "Timestamp"}, {"RecordingURL", "RecordingURL"}, {"Remarks", "Remarks"})

void TMorvekTransmissionTable::CheckObject(TLKBaseEditable* obj) {
  if (obj && !obj->InheritsFrom(TBroadcast::StaticClass())) RaiseCannotEdit(obj->ClassType());
}

// Same pattern as in the broadcast table, with a broadcast as the owner: the cast relies on
// CheckObject, and only transmissions of this broadcast that have no row yet are put in.
void TMorvekTransmissionTable::AttachObject(TLKBaseEditable* obj) {
  FBroadcast = static_cast<TBroadcast*>(obj);
  FCameBack = RequireSession()->OnNodeAdded.Add(
      [this](TLKBaseEditable*, TLKBaseObject* node) {
        auto* t = static_cast<TTransmission*>(node);
        TBroadcast* broadcast = FBroadcast;
        if (!broadcast || t->Broadcast() != broadcast || ListView()->FindData(t)) return;
        std::vector<TLKBaseEditable*> listed;
        for (int i = 0; i < broadcast->TransmissionCount(); ++i)
          listed.push_back(broadcast->GetTransmission(i));
        AddInListOrder(t, listed);
      },
      TTransmission::StaticClass());
}

void TMorvekTransmissionTable::EndEdit() {
  FCameBack.Reset();
  TMorvekRTTITable::EndEdit();
}

void TMorvekTransmissionTable::Populate() {
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  // Has to come before the count is read, and before any row is added, so that a load that throws
  // leaves no partial list.
  broadcast->LoadTransmissions();
  std::vector<TTransmission*> transmissions;
  transmissions.reserve(static_cast<size_t>(broadcast->TransmissionCount()));
  for (int i = 0; i < broadcast->TransmissionCount(); ++i)
    transmissions.push_back(broadcast->GetTransmission(i));
  AddObjects(transmissions);
}

std::string TMorvekTransmissionTable::FormatCellText(int32_t column, std::string text) {
  // Column 4 is the timestamp; a zero there is shown as a time, not as "undefined".
  return column == 4 ? TimeCell(std::move(text), false) : text;
}

// ---------------------------------------------------------------------------
// TMorvekExtendedStringEditor

namespace {
QString ToQ(const std::string& s) {
  // The length is passed along, so a text with a zero byte inside is not cut short.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQ(const QString& s) {
  return s.toUtf8().toStdString();
}
// Sets a text only when it differs: an edit being typed into keeps its
// cursor.
void ShowText(QLineEdit* edit, const std::string& text) {
  const QString q = ToQ(text);
  if (edit->text() != q) edit->setText(q);
}
} // namespace

TMorvekExtendedStringEditor::TMorvekExtendedStringEditor(QWidget* owner) : QWidget(owner) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);

  FCaptionLabel = new QLabel(this);
  FCaptionLabel->setObjectName("CaptionLabel");
  FTextEdit = new QLineEdit(this);
  FTextEdit->setObjectName("TextEdit");
  FCaptionLabel->setBuddy(FTextEdit);
  FForeignCheckBox = new QCheckBox(this);
  FForeignCheckBox->setObjectName("ForeignCheckBox");
  FForeignCheckBox->setToolTip("Has a rendering in a foreign script or language");
  FLanguageEdit = new QLineEdit(this);
  FLanguageEdit->setObjectName("LanguageEdit");
  FLanguageEdit->setToolTip("Language of the foreign rendering, a tag such as \"ru\"");
  // The inputs of the second row have no caption: what they hold shows
  // where they are empty.
  FLanguageEdit->setPlaceholderText("lang");
  // As wide as a language tag such as "mm-mm".
  FLanguageEdit->setFixedWidth(FLanguageEdit->fontMetrics().horizontalAdvance("mm-mm") + 12);
  FForeignEdit = new QLineEdit(this);
  FForeignEdit->setObjectName("ForeignEdit");
  FForeignEdit->setToolTip("The rendering in a foreign script or language");
  FForeignEdit->setPlaceholderText("foreign");
  FForeignEdit->setMinimumWidth(FForeignEdit->fontMetrics().horizontalAdvance("mmmmmmmm"));

  // The caption and the plain text share the first row; the box, the
  // narrow language tag and the foreign text the second, under the text.
  grid->addWidget(FCaptionLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  grid->addWidget(FTextEdit, 0, 1, 1, 3);
  grid->addWidget(FForeignCheckBox, 1, 1);
  grid->addWidget(FLanguageEdit, 1, 2);
  grid->addWidget(FForeignEdit, 1, 3);
  grid->setColumnStretch(3, 1);
  UpdateAccessibleNames();

  // These signals also fire when the code sets a value, not only on typing; ReloadControls
  // therefore raises FLoading, which makes StoreControls return.
  connect(FTextEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  connect(FForeignCheckBox, &QCheckBox::toggled, this, [this] { StoreControls(); });
  connect(FLanguageEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  connect(FForeignEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  // Every keystroke is stored; the keystrokes of one field are one step of
  // the history, which ends when the field's editing does.
  for (QLineEdit* e : {FTextEdit, FLanguageEdit, FForeignEdit})
    connect(e, &QLineEdit::editingFinished, this, [] { TMorvekHistory::EndTyping(); });
}

QString TMorvekExtendedStringEditor::Caption() const {
  return FCaptionLabel->text();
}

void TMorvekExtendedStringEditor::SetCaption(const QString& caption) {
  FCaptionLabel->setText(caption);
  // A hidden label takes its width out of the layout. The inputs are then named after the
  // accessible name instead of the caption.
  FCaptionLabel->setVisible(!caption.isEmpty());
  UpdateAccessibleNames();
}

void TMorvekExtendedStringEditor::SetAccessibleBaseName(const QString& name) {
  setAccessibleName(name);
  UpdateAccessibleNames();
}

// Names the inputs after the caption or, without one, after the accessible name. With the caption
// "Callsign" the box is called "Callsign has foreign rendering"; with neither, the bare words are
// used.
void TMorvekExtendedStringEditor::UpdateAccessibleNames() {
  const QString base = Caption().isEmpty() ? accessibleName() : Caption();
  auto name = [&](const char* what) {
    return base.isEmpty() ? QString(what) : base + " " + QString(what).toLower();
  };
  FTextEdit->setAccessibleName(base.isEmpty() ? QString("Text") : base);
  FForeignCheckBox->setAccessibleName(name("Has foreign rendering"));
  FLanguageEdit->setAccessibleName(name("Foreign rendering language"));
  FForeignEdit->setAccessibleName(name("Foreign rendering"));
  for (QWidget* w : std::initializer_list<QWidget*>{FForeignCheckBox, FLanguageEdit, FForeignEdit})
    w->setAccessibleDescription(w->toolTip());
}

void TMorvekExtendedStringEditor::SetExtendedString(TExtendedString* value) {
  if (value == FExtendedString) return;
  // Stores what the inputs hold into the old string, so it must run before the pointer changes.
  StoreControls();
  FExtendedString = value;
  ReloadControls();
}

// Unlike SetExtendedString this stores nothing first, so the string is not touched any more and
// may already be on its way out.
void TMorvekExtendedStringEditor::ForgetExtendedString() {
  FExtendedString = nullptr;
  ReloadControls();
}

void TMorvekExtendedStringEditor::ReloadControls() {
  // Loading writes nothing back.
  FLoading = true;
  if (FExtendedString) {
    FTextEdit->setEnabled(true);
    ShowText(FTextEdit, FExtendedString->SimpleValue());
    FForeignCheckBox->setEnabled(true);
    // The box has no value of its own: it is checked when the string has a language tag.
    FForeignCheckBox->setChecked(!FExtendedString->ForeignLang().empty());
    ShowText(FLanguageEdit, FExtendedString->ForeignLang());
    ShowText(FForeignEdit, FExtendedString->ForeignValue());
  } else {
    FTextEdit->setEnabled(false);
    FForeignCheckBox->setEnabled(false);
    FForeignCheckBox->setChecked(false);
    FTextEdit->clear();
    FLanguageEdit->clear();
    FForeignEdit->clear();
  }
  // Set here because the toggled signal of the box leads to StoreControls, which returns during
  // loading before it reaches its own enabling.
  FLanguageEdit->setEnabled(FForeignCheckBox->isChecked());
  FForeignEdit->setEnabled(FForeignCheckBox->isChecked());
  FLoading = false;
}

void TMorvekExtendedStringEditor::StoreControls() {
  if (FLoading || !FExtendedString) return;
  TExtendedString* s = FExtendedString;
  // Copies of the old values, taken before the setters run, to tell at the end whether anything
  // changed.
  const std::string simple = s->SimpleValue(), foreign = s->ForeignValue(), lang = s->ForeignLang();
  const bool checked = FForeignCheckBox->isChecked();
  FLanguageEdit->setEnabled(checked);
  FForeignEdit->setEnabled(checked);
  FStoring = true;
  // Clears FStoring on every way out, also when a setter or the callback throws.
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FStoring};
  TMorvekHistory::TTyping typing(this);
  s->SetSimpleValue(FromQ(FTextEdit->text()));
  if (checked) {
    s->SetForeignValue(FromQ(FForeignEdit->text()));
    s->SetForeignLang(FromQ(FLanguageEdit->text()));
  } else {
    // Unchecking empties both foreign values in the string, but the disabled fields keep their
    // text: checking the box again stores it back, unless the controls were reloaded in between.
    s->SetForeignValue(std::string());
    s->SetForeignLang(std::string());
  }
  const bool changed =
      s->SimpleValue() != simple || s->ForeignValue() != foreign || s->ForeignLang() != lang;
  // Checking the box while both fields are empty changes no value and so tells nobody.
  if (changed && OnStringChanged) OnStringChanged();
}

// ---------------------------------------------------------------------------
// TMorvekDateTimeEditor

namespace {
constexpr const char* kTimeHint = "UTC, in the form YYYY-MM-DDThh:mm:ss";
} // namespace

TMorvekDateTimeEditor::TMorvekDateTimeEditor(QWidget* parent)
    : QLineEdit(parent), TLKBoundControl(this) {
  setPlaceholderText("YYYY-MM-DDThh:mm:ss");
  setToolTip(kTimeHint);
  // A time has one length: the field does not grow with the window.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A time is stored when editing ends, not at each key as in the text editor: a half-typed time
  // cannot be read.
  connect(this, &QLineEdit::editingFinished, this, &TMorvekDateTimeEditor::EditingDone);
}

TMorvekDateTimeEditor::TMorvekDateTimeEditor(const std::string& propertyName, QWidget* parent)
    : TMorvekDateTimeEditor(parent) {
  Link().SetPropertyName(propertyName);
}

void TMorvekDateTimeEditor::LoadFromProperty() {
  MarkRefused(QString(), std::string());
  if (!Link().Linked()) return;
  // setText also resets the edit's modified flag, on which Reload, EditingDone and Escape rely to
  // tell typed text from loaded text.
  setText(ToQ(MorvekFormatUnixTime(GetInt64Prop(*Link().Object(), *Link().Prop()))));
}

void TMorvekDateTimeEditor::Reload(bool keepTyped) {
  // A refused text stays whatever keepTyped says, so the user can correct it; other typed text
  // stays only when asked for.
  if (HoldsRefusedInput() || (keepTyped && isModified())) return;
  LoadFromProperty();
}

bool TMorvekDateTimeEditor::IsValidText() const {
  int64_t seconds = 0;
  return MorvekParseUnixTime(FromQ(text()), seconds);
}

int64_t TMorvekDateTimeEditor::ParseText() const {
  int64_t seconds = 0;
  // Zero for an unreadable text is also the valid time 1970-01-01T00:00:00, so a caller that must
  // tell them apart asks IsValidText first, as SaveToProperty does.
  return MorvekParseUnixTime(FromQ(text()), seconds) ? seconds : 0;
}

std::string TMorvekDateTimeEditor::RefusedInputReason() const {
  return LKFormat("Invalid morvek datetime: '%s'.", FromQ(text()));
}

bool TMorvekDateTimeEditor::SaveToProperty() {
  if (!Link().Linked() || !IsValidText()) return false;
  const int64_t value = ParseText();
  // An equal time is not stored again. Typed with spaces around it, it counts as saved and is
  // shown without them.
  if (value == GetInt64Prop(*Link().Object(), *Link().Prop())) {
    LoadFromProperty(); // the same time, maybe typed another way: shown in the one form
    return true;
  }
  return StoreValue(TLKVariant(value));
}

void TMorvekDateTimeEditor::EditingDone() {
  // Leaving an untouched edit changes nothing.
  if (!isModified()) return;
  if (IsValidText()) {
    SaveToProperty();
    return;
  }
  // Said once per text: editing ends again as the message box takes the
  // focus, and when the user merely leaves the field.
  if (MarkedRefused() && text() == FRefusedText) return;
  const std::string message = RefusedInputReason();
  // A null text means that nothing is refused, so an emptied field is marked with an empty text
  // that is not null. The mark is set before the report, because the message box ends editing
  // again and that call must find it.
  MarkRefused(text().isNull() ? QString("") : text(), message);
  LKReportError(this, message);
}

void TMorvekDateTimeEditor::MarkRefused(const QString& text, const std::string& message) {
  // Nothing was marked and nothing is to be: the tool tip stays and no repaint is asked for.
  if (text.isNull() && FRefusedText.isNull()) return;
  FRefusedText = text;
  const QString why = ToQ(message);
  setToolTip(text.isNull() ? QString(kTimeHint) : why);
  setAccessibleDescription(why);
  update();
}

void TMorvekDateTimeEditor::keyPressEvent(QKeyEvent* event) {
  // Escape takes back what was typed: the stored time again.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
      (isModified() || MarkedRefused())) {
    LoadFromProperty();
    event->accept();
    return;
  }
  // With nothing typed or refused, Escape goes the usual way, so a surrounding dialog can still
  // close on it.
  QLineEdit::keyPressEvent(event);
}

void TMorvekDateTimeEditor::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!MarkedRefused()) return;
  QPainter painter(this);
  QPen pen(QColor(0xd0, 0x10, 0x10));
  pen.setWidth(2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Drawn over the finished field. The pen is two pixels wide and centred on the line, so one
  // pixel of inset keeps the whole frame inside the widget.
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
