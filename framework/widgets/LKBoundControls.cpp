#include "framework/widgets/LKBoundControls.h"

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
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQString(const QString& s) {
  return s.toUtf8().toStdString();
}

TLKErrorReporter& Reporter() {
  static TLKErrorReporter reporter;
  return reporter;
}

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
  ++GReports;
  if (Reporter()) {
    Reporter()(control, message);
    return;
  }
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
  if (obj == FObject) {
    Resolve();
    return;
  }
  FGone.Reset();
  FObject = obj;
  if (FObject)
    FGone = FObject->OnDestruction.Add([this](TLKBaseEditable*) {
      FGone.Reset();
      FObject = nullptr;
      FProp = nullptr;
      if (FOnLost) FOnLost();
    });
  Resolve();
}

void TLKPropertyLink::Resolve() {
  FProp = FObject && !FName.empty() ? FObject->ClassType()->FindProp(FName) : nullptr;
}

TLKVariant TLKPropertyLink::Value() const {
  if (!Linked()) return {};
  return GetVariantProp(*FObject, *FProp);
}

std::string TLKPropertyLink::Text() const {
  if (!Linked()) return {};
  switch (FProp->Kind) {
  case PropKind::Enumeration:
    return GetEnumProp(*FObject, *FProp);
  case PropKind::Set:
    return GetSetProp(*FObject, *FProp);
  default:
    return GetStrProp(*FObject, *FProp);
  }
}

bool TLKPropertyLink::Store(const TLKVariant& value, QWidget* control,
                            const std::function<void()>& reload) {
  if (!Linked()) return false;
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
// TLKBoundEdit

TLKBoundEdit::TLKBoundEdit(QWidget* parent)
    : QLineEdit(parent), FLink([this] { LoadFromProperty(); }) {
  connect(this, &QLineEdit::editingFinished, this, &TLKBoundEdit::EditingFinished);
}

TLKBoundEdit::TLKBoundEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundEdit(parent) {
  FLink.SetPropertyName(propertyName);
}

void TLKBoundEdit::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundEdit::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

void TLKBoundEdit::LoadFromProperty() {
  setText(ToQString(FLink.Text())); // also clears the modified flag
}

bool TLKBoundEdit::SaveToProperty() {
  return FLink.Store(TLKVariant(FromQString(text())), this, [this] { LoadFromProperty(); });
}

void TLKBoundEdit::EditingFinished() {
  // Only what the user changed is stored: leaving an untouched edit changes
  // nothing.
  if (isModified()) SaveToProperty();
}

// ---------------------------------------------------------------------------
// TLKBoundMemo

TLKBoundMemo::TLKBoundMemo(QWidget* parent)
    : QTextEdit(parent), FLink([this] { LoadFromProperty(); }) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The whole text shows: no scrolling, the height follows the text.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  document()->setDocumentMargin(2);
  connect(this, &QTextEdit::textChanged, this, [this] { FitHeight(); });
  FitHeight();
}

TLKBoundMemo::TLKBoundMemo(const std::string& propertyName, QWidget* parent)
    : TLKBoundMemo(parent) {
  FLink.SetPropertyName(propertyName);
}

void TLKBoundMemo::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundMemo::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

void TLKBoundMemo::LoadFromProperty() {
  const QString text = ToQString(FLink.Text());
  if (toPlainText() != text) setPlainText(text);
  document()->setModified(false);
}

bool TLKBoundMemo::SaveToProperty() {
  return FLink.Store(TLKVariant(FromQString(toPlainText())), this, [this] { LoadFromProperty(); });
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
  option.lineWidth = frameWidth();
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  return true;
}

void TLKBoundMemo::keyPressEvent(QKeyEvent* event) {
  // Return ends the editing, as in a one-line field.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
  const int lines = std::max(1, static_cast<int>(std::ceil(document()->size().height())));
  const int oneLine = fontMetrics().lineSpacing() + 2 * static_cast<int>(document()->documentMargin());
  return std::max(lines, oneLine) + 2 * frameWidth() + m.top() + m.bottom();
}

void TLKBoundMemo::FitHeight() {
  const int h = FittingHeight();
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

TLKBoundCheckBox::TLKBoundCheckBox(QWidget* parent)
    : QCheckBox(parent), FLink([this] { LoadFromProperty(); }) {
  connect(this, &QCheckBox::clicked, this, [this] { SaveToProperty(); });
}

TLKBoundCheckBox::TLKBoundCheckBox(const std::string& propertyName, const QString& caption,
                                   QWidget* parent)
    : TLKBoundCheckBox(parent) {
  setText(caption);
  FLink.SetPropertyName(propertyName);
}

void TLKBoundCheckBox::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundCheckBox::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

void TLKBoundCheckBox::LoadFromProperty() {
  setChecked(FLink.Linked() && GetOrdProp(*FLink.Object(), *FLink.Prop()) != 0);
}

bool TLKBoundCheckBox::SaveToProperty() {
  return FLink.Store(TLKVariant(isChecked()), this, [this] { LoadFromProperty(); });
}

// ---------------------------------------------------------------------------
// TLKBoundComboBox

TLKBoundComboBox::TLKBoundComboBox(QWidget* parent)
    : QComboBox(parent), FLink([this] { LoadFromProperty(); }) {
  connect(this, &QComboBox::activated, this, [this] { SaveToProperty(); });
}

TLKBoundComboBox::TLKBoundComboBox(const std::string& propertyName, QWidget* parent)
    : TLKBoundComboBox(parent) {
  FLink.SetPropertyName(propertyName);
}

TLKBoundComboBox::~TLKBoundComboBox() = default;

void TLKBoundComboBox::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundComboBox::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

bool TLKBoundComboBox::ObjectMode() const {
  return FLink.Prop() && FLink.Prop()->Kind == PropKind::Class;
}

void TLKBoundComboBox::AddObjectItem(const std::string& text, TLKBaseObject* obj) {
  addItem(ToQString(text));
  setItemData(count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(obj)), ObjectRole);
  if (obj)
    FWatches.push_back({obj, obj->OnDestruction.Add(this, &TLKBoundComboBox::ItemObjectGone)});
}

void TLKBoundComboBox::AddValueItem(const std::string& text, const std::string& value) {
  addItem(ToQString(text));
  setItemData(count() - 1, ToQString(value), ValueRole);
}

void TLKBoundComboBox::ClearItems() {
  FWatches.clear();
  clear();
}

TLKBaseObject* TLKBoundComboBox::ItemObject(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return reinterpret_cast<TLKBaseObject*>(itemData(index, ObjectRole).value<quintptr>());
}

std::string TLKBoundComboBox::ItemValue(int index) const {
  if (index < 0 || index >= count()) return {};
  const QVariant v = itemData(index, ValueRole);
  return FromQString(v.isValid() ? v.toString() : itemText(index));
}

void TLKBoundComboBox::ItemObjectGone(TLKBaseEditable* sender) {
  auto* gone = static_cast<TLKBaseObject*>(sender);
  std::erase_if(FWatches, [gone](const TWatch& w) { return w.Obj == gone; });
  for (int i = count() - 1; i >= 0; --i)
    if (ItemObject(i) == gone) removeItem(i);
}

void TLKBoundComboBox::LoadFromProperty() {
  FLoading = true;
  if (!FLink.Linked()) {
    setCurrentIndex(-1);
  } else if (ObjectMode()) {
    TLKBaseObject* current = GetObjectProp(*FLink.Object(), *FLink.Prop());
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemObject(i) == current) found = i;
    setCurrentIndex(found);
  } else {
    const std::string value = FLink.Text();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
      if (ItemValue(i) == value) found = i;
    setCurrentIndex(found);
    if (found < 0 && isEditable()) setEditText(ToQString(value));
  }
  FLoading = false;
}

bool TLKBoundComboBox::SaveToProperty() {
  if (FLoading) return false;
  const int i = currentIndex();
  auto reload = [this] { LoadFromProperty(); };
  if (ObjectMode()) {
    if (i < 0) return false;
    return FLink.Store(TLKVariant(ItemObject(i)), this, reload);
  }
  const bool typed = isEditable() && (i < 0 || currentText() != itemText(i));
  return FLink.Store(TLKVariant(typed ? FromQString(currentText()) : ItemValue(i)), this, reload);
}

// ---------------------------------------------------------------------------
// TLKBoundSpinEdit

TLKBoundSpinEdit::TLKBoundSpinEdit(QWidget* parent)
    : QSpinBox(parent), FLink([this] { LoadFromProperty(); }) {
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  connect(this, &QSpinBox::editingFinished, this, &TLKBoundSpinEdit::EditingFinished);
}

TLKBoundSpinEdit::TLKBoundSpinEdit(const std::string& propertyName, QWidget* parent)
    : TLKBoundSpinEdit(parent) {
  FLink.SetPropertyName(propertyName);
}

void TLKBoundSpinEdit::SetPropertyName(const std::string& name) {
  FLink.SetPropertyName(name);
  LoadFromProperty();
}

void TLKBoundSpinEdit::SetLinkedObject(TLKBaseObject* obj) {
  FLink.SetObject(obj);
  LoadFromProperty();
}

void TLKBoundSpinEdit::LoadFromProperty() {
  int64_t v = FLink.Linked() ? GetOrdProp(*FLink.Object(), *FLink.Prop()) : 0;
  v = std::clamp<int64_t>(v, minimum(), maximum());
  setValue(static_cast<int>(v));
}

bool TLKBoundSpinEdit::SaveToProperty() {
  return FLink.Store(TLKVariant(static_cast<int64_t>(value())), this,
                     [this] { LoadFromProperty(); });
}

void TLKBoundSpinEdit::EditingFinished() {
  if (!FLink.Linked() || GetOrdProp(*FLink.Object(), *FLink.Prop()) == value()) return;
  SaveToProperty();
}
