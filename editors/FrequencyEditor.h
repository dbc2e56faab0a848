// FrequencyEditor: one line editing one frequency of a broadcast (value in
// hertz, also shown in kilohertz; modulation), which removes itself when its
// frequency goes.
#pragma once

#include "editors/MorvekEditor.h"

#include <cstdint>
#include <functional>
#include <string>

#include <QLocale>

// A frequency in hertz as listeners quote it, in kilohertz with the
// locale's grouping and decimal point and only the decimals it needs:
// 5810500 as "5,810.5 kHz" in English, "5.810,5 kHz" in German.
std::string MorvekFormatKilohertz(int32_t hertz, const QLocale& locale = QLocale());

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
  // The field's value in kHz, beside it (read-only).
  QLabel* KilohertzLabel() const { return FKilohertzLabel; }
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
  QLabel* FKilohertzLabel;
  TLKBoundComboBox* FModulationBox;
  QPushButton* FRemoveButton;
  int32_t FSeenFrequency = 0;
  std::string FSeenModulation;
};
