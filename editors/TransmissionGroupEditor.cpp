/*
 * Shows one transmission group as a row: move and remove buttons, then one string editor per field
 * of a class table. The item editors are created only once both a group and a class table are set,
 * so whichever of SetGroup and SetClassTable comes second creates and binds them. An edit in one
 * of them reaches the group as a change notice. When the group is destroyed, the row unbinds,
 * tells its owner through OnGroupDeleting and then disposes of itself.
 */
#include "editors/TransmissionGroupEditor.h"

#include "editors/MorvekEditor.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

TTransmissionGroupEditor::TTransmissionGroupEditor(QWidget* owner) : QWidget(owner) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);

  // A block at the left: up above down, the tall remove button beside them.
  auto* block = new QGridLayout();
  block->setContentsMargins(0, 0, 0, 0);
  block->setSpacing(0);
  FUpButton = MorvekSymbolButton(QString::fromUtf8("\u2191"), tr("Move group up"), this);
  FUpButton->setObjectName("UpButton");
  FDownButton = MorvekSymbolButton(QString::fromUtf8("\u2193"), tr("Move group down"), this);
  FDownButton->setObjectName("DownButton");
  FRemoveButton = MorvekSymbolButton(QString::fromUtf8("\u2717"), tr("Remove group"), this);
  FRemoveButton->setObjectName("RemoveButton");
  FRemoveButton->setToolTip(tr("Remove this group"));
  // The block has no spacing, so two button heights fill exactly the two grid rows this button
  // spans.
  FRemoveButton->setFixedHeight(2 * FUpButton->height());
  block->addWidget(FUpButton, 0, 0);
  block->addWidget(FDownButton, 1, 0);
  block->addWidget(FRemoveButton, 0, 1, 2, 1);
  row->addLayout(block);
  row->setAlignment(block, Qt::AlignTop);

  FItems = new QWidget(this);
  FItems->setObjectName("Items");
  auto* items = new QHBoxLayout(FItems);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(4);
  row->addWidget(FItems, 0, Qt::AlignTop);
  row->addStretch(1);
  setMinimumHeight(std::max(50, FRemoveButton->height()));

  // The event member is read at the click, not here, so the owner may assign it after
  // construction.
  connect(FUpButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { MoveClicked(FUpButton, OnButtonUpClick); }); });
  connect(FDownButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { MoveClicked(FDownButton, OnButtonDownClick); }); });
  connect(FRemoveButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { RemoveGroup(); }); });
}

std::vector<QWidget*> TTransmissionGroupEditor::FocusOrder() const {
  std::vector<QWidget*> order = LKVisualFocusOrder(FItems);
  for (QWidget* button : {FUpButton, FDownButton, FRemoveButton})
    order.push_back(button);
  return order;
}

TTransmissionGroupEditor::~TTransmissionGroupEditor() {
  // Unbinds the item editors while the members still exist; QWidget deletes the remaining children
  // only after this body has run.
  SetGroup(nullptr);
}

void TTransmissionGroupEditor::SetGroup(TTransmissionGroup* group) {
  if (group == FGroup) return;
  if (FGroup) {
    // The old editors are bound to the old group's strings, so they go before FGroup changes.
    DestroyItemEditors();
    FGroupGone.Reset();
  }
  FGroup = group;
  // Subscribed even without a class table, so that FGroup is cleared when the group goes.
  if (FGroup)
    FGroupGone = FGroup->OnDestruction.Add(this, &TTransmissionGroupEditor::GroupDestroyed);
  if (FGroup && FClassTable) {
    CreateItemEditors();
    BindItemEditors();
  }
}

void TTransmissionGroupEditor::SetClassTable(TTransmissionClassTable* table) {
  if (table == FClassTable) return;
  // The number of editors and their captions come from the table, so another table means new
  // editors.
  DestroyItemEditors();
  FTableGone.Reset();
  FClassTable = table;
  // Should the table go first, the row keeps its item editors: the items
  // outlive it.
  if (FClassTable)
    FTableGone = FClassTable->OnDestruction.Add([this](TLKBaseEditable*) {
      FTableGone.Reset();
      // A later SetGroup then creates nothing from a table that is gone. The present editors stay
      // until the group or the table is next replaced.
      FClassTable = nullptr;
    });
  if (FGroup && FClassTable) {
    CreateItemEditors();
    BindItemEditors();
  }
}

void TTransmissionGroupEditor::CreateItemEditors() {
  // Expects FItemEditors to be empty: the position of an editor in it is its field index, which
  // BindItemEditors uses as the item index.
  for (int i = 0; i < FClassTable->FieldCount(); ++i) {
    auto* editor = new TMorvekExtendedStringEditor(FItems);
    editor->setObjectName("ItemEditor");
    editor->SetCaption(Text(FClassTable->GetField(i)->Name()));
    editor->OnStringChanged = [this] { ItemChanged(); };
    FItemEditors.push_back(editor);
  }
}

void TTransmissionGroupEditor::BindItemEditors() {
  auto* items = static_cast<QHBoxLayout*>(FItems->layout());
  for (size_t i = 0; i < FItemEditors.size(); ++i) {
    TMorvekExtendedStringEditor* editor = FItemEditors[i];
    const int index = static_cast<int>(i);
    // A group may hold fewer items than the table has fields: with three fields and two items, the
    // third editor is bound to null.
    editor->SetExtendedString(index < FGroup->ItemCount() ? &FGroup->GetItem(index)->Value()
                                                          : nullptr);
    MorvekSetFieldWidth(editor);
    items->addWidget(editor, 0, Qt::AlignTop);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    editor->show();
  }
}

void TTransmissionGroupEditor::DestroyItemEditors() {
  std::vector<TMorvekExtendedStringEditor*> editors;
  // The member list is empty before the first editor is touched, so code reached from the loop
  // finds no editor that is on its way out.
  editors.swap(FItemEditors);
  for (TMorvekExtendedStringEditor* editor : editors) {
    // Unbound first: the strings may be going.
    editor->OnStringChanged = nullptr;
    editor->ForgetExtendedString();
    MorvekDisposeLater(editor);
  }
}

void TTransmissionGroupEditor::ItemChanged() {
  if (FGroup) FGroup->NotifyChange();
}

void TTransmissionGroupEditor::RemoveGroup() {
  // Its destruction removes this row (GroupDestroyed).
  if (FGroup) FGroup->Free();
}

void TTransmissionGroupEditor::GroupDestroyed(TLKBaseEditable* sender) {
  if (sender != FGroup) return;
  // The group is still whole here, as Free announces before it deletes. The owner's handler then
  // sees a row whose Group() is null.
  SetGroup(nullptr);
  if (OnGroupDeleting) OnGroupDeleting(this);
  // Possibly called from this row's own remove button: the widget goes once
  // the click is done.
  MorvekDisposeLater(this);
}

void TTransmissionGroupEditor::MoveClicked(
    QPushButton* button, const std::function<void(TTransmissionGroupEditor*)>& event) {
  // Taken in the button's own coordinates, so the point stays right wherever the row moves.
  const QPoint centre(button->width() / 2, button->height() / 2);
  QPointer<QPushButton> guard(button);
  if (event) event(this);
  // The handler may have destroyed the row and its buttons; the guard is null then.
  if (!guard) return;
  // The owner has moved this row: its new place counts once the layout has
  // run.
  if (QWidget* parent = parentWidget())
    if (QLayout* layout = parent->layout()) layout->activate();
  QCursor::setPos(button->mapToGlobal(centre));
}
