#include "editors/MorvekExtendedStringEditor.h"

#include "model/MorvekObject.h"
#include "session/MorvekHistory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include <initializer_list>

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQ(const QString& s) {
  return s.toUtf8().toStdString();
}
// Sets a text only when it differs: an edit being typed into keeps its
// cursor.
void ShowText(QLineEdit* edit, const std::string& text) {
  const QString q = ToQ(text);
  if (edit->text() != q) edit->setText(q);
}
} // namespace

TMorvekExtendedStringEditor::TMorvekExtendedStringEditor(QWidget* owner) : QWidget(owner) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);

  FCaptionLabel = new QLabel(this);
  FCaptionLabel->setObjectName("CaptionLabel");
  FTextEdit = new QLineEdit(this);
  FTextEdit->setObjectName("TextEdit");
  FCaptionLabel->setBuddy(FTextEdit);
  FForeignCheckBox = new QCheckBox(this);
  FForeignCheckBox->setObjectName("ForeignCheckBox");
  FForeignCheckBox->setToolTip(tr("Has a rendering in a foreign script or language"));
  FLanguageEdit = new QLineEdit(this);
  FLanguageEdit->setObjectName("LanguageEdit");
  FLanguageEdit->setToolTip(tr("Language of the foreign rendering, a tag such as \"ru\""));
  // The inputs of the second row have no caption: what they hold shows
  // where they are empty.
  //: short for the language of the foreign rendering, shown in its empty field
  FLanguageEdit->setPlaceholderText(tr("lang"));
  // As wide as a language tag such as "mm-mm".
  FLanguageEdit->setFixedWidth(FLanguageEdit->fontMetrics().horizontalAdvance("mm-mm") + 12);
  FForeignEdit = new QLineEdit(this);
  FForeignEdit->setObjectName("ForeignEdit");
  FForeignEdit->setToolTip(tr("The rendering in a foreign script or language"));
  //: the foreign rendering, shown in its empty field
  FForeignEdit->setPlaceholderText(tr("foreign"));
  FForeignEdit->setMinimumWidth(FForeignEdit->fontMetrics().horizontalAdvance("mmmmmmmm"));

  // The caption and the plain text share the first row; the box, the
  // narrow language tag and the foreign text the second, under the text.
  grid->addWidget(FCaptionLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  grid->addWidget(FTextEdit, 0, 1, 1, 3);
  grid->addWidget(FForeignCheckBox, 1, 1);
  grid->addWidget(FLanguageEdit, 1, 2);
  grid->addWidget(FForeignEdit, 1, 3);
  grid->setColumnStretch(3, 1);
  UpdateAccessibleNames();

  connect(FTextEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  connect(FForeignCheckBox, &QCheckBox::toggled, this, [this] { StoreControls(); });
  connect(FLanguageEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  connect(FForeignEdit, &QLineEdit::textChanged, this, [this] { StoreControls(); });
  // Every keystroke is stored; the keystrokes of one field are one step of
  // the history, which ends when the field's editing does.
  for (QLineEdit* e : {FTextEdit, FLanguageEdit, FForeignEdit})
    connect(e, &QLineEdit::editingFinished, this, [] { TMorvekHistory::EndTyping(); });
}

QString TMorvekExtendedStringEditor::Caption() const {
  return FCaptionLabel->text();
}

void TMorvekExtendedStringEditor::SetCaption(const QString& caption) {
  FCaptionLabel->setText(caption);
  FCaptionLabel->setVisible(!caption.isEmpty());
  UpdateAccessibleNames();
}

void TMorvekExtendedStringEditor::SetAccessibleBaseName(const QString& name) {
  setAccessibleName(name);
  UpdateAccessibleNames();
}

void TMorvekExtendedStringEditor::UpdateAccessibleNames() {
  const QString base = Caption().isEmpty() ? accessibleName() : Caption();
  // Named after the field they belong to where it has a name (%1).
  auto name = [&](const QString& alone, const QString& named) {
    return base.isEmpty() ? alone : named.arg(base);
  };
  FTextEdit->setAccessibleName(base.isEmpty() ? tr("Text") : base);
  FForeignCheckBox->setAccessibleName(
      name(tr("Has foreign rendering"), tr("%1 has foreign rendering")));
  FLanguageEdit->setAccessibleName(
      name(tr("Foreign rendering language"), tr("%1 foreign rendering language")));
  FForeignEdit->setAccessibleName(name(tr("Foreign rendering"), tr("%1 foreign rendering")));
  for (QWidget* w : std::initializer_list<QWidget*>{FForeignCheckBox, FLanguageEdit, FForeignEdit})
    w->setAccessibleDescription(w->toolTip());
}

void TMorvekExtendedStringEditor::SetExtendedString(TExtendedString* value) {
  if (value == FExtendedString) return;
  StoreControls();
  FExtendedString = value;
  ReloadControls();
}

void TMorvekExtendedStringEditor::ForgetExtendedString() {
  FExtendedString = nullptr;
  ReloadControls();
}

void TMorvekExtendedStringEditor::ReloadControls() {
  // Loading writes nothing back.
  FLoading = true;
  if (FExtendedString) {
    FTextEdit->setEnabled(true);
    ShowText(FTextEdit, FExtendedString->SimpleValue());
    FForeignCheckBox->setEnabled(true);
    FForeignCheckBox->setChecked(!FExtendedString->ForeignLang().empty());
    ShowText(FLanguageEdit, FExtendedString->ForeignLang());
    ShowText(FForeignEdit, FExtendedString->ForeignValue());
  } else {
    FTextEdit->setEnabled(false);
    FForeignCheckBox->setEnabled(false);
    FForeignCheckBox->setChecked(false);
    FTextEdit->clear();
    FLanguageEdit->clear();
    FForeignEdit->clear();
  }
  FLanguageEdit->setEnabled(FForeignCheckBox->isChecked());
  FForeignEdit->setEnabled(FForeignCheckBox->isChecked());
  FLoading = false;
}

void TMorvekExtendedStringEditor::StoreControls() {
  if (FLoading || !FExtendedString) return;
  TExtendedString* s = FExtendedString;
  const std::string simple = s->SimpleValue(), foreign = s->ForeignValue(), lang = s->ForeignLang();
  const bool checked = FForeignCheckBox->isChecked();
  FLanguageEdit->setEnabled(checked);
  FForeignEdit->setEnabled(checked);
  FStoring = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FStoring};
  TMorvekHistory::TTyping typing(this);
  s->SetSimpleValue(FromQ(FTextEdit->text()));
  if (checked) {
    s->SetForeignValue(FromQ(FForeignEdit->text()));
    s->SetForeignLang(FromQ(FLanguageEdit->text()));
  } else {
    s->SetForeignValue(std::string());
    s->SetForeignLang(std::string());
  }
  const bool changed =
      s->SimpleValue() != simple || s->ForeignValue() != foreign || s->ForeignLang() != lang;
  if (changed && OnStringChanged) OnStringChanged();
}
