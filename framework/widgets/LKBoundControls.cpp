/*
 * Moves values between Qt input widgets and named properties of framework objects. Linking goes
 * through TLKPropertyLink, which looks up the property's record again whenever the name or the
 * object changes; the control then displays it with its own LoadFromProperty. In the other
 * direction a finished edit calls SaveToProperty, which passes a variant through StoreValue to
 * TLKPropertyLink::Store and so to the setter. For a linked control a reload follows, after
 * success and refusal alike, and a refusal ends at the shared error reporter. Loading must not
 * look like user input, so each control stores only on signals or flags that loading does not set
 * off.
 */
#include "framework/widgets/LKBoundControls.h"

#include "framework/LKPropertyText.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include <limits>

namespace {

QString ToQString(const std::string& s) {
  // The explicit size keeps text with embedded zero characters whole.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQString(const QString& s) {
  return s.toUtf8().toStdString();
}

TLKErrorReporter& Reporter() {
  // Made on first use, so a reporter can be installed from another file's static initialisation.
  static TLKErrorReporter reporter;
  return reporter;
}

// The two roles keep an item's payloads apart: a value item has nothing under ObjectRole, so
// ItemObject gives null for it.
constexpr int ObjectRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;

} // namespace

TLKErrorReporter LKSetErrorReporter(TLKErrorReporter reporter) {
  TLKErrorReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  return previous;
}

namespace {
uint64_t GReports = 0;
} // namespace

uint64_t LKErrorReportCount() {
  return GReports;
}

void LKReportError(QWidget* control, const std::string& message) {
  // Counted before anything is shown, so code running while the modal box is open already sees the
  // new count.
  ++GReports;
  if (Reporter()) {
    Reporter()(control, message);
    return;
  }
  // The control's window is the parent, so the box belongs to the whole form; a null control gives
  // a box without a parent.
  QMessageBox::critical(control ? control->window() : nullptr, QStringLiteral("Error"),
                        ToQString(message), QMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// TLKPropertyLink

void TLKPropertyLink::SetPropertyName(const std::string& name) {
  FName = name;
  Resolve();
}

void TLKPropertyLink::SetObject(TLKBaseObject* obj) {
  // The same object keeps its subscription; only the property is looked up again.
  if (obj == FObject) {
    Resolve();
    return;
  }
  // The old subscription must go before FObject changes, or the former object's destruction would
  // clear the link to the new one.
  FGone.Reset();
  FObject = obj;
  if (FObject)
    FGone = FObject->OnDestruction.Add([this](TLKBaseEditable*) {
      FGone.Reset();
      // Both pointers are cleared before FOnLost runs, so the reload it starts finds Linked()
      // false and does not read the object being destroyed.
      FObject = nullptr;
      FProp = nullptr;
      if (FOnLost) FOnLost();
    });
  Resolve();
}

void TLKPropertyLink::Resolve() {
  // FProp belongs to the class of FObject, so this must run after every change of name or object.
  FProp = FObject && !FName.empty() ? FObject->ClassType()->FindProp(FName) : nullptr;
}

TLKVariant TLKPropertyLink::Value() const {
  if (!Linked()) return {};
  return GetVariantProp(*FObject, *FProp);
}

std::string TLKPropertyLink::Text() const {
  if (!Linked()) return {};
  return *LKPropertyText(*FObject, *FProp, TLKTextUse::Edited);
}

bool TLKPropertyLink::Store(const TLKVariant& value, QWidget* control,
                            const std::function<void()>& reload) {
  // Without a link nothing is reported and reload is not called.
  if (!Linked()) return false;
  // Also the failure flag: empty means stored. That is why an exception with an empty text gets a
  // substitute message below.
  std::string message;
  try {
    SetVariantProp(*FObject, *FProp, value);
  } catch (const std::exception& e) {
    message = e.what();
    if (message.empty()) message = "The value was refused.";
  } catch (...) {
    message = "The value was refused.";
  }
  // Back to what the property holds (also after a setter that adjusted the
  // value) before a message box can move the focus.
  reload();
  if (message.empty()) return true;
  LKReportError(control, message);
  return false;
}

// ---------------------------------------------------------------------------
// TLKBoundControl

TLKBoundControl::TLKBoundControl(QWidget* control)
    : FControl(control), FLink([this] { LoadFromProperty(); }) {}

void TLKBoundControl::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

// Passing null unlinks. The reload then shows the control's blank state: no text, unchecked, no
// choice, or 0 held to the spin edit's range.
void TLKBoundControl::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

bool TLKBoundControl::StoreValue(const TLKVariant& value) {
  return FLink.Store(value, FControl, [this] { LoadFromProperty(); });
}

// ---------------------------------------------------------------------------
// TLKBoundEdit

TLKBoundEdit::TLKBoundEdit(QWidget* parent) : QLineEdit(parent), TLKBoundControl(this) {
  // Qt emits editingFinished both for Return and for loss of focus.
  connect(this, &QLineEdit::editingFinished, this, &TLKBoundEdit::EditingFinished);
}

TLKBoundEdit::TLKBoundEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundEdit(parent) {
  // Set on the link directly, so nothing is loaded yet; with no object there is no value to show
  // until SetLinkedObject.
  Link().SetPropertyName(propertyName);
}

void TLKBoundEdit::LoadFromProperty() {
  setText(ToQString(Link().Text())); // also clears the modified flag
}

bool TLKBoundEdit::SaveToProperty() {
  // The reload inside the store clears the modified flag, so a further editingFinished, as when an
  // error box takes the focus, does not store again.
  return StoreValue(TLKVariant(FromQString(text())));
}

void TLKBoundEdit::EditingFinished() {
  // Only what the user changed is stored: leaving an untouched edit changes
  // nothing.
  if (isModified()) SaveToProperty();
}

// ---------------------------------------------------------------------------
// TLKBoundMemo

TLKBoundMemo::TLKBoundMemo(QWidget* parent) : QTextEdit(parent), TLKBoundControl(this) {
  // The property receives plain text, so pasted formatting is dropped on entry.
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The whole text shows: no scrolling, the height follows the text.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next control instead of entering a tab character.
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  document()->setDocumentMargin(2);
  connect(this, &QTextEdit::textChanged, this, [this] { FitHeight(); });
  FitHeight();
}

TLKBoundMemo::TLKBoundMemo(const std::string& propertyName, QWidget* parent)
    : TLKBoundMemo(parent) {
  Link().SetPropertyName(propertyName);
}

void TLKBoundMemo::LoadFromProperty() {
  const QString text = ToQString(Link().Text());
  // setPlainText resets the cursor and the undo history, so text that already matches is left
  // alone.
  if (toPlainText() != text) setPlainText(text);
  // Cleared even when the text was not replaced: after a successful store the text matches but
  // still counts as modified.
  document()->setModified(false);
}

bool TLKBoundMemo::SaveToProperty() {
  return StoreValue(TLKVariant(FromQString(toPlainText())));
}

bool TLKBoundMemo::IsModified() const {
  return document()->isModified();
}

void TLKBoundMemo::FinishPendingInput() {
  // Only what the user changed is stored, as in the edit.
  if (IsModified()) SaveToProperty();
}

bool TLKBoundMemo::event(QEvent* event) {
  if (event->type() != QEvent::Paint) return QTextEdit::event(event);
  // The frame is the scroll area's own; the text is the viewport's.
  QPainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  option.rect = rect();
  // With a width above 0 the style draws the line edit's border as well as its background.
  option.lineWidth = frameWidth();
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  return true;
}

void TLKBoundMemo::keyPressEvent(QKeyEvent* event) {
  // Return ends the editing, as in a one-line field.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Modifiers are not looked at, so Shift+Return ends the editing too. Line breaks can still
    // arrive with pasted or loaded text.
    FinishPendingInput();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TLKBoundMemo::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // A context menu of the field is still editing it.
  if (event->reason() != Qt::PopupFocusReason) FinishPendingInput();
}

void TLKBoundMemo::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  FitHeight(); // another width wraps the text anew
}

int TLKBoundMemo::FittingHeight() const {
  const QMargins m = contentsMargins();
  // The document's height includes its margins and is rounded up so the last row is not cut. With
  // a line spacing of 16 and a margin of 2, oneLine is 16 + 2 * 2 = 20: a document 37.2 high
  // counts as 38, and a shorter one as at least 20, before frame and contents margins are added.
  const int lines = std::max(1, static_cast<int>(std::ceil(document()->size().height())));
  const int oneLine =
      fontMetrics().lineSpacing() + 2 * static_cast<int>(document()->documentMargin());
  return std::max(lines, oneLine) + 2 * frameWidth() + m.top() + m.bottom();
}

void TLKBoundMemo::FitHeight() {
  const int h = FittingHeight();
  // setFixedHeight can cause another resizeEvent, which calls back here; the comparison ends that
  // round once the height already fits.
  if (h != height() || minimumHeight() != h) setFixedHeight(h);
}

QSize TLKBoundMemo::sizeHint() const {
  return QSize(QTextEdit::sizeHint().width(), FittingHeight());
}

QSize TLKBoundMemo::minimumSizeHint() const {
  return QSize(QTextEdit::minimumSizeHint().width(), FittingHeight());
}

// ---------------------------------------------------------------------------
// TLKBoundCheckBox

TLKBoundCheckBox::TLKBoundCheckBox(QWidget* parent) : QCheckBox(parent), TLKBoundControl(this) {
  // clicked comes only from the user, while the setChecked in LoadFromProperty can emit toggled;
  // listening to toggled would store during a load.
  connect(this, &QCheckBox::clicked, this, [this] { SaveToProperty(); });
}

TLKBoundCheckBox::TLKBoundCheckBox(const std::string& propertyName, const QString& caption,
                                   QWidget* parent)
    : TLKBoundCheckBox(parent) {
  setText(caption);
  Link().SetPropertyName(propertyName);
}

void TLKBoundCheckBox::LoadFromProperty() {
  // Any ordinal other than 0 shows as checked.
  setChecked(Link().Linked() && GetOrdProp(*Link().Object(), *Link().Prop()) != 0);
}

bool TLKBoundCheckBox::SaveToProperty() {
  return StoreValue(TLKVariant(isChecked()));
}

// ---------------------------------------------------------------------------
// TLKBoundComboBox

TLKBoundComboBox::TLKBoundComboBox(QWidget* parent) : QComboBox(parent), TLKBoundControl(this) {
  // activated is emitted for a user's choice, even of the current item, but not for
  // setCurrentIndex.
  connect(this, &QComboBox::activated, this, [this] { SaveToProperty(); });
}

TLKBoundComboBox::TLKBoundComboBox(const std::string& propertyName, QWidget* parent)
    : TLKBoundComboBox(parent) {
  Link().SetPropertyName(propertyName);
}

TLKBoundComboBox::~TLKBoundComboBox() = default;

// False while unlinked, as the kind is known only from the property's record.
bool TLKBoundComboBox::ObjectMode() const {
  return Link().Prop() && Link().Prop()->Kind == PropKind::Class;
}

void TLKBoundComboBox::AddObjectItem(const std::string& text, TLKBaseObject* obj) {
  addItem(ToQString(text));
  // The item holds the bare address and does not own the object; the watch below removes the item
  // when the object goes.
  setItemData(count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(obj)), ObjectRole);
  // A null object is allowed and needs no watch: its item stands for a reference that is not set.
  if (obj)
    FWatches.push_back({obj, obj->OnDestruction.Add(this, &TLKBoundComboBox::ItemObjectGone)});
}

void TLKBoundComboBox::AddValueItem(const std::string& text, const std::string& value) {
  addItem(ToQString(text));
  setItemData(count() - 1, ToQString(value), ValueRole);
}

void TLKBoundComboBox::ClearItems() {
  // Dropping the watches with the items keeps objects destroyed later from calling back about
  // items no longer listed.
  FWatches.clear();
  clear();
}

TLKBaseObject* TLKBoundComboBox::ItemObject(int index) const {
  // Null is the answer for a bad index as well as for an item without an object, so callers that
  // must tell them apart check the index first.
  if (index < 0 || index >= count()) return nullptr;
  return reinterpret_cast<TLKBaseObject*>(itemData(index, ObjectRole).value<quintptr>());
}

std::string TLKBoundComboBox::ItemValue(int index) const {
  if (index < 0 || index >= count()) return {};
  // Items added without a value text fall back to what they display.
  const QVariant v = itemData(index, ValueRole);
  return FromQString(v.isValid() ? v.toString() : itemText(index));
}

void TLKBoundComboBox::ItemObjectGone(TLKBaseEditable* sender) {
  auto* gone = static_cast<TLKBaseObject*>(sender);
  std::erase_if(FWatches, [gone](const TWatch& w) { return w.Obj == gone; });
  // Walks backwards because removeItem shifts the later items down: with matches at 1 and 2,
  // removing 2 first leaves 1 in place.
  for (int i = count() - 1; i >= 0; --i)
    if (ItemObject(i) == gone) removeItem(i);
}

void TLKBoundComboBox::LoadFromProperty() {
  // Makes SaveToProperty return at once if changing the index or text below leads to it.
  FLoading = true;
  if (!Link().Linked()) {
    setCurrentIndex(-1);
  } else if (ObjectMode()) {
    // A null reference selects the first item whose ItemObject is null; if no item matches, the
    // selection is cleared.
    TLKBaseObject* current = GetObjectProp(*Link().Object(), *Link().Prop());
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemObject(i) == current) found = i;
    setCurrentIndex(found);
  } else {
    const std::string value = Link().Text();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemValue(i) == value) found = i;
    setCurrentIndex(found);
    // An editable box can show a value that is not in its list.
    if (found < 0 && isEditable()) setEditText(ToQString(value));
  }
  FLoading = false;
}

bool TLKBoundComboBox::SaveToProperty() {
  if (FLoading) return false;
  const int i = currentIndex();
  if (ObjectMode()) {
    // No choice stores nothing here; going on would pass the null of ItemObject(-1) and clear the
    // reference.
    if (i < 0) return false;
    return StoreValue(TLKVariant(ItemObject(i)));
  }
  // Typed text counts only where it differs from the current item. For an item "Red" with the
  // value "clRed", choosing it stores "clRed", while typing "Blue" over it stores "Blue".
  const bool typed = isEditable() && (i < 0 || currentText() != itemText(i));
  return StoreValue(TLKVariant(typed ? FromQString(currentText()) : ItemValue(i)));
}

// ---------------------------------------------------------------------------
// TLKBoundSpinEdit

TLKBoundSpinEdit::TLKBoundSpinEdit(QWidget* parent) : QSpinBox(parent), TLKBoundControl(this) {
  // QSpinBox starts with a range of 0 to 99, which would clamp other values.
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  connect(this, &QSpinBox::editingFinished, this, &TLKBoundSpinEdit::EditingFinished);
}

TLKBoundSpinEdit::TLKBoundSpinEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundSpinEdit(parent) {
  Link().SetPropertyName(propertyName);
}

void TLKBoundSpinEdit::LoadFromProperty() {
  int64_t v = Link().Linked() ? GetOrdProp(*Link().Object(), *Link().Prop()) : 0;
  // Clamped while still 64 bits wide, so the cast to int cannot wrap.
  v = std::clamp<int64_t>(v, minimum(), maximum());
  setValue(static_cast<int>(v));
}

bool TLKBoundSpinEdit::SaveToProperty() {
  return StoreValue(TLKVariant(static_cast<int64_t>(value())));
}

void TLKBoundSpinEdit::EditingFinished() {
  // Compares with the property, so leaving the field with an equal value does not run the setter.
  if (!Link().Linked() || GetOrdProp(*Link().Object(), *Link().Prop()) == value()) return;
  SaveToProperty();
}
