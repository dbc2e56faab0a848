// What File > Save transaction as writes is what the desktop's MIME type of
// saved transactions (packaging/morvek-editor.xml) recognises: its name ends
// as the file dialog offers, its root element is the one the definition
// names, within the bytes its magic looks at. Run with
// MORVEK_SAVED_TRANSACTION=PATH, it leaves the saved file there for the
// test that asks shared-mime-info itself (package.mime).
#include "app/FileCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "tests/app/SandboxForTests.h"

#include <QAction>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SavedTransactionFile : public TSandboxWindowTest {};

TEST_F(SavedTransactionFile, IsWhatTheMimeDefinitionRecognises) {
  const fs::path dir = fs::temp_directory_path() / ("morvek-saved-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "work.xml";
  const TFileDialogFn previousDialog = SetFileDialog(
      [&](QWidget*, const QString&, bool) { return QString::fromStdString(path.string()); });
  Connect();
  form->Session().Stations().First()->SetNickname("Saved for later");
  form->File().FileSaveTransaction()->trigger();
  SetFileDialog(previousDialog);
  const std::string saved = ReadFile(path);
  ASSERT_FALSE(saved.empty()) << boxes.front();

  const std::string definition =
      ReadFile(fs::path(MORVEK_SOURCE_DIR) / "packaging/morvek-editor.xml");
  // The root element it names, and the magic's reach.
  const QRegularExpression root(R"re(<root-XML namespaceURI="" localName="([^"]+)"/>)re");
  const auto rootMatch = root.match(QString::fromStdString(definition));
  ASSERT_TRUE(rootMatch.hasMatch());
  const std::string element = rootMatch.captured(1).toStdString();
  EXPECT_EQ(element, "morvek-transaction");
  const QRegularExpression magic(R"re(value="&lt;([a-z-]+)&gt;" offset="0:(\d+)")re");
  const auto magicMatch = magic.match(QString::fromStdString(definition));
  ASSERT_TRUE(magicMatch.hasMatch());
  EXPECT_EQ(magicMatch.captured(1).toStdString(), element);
  const size_t reach = magicMatch.captured(2).toULong();
  const size_t at = saved.find("<" + element + ">");
  ASSERT_NE(at, std::string::npos) << saved.substr(0, 200);
  EXPECT_LE(at, reach) << "the root element starts within the bytes the magic reads";
  // The name: the glob is the file dialog's kind of transaction files.
  EXPECT_NE(definition.find("<glob pattern=\"*.xml\"/>"), std::string::npos);

  if (const char* out = std::getenv("MORVEK_SAVED_TRANSACTION"))
    fs::copy_file(path, out, fs::copy_options::overwrite_existing);
  fs::remove_all(dir);
}

} // namespace
