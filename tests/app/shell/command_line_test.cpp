// The editor's command line: what starts the editor (with or without a
// transaction file), what only prints, and what is refused.

#include "app/CommandLine.h"

#include "MorvekVersion.h"
#include "tests/CoreTranslatorForTest.h"

#include <gtest/gtest.h>

#include <map>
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

// The English help, exactly: it is put together from translatable
// paragraphs and rows, which must join to this text.
TEST(CommandLine, HelpReadsInEnglishAsWritten) {
  EXPECT_EQ(CommandLineHelp(), R"(Usage: morvek-editor [options] [FILE]

Edits the stations, broadcasts and transmissions of the Morvek database of
shortwave numbers stations through its API, and uploads the changes as one
transaction.

Arguments:
  FILE            a saved transaction (File > Save transaction as...) or a
                  kept journal, opened after start as File > Open
                  transaction... opens it; its changes are applied after
                  the next Connect

Options:
  -h, --help      show this text and exit
  --version       show the version and exit

Qt's own options, such as -platform NAME, -style NAME and -session ID, are
passed on to Qt.

Settings are kept in $XDG_CONFIG_HOME/morvek-editor/config.xml (else
~/.config/morvek-editor/config.xml); unsent changes in a journal in
$XDG_DATA_HOME/morvek-editor/ (else ~/.local/share/morvek-editor/).
)");
}

// A translator for the tests: a few of the command line's texts in other
// words, all in the command line's context; the rest stays English.
std::string TestTranslator(const char* context, const char* source, const char*, int) {
  static const std::map<std::string, std::string> kTexts = {
      {"unknown option %1", "Option %1 unbekannt"},
      {"more than one FILE given: %1 and %2", "%2 und %1: mehr als eine DATEI"},
      {"option %1 needs a value", "Option %1 braucht einen Wert"},
      {"show this text and exit", "zeigt diesen Text\nund endet"},
      {"Options:", "Optionen:"},
      {"Usage: %1 [options] [FILE]", "Aufruf: %1 [Optionen] [DATEI]"},
      {"Qt's own options, such as %1, %2 and %3, are\npassed on to Qt.",
       "Optionen von Qt (%3, %2, %1) gehen an Qt."},
  };
  if (std::string(context) != "TCommandLine") return {};
  const auto found = kTexts.find(source);
  return found == kTexts.end() ? std::string() : found->second;
}

TEST(CommandLine, ErrorsAndHelpComeTranslatedWithTheUsersWordsFilledIn) {
  const TCoreTranslatorForTest translated(&TestTranslator);
  const struct {
    std::vector<const char*> Args;
    std::string Error;
  } cases[] = {
      {{"--bogus"}, "morvek-editor: Option --bogus unbekannt"},
      // A name holding a marker is not read as one.
      {{"a%2.xml", "b%1.xml"}, "morvek-editor: b%1.xml und a%2.xml: mehr als eine DATEI"},
      {{"-platform"}, "morvek-editor: Option -platform braucht einen Wert"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    const TCommandLine result = Parse(c.Args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.ErrorOutput, c.Error + "\n" + CommandLineHelp());
  }
  const std::string help = Parse({"--help"}).Output;
  EXPECT_TRUE(help.starts_with("Aufruf: morvek-editor [Optionen] [DATEI]\n\n")) << help;
  // The option names stay, and a description of two lines keeps to its
  // column; what has no translation stays English.
  EXPECT_NE(help.find("\nOptionen:\n"
                      "  -h, --help      zeigt diesen Text\n"
                      "                  und endet\n"
                      "  --version       show the version and exit\n"),
            std::string::npos)
      << help;
  EXPECT_NE(
      help.find("\nOptionen von Qt (-session ID, -style NAME, -platform NAME) gehen an Qt.\n"),
      std::string::npos)
      << help;
  // The version is never translated.
  EXPECT_EQ(Parse({"--version"}).Output, std::string("morvek-editor ") + MORVEK_VERSION + "\n");
}

} // namespace
