// File › Export chart… in the main window: enabled exactly while a station's
// Schedule page shows, and writing the chart where the file dialog says.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "editors/SchedulePage.h"
#include "editors/StationEditor.h"
#include "tests/app/SandboxForTests.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ScheduleWindowTest : public TSandboxWindowTest {
protected:
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    Connect();
    previousDialog = SetFileDialog([this](QWidget*, const QString& title, bool forSaving) {
      titles.push_back(title.toStdString());
      EXPECT_TRUE(forSaving);
      return fileName;
    });
  }
  void TearDown() override {
    SetFileDialog(previousDialog);
    TSandboxWindowTest::TearDown();
  }
  TStationEditor* OpenStation() {
    TStation* station = form->Session().Stations().First();
    TMorvekEditorTab* tab = form->Tabs().OpenEditor(TStationEditor::StaticEditorClass(), station);
    Settle();
    return tab ? qobject_cast<TStationEditor*>(tab->Editor()) : nullptr;
  }
  bool ExportEnabled() {
    Settle();
    return form->File().FileExportChart()->isEnabled();
  }

  TFileDialogFn previousDialog;
  QString fileName;
  std::vector<std::string> titles;
};

} // namespace

TEST_F(ScheduleWindowTest, ExportChartIsEnabledWhileAScheduleShowsAndWritesPngAndSvg) {
  EXPECT_FALSE(ExportEnabled());
  TStationEditor* editor = OpenStation();
  ASSERT_NE(editor, nullptr);
  const int stationTab = form->Tabs().Pages()->currentIndex();
  EXPECT_FALSE(ExportEnabled()); // the table page shows
  editor->BroadcastPages()->setCurrentWidget(editor->SchedulePage());
  EXPECT_TRUE(ExportEnabled());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  fileName = dir.filePath("schedule"); // no suffix: a PNG
  form->File().FileExportChart()->trigger();
  Settle();
  ASSERT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(titles, std::vector<std::string>{"Export chart"});
  QImage image;
  EXPECT_TRUE(image.load(dir.filePath("schedule.png"), "PNG"));
  EXPECT_FALSE(image.isNull());

  fileName = dir.filePath("schedule.svg");
  form->File().FileExportChart()->trigger();
  Settle();
  EXPECT_TRUE(QSvgRenderer(fileName).isValid());

  // A folder that is not there: the error box says so.
  fileName = dir.filePath("missing/schedule.png");
  form->File().FileExportChart()->trigger();
  Settle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("missing/schedule.png"), std::string::npos) << boxes[0];

  // Another tab, or the table page: nothing to export.
  form->Tabs().Pages()->setCurrentIndex(0);
  EXPECT_FALSE(ExportEnabled());
  form->Tabs().Pages()->setCurrentIndex(stationTab);
  EXPECT_TRUE(ExportEnabled());
  editor->BroadcastPages()->setCurrentIndex(0);
  EXPECT_FALSE(ExportEnabled());
}
