#include "framework/widgets/LKListProxy.h"

#include "framework/widgets/LKListModel.h"
#include "framework/widgets/LKListView.h"
#include "framework/widgets/LKQtText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>

TLKListProxy::TLKListProxy(TLKListView* list) : QSortFilterProxyModel(list), FList(list) {
  setSourceModel(list->FModel);
  setDynamicSortFilter(true);
  // The C locale's collation compares code units, case and all: sort by a
  // real language's rules instead.
  if (QLocale().language() == QLocale::C)
    FCollator = QCollator(QLocale(QLocale::English, QLocale::UnitedStates));
  FCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

void TLKListProxy::SetFilterText(const QString& text) {
  if (text == FFilter) return;
  FFilter = text;
  const QByteArray utf8 = text.toUtf8();
  FFilterAscii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
  FFilterLower.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
  for (char& c : FFilterLower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  invalidateRowsFilter();
}

void TLKListProxy::Forget(const TLKListItem* item) {
  item->FSortKey.reset();
}

void TLKListProxy::ForgetAll() {
  for (const TLKListItem* item : FList->FRows)
    item->FSortKey.reset();
  FKeyColumn = -1;
}

void TLKListProxy::sort(int column, Qt::SortOrder order) {
  // Keys of another column (or of no sort) are of no use now: their memory
  // goes, and the new column's are made as the sort compares.
  if (column != FKeyColumn) {
    ForgetAll();
    FKeyColumn = column;
  }
  QSortFilterProxyModel::sort(column, order);
}

namespace {
// A whole text that is a decimal number (an integer exactly).
bool ParseNumber(const std::string& text, long double& value) {
  int64_t whole = 0;
  if (LKTryParseInt64(text, whole)) {
    value = static_cast<long double>(whole);
    return true;
  }
  if (text.empty() || text.size() > 40) return false;
  // Plain decimal forms only: no hex, exponents, infinities or spaces.
  size_t i = text[0] == '-' ? 1 : 0, digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else if (text[i] == '.' && ++points == 1)
      continue;
    else
      return false;
  }
  if (digits == 0) return false;
  // Not strtold: it reads by the process locale, where '.' may be no point.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace

const TLKSortKey& TLKListProxy::Key(int sourceRow, int column) const {
  const TLKListItem* item = FList->FRows[static_cast<size_t>(sourceRow)];
  auto& key = item->FSortKey;
  if (column != FKeyColumn) {
    // The proxy sorts by another column than last asked (it re-sorts on
    // its own): the keys switch to it.
    const_cast<TLKListProxy*>(this)->ForgetAll();
    const_cast<TLKListProxy*>(this)->FKeyColumn = column;
  }
  if (!key) {
    key = std::make_unique<TLKSortKey>();
    const std::string text = FList->CellText(item, column);
    // Numbers (ids, negative local ones too, frequencies) by value, then
    // what the list gives a value (times); everything else as text in the
    // user's locale.
    key->Number = ParseNumber(text, key->Value) ||
                  (FList->SortValue && FList->SortValue(column, text, key->Value));
    if (!key->Number) key->Text = FCollator.sortKey(LKToQString(text));
  }
  return *key;
}

bool TLKListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const TLKSortKey& a = Key(left.row(), left.column());
  const TLKSortKey& b = Key(right.row(), right.column());
  if (a.Number != b.Number) return a.Number; // numbers before texts
  if (a.Number) return a.Value < b.Value;
  return a.Text->compare(*b.Text) < 0;
}

bool TLKListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (FFilter.isEmpty()) return true;
  const TLKListItem* item = FList->FRows[static_cast<size_t>(sourceRow)];
  for (int c = 0; c < FList->ColumnCount(); ++c) {
    const std::string text = FList->CellText(item, c);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) == 0; });
    if (FFilterAscii && ascii) {
      auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
      auto it = std::search(text.begin(), text.end(), FFilterLower.begin(), FFilterLower.end(),
                            [&](char x, char y) { return lower(x) == y; });
      if (it != text.end()) return true;
    } else if (LKToQString(text).contains(FFilter, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}
