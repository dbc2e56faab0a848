// Tests of the XML document layer: loading and its failures, the wrapper
// tree, name lookups, the typed accessors, CDATA handling and the refusal
// of everything that would reach outside the document.
#include "framework/LKXML.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <locale>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the child
// gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string FixturePath(const std::string& name) {
  return std::string(MORVEK_FIXTURES_DIR) + "/framework/" + name;
}

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string and no error, so a caller that needs the file must check for its content.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh directory under the system temp dir, removed afterwards.
class TempDir {
public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer; the string holds
    // the real path only after the call.
    std::string tmpl = (fs::temp_directory_path() / "morvek-fw-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    FPath = tmpl;
  }
  ~TempDir() {
    // Taking the error code keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  std::string File(const std::string& name) const { return (FPath / name).string(); }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

// A TCP listener on the loopback interface that only counts connection
// attempts: it proves a URL in a document was never fetched.
class LoopbackTrap {
public:
  LoopbackTrap() {
    // Non-blocking, because Attempts calls accept until it fails. A blocking socket would hang
    // there when nobody had connected, which is the expected case.
    FFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so parallel runs do not collide. getsockname
    // below reads back which one it was.
    a.sin_port = 0;
    if (FFd < 0 || bind(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(FFd, 16) != 0)
      throw std::runtime_error("cannot listen on loopback");
    socklen_t len = sizeof a;
    getsockname(FFd, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
  }
  ~LoopbackTrap() { close(FFd); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + "/" + path;
  }
  // The kernel completes connections up to the listen backlog without anyone calling accept, so
  // attempts made during a test are still queued when it asks at the end. Asking also empties the
  // queue: a second call counts only newer ones.
  int Attempts() {
    int n = 0;
    for (;;) {
      int c = accept(FFd, nullptr, nullptr);
      if (c < 0) break;
      close(c);
      ++n;
    }
    return n;
  }

private:
  int FFd = -1;
  int FPort = 0;
};

// Runs a program with fixed arguments (no shell), returns its exit status.
int RunProgram(const std::vector<std::string>& args) {
  // The pointers lead into the caller's strings, which live until the function returns. The list
  // must end in a null pointer, and its first entry is both the program and its argv[0]; no PATH
  // search is made, so it has to be a full path.
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Output and errors of the child go to /dev/null, so they do not mix with the test's own output.
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns its error number directly. Nothing was started then, so there is no child
  // to wait for.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1, the same as one that could not be
  // started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A C++ numeric facet with a decimal comma, installed as the global locale.
struct CommaNumpunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // One group size of three, repeated: a stream under this locale writes 1234.5 as "1.234,5". A
  // number writer that leaned on the global locale would thus show both a wrong point and a wrong
  // comma.
  std::string do_grouping() const override { return "\3"; }
};

// Switches the process (C and C++) to a decimal-comma number format for the
// lifetime of the object. When no such C locale is installed, one is built
// from the system's locale sources into a private directory.
class CommaLocale {
public:
  CommaLocale() {
    // The new locale owns the facet, so nobody deletes it here. It has no name and therefore need
    // not reach the C library, whose locale is set apart by TrySet. The former global locale is
    // kept for the destructor.
    FOldCpp = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    // Systems differ in which locales they have and how they spell them. The first one that really
    // has a decimal comma ends the constructor with an empty reason, which is what Active looks
    // at.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"})
      if (TrySet(name)) return;
    if (access("/usr/bin/localedef", X_OK) != 0 ||
        access("/usr/share/i18n/locales/de_DE", R_OK) != 0) {
      // The C++ locale stays switched even in this case; only the C side is missing. A test has to
      // ask Active before it relies on a comma.
      FReason = "no decimal-comma locale installed and no locale sources to build one";
      return;
    }
    FBuilt = std::make_unique<TempDir>();
    std::string target = FBuilt->File("de_DE.UTF-8");
    // The exit status is dropped: whether a usable locale came out is decided by TrySet below. The
    // target's file name is the locale name that is asked for later.
    RunProgram({"/usr/bin/localedef", "-c", "-i", "de_DE", "-f", "UTF-8", target});
    // The value is copied before setenv, which may make the pointer from getenv stale. The flag
    // tells a variable that was not set from one set to an empty string, so that the destructor
    // can restore either.
    const char* old = std::getenv("LOCPATH");
    if (old) FOldLocPath = old;
    FHadLocPath = old != nullptr;
    // glibc looks for locales in this directory first, and it holds the one just built under its
    // name.
    setenv("LOCPATH", FBuilt->Path().c_str(), 1);
    if (!TrySet("de_DE.UTF-8")) FReason = "building a de_DE locale with localedef failed";
  }
  // Undoes the switch in both libraries; the C side goes to "C", the locale a program starts with.
  // LOCPATH was touched only if a directory was built, so FBuilt decides whether to restore it.
  // The directory itself is removed after this body, when the member is destroyed.
  ~CommaLocale() {
    setlocale(LC_ALL, "C");
    std::locale::global(FOldCpp);
    if (FBuilt) {
      if (FHadLocPath)
        setenv("LOCPATH", FOldLocPath.c_str(), 1);
      else
        unsetenv("LOCPATH");
    }
  }
  bool Active() const { return FReason.empty(); }
  const std::string& Reason() const { return FReason; }

private:
  // A failed setlocale changes nothing, but a locale that exists and uses another decimal point
  // has already taken effect. It is set back to "C" so that the next candidate, or the skipped
  // test, does not run under it.
  bool TrySet(const char* name) {
    if (!setlocale(LC_ALL, name)) return false;
    if (std::string(localeconv()->decimal_point) == ",") return true;
    setlocale(LC_ALL, "C");
    return false;
  }
  std::locale FOldCpp;
  std::unique_ptr<TempDir> FBuilt;
  std::string FOldLocPath;
  bool FHadLocPath = false;
  std::string FReason;
};

// Returned by pointer so that the document keeps the address its nodes give as their Document().
std::unique_ptr<TxmlDocument> Load(const std::string& text) {
  auto doc = std::make_unique<TxmlDocument>();
  doc->LoadFromString(text);
  return doc;
}

std::vector<TxmlNodeType> ChildTypes(const TxmlNode* n) {
  std::vector<TxmlNodeType> t;
  for (auto& c : n->Children())
    t.push_back(c->NodeType());
  return t;
}

// First line of saved output. It is wrapped in std::string wherever it is joined, since two plain
// character pointers cannot be added.
const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

// ---------------------------------------------------------------------------
// Documents: create, load, save

TEST(FrameworkXmlDocument, NewDocumentIsDeclarationAndEmptyRoot) {
  TxmlDocument doc;
  // A new document has a root from the start, which is why other tests can edit one without
  // loading anything.
  ASSERT_NE(doc.Root(), nullptr);
  EXPECT_EQ(doc.Root()->GetName(), "root");
  EXPECT_EQ(doc.Root()->Parent(), nullptr);
  EXPECT_EQ(doc.Root()->Document(), &doc);
  EXPECT_EQ(doc.SaveToString(), std::string(kDecl) + "<root/>\n");
}

TEST(FrameworkXmlDocument, SavesFormattedAndReloadsThroughFileAndStream) {
  TxmlDocument doc;
  doc.Root()->SetName("Config");
  doc.Root()->SetAttribute("class", "TConfig");
  doc.Root()->SetChildContent("UserName", "anna");
  doc.Root()->AddChild("Empty");
  const std::string expected = std::string(kDecl) +
                               "<Config class=\"TConfig\">\n  <UserName>anna</UserName>\n"
                               "  <Empty/>\n</Config>\n";
  EXPECT_EQ(doc.SaveToString(), expected);

  TempDir dir;
  doc.SaveToFile(dir.File("c.xml"));
  EXPECT_EQ(ReadFile(dir.File("c.xml")), expected);
  // A second save truncates instead of appending.
  doc.SaveToFile(dir.File("c.xml"));
  EXPECT_EQ(ReadFile(dir.File("c.xml")), expected);

  TxmlDocument back;
  back.LoadFromFile(dir.File("c.xml"));
  EXPECT_EQ(back.Root()->GetName(), "Config");
  // Found in lower case although the element is written "UserName".
  EXPECT_EQ(back.Root()->GetChildContent("username"), "anna");

  std::ostringstream out;
  back.SaveToStream(out);
  // Loading the indented text and saving it again gives the same bytes: the line breaks and blanks
  // of the first save are not added a second time.
  EXPECT_EQ(out.str(), expected);
  std::istringstream in(out.str());
  TxmlDocument third;
  third.LoadFromStream(&in);
  EXPECT_EQ(third.SaveToString(), expected);
}

TEST(FrameworkXmlDocument, MissingStreamOrFileLeavesDocumentAsItWas) {
  // Marks the document with a root of its own. Input that cannot be had at all leaves that root in
  // place, unlike input that is read and found broken, after which there is no root.
  auto doc = Load("<keep a=\"1\"/>");
  doc->LoadFromStream(nullptr);
  ASSERT_NE(doc->Root(), nullptr);
  EXPECT_EQ(doc->Root()->GetName(), "keep");
  EXPECT_THROW(doc->LoadFromFile(FixturePath("does-not-exist.xml")), std::runtime_error);
  ASSERT_NE(doc->Root(), nullptr);
  EXPECT_EQ(doc->Root()->GetAttribute("a"), "1");
}

struct BadInput {
  // Also becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits or underscores.
  const char* name;
  std::string text;
  int line;             // expected line of the error, 0: not checked
  const char* fragment; // expected in the message, "" : not checked
};

class FrameworkXmlBadInput : public ::testing::TestWithParam<BadInput> {};

// Runs once for each input in the list below and checks three things: the exception's fields agree
// with its message, nothing was printed, and the document is empty but can be loaded again.
TEST_P(FrameworkXmlBadInput, ThrowsParserErrorAndLeavesNoRoot) {
  const BadInput& c = GetParam();
  TxmlDocument doc;
  ::testing::internal::CaptureStderr();
  try {
    doc.LoadFromString(c.text);
    ADD_FAILURE() << "no exception";
  } catch (const ExmlParserError& e) {
    std::string msg = e.what();
    // The fixed parts of the message are rebuilt from the exception's own number and line, so text
    // and fields cannot drift apart unseen. The length check then demands that some description
    // stands between them.
    const std::string head = "XML parser error " + std::to_string(e.ErrorNumber) + ": ";
    const std::string tail = " at line " + std::to_string(e.Line) + ".";
    EXPECT_EQ(msg.rfind(head, 0), 0u) << msg;
    ASSERT_GT(msg.size(), head.size() + tail.size()) << msg;
    EXPECT_EQ(msg.substr(msg.size() - tail.size()), tail) << msg;
    EXPECT_NE(e.ErrorNumber, 0);
    if (c.line) {
      EXPECT_EQ(e.Line, c.line) << msg;
    }
    // An empty fragment is found at position 0 of any string, so inputs without an expected
    // fragment need no case of their own.
    EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
    // The libxml2 message is trimmed: no line break before " at line".
    EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
  }
  // The error is raised, not printed.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Even the root the document had from its construction is gone, so code that goes on after a
  // failed load must expect a null root. Saving then writes nothing at all, not even the
  // declaration.
  EXPECT_EQ(doc.Root(), nullptr);
  EXPECT_EQ(doc.SaveToString(), "");
  std::ostringstream out;
  doc.SaveToStream(out);
  EXPECT_EQ(out.str(), "");
  // A later load restores document and root.
  doc.LoadFromString("<ok/>");
  ASSERT_NE(doc.Root(), nullptr);
  EXPECT_EQ(doc.Root()->GetName(), "ok");
}

// The line is checked where the fault has a clear place: in TagMismatch the tags stand on the
// second line, so 2 is expected. For the empty, the blank and the looping input it is left open.
INSTANTIATE_TEST_SUITE_P(
    FrameworkXmlLoad, FrameworkXmlBadInput,
    ::testing::Values(BadInput{"Empty", "", 0, "empty"}, BadInput{"Blank", "  \n ", 0, ""},
                      BadInput{"NotXml", "station list follows", 1, ""},
                      BadInput{"TagMismatch", "<r>\n<a>x</b>\n</r>", 2, "mismatch"},
                      BadInput{"UndefinedEntity", "<r>&nbsp;</r>", 1, "nbsp"},
                      BadInput{"DuplicateAttribute", "<r a='1' a='2'/>", 1, ""},
                      BadInput{"Truncated", "<stations><station><ID>4", 1, ""},
                      BadInput{"EntityLoop",
                               "<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>", 0,
                               ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameworkXmlDocument, WarningsWithoutErrorNumberLoadTheTree) {
  // A relative namespace URI is only a warning: the tree loads.
  TxmlDocument doc;
  ::testing::internal::CaptureStderr();
  doc.LoadFromString("<r xmlns=\"relative\"><a>1</a></r>");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(doc.Root(), nullptr);
  EXPECT_EQ(doc.Root()->GetChildContent("a"), "1");
}

TEST(FrameworkXmlDocument, UnwrappableNodesFailTheLoad) {
  // Both texts are well-formed, but hold a node the wrapper tree has no type for: a processing
  // instruction, and an entity reference left unexpanded in content. The number in the message is
  // libxml2's own node type.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"<r><?pi data?></r>", "Unknown node type for node pi (7)."},
      {"<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", "Unknown node type for node e (5)."},
  };
  for (auto& c : cases) {
    TxmlDocument doc;
    // The parser error is caught first on purpose. If it came after the general handler, one that
    // is also a runtime_error would be taken for the wrapping error this test is about.
    try {
      doc.LoadFromString(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ExmlParserError&) {
      ADD_FAILURE() << "not a wrapping error: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(doc.Root(), nullptr) << c.text;
    EXPECT_EQ(doc.SaveToString(), "");
  }
}

TEST(FrameworkXmlDocument, DtdValidation) {
  // Gives the root's text, with a distinct marker for a missing root, so that an empty element and
  // a failed load cannot be confused.
  auto load = [](const std::string& text, TxmlParserFlags flags) {
    std::istringstream in(text);
    TxmlDocument doc;
    doc.LoadFromStream(&in, flags);
    return doc.Root() ? doc.Root()->GetContent() : std::string("<no root>");
  };
  const std::string valid = "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r>text</r>";
  const std::string invalid = "<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><x/></r>";
  EXPECT_EQ(load(valid, pfValidateDTD), "text");
  EXPECT_EQ(load("<r><x/></r>", 0), "");
  // The same text that fails under validation: without the flag its DTD is not enforced, and the
  // empty child x adds no text.
  EXPECT_EQ(load(invalid, 0), "");

  // Validation failures are raised, not printed.
  for (const std::string& text : {std::string("<r/>"), invalid}) {
    std::istringstream in(text);
    TxmlDocument doc;
    ::testing::internal::CaptureStderr();
    try {
      doc.LoadFromStream(&in, pfValidateDTD);
      ADD_FAILURE() << text;
    } catch (const ExmlValidityError& e) {
      EXPECT_STREQ(e.what(), "XML not valid.");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << text;
    EXPECT_EQ(doc.Root(), nullptr);
  }
}

// ---------------------------------------------------------------------------
// Nothing in a document reaches the file system or the network.

TEST(FrameworkXmlExternal, ReferencesAreNeverFollowed) {
  LoopbackTrap trap;
  const std::string secret = FixturePath("secret.txt");
  const std::string leakDtd = FixturePath("leak.dtd");
  const std::string validDtd = FixturePath("r.dtd");
  // Guards the test itself: if a fixture were missing or had lost its marker, the search for that
  // marker below would find nothing and prove nothing.
  ASSERT_NE(ReadFile(secret).find("MORVEK-FIXTURE-SECRET"), std::string::npos);
  ASSERT_NE(ReadFile(leakDtd).find("MORVEK-FIXTURE-DTD-ENTITY"), std::string::npos);

  // Covers the ways a text can name something outside itself: entities used in content and in an
  // attribute, an external subset, parameter entities and XInclude. The targets are given as plain
  // paths, as file URLs or as addresses of the trap.
  const std::vector<std::string> docs = {
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret + "\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>x&e;y</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + trap.Url("entity") + "\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY e PUBLIC \"-//X//Y\" \"" + trap.Url("public") + "\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret + "\">]><r a=\"&e;\"/>",
      "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r>plain</r>",
      "<!DOCTYPE r SYSTEM \"" + leakDtd + "\"><r>&leak;</r>",
      "<!DOCTYPE r SYSTEM \"" + trap.Url("ext.dtd") + "\"><r>plain</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + leakDtd + "\"> %p;]><r>&leak;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><r>plain</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + trap.Url("pe") + "\"> %p;]><r>plain</r>",
      "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secret +
          "\" parse=\"text\"/></r>",
  };
  // The first two stand in the fixtures; the other two are typical of the content of /etc/passwd,
  // which some texts point to.
  const char* markers[] = {"MORVEK-FIXTURE-SECRET", "MORVEK-FIXTURE-DTD-ENTITY", "root:x:0:0",
                           "/bin/"};
  for (const std::string& text : docs) {
    for (TxmlParserFlags flags : {TxmlParserFlags(0), TxmlParserFlags(pfValidateDTD)}) {
      TxmlDocument doc;
      std::istringstream in(text);
      // Collects all that a caller could get to see: the saved tree, the text and the attribute
      // values, or the error message, and then what was printed. A text may load or fail; either
      // is fine as long as no marker turns up.
      std::string seen;
      ::testing::internal::CaptureStderr();
      try {
        doc.LoadFromStream(&in, flags);
        seen = doc.SaveToString() + doc.Root()->GetContent();
        for (auto& a : doc.Root()->Attributes())
          seen += a->GetValue();
      } catch (const std::exception& e) {
        seen = e.what();
        EXPECT_EQ(doc.Root(), nullptr);
      }
      seen += ::testing::internal::GetCapturedStderr();
      for (const char* m : markers)
        EXPECT_EQ(seen.find(m), std::string::npos) << text << " flags " << flags << ":\n" << seen;
    }
  }
  // One look at the end is enough, since attempts from all the texts stay queued in the trap.
  EXPECT_EQ(trap.Attempts(), 0);
}

TEST(FrameworkXmlExternal, ValidationRefusesAnExternalSubset) {
  LoopbackTrap trap;
  // Each DTD would accept the document: only refusing the subset fails it.
  const std::string dtd = FixturePath("r.dtd");
  // The last text also has an internal subset that would accept the document on its own. It must
  // still fail, because naming the external one is what is refused.
  for (const std::string& text :
       {"<!DOCTYPE r SYSTEM \"" + dtd + "\"><r a=\"1\">t</r>",
        "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>t</r>",
        "<!DOCTYPE r PUBLIC \"-//Morvek//Test//EN\" \"" + dtd + "\"><r>t</r>",
        "<!DOCTYPE r SYSTEM \"" + trap.Url("r.dtd") + "\"><r>t</r>",
        "<!DOCTYPE r SYSTEM \"" + dtd + "\" [<!ELEMENT r (#PCDATA)>]><r>t</r>"}) {
    std::istringstream in(text);
    TxmlDocument doc;
    EXPECT_THROW(doc.LoadFromStream(&in, pfValidateDTD), ExmlValidityError) << text;
    EXPECT_EQ(doc.Root(), nullptr);
    // Without validation the reference is kept as text and nothing is read.
    TxmlDocument plain;
    plain.LoadFromString(text);
    EXPECT_EQ(plain.Root()->GetContent(), "t");
  }
  EXPECT_EQ(trap.Attempts(), 0);
}

TEST(FrameworkXmlExternal, ExpansionBombIsRefused) {
  // The innermost entity has 15 characters and each of the nine levels repeats the one below ten
  // times, so l9 stands for 15 billion characters written in a few hundred bytes.
  std::string text = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollol\">";
  for (int i = 1; i <= 9; ++i) {
    text += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j)
      text += "&l" + std::to_string(i - 1) + ";";
    text += "\">";
  }
  // Once in content and once in an attribute value. Which kind of error is raised is left open;
  // what counts is that there is one and that no root remains.
  for (const char* body : {"<r>&l9;</r>", "<r a=\"&l9;\"/>"}) {
    TxmlDocument doc;
    EXPECT_ANY_THROW(doc.LoadFromString(text + "]>" + body)) << body;
    EXPECT_EQ(doc.Root(), nullptr);
  }
}

// ---------------------------------------------------------------------------
// Reading a list an element at a time

namespace {

// Everything a reader of a node can see of it, its subtree included.
std::string Describe(const TxmlNode* node) {
  // Builds one line for a node and, by recursion, for all below it, so two trees can be compared
  // as strings. Attributes are added as " @a=1" in their order.
  std::string out = NodeTypeToString(node->NodeType()) + " " + node->GetName();
  for (auto& a : node->Attributes())
    out += " @" + a->GetName() + "=" + a->GetValue();
  // An element's text shows up through its children, so its own content would only repeat it.
  // Other nodes have no such children and give their text here.
  if (node->NodeType() != ntElement) out += " '" + node->GetContent() + "'";
  out += " {";
  for (auto& c : node->Children())
    out += Describe(c.get()) + ";";
  return out + "}";
}

// What a whole document gives for text, or its error: the reference the
// reader must agree with.
std::string ReadWhole(const std::string& text) {
  TxmlDocument doc;
  try {
    doc.LoadFromString(text);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
  std::string out;
  // The element reader hands out only elements, so texts and comments between the root's children
  // are left out here too, or the two results could never be equal.
  for (auto& c : doc.Root()->Children())
    if (c->NodeType() == ntElement) out += Describe(c.get()) + "\n";
  return out;
}

std::string ReadByElement(const std::string& text) {
  // The whole text is checked before the first element is taken. A fault near its end then gives
  // the error alone, as the whole document does, and not a list that breaks off. An exception from
  // the reader itself is not caught, so it would fail the test.
  try {
    TxmlElementReader::Check(text.data(), text.size());
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
  TxmlElementReader reader(text.data(), text.size());
  std::string out;
  // Each element is described at once, and no pointer to it is kept beyond the next call.
  while (TxmlNode* element = reader.Next())
    out += Describe(element) + "\n";
  EXPECT_EQ(reader.Next(), nullptr) << "the end stays the end";
  return out;
}

} // namespace

TEST(FrameworkXmlElementReader, ReadsAndRefusesWhatTheWholeDocumentDoes) {
  // The same nested entities as in the test of the whole document. The subset is left open here
  // and closed where the text is used, once with the reference in content and once in an
  // attribute.
  std::string bomb = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollol\">";
  for (int i = 1; i <= 9; ++i) {
    bomb += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j)
      bomb += "&l" + std::to_string(i - 1) + ";";
    bomb += "\">";
  }
  // No expected results are written down, only texts. In the first one the string is broken
  // between \x9A and the digit 7, because a hex escape would otherwise take the digit as part of
  // itself.
  const std::vector<std::string> texts = {
      // read
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- list -->\n<morvek>\n  <station>\n"
      "    <ID>1</ID>\n    <Nickname>Lincolnshire &amp; \xD0\x9A" "7</Nickname>\n  </station>\n"
      "  <!-- between -->\n  <station a=\"1\"><ID>2</ID><Nickname><![CDATA[<b>]]></Nickname>"
      "<Empty/><Blank>  </Blank></station>text between<x/>\n</morvek>\n<!-- after -->",
      "<morvek/>",
      "<morvek>only text</morvek>",
      "<morvek><a><b><c>deep</c></b></a><a/></morvek>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><n>\xE9t\xE9</n></r>",
      "<r xmlns=\"relative\"><a>1</a></r>",
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r><a t=\"&e;\">y</a></r>",
      // refused
      "", "  \n ", "station list follows", "<r>\n<a>x</b>\n</r>", "<r>&nbsp;</r>",
      "<r a='1' a='2'/>", "<stations><station><ID>4", "<r><a>1</a><a>2</a><a>3",
      "<r><a>1</a></r><r/>", "<r><a>1</a></r>trailing",
      "<r><a>1</a><a><?pi data?></a></r>", "<r><?pi data?></r>",
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r><a>1</a><a>&e;</a></r>",
      "<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>",
      bomb + "]><r><a>&l9;</a></r>", bomb + "]><r><a t=\"&l9;\"/></r>",
      "<r><a>1</a><a>\xFF\xFE</a></r>",
  };
  for (const std::string& text : texts) {
    ::testing::internal::CaptureStderr();
    // The whole document's outcome is the reference, errors and line numbers included, so the test
    // holds whatever wording the library uses for its messages.
    const std::string whole = ReadWhole(text);
    EXPECT_EQ(ReadByElement(text), whole) << text;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << text;
  }
}

// The check tells each element child of the root with the texts of its own
// "ID" children, as a reader of the tree would take them: any case of the
// name, text in pieces, none marked noprop, none deeper down.
TEST(FrameworkXmlElementReader, CheckTellsEachElementWithItsIds) {
  // In the second station the pieces " 1", "3" and "4 " are joined to " 134 ", blanks kept and the
  // comment skipped, while the 9 is left out for its noprop mark. In the last one the 40 lies too
  // deep, and the empty ID still counts as an empty string.
  const std::string text =
      "<morvek>text<station><ID>12</ID><Nickname>A</Nickname></station>"
      "<station><id> 1<![CDATA[3]]><!-- c -->4 </id><ID noprop=\"noprop\">9</ID></station>"
      "<!-- between --><transmission-class/>"
      "<station><broadcasts><broadcast><ID>40</ID></broadcast></broadcasts><ID/><ID>5</ID>"
      "</station></morvek>";
  std::vector<std::pair<std::string, std::vector<std::string>>> told;
  TxmlElementReader::Check(text.data(), text.size(), [&](const TxmlElementReader::TListElement& e) {
    told.emplace_back(e.Name, e.IDs);
  });
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"station", {"12"}},
      {"station", {" 134 "}},
      {"transmission-class", {}},
      {"station", {"", "5"}},
  };
  EXPECT_EQ(told, expected);
  // What each refuses is refused as it was thrown, not as a broken text.
  EXPECT_THROW(TxmlElementReader::Check(text.data(), text.size(),
                                        [](const TxmlElementReader::TListElement&) {
                                          // A type the check has no reason to throw itself, so
                                          // catching it shows that the handler's exception came
                                          // through unchanged.
                                          throw std::out_of_range("refused");
                                        }),
               std::out_of_range);
}

TEST(FrameworkXmlElementReader, NeverFollowsAReference) {
  LoopbackTrap trap;
  const std::string secret = FixturePath("secret.txt");
  const std::string leakDtd = FixturePath("leak.dtd");
  for (const std::string& text : {
           "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret + "\">]><r><a>&e;</a></r>",
           "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + trap.Url("entity") + "\">]><r><a>&e;</a></r>",
           "<!DOCTYPE r SYSTEM \"" + leakDtd + "\"><r><a>&leak;</a></r>",
           "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + trap.Url("pe") + "\"> %p;]><r><a>x</a></r>",
           "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secret +
               "\" parse=\"text\"/></r>",
       }) {
    // Goes through the check and, if that accepts the text, through the reader as well. The result
    // may be an error or a list of elements; neither may contain what the fixtures hold.
    const std::string seen = ReadByElement(text);
    // The common beginning of the markers in both fixtures.
    EXPECT_EQ(seen.find("MORVEK-FIXTURE"), std::string::npos) << seen;
  }
  EXPECT_EQ(trap.Attempts(), 0);
}

// ---------------------------------------------------------------------------
// The wrapper tree and lookups

TEST(FrameworkXmlNode, WrapperTreeMirrorsTheDocument) {
  // Has one node of each kind the tree can hold, and attributes that are not in alphabetical
  // order, which must be kept as written.
  auto doc = Load("<r b=\"2\" a=\"1\" e=\"\">t1<!--c--><![CDATA[<d>]]><e x=\"y\"><f/></e>t2</r>");
  TxmlNode* r = doc->Root();
  EXPECT_EQ(ChildTypes(r),
            (std::vector<TxmlNodeType>{ntText, ntComment, ntCDATA, ntElement, ntText}));
  ASSERT_EQ(r->Attributes().size(), 3u);
  EXPECT_EQ(r->Attributes()[0]->GetName(), "b");
  EXPECT_EQ(r->Attributes()[1]->GetValue(), "1");
  EXPECT_EQ(r->Attributes()[2]->GetValue(), "");
  EXPECT_EQ(r->Attributes()[0]->Owner(), r);
  // Index 3, because the text, the comment and the CDATA section before it count as children too.
  TxmlNode* e = r->Children()[3].get();
  EXPECT_EQ(e->Parent(), r);
  EXPECT_EQ(e->Document(), doc.get());
  EXPECT_EQ(e->GetAttribute("x"), "y");
  ASSERT_EQ(e->Children().size(), 1u);
  EXPECT_EQ(e->Children()[0]->GetName(), "f");
  EXPECT_EQ(e->Children()[0]->Parent(), e);
  // Content is the text of all text and CDATA descendants, comments excluded.
  EXPECT_EQ(r->GetContent(), "t1<d>t2");
  EXPECT_EQ(r->Children()[1]->GetContent(), "c");
}

TEST(FrameworkXmlNode, NodeTypeNames) {
  // The last two numbers belong to no wrapper type; any such value gets a name instead of an
  // error.
  const std::pair<int, const char*> cases[] = {
      {ntElement, "Element"}, {ntText, "Text"}, {ntComment, "Comment"}, {ntCDATA, "CDATA"},
      {ntOther, "Other"},     {-1, "unknown"},  {5, "unknown"}};
  for (auto& [type, name] : cases)
    EXPECT_EQ(NodeTypeToString(type), name) << type;
}

TEST(FrameworkXmlNode, LookupsIgnoreAsciiCaseOnlyAndSkipOtherNodes) {
  auto doc = Load("<stations>\n  <station lang=\"en\" ID=\"1\">A</station>\n  <!-- station -->\n"
                  "  <STATION>B</STATION>\n  <stationx>C</stationx>\n  <\xC3\xA9t>D</\xC3\xA9t>\n"
                  "</stations>\n");
  TxmlNode* r = doc->Root();
  // Indentation is kept as whitespace text children.
  EXPECT_EQ(ChildTypes(r).front(), ntText);
  // There are four elements and one comment; the blanks between them make up the rest.
  EXPECT_GT(r->Children().size(), 5u);

  TxmlNode* first = r->FindChild("Station");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetContent(), "A");
  EXPECT_EQ(first->GetAttribute("LANG"), "en");
  EXPECT_EQ(first->GetAttribute("id"), "1");
  TxmlNodeArray all = r->FindChildren("sTaTiOn");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->GetContent(), "A");
  EXPECT_EQ(all[1]->GetContent(), "B");
  for (TxmlNode* n : all)
    EXPECT_EQ(n->NodeType(), ntElement);
  // Only 'A'..'Z' fold: a non-ASCII letter in other case does not match.
  EXPECT_NE(r->FindChild("\xC3\xA9t"), nullptr);
  EXPECT_EQ(r->FindChild("\xC3\x89t"), nullptr);
  // A name has to match in full: a shorter one finds nothing here, just as "stationx" was not
  // counted among the two stations above.
  EXPECT_EQ(r->FindChild("statio"), nullptr);

  EXPECT_EQ(r->FindChild("missing"), nullptr);
  EXPECT_TRUE(r->FindChildren("missing").empty());
  EXPECT_EQ(r->GetChildContent("missing"), "");
  EXPECT_EQ(first->GetAttribute("missing"), "");
  EXPECT_TRUE(r->NameIs("STATIONS"));
}

TEST(FrameworkXmlNode, LookupsFindElementsNotTextOrCommentNodes) {
  // libxml2 names text nodes "text" and comments "comment".
  auto doc = Load("<r> <!--c--><text>x</text> <comment>y</comment></r>");
  TxmlNode* r = doc->Root();
  // The blank text and the comment stand before the elements of the same name, so a lookup that
  // went by name alone would meet them first.
  ASSERT_NE(r->FindChild("text"), nullptr);
  EXPECT_EQ(r->FindChild("text")->NodeType(), ntElement);
  EXPECT_EQ(r->GetChildContent("text"), "x");
  TxmlNodeArray comments = r->FindChildren("comment");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0]->GetContent(), "y");
}

TEST(FrameworkXmlNode, AttributesSetUpdateAndRemove) {
  auto doc = Load("<r a=\"1\" b=\"2\"/>");
  TxmlNode* r = doc->Root();
  // Only the value changes; the attribute keeps the spelling "a" and its place, as the saved text
  // shows.
  r->SetAttribute("A", "one"); // updates the existing one in place
  r->SetAttribute("c", "3");   // appended last
  r->SetAttribute("d", "");
  ASSERT_EQ(r->Attributes().size(), 4u);
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r a=\"one\" b=\"2\" c=\"3\" d=\"\"/>\n");

  const std::string before = doc->SaveToString();
  // Removing what is not there is no error and changes nothing.
  r->RemoveAttribute("zz");
  EXPECT_EQ(doc->SaveToString(), before);
  EXPECT_EQ(r->Attributes().size(), 4u);

  r->RemoveAttribute("B");
  EXPECT_EQ(r->GetAttribute("b"), "");
  EXPECT_EQ(r->FindAttribute("b"), nullptr);
  ASSERT_EQ(r->Attributes().size(), 3u);
  // The later ones move up: c takes the index that b had, so an index held across a removal points
  // to something else.
  EXPECT_EQ(r->Attributes()[1]->GetName(), "c");
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r a=\"one\" c=\"3\" d=\"\"/>\n");

  // Values with markup characters are stored as given and escaped on output.
  const std::string tricky = "a<b & \"c\" 'd' > &amp;";
  r->SetAttribute("t", tricky);
  // Writes through the attribute object, the second way to set a value, which has to escape in the
  // same manner.
  r->FindAttribute("c")->SetValue(tricky);
  auto back = Load(doc->SaveToString());
  EXPECT_EQ(back->Root()->GetAttribute("t"), tricky);
  EXPECT_EQ(back->Root()->GetAttribute("c"), tricky);
}

TEST(FrameworkXmlNode, AttributeWithEntityReferencesReadsAndWritesWhole) {
  // In content a reference to such an entity makes the load fail; in an attribute value it reads
  // as its text, so "x", "hello" and "y" come out as one string.
  auto doc = Load("<!DOCTYPE r [<!ENTITY e \"hello\">]><r a=\"x&e;y\" b=\"&e;\" c=\"&amp;\"/>");
  TxmlNode* r = doc->Root();
  EXPECT_EQ(r->GetAttribute("a"), "xhelloy");
  EXPECT_EQ(r->GetAttribute("b"), "hello");
  EXPECT_EQ(r->GetAttribute("c"), "&");
  // A new value has to replace every piece of the old one, the entity reference included. Anything
  // left over would show when the value is read back here or after the reload.
  r->SetAttribute("a", "new");
  r->SetAttribute("b", "<&>");
  EXPECT_EQ(r->GetAttribute("a"), "new");
  EXPECT_EQ(r->GetAttribute("b"), "<&>");
  auto back = Load(doc->SaveToString());
  EXPECT_EQ(back->Root()->GetAttribute("a"), "new");
  EXPECT_EQ(back->Root()->GetAttribute("b"), "<&>");
  r->RemoveAttribute("b");
  EXPECT_EQ(r->GetAttribute("b"), "");
}

TEST(FrameworkXmlNode, AttributesOnlyOnElements) {
  auto doc = Load("<r>text</r>");
  TxmlNode* text = doc->Root()->Children()[0].get();
  ASSERT_EQ(text->NodeType(), ntText);
  EXPECT_THROW(text->SetAttribute("a", "1"), std::logic_error);
  // The refusal comes before any change, so the document saves as it was loaded.
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r>text</r>\n");
}

TEST(FrameworkXmlNode, ChildrenAddFindAndSetContent) {
  TxmlDocument doc;
  TxmlNode* r = doc.Root();
  TxmlNode* a = r->AddChild("item");
  TxmlNode* b = r->AddChild("item");
  EXPECT_NE(a, b);
  // Returns the first of the two items that match, whatever the case, and adds no third.
  EXPECT_EQ(r->FindOrAddChild("ITEM"), a);
  r->SetChildContent("Name", "x");
  r->SetChildContent("name", "y"); // updates the first match in place
  EXPECT_EQ(r->FindChildren("name").size(), 1u);
  EXPECT_EQ(r->GetChildContent("NAME"), "y");
  ASSERT_EQ(r->Children().size(), 3u);
  // The first spelling stays: updating under "name" changed the text of the element but not what
  // it is called.
  EXPECT_EQ(r->Children()[2]->GetName(), "Name");
  a->SetName("first");
  // Lookups go by the current name, so after the renaming the second item is the first match.
  EXPECT_EQ(r->FindChild("item"), b);
  EXPECT_EQ(doc.SaveToString(),
            std::string(kDecl) + "<root>\n  <first/>\n  <item/>\n  <Name>y</Name>\n</root>\n");
}

TEST(FrameworkXmlNode, SetContentEscapesAndReplacesChildren) {
  auto doc = Load("<r>before<a><b/></a><!--c--><c>x</c></r>");
  TxmlNode* r = doc->Root();
  // Holds every character that would be taken for markup, and the CDATA terminator, so text that
  // was parsed instead of stored would not come back the same.
  const std::string text = "1 < 2 && 3 > 2 ]]> \"q\"";
  r->SetContent(text);
  // All that was there before, elements and comment included, gives way to one text node. Pointers
  // to the old children must not be used after this.
  ASSERT_EQ(r->Children().size(), 1u);
  EXPECT_EQ(r->Children()[0]->NodeType(), ntText);
  EXPECT_EQ(r->Children()[0]->Parent(), r);
  EXPECT_EQ(r->GetContent(), text);
  EXPECT_FALSE(r->IsCDATA());
  std::string saved = doc->SaveToString();
  EXPECT_NE(saved.find("1 &lt; 2 &amp;&amp; 3 &gt; 2"), std::string::npos) << saved;
  EXPECT_EQ(Load(saved)->Root()->GetContent(), text);

  r->SetContent("");
  // Empty content means no child at all, not a text node with nothing in it.
  EXPECT_TRUE(r->Children().empty());
  EXPECT_EQ(r->GetContent(), "");
  // The node stays usable after its children were replaced twice.
  r->AddChild("z")->SetContent("w");
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r>\n  <z>w</z>\n</r>\n");
}

TEST(FrameworkXmlNode, SetContentOnTextAndCommentNodes) {
  auto doc = Load("<r>old<!--note--></r>");
  TxmlNode* r = doc->Root();
  // On a text or comment node the call changes the node's own text and creates no child. Only the
  // text node needs escaping on output.
  r->Children()[0]->SetContent("new<");
  r->Children()[1]->SetContent("remark");
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r>new&lt;<!--remark--></r>\n");
}

TEST(FrameworkXmlNode, CDATAForm) {
  TxmlDocument doc;
  TxmlNode* n = doc.Root()->AddChild("script");
  // The form is remembered by the element itself, as there is no child yet that could show it. The
  // next SetContent looks at it to decide what kind of child to make.
  n->SetCDATA(true);
  EXPECT_TRUE(n->IsCDATA());
  EXPECT_TRUE(n->Children().empty());

  n->SetContent("if (a < b) x();");
  ASSERT_EQ(n->Children().size(), 1u);
  EXPECT_EQ(n->Children()[0]->NodeType(), ntCDATA);
  EXPECT_TRUE(n->IsCDATA());
  EXPECT_NE(doc.SaveToString().find("<![CDATA[if (a < b) x();]]>"), std::string::npos);

  n->SetContent("second");
  ASSERT_EQ(n->Children().size(), 1u);
  EXPECT_EQ(n->GetContent(), "second");

  // Emptying the element removes the child but not the form, so the text set afterwards is CDATA
  // again.
  n->SetContent("");
  EXPECT_TRUE(n->Children().empty());
  EXPECT_TRUE(n->IsCDATA());
  n->SetContent("again");
  ASSERT_EQ(n->Children().size(), 1u);
  EXPECT_EQ(n->Children()[0]->NodeType(), ntCDATA);

  // A terminator inside CDATA text survives the round trip.
  n->SetContent("a]]>b");
  EXPECT_EQ(Load(doc.SaveToString())->Root()->GetChildContent("script"), "a]]>b");

  // Turns the child that is there into a text node and keeps its text.
  n->SetCDATA(false);
  EXPECT_FALSE(n->IsCDATA());
  ASSERT_EQ(n->Children().size(), 1u);
  EXPECT_EQ(n->Children()[0]->NodeType(), ntText);
  EXPECT_EQ(n->GetContent(), "a]]>b");

  // Switching a node with content and child elements to CDATA keeps the text.
  TxmlNode* m = doc.Root()->AddChild("mixed");
  // The texts "1" and "2" of the two children are joined to "12", but the elements x and y are
  // lost. Switching to CDATA cannot be undone by switching back.
  m->AddChild("x")->SetContent("1");
  m->AddChild("y")->SetContent("2");
  m->SetCDATA(true);
  ASSERT_EQ(m->Children().size(), 1u);
  EXPECT_EQ(m->Children()[0]->NodeType(), ntCDATA);
  EXPECT_EQ(m->GetContent(), "12");

  // Loaded CDATA is recognised.
  auto loaded = Load("<r><![CDATA[z]]></r>");
  EXPECT_TRUE(loaded->Root()->IsCDATA());
  // The form found on loading also governs later writing, so the angle brackets are stored
  // unescaped within a CDATA section.
  loaded->Root()->SetContent("<q>");
  EXPECT_EQ(loaded->SaveToString(), std::string(kDecl) + "<r><![CDATA[<q>]]></r>\n");
}

TEST(FrameworkXmlNode, DeleteRemovesSubtreeAndWrapper) {
  auto doc = Load("<r><a><x/><y>t</y></a><b k=\"v\"><z/></b><c/></r>");
  TxmlNode* r = doc->Root();
  // Takes the wrapper along with the node, so a pointer to it is dead after this call. Its
  // neighbour c moves from index 2 to 1.
  r->FindChild("b")->Delete();
  ASSERT_EQ(r->Children().size(), 2u);
  EXPECT_EQ(r->FindChild("b"), nullptr);
  EXPECT_EQ(r->Children()[1]->GetName(), "c");
  r->FindChild("a")->FindChild("y")->Delete();
  EXPECT_EQ(doc->SaveToString(),
            std::string(kDecl) + "<r>\n  <a>\n    <x/>\n  </a>\n  <c/>\n</r>\n");
  r->FindChild("a")->Delete();
  r->SetContent("done");
  EXPECT_EQ(doc->SaveToString(), std::string(kDecl) + "<r>done</r>\n");
  // The root cannot be deleted; the call throws and the pointer stays good.
  EXPECT_THROW(r->Delete(), std::logic_error);
  EXPECT_EQ(doc->Root(), r);
}

// ---------------------------------------------------------------------------
// Typed accessors

TEST(FrameworkXmlTyped, IntegerReadsWithDefaults) {
  // The default 99 marks each text that is refused. 2147483648 is one above the largest 32-bit
  // value, while its negative is just within range. Blanks around a number are accepted; a second
  // sign, a fraction, trailing letters and the hex form are not.
  auto doc = Load("<r a=\"42\" neg=\"-17\" plus=\"+5\" pad=\" 8\t\" bad=\"4x\" frac=\"4.5\" "
                  "big=\"2147483648\" min=\"-2147483648\" dbl=\"+-5\" sign=\"-\" hex=\"0x10\">"
                  "<n>12</n><bad>twelve</bad><e/></r>");
  TxmlNode* r = doc->Root();
  const std::pair<const char*, int32_t> attrs[] = {
      {"a", 42},   {"neg", -17},       {"plus", 5}, {"pad", 8},   {"bad", 99}, {"frac", 99},
      {"big", 99}, {"min", INT32_MIN}, {"dbl", 99}, {"sign", 99}, {"hex", 99}, {"none", 99}};
  for (auto& [name, want] : attrs)
    EXPECT_EQ(r->GetAttributeInt(name, 99), want) << name;
  EXPECT_EQ(r->GetAttributeInt("bad"), 0);
  EXPECT_EQ(r->GetAttributeInt("none"), 0);

  EXPECT_EQ(r->GetChildInt("n"), 12);
  EXPECT_EQ(r->GetChildInt("n", 7), 12);
  EXPECT_EQ(r->GetChildInt("missing"), 0);
  EXPECT_EQ(r->GetChildInt("missing", 7), 7);
  // Children differ from attributes here: bad text in a child gives 0 even when a default is
  // passed, whereas an attribute with bad text takes the default.
  EXPECT_EQ(r->GetChildInt("bad"), 0);
  EXPECT_EQ(r->GetChildInt("bad", 7), 0); // the default is only for a missing child
  EXPECT_EQ(r->GetChildInt("e", 7), 0);
  EXPECT_EQ(r->FindChild("bad")->GetContentInt(), 0);

  int64_t v = 1;
  EXPECT_TRUE(LKTryParseInt64("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  for (const char* bad : {"", " ", "+", "-", "+-1", "++1", "--1", "1 2", "9223372036854775808"}) {
    // Set before each try to show that a refused text leaves the output as it was, so a caller may
    // put its default there beforehand.
    v = 5;
    EXPECT_FALSE(LKTryParseInt64(bad, v)) << bad;
    EXPECT_EQ(v, 5);
  }
  uint64_t u = 3;
  EXPECT_TRUE(LKTryParseUInt64("18446744073709551615", u));
  EXPECT_EQ(u, UINT64_MAX);
  // A negative number is refused instead of wrapping round to a huge unsigned one.
  for (const char* bad : {"-1", "+-1", "", "1e3"})
    EXPECT_FALSE(LKTryParseUInt64(bad, u)) << bad;
}

TEST(FrameworkXmlTyped, FloatReadsWithDefaults) {
  auto doc = Load("<r a=\"1.5\" e=\"-2.5e3\" comma=\"1,5\" bad=\"x\" pad=\" 0.25 \" dbl=\"+-1.5\">"
                  "<f>0.1</f><g>one</g><h/></r>");
  TxmlNode* r = doc->Root();
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("a"), 1.5);
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("e"), -2500);
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("pad"), 0.25);
  // Without a default, NaN stands for "no number". The text "1,5" is refused as a whole and not
  // read as 1 up to the comma.
  EXPECT_TRUE(std::isnan(r->GetAttributeFloat("comma")));
  EXPECT_TRUE(std::isnan(r->GetAttributeFloat("none")));
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("bad", 3.0), 3.0);
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("none", 3.0), 3.0);
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("dbl", 3.0), 3.0);

  EXPECT_DOUBLE_EQ(r->GetChildFloat("f"), 0.1);
  EXPECT_DOUBLE_EQ(r->FindChild("f")->GetContentFloat(), 0.1);
  EXPECT_TRUE(std::isnan(r->GetChildFloat("missing")));
  EXPECT_DOUBLE_EQ(r->GetChildFloat("missing", 2.0), 2.0);
  // As with integers, a child's default is used only when the child is missing. Text that is no
  // number, or no text, gives NaN in spite of the 2.0.
  EXPECT_TRUE(std::isnan(r->GetChildFloat("g", 2.0)));
  EXPECT_TRUE(std::isnan(r->GetChildFloat("h", 2.0)));
}

TEST(FrameworkXmlTyped, BooleanReadsAndConversionError) {
  auto doc = Load("<r t=\"True\" f=\"FALSE\" one=\"1\" zero=\"0\" neg=\"-1\" two=\"2.5\" z=\"0.0\" "
                  "e=\"\" yes=\"yes\"><b>tRuE</b><c/><d>no</d><n>0</n></r>");
  TxmlNode* r = doc->Root();
  // Besides the two words in any case, every number is taken: zero is false, anything else, such
  // as -1 or 2.5, is true.
  const std::pair<const char*, bool> cases[] = {{"t", true},     {"f", false},  {"one", true},
                                                {"zero", false}, {"neg", true}, {"two", true},
                                                {"z", false}};
  for (auto& [name, want] : cases) {
    EXPECT_EQ(r->GetAttributeBool(name), want) << name;
    // The opposite of the expected value is passed as default, so a reader that fell back to it
    // would be caught.
    EXPECT_EQ(r->GetAttributeBool(name, !want), want) << name;
  }
  EXPECT_FALSE(r->GetAttributeBool("e"));
  EXPECT_TRUE(r->GetAttributeBool("e", true));
  EXPECT_TRUE(r->GetAttributeBool("missing", true));
  try {
    // Unlike the number readers, this one throws on text it does not know. Only an empty or
    // missing value takes the default.
    r->GetAttributeBool("yes");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "\"yes\" is not a valid boolean.");
  }

  EXPECT_TRUE(r->GetChildBool("b"));
  EXPECT_FALSE(r->GetChildBool("n", true));
  EXPECT_TRUE(r->GetChildBool("c", true)); // empty: the default
  EXPECT_FALSE(r->GetChildBool("c"));
  EXPECT_TRUE(r->GetChildBool("missing", true));
  EXPECT_TRUE(r->FindChild("c")->GetContentBool(true));
  EXPECT_THROW(r->GetChildBool("d"), EConvertError);
}

TEST(FrameworkXmlTyped, WritersUseTheirTextForms) {
  TxmlDocument doc;
  TxmlNode* r = doc.Root();
  r->SetAttributeInt("i", -42);
  // True is written as "-1" and not "1". Readers of these texts must take any number but zero for
  // true, as GetAttributeBool does.
  r->SetAttributeBool("t", true);
  r->SetAttributeBool("f", false);
  r->SetAttributeFloat("x", 0.1);
  r->SetChildInt("n", 2147483647);
  r->SetChildInt("n", -3); // updates the child in place
  r->SetChildBool("b", true);
  r->FindOrAddChild("c")->SetContentBool(false);
  // Beyond 32 bits, so the value has to pass through the writer as 64 bits to come out whole.
  r->FindOrAddChild("d")->SetContentInt(9000000000LL);
  EXPECT_EQ(r->GetAttribute("i"), "-42");
  EXPECT_EQ(r->GetAttribute("t"), "-1");
  EXPECT_EQ(r->GetAttribute("f"), "0");
  EXPECT_EQ(r->GetAttribute("x"), "0.1");
  EXPECT_EQ(r->FindChildren("n").size(), 1u);
  EXPECT_EQ(r->GetChildContent("n"), "-3");
  EXPECT_EQ(r->GetChildContent("b"), "-1");
  EXPECT_EQ(r->GetChildContent("c"), "0");
  EXPECT_EQ(r->GetChildContent("d"), "9000000000");
  EXPECT_TRUE(r->GetAttributeBool("t"));
  EXPECT_FALSE(r->GetAttributeBool("f", true));
  EXPECT_TRUE(r->GetChildBool("b"));

  // Numbers are written with at most 15 significant digits. 123456789.123456789 keeps nine digits
  // before the point and six after it, and 1234567890123456 has 16 digits, so it is rounded and
  // takes the exponent form. Such values do not read back exactly.
  const std::pair<double, const char*> floats[] = {{1.5, "1.5"},
                                                   {-0.25, "-0.25"},
                                                   {0.1, "0.1"},
                                                   {100, "100"},
                                                   {1e20, "1e+20"},
                                                   {1e-7, "1e-07"},
                                                   {123456789.123456789, "123456789.123457"},
                                                   {1.0 / 3.0, "0.333333333333333"},
                                                   {123456789012345.0, "123456789012345"},
                                                   {1234567890123456.0, "1.23456789012346e+15"}};
  for (auto& [value, text] : floats) {
    r->SetChildFloat("v", value);
    EXPECT_EQ(r->GetChildContent("v"), text);
    EXPECT_EQ(LKFloatToString(value), text);
  }
  r->SetChildFloat("v", std::nan(""));
  // The child exists, so the default 1.0 is not used.
  EXPECT_TRUE(std::isnan(r->GetChildFloat("v", 1.0)));
}

TEST(FrameworkXmlTyped, FloatsUseAPointUnderACommaLocale) {
  CommaLocale locale;
  // Whether a comma locale can be had depends on the machine, so its lack skips the test and does
  // not fail it.
  if (!locale.Active()) GTEST_SKIP() << locale.Reason();
  // The process really formats with a comma now.
  char buf[16];
  // Both printf and the streams are tried first. Under a locale with a point, every check below
  // would pass without proving anything.
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  ASSERT_STREQ(buf, "1,5");
  std::ostringstream cpp;
  cpp << 1.5;
  ASSERT_EQ(cpp.str(), "1,5");

  auto doc = Load("<r a=\"2.25\"><p>1.5</p><c>1,5</c></r>");
  TxmlNode* r = doc->Root();
  EXPECT_DOUBLE_EQ(r->GetChildFloat("p"), 1.5);
  // The comma form is refused even while the process itself writes numbers that way, so a document
  // reads the same on each machine.
  EXPECT_TRUE(std::isnan(r->GetChildFloat("c")));
  EXPECT_DOUBLE_EQ(r->GetAttributeFloat("a"), 2.25);
  // Has four digits before the point so that a thousands separator from the C++ locale would show
  // as well.
  r->SetChildFloat("w", 1234.5);
  r->SetAttributeFloat("b", -0.125);
  EXPECT_EQ(r->GetChildContent("w"), "1234.5");
  EXPECT_EQ(r->GetAttribute("b"), "-0.125");
  double d = 0;
  EXPECT_TRUE(LKTryParseFloat("3.75", d));
  EXPECT_DOUBLE_EQ(d, 3.75);
  EXPECT_FALSE(LKTryParseFloat("3,75", d));
  EXPECT_TRUE(LKStrToBool("0.5", false));
  EXPECT_FALSE(LKStrToBool("0.0", true));
  // No process-wide state was switched by the conversions.
  EXPECT_STREQ(localeconv()->decimal_point, ",");
  std::snprintf(buf, sizeof buf, "%.1f", 2.5);
  EXPECT_STREQ(buf, "2,5");
}

// ---------------------------------------------------------------------------
// Texts libxml2 would read in more than linear time are refused before it
// reads them; a read can be stopped from another thread.

namespace {

// The three ways to read a text. They must give the same verdict on limits, so the tests below run
// each text through all of them.
enum class TEntry { Document, Reader, Check };
const TEntry kEntries[] = {TEntry::Document, TEntry::Reader, TEntry::Check};

const char* EntryName(TEntry entry) {
  switch (entry) {
  case TEntry::Document:
    return "LoadFromMemory";
  case TEntry::Reader:
    return "TxmlElementReader";
  case TEntry::Check:
    return "Check";
  }
  return "?";
}

// Reads text whole through one entry: "" when it reads, "cancelled" for
// ExmlCancelled, else the error's message.
std::string ReadThrough(TEntry entry, const std::string& text, const TxmlReadGuard& guard = {}) {
  try {
    switch (entry) {
    case TEntry::Document: {
      TxmlDocument doc;
      doc.LoadFromMemory(text.data(), text.size(), 0, guard);
      break;
    }
    case TEntry::Reader: {
      TxmlElementReader reader(text.data(), text.size(), guard);
      // Takes every element, since a limit may be broken only by a later one that the first calls
      // do not reach.
      while (reader.Next()) {
      }
      break;
    }
    case TEntry::Check:
      // No handler is passed: only the verdict on the text is wanted.
      TxmlElementReader::Check(text.data(), text.size(), nullptr, guard);
      break;
    }
  } catch (const ExmlCancelled& e) {
    EXPECT_STREQ(e.what(), "reading was cancelled");
    // Caught before the general handler, which would return the message and not this word.
    return "cancelled";
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// n attributes " a0=\"\" a1=\"\" ...", each name made of prefix and number.
std::string Attributes(int n, const std::string& prefix = "a", const std::string& value = "") {
  std::string out;
  // The number makes each name unique. Repeated names would be refused as duplicates, and the test
  // would then see a different error from the one it is after.
  for (int i = 0; i < n; ++i)
    out += " " + prefix + std::to_string(i) + "=\"" + value + "\"";
  return out;
}

// Parts of the error messages, kept in one place because tests look for them inside longer texts.
// This one and the next share "more than 256", which the namespace test uses to rule out both at
// once.
const std::string kTooManyAttributes = "an element has more than 256 attributes";
const std::string kTooManyInForce = "an element has more than 256 namespace declarations in force";
const std::string kDocTypeRefused =
    "the document has a document type declaration, which is not accepted here";
const std::string kDocTypeTooComplex = "the document type declaration is too complex to be read here";
const std::string kDocTypeMalformed = "the document type declaration is malformed";
const std::string kEncoding = "the document's character encoding is not accepted here";

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// UTF-16LE with a byte order mark, from UTF-8 that is ASCII but for the
// code units given as "\\uXXXX".
std::string Utf16le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (size_t i = 0; i < ascii.size(); ++i) {
    unsigned unit = static_cast<unsigned char>(ascii[i]);
    // Takes the four hex digits behind the two-character mark; the step of 5 and the loop's own
    // step pass over all six characters. The low byte is written first, so the unit 4022 becomes
    // the bytes 22 and 40.
    if (ascii.compare(i, 2, "\\u") == 0) {
      unit = static_cast<unsigned>(std::stoul(ascii.substr(i + 2, 4), nullptr, 16));
      i += 5;
    }
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

} // namespace

TEST(FrameworkXmlLimits, AnElementReadsWithUpTo256AttributesAndIsRefusedBeyond) {
  struct Case {
    const char* name;
    // Both texts of a case differ by a single attribute: the first has exactly 256, the second
    // 257. Namespace declarations count as attributes too, so 256 of them leave no room for a
    // plain one.
    std::string element; // at the limit
    std::string oneMore;
  } cases[] = {
      {"attributes", "<s" + Attributes(256) + ">", "<s" + Attributes(257) + ">"},
      {"namespace declarations", "<s" + Attributes(256, "xmlns:p", "u") + ">",
       "<s" + Attributes(256, "xmlns:p", "u") + " b=\"\">"},
      {"blanks around '='", "<s" + Attributes(255) + " xmlns = 'u' >",
       "<s" + Attributes(256) + " xmlns = 'u' >"},
      {"empty element", "<s" + Attributes(256) + "/>", "<s" + Attributes(257) + "/>"},
  };
  for (const Case& c : cases) {
    // An element that closes itself needs no end tag; the others get one, so that the text at the
    // limit is well-formed.
    const std::string empty = c.element.substr(c.element.size() - 2) == "/>" ? "" : "</s>";
    for (TEntry entry : kEntries) {
      EXPECT_EQ(ReadThrough(entry, "<r>\n" + c.element + empty + "</r>"), "")
          << c.name << " via " << EntryName(entry);
      const std::string refused = ReadThrough(entry, "<r>\n" + c.oneMore + empty + "</r>");
      EXPECT_EQ(refused, "XML parser error 1: " + kTooManyAttributes + " at line 2.")
          << c.name << " via " << EntryName(entry);
    }
  }
  // Many elements at the limit read: the count is per element.
  std::string list = "<r>";
  // Makes 76800 attributes in all, far above the limit for one element.
  for (int i = 0; i < 300; ++i)
    list += "<s" + Attributes(256) + "/>";
  for (TEntry entry : kEntries)
    EXPECT_EQ(ReadThrough(entry, list + "</r>"), "") << EntryName(entry);
}

TEST(FrameworkXmlLimits, AMillionAttributesAreRefusedAtOnce) {
  // libxml2 alone takes hours over this (the cost grows with the square).
  const std::string text = "<stations><station" + Attributes(1000000) + "/></stations>";
  for (TEntry entry : kEntries) {
    const auto start = std::chrono::steady_clock::now();
    const std::string refused = ReadThrough(entry, text);
    // The bound only has to tell a scan that gives up early from a read whose cost grows with the
    // square; it is no measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
        << EntryName(entry);
    EXPECT_TRUE(Holds(refused, kTooManyAttributes)) << EntryName(entry) << ": " << refused;
  }
}

// An element more than the limit hidden where libxml2, recovering, still
// reads it: each text must be refused by the scan, not read.
TEST(FrameworkXmlLimits, ABombWhereLibxmlStillReadsOneIsFound) {
  // With 300 attributes it is over the limit of 256 wherever it is recognised as a tag.
  const std::string bomb = "<b" + Attributes(300) + "/>";
  // The same element with its angle brackets and equals signs written as character references.
  // They are resolved when the entity is declared, so the entity's text holds a real tag although
  // none is visible in the document.
  const std::string byReferences = [] {
    std::string a = "&#60;b";
    for (int i = 0; i < 300; ++i)
      a += " a" + std::to_string(i) + "&#61;''";
    return a + "/&#62;";
  }();
  // The message tells which rule has to catch the case: the count of attributes in content and in
  // entity texts, a malformed declaration in the subset, or one the scan does not follow.
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      // libxml2 ends a value at '<' and reads it as a new tag.
      {"value holding a tag", "<r><a x=\"" + bomb + "\"/></r>", kTooManyAttributes},
      {"end tag holding a tag", "<r><a></a x='" + bomb + "'></r>", kTooManyAttributes},
      // It ends a comment, CDATA section or PI at a character that is no
      // XML character and reads on as content.
      {"comment cut short", "<r><!-- \x01 " + bomb + " --></r>", kTooManyAttributes},
      {"CDATA cut short", "<r><![CDATA[ \x02 " + bomb + " ]]></r>", kTooManyAttributes},
      {"PI cut short", "<r><?p \x03 " + bomb + " ?></r>", kTooManyAttributes},
      {"comment cut by U+FFFE", "<r><!-- \xEF\xBF\xBE " + bomb + " --></r>", kTooManyAttributes},
      // ... and one of 10 MB of text.
      {"comment too long", "<r><!--" + std::string(10500000, 'x') + bomb + "--></r>",
       kTooManyAttributes},
      {"PI without a target", "<r><? " + bomb + " ?></r>", kTooManyAttributes},
      {"document type declaration in content", "<r><!DOCTYPE x [" + bomb + "]></r>",
       kTooManyAttributes},
      // The XML declaration ends at its first '>'.
      {"XML declaration cut short", "<?xml version=\"1.0\" x>" + bomb + "?>", kTooManyAttributes},
      // An entity's text holds an element, written plainly or by references.
      {"entity holding an element", "<!DOCTYPE r [<!ENTITY e '" + bomb + "'>]><r>&e;</r>",
       kTooManyAttributes},
      {"entity holding references", "<!DOCTYPE r [<!ENTITY e \"" + byReferences + "\">]><r>&e;</r>",
       kTooManyAttributes},
      // libxml2 leaves a broken subset and reads a root element from there.
      {"subset holding a tag", "<!DOCTYPE r [" + bomb + "]><r/>", kDocTypeMalformed},
      {"declaration holding a tag", "<!DOCTYPE r [<!ATTLIST a " + bomb + ">]><r/>",
       kDocTypeMalformed},
      {"declaration without its blank", "<!DOCTYPE r [<!ELEMENT" + bomb + ">]><r/>",
       kDocTypeMalformed},
      {"default holding a tag", "<!DOCTYPE r [<!ATTLIST a b CDATA \"" + bomb + "\">]><r/>",
       kDocTypeMalformed},
      {"system literal cut short", "<!DOCTYPE r SYSTEM \"u\x01" + bomb + "\"><r/>",
       kDocTypeMalformed},
      {"public literal cut short", "<!DOCTYPE r PUBLIC \"p[" + bomb + "\" \"u\"><r/>",
       kDocTypeMalformed},
      // What a parameter entity declares is out of the scan's sight.
      {"parameter entity", "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e '&#60;b/>'>\"> %p;]><r>&e;</r>",
       kDocTypeTooComplex},
      // In UTF-16 the scan reads units, not bytes: U+4022 holds the byte of
      // '"' and would hide every '=' from a scan of bytes.
      {"UTF-16", Utf16le("<r" + Attributes(300, "a\\u4022", "\\u4022") + "/>"),
       kTooManyAttributes},
      {"encoding the scan cannot read",
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?><r>+ADw-b" + Attributes(300) + "/+AD4-</r>",
       kEncoding},
      {"switch to UTF-16 after the declaration",
       "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>" + Utf16le("<r/>").substr(2), kEncoding},
  };
  for (const Case& c : cases) {
    for (TEntry entry : kEntries) {
      const std::string refused = ReadThrough(entry, c.text);
      EXPECT_TRUE(Holds(refused, c.message)) << c.name << " via " << EntryName(entry) << ": "
                                             << refused;
    }
  }
}

TEST(FrameworkXmlLimits, NamespaceDeclarationsInForceAreBounded) {
  // 200 declarations are allowed on one element. Two such elements nested have 400 in force and
  // are refused; side by side the first set ends with its element, so the count never goes above
  // 200.
  const std::string declaring = "<a" + Attributes(200, "xmlns:p", "u") + ">";
  struct Case {
    const char* name;
    std::string text;
    bool refused;
  } cases[] = {
      {"nested", "<r>" + declaring + declaring + "</a></a></r>", true},
      {"siblings", "<r>" + declaring + "</a>" + declaring + "</a></r>", false},
      {"closed by a mismatched end tag", "<r>" + declaring + "</x>" + declaring + "</a></r>", false},
      // The reader keeps open a start tag it cannot read whole, empty or
      // not, with the declarations it read.
      {"empty but broken", "<r><a" + Attributes(200, "xmlns:p", "u") + " b=x/>" + declaring +
                               "</a></r>",
       true},
      {"empty", "<r><a" + Attributes(200, "xmlns:p", "u") + "/>" + declaring + "</a></r>", false},
      {"empty with a non-ASCII name",
       "<r><\xC3\xA9" + Attributes(200, "xmlns:p", "u") + "/>" + declaring + "</a></r>", false},
      {"empty with a name that is none", "<r><a\xC3\x97" + Attributes(200, "xmlns:p", "u") + "/>" +
                                             declaring + "</a></r>",
       true},
      {"a default namespace on each of many empty siblings", [] {
         // There are 2000 declarations in this text, but each ends with its element, so one at
         // most is in force at a time.
         std::string t = "<r>";
         for (int i = 0; i < 1000; ++i)
           t += "<s xmlns=\"urn:x\"/><t xmlns=\"urn:x\"></t>";
         return t + "</r>";
       }(),
       false},
  };
  for (const Case& c : cases) {
    for (TEntry entry : kEntries) {
      const std::string read = ReadThrough(entry, c.text);
      if (c.refused)
        EXPECT_TRUE(Holds(read, kTooManyInForce)) << c.name << " via " << EntryName(entry) << ": "
                                                  << read;
      else
        EXPECT_FALSE(Holds(read, "more than 256")) << c.name << " via " << EntryName(entry) << ": "
                                                   << read;
    }
  }
}

// Well-formed texts at or under the limits are never refused, however
// their markup characters stand.
TEST(FrameworkXmlLimits, TrickyButValidTextsRead) {
  // Twice this gives 400 attributes, over the limit if they were counted together or if text in
  // comments and CDATA were taken for tags.
  const std::string many = "<s" + Attributes(200) + "/>";
  // Many of the texts hold more than 256 equals signs, or tags, in places where they mean nothing.
  // In the UTF-16 text the unit 3c3d is made of the bytes for '=' and '<', which would mislead a
  // scan that went by bytes.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"'>' and '=' in values",
       "<r a=\"x>y\" b='=>=' c=\"'>'\"><s t=\"" + std::string(300, '=') + "\"/></r>"},
      {"'=' in text, comments and CDATA",
       "<r>" + std::string(300, '=') + "<!--" + many + many + "-->" + "<![CDATA[" + many + many +
           "<x y=1>]]></r>"},
      {"a comment holding '--' and '>'", "<r><!-- a -> b > c <s " + Attributes(300) + "> --></r>"},
      {"CDATA holding tags and ']]'", "<r><![CDATA[<a " + Attributes(300) + "> ]] ]>]]></r>"},
      {"PI with '=' and tags", "<?app " + Attributes(300) + " <x>?><r><?p " + many + many +
                                   "?></r><?q a=b?>"},
      {"XML declaration and non-ASCII", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                        "<r \xC3\xA9=\"\xE2\x82\xAC\"><\xE6\x97\xA5/></r>"},
      {"Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><r a='\xE9\xED\xA0'><!-- \xED\xA0" +
                      many + many + " --></r>"},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF<r" + Attributes(256) + "/>"},
      {"UTF-16", Utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"\\u4022\">"
                         "<\\u00e9" + Attributes(256, "b", "\\u3c3d") + "/></r>")},
      {"internal subset with quoted markup",
       "<!DOCTYPE r [\n<!-- a comment with ]> and " + many + many + " -->\n"
       "<?pi ]>?>\n<!ELEMENT r (#PCDATA|s)*>\n<!ATTLIST r a CDATA '>]' b (x|y) \"x\">\n"
       "<!ENTITY e \"<s t='>'/>\">\n<!ENTITY % p 'unused ]>'>\n<!NOTATION n SYSTEM 'n'>\n]>"
       "<r>&e;</r>"},
      {"document type declaration with identifiers",
       "<!DOCTYPE r PUBLIC \"-//Morvek//R 1.0//EN\" 'r.dtd'><r/>"},
      {"deep but light", [] {
         std::string t;
         // One declaration on each of 200 levels: the depth adds them up, and the sum stays below
         // 256.
         for (int i = 0; i < 200; ++i)
           t += "<a xmlns:p" + std::to_string(i) + "='u'>";
         for (int i = 0; i < 200; ++i)
           t += "</a>";
         return t;
       }()},
  };
  for (const auto& [name, text] : cases) {
    // The reader's own verdict on a text in several trees is not the
    // point here: the whole document's is, and the check's.
    for (TEntry entry : {TEntry::Document, TEntry::Check}) {
      const std::string read = ReadThrough(entry, text);
      // An "Unknown node type" error is accepted: it comes from wrapping a processing instruction
      // or an entity reference, which is after the scan and the parser have let the text pass.
      EXPECT_TRUE(read.empty() || Holds(read, "Unknown node type")) << name << " via "
                                                                     << EntryName(entry) << ": "
                                                                     << read;
    }
  }
  // The project's own fixtures all read.
  int fixtures = 0;
  for (const auto& f : fs::recursive_directory_iterator(MORVEK_FIXTURES_DIR)) {
    // The fixture directory also has DTD and text files, which are no documents to be read here.
    if (f.path().extension() != ".xml") continue;
    ++fixtures;
    const std::string text = ReadFile(f.path().string());
    TxmlReadGuard server;
    // The stricter setting, so the loop also shows that none of these fixtures has a document type
    // declaration.
    server.RefuseDocType = true;
    for (TEntry entry : kEntries)
      EXPECT_EQ(ReadThrough(entry, text, server), "") << f.path() << " via " << EntryName(entry);
  }
  // An empty directory would let the loop pass without testing anything.
  EXPECT_GT(fixtures, 0);
}

TEST(FrameworkXmlLimits, TheInternalSubsetIsBounded) {
  // Builds a subset that gives the element a as many default values as asked for, followed by a
  // document that uses that element.
  auto defaults = [](int n) {
    std::string t = "<!DOCTYPE r [<!ATTLIST a";
    for (int i = 0; i < n; ++i)
      t += " b" + std::to_string(i) + " CDATA 'v'";
    return t + ">]><r><a/></r>";
  };
  // The cases stand close to each bound: 32 defaults read and 33 do not. A comment of 16370
  // characters and its 7 delimiter characters makes 16377, under the 16384 of 16 KiB, while 16400
  // is over it.
  struct Case {
    const char* name;
    std::string text;
    std::string message; // "" : reads
  } cases[] = {
      {"32 attribute defaults", defaults(32), ""},
      {"33 attribute defaults", defaults(33), kDocTypeTooComplex},
      {"a subset of 16 KiB", "<!DOCTYPE r [<!--" + std::string(16370, 'x') + "-->]><r/>", ""},
      {"a larger subset", "<!DOCTYPE r [<!--" + std::string(16400, 'x') + "-->]><r/>",
       kDocTypeTooComplex},
      {"a parameter entity reference", "<!DOCTYPE r [<!ENTITY % p ''> %p;]><r/>",
       kDocTypeTooComplex},
      // Each defaulted namespace declaration may fall on every element.
      {"defaulted namespaces nested", [] {
         std::string t = "<!DOCTYPE r [<!ATTLIST a";
         // Eight elements with 32 declarations each make just 256. It is the root, on which they
         // may fall as well, that brings the sum to 288. The elements are left open, and the limit
         // has to be reported ahead of that.
         for (int i = 0; i < 32; ++i)
           t += " xmlns:p" + std::to_string(i) + " CDATA #FIXED 'u'";
         t += ">]><r>";
         for (int i = 0; i < 8; ++i)
           t += "<a>";
         return t;
       }(),
       kTooManyInForce},
  };
  for (const Case& c : cases) {
    for (TEntry entry : kEntries) {
      const std::string read = ReadThrough(entry, c.text);
      if (c.message.empty())
        EXPECT_EQ(read, "") << c.name << " via " << EntryName(entry);
      else
        EXPECT_TRUE(Holds(read, c.message)) << c.name << " via " << EntryName(entry) << ": " << read;
    }
  }
}

TEST(FrameworkXmlLimits, ADocumentTypeDeclarationIsRefusedOnlyWhenAsked) {
  TxmlReadGuard server;
  server.RefuseDocType = true;
  const std::string declared = "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]>\n<r>t</r>";
  for (TEntry entry : kEntries) {
    // The guard's default lets the declaration pass; only RefuseDocType turns the same text into
    // an error.
    EXPECT_EQ(ReadThrough(entry, declared), "") << EntryName(entry);
    EXPECT_EQ(ReadThrough(entry, declared, server), "XML parser error 1: " + kDocTypeRefused +
                                                        " at line 1.")
        << EntryName(entry);
    // Wherever libxml2 might take one, and in a subset already refused.
    EXPECT_TRUE(Holds(ReadThrough(entry, "<r>\n<!DOCTYPE r></r>", server), kDocTypeRefused))
        << EntryName(entry);
    // Not in a comment, CDATA section or value, which only name one.
    EXPECT_EQ(ReadThrough(entry,
                          "<!-- <!DOCTYPE r> --><r a='&lt;!DOCTYPE'><![CDATA[<!DOCTYPE r>]]></r>",
                          server),
              "")
        << EntryName(entry);
  }
  // A file validated against its own subset keeps it.
  TxmlDocument doc;
  doc.LoadFromMemory(declared.data(), declared.size(), pfValidateDTD);
  EXPECT_EQ(doc.Root()->GetContent(), "t");
}

// Reading with a guard whose Stop stays unset gives what reading without
// one gives, errors and their messages included.
TEST(FrameworkXmlCancel, AnUnsetStopChangesNothing) {
  // Mostly broken texts, because error paths are where a read in pieces could differ from a read
  // in one go: faults at the very end, in the middle of a tag, after the root and within a
  // comment.
  const std::vector<std::string> texts = {
      "", "  \n ", "station list follows", "<r>\n<a>x</b>\n</r>", "<r>&nbsp;</r>",
      "<r a='1' a='2'/>", "<stations><station><ID>4", "<r><a>1</a><a>2</a><a>3",
      "<r><a>1</a></r><r/>", "<r><a>1</a></r>trailing", "<r><a>1</a><a>\xFF\xFE</a></r>",
      "<r><!-- x", "<r><![CDATA[ x", "<r", "<r a='1", "<r a=1/>", "<r>\x01</r>", "<r>]]></r>",
      "<r><?pi data?></r>", "<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>",
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r><a>1</a><a>&e;</a></r>",
      "<r" + Attributes(257) + "/>",
      "<morvek><a t=\"1\">x</a><!-- c --><b><![CDATA[<y>]]></b></morvek>",
  };
  std::atomic<bool> stop{false};
  TxmlReadGuard guard;
  // The guard holds only a pointer, so the flag must outlive each read it is used for.
  guard.Stop = &stop;
  for (const std::string& text : texts) {
    for (TEntry entry : kEntries)
      EXPECT_EQ(ReadThrough(entry, text, guard), ReadThrough(entry, text))
          << text << " via " << EntryName(entry);
    // And the same tree.
    TxmlDocument plain, guarded;
    // A broken text throws at the first load and has no trees to compare. Its messages were
    // already compared above, so the exception is dropped.
    try {
      plain.LoadFromMemory(text.data(), text.size());
      guarded.LoadFromMemory(text.data(), text.size(), 0, guard);
      EXPECT_EQ(guarded.SaveToString(), plain.SaveToString()) << text;
    } catch (const std::exception&) {
    }
  }
}

TEST(FrameworkXmlCancel, AStopSetBeforeReadingRefusesAtOnce) {
  std::atomic<bool> stop{true};
  TxmlReadGuard guard;
  guard.Stop = &stop;
  for (TEntry entry : kEntries) {
    // The flag is looked at before the text: even a text that breaks the attribute limit gives
    // "cancelled" and not its own error.
    EXPECT_EQ(ReadThrough(entry, "<r><a>1</a></r>", guard), "cancelled") << EntryName(entry);
    // Before any verdict on the text.
    EXPECT_EQ(ReadThrough(entry, "<r" + Attributes(300) + "/>", guard), "cancelled")
        << EntryName(entry);
  }
  TxmlDocument doc;
  // The length is that of the text without its closing zero. A cancelled load leaves no root, like
  // one that failed.
  EXPECT_THROW(doc.LoadFromMemory("<r/>", 4, 0, guard), ExmlCancelled);
  EXPECT_EQ(doc.Root(), nullptr);
}

TEST(FrameworkXmlCancel, AStopEndsAReaderBetweenElements) {
  // Long enough that the reader is far from its end after three elements, so the stop and not the
  // end of the text is what ends it.
  std::string text = "<r>";
  for (int i = 0; i < 100000; ++i)
    text += "<a n=\"" + std::to_string(i) + "\">x</a>";
  text += "</r>";
  std::atomic<bool> stop{false};
  TxmlReadGuard guard;
  guard.Stop = &stop;
  TxmlElementReader reader(text.data(), text.size(), guard);
  for (int i = 0; i < 3; ++i) {
    TxmlNode* a = reader.Next();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAttribute("n"), std::to_string(i));
  }
  stop = true;
  // The first call after the flag is set throws. Later calls give null, as at the normal end, so a
  // caller that swallows the exception cannot tell the two apart by Next alone.
  EXPECT_THROW(reader.Next(), ExmlCancelled);
  EXPECT_EQ(reader.Next(), nullptr) << "a stopped reader stays ended";
}

TEST(FrameworkXmlCancel, AStopFromAnotherThreadEndsALongRead) {
  // Tens of MB, every element near the limit: seconds of reading.
  const std::string element = "<s" + Attributes(200) + "><ID>1</ID>text</s>";
  std::string text = "<r>";
  while (text.size() < (48u << 20))
    text += element;
  text += "</r>";
  for (TEntry entry : kEntries) {
    // A new flag for each way of reading, since the one before it ends up set.
    std::atomic<bool> stop{false};
    TxmlReadGuard guard;
    guard.Stop = &stop;
    std::thread stopper([&stop] {
      // Gives the read time to get under way, yet is short against the seconds the whole text
      // needs. If the read were done sooner, the result would be an empty string and the test
      // would fail.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string read = ReadThrough(entry, text, guard);
    const auto took = std::chrono::steady_clock::now() - start;
    // Joined before the checks and before the flag goes out of scope, because the thread writes to
    // it. ReadThrough turns exceptions into strings, so none can skip this line and destroy a
    // thread that is still joinable.
    stopper.join();
    EXPECT_EQ(read, "cancelled") << EntryName(entry);
    // Counts from the start of the read, so the 300 milliseconds of waiting are part of it; the
    // rest is the time the read took to notice the flag.
    EXPECT_LT(took, std::chrono::seconds(10)) << EntryName(entry);
  }
}
