// FrequencyEditor: one line editing one frequency of a broadcast (value in
// hertz, modulation), which removes itself when its frequency goes.
#pragma once

#include "editors/MorvekEditor.h"

#include <functional>

class TFrequencyEditor : public TMorvekEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // Binds the editor to a frequency; anything else is refused.
  void BeginEdit(TLKBaseEditable* obj) override;
  void EndEdit() override;

  // Shows the frequency's values again.
  void ReloadControls();
  // Destroys the bound frequency; its row goes with it.
  void RemoveFrequency();

  TFrequency* Frequency() const { return FFrequency; }
  TLKBoundSpinEdit* FrequencyField() const { return FFrequencyField; }
  QLabel* UnitLabel() const { return FUnitLabel; }
  TLKBoundComboBox* ModulationBox() const { return FModulationBox; }
  QPushButton* RemoveButton() const { return FRemoveButton; }

  // Fired just before the editor removes itself (its frequency is going).
  std::function<void(TFrequencyEditor* sender)> OnFrequencyDeleting;
  // Fired after an input changed the frequency's value or modulation: a
  // frequency has no change flag of its own, its owner must be told.
  std::function<void(TFrequencyEditor* sender)> OnFrequencyChanged;

protected:
  explicit TFrequencyEditor(QWidget* owner);

private:
  void FrequencyDestroyed(TLKBaseEditable* sender);
  // Tells OnFrequencyChanged when the values differ from those last seen.
  void CheckChanged();
  void Remember();

  TFrequency* FFrequency = nullptr;
  TLKSubscription FFrequencyGone;
  TLKBoundSpinEdit* FFrequencyField;
  QLabel* FUnitLabel;
  TLKBoundComboBox* FModulationBox;
  QPushButton* FRemoveButton;
  int32_t FSeenFrequency = 0;
  std::string FSeenModulation;
};
