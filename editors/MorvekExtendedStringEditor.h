// MorvekExtendedStringEditor: the control that edits an extended string
// (a plain value and an optional foreign rendering) among an editor's fields.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class TExtendedString;

// Edits one TExtendedString: its plain value on the first row, beside the
// caption; below it a check box that says whether there is a foreign
// rendering, the rendering's language tag and the rendering itself. Every
// change of an input is written into the string at once. The control never
// owns the string; its host assigns another one (or none) before the string
// goes.
class TMorvekExtendedStringEditor : public QWidget {
  Q_OBJECT
public:
  explicit TMorvekExtendedStringEditor(QWidget* owner = nullptr);

  QString Caption() const;
  void SetCaption(const QString& caption);
  // The name assistive technology gives the inputs when there is no
  // caption (the host shows its own label).
  void SetAccessibleBaseName(const QString& name);
  TExtendedString* ExtendedString() const { return FExtendedString; }
  // Writes the inputs into the string held so far, then shows value.
  void SetExtendedString(TExtendedString* value);
  // Lets go of the string without writing to it (it is being destroyed).
  void ForgetExtendedString();
  // Shows the string's values again; writes nothing.
  void ReloadControls();
  // Writes the inputs into the string.
  void StoreControls();
  // True while the inputs are being written into the string.
  bool Storing() const { return FStoring; }

  // Called after an input has changed a part of the string.
  std::function<void()> OnStringChanged;

  QLabel* CaptionLabel() const { return FCaptionLabel; }
  QLineEdit* TextEdit() const { return FTextEdit; }
  QCheckBox* ForeignCheckBox() const { return FForeignCheckBox; }
  QLineEdit* LanguageEdit() const { return FLanguageEdit; }
  QLineEdit* ForeignEdit() const { return FForeignEdit; }

private:
  void UpdateAccessibleNames();
  QLabel* FCaptionLabel;
  QLineEdit* FTextEdit;
  QCheckBox* FForeignCheckBox;
  QLineEdit* FLanguageEdit;
  QLineEdit* FForeignEdit;
  TExtendedString* FExtendedString = nullptr;
  bool FLoading = false;
  bool FStoring = false;
};
