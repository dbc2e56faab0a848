#include "editors/FrequencyEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

std::string MorvekFormatKilohertz(int32_t hertz, const QLocale& locale) {
  // Whole kilohertz and the hertz as decimals, in integers: no rounding.
  const int64_t magnitude = hertz < 0 ? -static_cast<int64_t>(hertz) : hertz;
  QString out = locale.toString(static_cast<qlonglong>(magnitude / 1000));
  if (hertz < 0) out.prepend(locale.negativeSign());
  if (const int64_t rest = magnitude % 1000; rest != 0) {
    QString decimals = QString::number(rest).rightJustified(3, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
      decimals.chop(1);
    out += locale.decimalPoint() + decimals;
  }
  return TFrequencyEditor::tr("%1 kHz").arg(out).toStdString();
}

LK_IMPLEMENT_EDITOR(TFrequencyEditor, TMorvekEditor)

TFrequencyEditor::TFrequencyEditor(QWidget* owner) : TMorvekEditor(owner) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // The whole range of the property: any frequency stored can be shown.
  FFrequencyField = new TLKBoundSpinEdit("Frequency", this); // untranslated: a property name
  FFrequencyField->setObjectName("FrequencyField");
  FFrequencyField->setAccessibleName(tr("Frequency"));
  FFrequencyField->setMinimumWidth(150);
  FUnitLabel = new QLabel(tr("Hz"), this);
  FUnitLabel->setObjectName("UnitLabel");
  FUnitLabel->setContentsMargins(2, 0, 2, 0);
  FUnitLabel->setMinimumWidth(24);
  // As listeners quote it; follows the field as it is typed.
  FKilohertzLabel = new QLabel(this);
  FKilohertzLabel->setObjectName("KilohertzLabel");
  FKilohertzLabel->setAccessibleName(tr("Frequency in kHz"));
  FKilohertzLabel->setContentsMargins(4, 0, 8, 0);
  // Room for any shortwave frequency; a larger one takes the row's slack.
  FKilohertzLabel->setMinimumWidth(
      FKilohertzLabel->fontMetrics().horizontalAdvance(
          QString::fromStdString(MorvekFormatKilohertz(99999999))) + 12);
  connect(FFrequencyField, &QSpinBox::valueChanged, this, [this](int hertz) {
    FKilohertzLabel->setText(QString::fromStdString(MorvekFormatKilohertz(hertz)));
  });
  FKilohertzLabel->setText(QString::fromStdString(MorvekFormatKilohertz(FFrequencyField->value())));
  // A modulation the list does not know can still be shown and typed.
  FModulationBox = new TLKBoundComboBox("Modulation", this); // untranslated: a property name
  FModulationBox->setObjectName("ModulationBox");
  FModulationBox->setAccessibleName(tr("Modulation"));
  FModulationBox->setEditable(true);
  FModulationBox->setInsertPolicy(QComboBox::NoInsert);
  FModulationBox->setMinimumWidth(150);
  FRemoveButton = MorvekSymbolButton(QString::fromUtf8("\u2717"), tr("Remove frequency"), this);
  FRemoveButton->setObjectName("RemoveButton");
  FRemoveButton->setToolTip(tr("Remove this frequency"));
  // A square as tall as the row.
  const int side = std::max(FRemoveButton->height(), FModulationBox->sizeHint().height());
  FRemoveButton->setFixedSize(side, side);

  row->addWidget(FFrequencyField);
  row->addWidget(FUnitLabel);
  row->addWidget(FKilohertzLabel);
  row->addWidget(FModulationBox);
  row->addStretch(1);
  row->addWidget(FRemoveButton);
  setMinimumWidth(FFrequencyField->minimumWidth() + FUnitLabel->minimumWidth() +
                  FKilohertzLabel->minimumWidth() + FModulationBox->minimumWidth() + side);

  connect(FFrequencyField, &QSpinBox::editingFinished, this, [this] { CheckChanged(); });
  connect(FModulationBox, &QComboBox::activated, this, [this] { CheckChanged(); });
  // Typed text counts once editing is done, like in a bound edit.
  connect(FModulationBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (FFrequency && FModulationBox->currentText().toStdString() != FFrequency->Modulation())
      FModulationBox->SaveToProperty();
    CheckChanged();
  });
  connect(FRemoveButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { RemoveFrequency(); }); });
}

void TFrequencyEditor::BeginEdit(TLKBaseEditable* obj) {
  if (!obj || !obj->InheritsFrom(TFrequency::StaticClass()))
    RaiseCannotEdit(obj ? obj->ClassType() : nullptr);
  TMorvekSession* session = GetMorvekSession();
  TMorvekEditor::BeginEdit(obj);
  FFrequencyGone.Reset();
  FFrequency = static_cast<TFrequency*>(obj);
  // FFrequency is a plain pointer: this notice is what clears it when the object goes.
  FFrequencyGone = FFrequency->OnDestruction.Add(this, &TFrequencyEditor::FrequencyDestroyed);
  FFrequencyField->SetLinkedObject(FFrequency);
  FModulationBox->ClearItems();
  for (const std::string& modulation : session->Modulations())
    FModulationBox->AddValueItem(modulation);
  FModulationBox->SetLinkedObject(FFrequency);
  // The values at binding are what CheckChanged compares with; without them a first visit to a
  // field could count as a change.
  Remember();
}

void TFrequencyEditor::EndEdit() {
  FFrequencyGone.Reset();
  TMorvekEditor::EndEdit();
}

void TFrequencyEditor::ReloadControls() {
  // A control with the focus is left alone, so that a reload does not overwrite what is being
  // typed.
  if (!FFrequencyField->hasFocus()) FFrequencyField->LoadFromProperty();
  if (!FModulationBox->hasFocus()) FModulationBox->LoadFromProperty();
  Remember();
}

void TFrequencyEditor::Remember() {
  if (!FFrequency) return;
  FSeenFrequency = FFrequency->Frequency();
  FSeenModulation = FFrequency->Modulation();
}

void TFrequencyEditor::CheckChanged() {
  if (!FFrequency) return;
  if (FFrequency->Frequency() == FSeenFrequency && FFrequency->Modulation() == FSeenModulation)
    return;
  // Remembered before the callback, so that a check it sets off finds nothing new.
  Remember();
  if (OnFrequencyChanged) OnFrequencyChanged(this);
}

void TFrequencyEditor::RemoveFrequency() {
  // Its destruction removes this row (FrequencyDestroyed).
  if (FFrequency) FFrequency->Free();
}

void TFrequencyEditor::FrequencyDestroyed(TLKBaseEditable* sender) {
  if (sender != FFrequency) return;
  // Told while FFrequency is still set, so that the receiver can ask the row which frequency is
  // going.
  if (OnFrequencyDeleting) OnFrequencyDeleting(this);
  FFrequencyGone.Reset();
  // Until the row is disposed of, late signals of its widgets end at the null checks.
  FFrequency = nullptr;
  // Possibly called from this row's own remove button: the widget goes once
  // the click is done.
  MorvekDisposeLater(this);
}
