// The editor's command line: what starts the editor (with or without a
// transaction file), what only prints, and what is refused.

#include "app/CommandLine.h"

#include "MorvekVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "morvek-editor");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct TStartCase {
  std::vector<const char*> Args;
  std::optional<std::string> File;
};

// Everything that starts the editor: Qt's options are skipped with their
// values, whichever form they take, and are never taken for FILE.
const TStartCase kStartCases[] = {
    {{}, std::nullopt},
    {{"saved.xml"}, "saved.xml"},
    {{"-"}, "-"},
    {{"--", "--help"}, "--help"},
    {{"--", "-x"}, "-x"},
    {{"-platform", "offscreen"}, std::nullopt},
    {{"--platform", "offscreen", "saved.xml"}, "saved.xml"},
    {{"-session", "1234abcd", "-style", "Fusion"}, std::nullopt},
    {{"-style=Fusion", "saved.xml"}, "saved.xml"},
    {{"saved.xml", "-stylesheet", "a.qss"}, "saved.xml"},
    {{"-reverse", "saved.xml"}, "saved.xml"},
    {{"-display", ":1", "-geometry", "800x600", "-name", "x"}, std::nullopt},
};

TEST(CommandLine, StartsTheEditorAndHandsOnTheFile) {
  for (const TStartCase& c : kStartCases) {
    std::string shown;
    for (const char* a : c.Args)
      shown += std::string(a) + " ";
    SCOPED_TRACE("args: " + shown);
    const TCommandLine result = Parse(c.Args);
    EXPECT_TRUE(result.Start);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.ErrorOutput, "");
    EXPECT_EQ(result.TransactionFile, c.File);
  }
}

TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndEndWithZero) {
  const std::string version = std::string("morvek-editor ") + MORVEK_VERSION + "\n";
  const struct {
    std::vector<const char*> Args;
    std::string Output;
  } cases[] = {
      {{"--help"}, CommandLineHelp()},
      {{"-h"}, CommandLineHelp()},
      {{"saved.xml", "--help"}, CommandLineHelp()},
      {{"--version"}, version},
      {{"-platform", "offscreen", "--version"}, version},
      // The first of the two wins, as it is read first.
      {{"--version", "--help"}, version},
      {{"--help", "--bogus"}, CommandLineHelp()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.front());
    const TCommandLine result = Parse(c.Args);
    EXPECT_FALSE(result.Start);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, c.Output);
    EXPECT_EQ(result.ErrorOutput, "");
  }
}

TEST(CommandLine, MisuseEndsWithTwoAndAOneLineErrorBeforeTheUsage) {
  const struct {
    std::vector<const char*> Args;
    std::string Error;
  } cases[] = {
      {{"--bogus"}, "morvek-editor: unknown option --bogus"},
      {{"-x", "--help"}, "morvek-editor: unknown option -x"},
      {{"--version=2"}, "morvek-editor: unknown option --version=2"},
      {{"-reverse=1"}, "morvek-editor: unknown option -reverse=1"},
      {{"a.xml", "b.xml"}, "morvek-editor: more than one FILE given: a.xml and b.xml"},
      {{"-platform"}, "morvek-editor: option -platform needs a value"},
      {{"saved.xml", "--session"}, "morvek-editor: option --session needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    const TCommandLine result = Parse(c.Args);
    EXPECT_FALSE(result.Start);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.ErrorOutput, c.Error + "\n" + CommandLineHelp());
  }
}

TEST(CommandLine, HelpNamesEveryOptionItReads) {
  const std::string help = CommandLineHelp();
  EXPECT_TRUE(help.starts_with("Usage: morvek-editor [options] [FILE]\n"));
  for (const char* option : {"--help", "-h,", "--version", "FILE", "-platform", "-session"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
