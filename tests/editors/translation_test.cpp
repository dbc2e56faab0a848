// The views and editors in another language: what is marked for the
// translators reaches the screen in their words, under the context it was
// marked with, while property and object names stay as they are.
#include "editors/MorvekControls.h"
#include "editors/StationEditor.h"
#include "tests/MarkingTranslator.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Translates every text of the given contexts into "<text>", and the zone
// of a time so that it comes first, as a language may put it.
class TPseudoTranslator : public TMarkingTranslator {
public:
  using TMarkingTranslator::TMarkingTranslator;
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    const QString marked = TMarkingTranslator::translate(context, source, disambiguation, n);
    if (!marked.isNull() && std::string(context) == "MorvekUnixTime" &&
        std::string(source) == "%1 UTC")
      return QStringLiteral("UTC: %1");
    return marked;
  }
};

std::vector<std::string> Captions(TLKRTTITable* view) {
  std::vector<std::string> out;
  for (int c = 0; c < view->ListView()->ColumnCount(); ++c)
    out.push_back(view->ListView()->Column(c)->Caption());
  return out;
}

std::vector<std::string> Bracketed(std::vector<std::string> texts) {
  for (std::string& t : texts)
    t = "<" + t + ">";
  return texts;
}

// A view bound to a session that is never asked anything over the network:
// its columns are made as it binds.
class TBoundView {
public:
  explicit TBoundView(const TLKEditorClass* cls) : View(cls->Create(nullptr)) {
    auto* view = static_cast<TMorvekRTTITable*>(View.get());
    view->SetSession(Session.get());
    view->BeginEdit(nullptr);
  }
  TLKRTTITable* operator->() const { return static_cast<TLKRTTITable*>(View.get()); }
  TLKRTTITable* get() const { return static_cast<TLKRTTITable*>(View.get()); }

private:
  std::unique_ptr<TMorvekSession> Session =
      std::make_unique<TMorvekSession>(nullptr, [] { return std::string("http://127.0.0.1:9/"); });
  std::unique_ptr<TLKEditor> View;
};

} // namespace

TEST(TranslatedViews, ColumnCaptionsComeFromTheirTablesContext) {
  struct TCase {
    const char* context;
    const TLKEditorClass* view;
    std::vector<std::string> english;
  };
  const std::vector<TCase> cases = {
      {"TMorvekStationTable", TMorvekStationTable::StaticEditorClass(),
       {"ID", "EnigmaID", "MorvekID", "Nickname", "Description"}},
      {"TMorvekBroadcastTable", TMorvekBroadcastTable::StaticEditorClass(),
       {"ID", "Type", "Start", "End"}},
      {"TMorvekTransmissionTable", TMorvekTransmissionTable::StaticEditorClass(),
       {"ID", "Class", "Callsign", "F.Callsign", "Timestamp", "RecordingURL", "Remarks"}},
      {"TMorvekTransmissionClassTable", TMorvekTransmissionClassTable::StaticEditorClass(),
       {"ID", "Display Name"}},
      {"TMorvekTransactionTable", TMorvekTransactionTable::StaticEditorClass(),
       {"Kind", "Target class", "Target ID", "Description"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.context);
    EXPECT_EQ(Captions(TBoundView(c.view).get()), c.english) << "without a translation";
    {
      // Another context's translations change nothing here.
      TPseudoTranslator other({"TMorvekRTTITable", "TLKRTTITable"});
      EXPECT_EQ(Captions(TBoundView(c.view).get()), c.english);
    }
    TPseudoTranslator own({c.context});
    TBoundView view(c.view);
    EXPECT_EQ(Captions(view.get()), Bracketed(c.english));
    // The columns still show their properties.
    for (int col = 0; col < view->ListView()->ColumnCount(); ++col)
      EXPECT_GE(view->ListView()->Column(col)->Tag(), 0) << "column " << col;
    // The header the user reads shows the same.
    const QAbstractItemModel* model = view->ListView()->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(),
              "<" + c.english[0] + ">");
  }
}

TEST(TranslatedViews, TimesCarryTheZoneInTheUsersWordsAndReadBack) {
  TPseudoTranslator zone({"MorvekUnixTime"});
  EXPECT_EQ(MorvekTimeCellText("1000000000", false), "UTC: 2001-09-09T01:46:40");
  EXPECT_EQ(MorvekTimeCellText("0", true), "<undefined>");
  // What the lists show sorts as a time; the English form is read too.
  const std::vector<std::pair<std::string, int64_t>> read = {
      {"UTC: 2001-09-09T01:46:40", 1000000000},
      {"  UTC:   2001-09-09T01:46:40 ", 1000000000},
      {"2001-09-09T01:46:40 UTC", 1000000000},
      {"2001-09-09T01:46:40", 1000000000},
  };
  for (const auto& [text, seconds] : read) {
    int64_t value = 0;
    EXPECT_TRUE(MorvekParseUnixTime(text, value)) << text;
    EXPECT_EQ(value, seconds) << text;
  }
  for (const std::string bad : {"UTC: ", "UTC: 2001-09-09T01:46:40 UTC", "<undefined>"}) {
    int64_t value = 0;
    EXPECT_FALSE(MorvekParseUnixTime(bad, value)) << bad;
  }
}

TEST(TranslatedEditors, StationFieldsShowTranslatedCaptionsOverTheirOwnProperties) {
  TPseudoTranslator station({"TStationEditor"});
  std::unique_ptr<TStationEditor> editor(LKCreateEditor<TStationEditor>());
  std::vector<std::string> labels;
  for (QLabel* label : editor->FieldLabels())
    labels.push_back(label->text().toStdString());
  EXPECT_EQ(labels, Bracketed({"Enigma ID", "Morvek ID", "Nickname", "Description", "Location",
                               "Status"}));
  // The fields stay bound to the properties, under their own names.
  EXPECT_EQ(editor->Edit(2)->PropertyName(), "Nickname");
  EXPECT_EQ(editor->Edit(2)->objectName().toStdString(), "ENickname");
  EXPECT_EQ(editor->DescriptionEdit()->PropertyName(), "Description");
  // A label names its field for assistive technology as it reads.
  EXPECT_EQ(editor->Edit(4)->accessibleName().toStdString(), "<Location>");
}
