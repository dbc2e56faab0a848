#include "editors/MorvekEditor.h"

#include "framework/widgets/LKCallFailureText.h"
#include "framework/widgets/LKLoginGate.h"
#include "framework/widgets/LKObjectSelection.h"
#include "framework/widgets/LKQtText.h"
#include "session/APIErrors.h"
#include "session/SetOnAll.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void MorvekReportException(QWidget* control, std::exception_ptr error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const EAPICallFailed& e) {
    // A call to the server: said as the window says it, the protocol text
    // only as the detail.
    message = CallFailureText(e).toStdString();
  } catch (const ELoginFailed& e) {
    message = LoginFailureText(e).toStdString();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  if (message.empty())
    message = LKFromQString(QCoreApplication::translate("TMorvekEditor", "An unknown error occurred."));
  LKReportError(control, message);
}

QPushButton* MorvekSymbolButton(const QString& caption, const QString& accessibleName,
                                QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAccessibleName(accessibleName);
  // 25 pixels square at the usual font sizes; a larger font gets a larger
  // square, so the symbol is never clipped.
  const int side = std::max(25, button->fontMetrics().height() + 10);
  button->setFixedSize(side, side);
  return button;
}

void MorvekSetFieldWidth(QWidget* field) {
  field->setMinimumWidth(std::max(MorvekFieldWidth, field->minimumSizeHint().width()));
}

void MorvekReloadEdit(TLKBoundEdit* edit) {
  edit->LoadFromProperty();
  if (!edit->hasFocus()) edit->setCursorPosition(0);
}

void MorvekDisposeLater(QWidget* widget) {
  if (QWidget* parent = widget->parentWidget())
    if (QLayout* layout = parent->layout()) layout->removeWidget(widget);
  widget->hide();
  widget->deleteLater();
}

// ---------------------------------------------------------------------------
// TMorvekEditor

LK_IMPLEMENT_EDITOR(TMorvekEditor, TLKEditor)

TMorvekEditor::TMorvekEditor(QWidget* owner) : TLKEditor(owner) {
  // Owned by the editor from the start, but only shown where a descendant
  // places it.
  FToolPanel = new QWidget(this);
  FToolPanel->setObjectName("ToolPanel");
  FToolPanel->hide();
  auto* column = new QVBoxLayout(FToolPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  FRollbackButton = MorvekSymbolButton(QString::fromUtf8("\u21BA"), tr("Roll back"), FToolPanel);
  FRollbackButton->setObjectName("RollbackButton");
  FRollbackButton->setToolTip(
      tr("Roll back every change made to this object: it goes back to its state in the database."));
  FRollbackButton->setAccessibleDescription(FRollbackButton->toolTip());
  TLKLoginGate::Mark(FRollbackButton, tr("roll back this object"));
  connect(FRollbackButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { RollbackObject(); }); });

  FDeleteButton = MorvekSymbolButton(QString::fromUtf8("\u2717"), tr("Delete"), FToolPanel);
  FDeleteButton->setObjectName("DeleteButton");
  FDeleteButton->setToolTip(tr("Delete this object"));
  FDeleteButton->setAccessibleDescription(FDeleteButton->toolTip());
  // Deleting the object closes the editor's tab: nothing may run on the
  // editor after DeleteObject.
  connect(FDeleteButton, &QPushButton::clicked, this, [this] {
    MorvekGuarded(this, [this] {
      // One step, whatever the deletion takes along; the scope lives on the
      // stack, as the editor may be gone when it ends.
      TMorvekSession* session = GetMorvekSession();
      TMorvekHistory::TScope step(session->History(), "");
      DeleteObject();
    });
  });

  column->addWidget(FRollbackButton);
  column->addWidget(FDeleteButton);
  column->addStretch(1);
}

void TMorvekEditor::SetSession(TLKSession* session) {
  if (session && !dynamic_cast<TMorvekSession*>(session))
    // untranslated: a programming fault, never shown in normal use
    throw ELKEditorNeedsSession(LKFormat("%s needs at least a TMorvekSession.", ClassName()));
  TLKEditor::SetSession(session);
}

TLKObjectSelection* TMorvekEditor::SelectionOf(TLKBaseEditable* obj, const TLKClass* cls) {
  auto* selection = dynamic_cast<TLKObjectSelection*>(obj);
  return selection && selection->Of(cls) ? selection : nullptr;
}

void TMorvekEditor::BeginSelection(const std::vector<TLKBaseObject*>& objects,
                                   std::function<void()> reload) {
  FEditsSelection = true;
  FRollbackButton->hide();
  FDeleteButton->hide();
  FSelectionReload = std::move(reload);
  if (TMorvekSession* session = GetMorvekSession())
    FMergeEnd = session->Loader().OnMergePause.Add([this, session](TLKBaseEditable*) {
      if (!FReloadAfterMerge || session->Loader().Merging()) return;
      FReloadAfterMerge = false;
      if (FSelectionReload) FSelectionReload();
    });
  FSelectionChanged.clear();
  FSelectionChanged.reserve(objects.size());
  for (TLKBaseObject* obj : objects)
    FSelectionChanged.push_back(obj->OnChange.Add(this, &TMorvekEditor::SelectionObjectChanged));
}

void TMorvekEditor::SelectionObjectChanged(TLKBaseEditable*) {
  if (FReloadQueued) return;
  FReloadQueued = true;
  QTimer::singleShot(0, this, [this] {
    FReloadQueued = false;
    if (TMorvekSession* session = GetMorvekSession(); session && session->Loader().Merging()) {
      FReloadAfterMerge = true;
      return;
    }
    if (FSelectionReload) FSelectionReload();
  });
}

void TMorvekEditor::StoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                               const TLKVariant& value) {
  MorvekSetOnAll(*GetMorvekSession(), objects, prop, value);
}

TMorvekSession* TMorvekEditor::GetMorvekSession() const {
  auto* session = dynamic_cast<TMorvekSession*>(Session());
  if (!session)
    // untranslated: a programming fault, never shown in normal use
    throw ELKEditorNeedsSession(LKFormat("%s needs at least a TMorvekSession.", ClassName()));
  return session;
}

void TMorvekEditor::RevertObject(TMorvekObject* obj) {
  if (!obj) return;
  TMorvekSession* session = GetMorvekSession();
  if (!obj->Changed() && !session->Transaction().FindUpdateEntry(obj)) {
    RefreshEditor();
    return;
  }
  try {
    session->Tracker().RollbackObject(obj);
    RefreshEditor();
  } catch (const ELocalReloadAttempted& e) {
    LKReportError(this, e.what());
  }
}

QLabel* TMorvekEditor::CreateLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  FFieldLabels.emplace_back(label);
  return label;
}

std::vector<QLabel*> TMorvekEditor::FieldLabels() const {
  std::vector<QLabel*> out;
  for (const QPointer<QLabel>& label : FFieldLabels)
    if (label) out.push_back(label);
  return out;
}

std::vector<QWidget*> TMorvekEditor::FocusOrder() const {
  std::vector<QWidget*> order = TLKEditor::FocusOrder();
  // The header's buttons act on the whole object: after all it holds.
  std::stable_partition(order.begin(), order.end(),
                        [this](QWidget* w) { return !FToolPanel->isAncestorOf(w); });
  return order;
}

void TMorvekEditor::MarkFieldLabels() {
  const std::vector<QLabel*> labels = FieldLabels();
  for (QLabel* label : labels) {
    QWidget* field = label->buddy();
    if (!field || field->focusPolicy() != Qt::NoFocus || field->focusProxy()) continue;
    // A label's letter focuses its buddy only if the buddy takes focus; a
    // group of controls passes it on to its first (FocusIn below). Not by
    // Tab, which reaches the controls themselves.
    if (LKFocusOrderOf(field).empty()) continue;
    field->setFocusPolicy(Qt::ClickFocus);
    field->installEventFilter(this);
    FFieldGroups.insert(field);
  }
  // Given out once: a row's editor, shown as it is added, has no captions
  // of its own to mark and asks nothing of the window.
  if (std::all_of(labels.begin(), labels.end(),
                  [](QLabel* l) { return !l->buddy() || !LKMnemonicOf(l->text()).isNull(); }))
    return;
  // Those of the window around (its menus, the login bar) and all of this
  // editor's own, on pages shown or not.
  QString taken = LKMnemonicsIn(this, false);
  if (window() != this) taken += LKMnemonicsIn(window(), true);
  LKAssignMnemonics(labels, taken);
}

bool TMorvekEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* group = qobject_cast<QWidget*>(watched); group && FFieldGroups.count(group))
      if (QWidget* first = LKFirstFocusable(LKFocusOrderOf(group), group)) {
        first->setFocus(static_cast<QFocusEvent*>(event)->reason());
        return true;
      }
  return TLKEditor::eventFilter(watched, event);
}

void TMorvekEditor::showEvent(QShowEvent* event) {
  MarkFieldLabels();
  TLKEditor::showEvent(event);
}

void TMorvekEditor::PlaceToolPanel(QBoxLayout* row) {
  row->addWidget(FToolPanel, 0, Qt::AlignRight | Qt::AlignTop);
  FToolPanel->show();
}

QWidget* TMorvekEditor::CreatePropertyPanel(QGridLayout*& grid) {
  auto* panel = new QWidget(this);
  panel->setObjectName("PropertyPanel");
  // The style's margins around the labels and fields, and between label
  // and field; the tool panel stays in the top right corner.
  QStyle* style = panel->style();
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 0, 0);
  grid = new QGridLayout();
  grid->setContentsMargins(0, style->pixelMetric(QStyle::PM_LayoutTopMargin), 0,
                           style->pixelMetric(QStyle::PM_LayoutBottomMargin) / 2);
  grid->setVerticalSpacing(2);
  grid->setColumnMinimumWidth(0, MorvekLabelWidth);
  // The fields' column takes the window's width: text fields grow with it
  // (AddRow), the others keep their width at its left.
  grid->setColumnStretch(1, 1);
  row->addLayout(grid, 1);
  PlaceToolPanel(row);
  return panel;
}

QLabel* TMorvekEditor::AddRow(QGridLayout* grid, const QString& caption, QWidget* field,
                              bool tall) {
  const int row = grid->count() == 0 ? 0 : grid->rowCount();
  QLabel* label = CreateLabel(caption, grid->parentWidget());
  label->setBuddy(field);
  MorvekSetFieldWidth(field);
  if (field->accessibleName().isEmpty()) field->setAccessibleName(label->text());
  if (tall) {
    // Level with the first line of a field of several lines.
    label->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
  } else {
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }
  // A field that would grow (a text) takes the column's width; any other
  // keeps its own at the left.
  const bool grows = field->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
  grid->addWidget(field, row, 1, grows ? Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
  return label;
}
