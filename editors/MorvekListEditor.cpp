/*
 * Runs an editor and the table inside it in step. Beginning, refreshing and enabling reach the
 * base editor first, disabling reaches the table first; these use the table directly, so it must
 * be set before them. Focus starts at the list when it can be shown, with search fields ahead of
 * it in the tab order.
 */
#include "editors/MorvekListEditor.h"

#include "framework/widgets/LKListFilter.h"

#include <QLineEdit>

#include <algorithm>

TMorvekListEditor::TMorvekListEditor(QWidget* owner) : TMorvekEditor(owner) {}

void TMorvekListEditor::BeginEdit(TLKBaseEditable* obj) {
  TMorvekEditor::BeginEdit(obj);
  // The session comes first: the table's BeginEdit requires one.
  FListTable->SetSession(GetMorvekSession());
  FListTable->BeginEdit(nullptr);
}

void TMorvekListEditor::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  FListTable->RefreshEditor();
}

void TMorvekListEditor::DisableEditor() {
  FListTable->DisableEditor();
  TMorvekEditor::DisableEditor();
}

void TMorvekListEditor::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FListTable->EnableEditor();
}

std::vector<QWidget*> TMorvekListEditor::FocusOrder() const {
  std::vector<QWidget*> order = TMorvekEditor::FocusOrder();
  std::vector<QWidget*> first;
  for (TLKListFilter* filter : findChildren<TLKListFilter*>())
    first.push_back(filter->Field());
  if (FListTable) first.push_back(FListTable->ListView());
  // With one filter, its field ranks 0, the list 1 and everything else 2; the stable sort then
  // leaves the rest in the base's order.
  auto rank = [&first](QWidget* w) {
    const auto it = std::find(first.begin(), first.end(), w);
    return it == first.end() ? first.size() : size_t(it - first.begin());
  };
  std::stable_sort(order.begin(), order.end(),
                   [&rank](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
  return order;
}

QWidget* TMorvekListEditor::FirstFocus() const {
  if (FListTable && FListTable->ListView()->isVisibleTo(this)) return FListTable->ListView();
  return TMorvekEditor::FirstFocus();
}
