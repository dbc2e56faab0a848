// The object table control: columns, cell texts by property kind, rows that
// follow their objects, traced columns, double clicks, the update bracket.
#include "framework/widgets/LKRTTITable.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The names passed to Enumeration in StaticClass stand in the order of these values: skBeta is 1
// and reads as the second name.
enum TSampleKind : int32_t { skAlpha, skBeta, skGamma };

// One property of (nearly) every kind. Setters store and announce the
// change of the property and of the object, as the domain's setters do.
class TSample : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  int32_t Count() const { return FCount; }
  void SetCount(int32_t v) { Store(FCount, v, "Count"); }
  int64_t Big() const { return FBig; }
  void SetBig(int64_t v) { Store(FBig, v, "Big"); }
  uint64_t Huge() const { return FHuge; }
  void SetHuge(uint64_t v) { Store(FHuge, v, "Huge"); }
  bool Flag() const { return FFlag; }
  void SetFlag(bool v) { Store(FFlag, v, "Flag"); }
  double Ratio() const { return FRatio; }
  void SetRatio(double v) { Store(FRatio, v, "Ratio"); }
  TSampleKind Kind() const { return FKind; }
  void SetKind(TSampleKind v) { Store(FKind, v, "Kind"); }
  int64_t Flags() const { return FFlags; }
  void SetFlags(int64_t v) { Store(FFlags, v, "Flags"); }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { Store(FName, v, "Name"); }
  TLKBaseObject* Link() const { return FLink; }
  void SetLink(TLKBaseObject* v) { Store(FLink, v, "Link"); }

protected:
  // Protected, so a test can neither delete a sample nor put one on the stack; samples are made by
  // LKMake and held in a TLKOwned.
  ~TSample() override = default;

private:
  // The old value has to be read before the field is overwritten, as both values go out with the
  // property's notice. The notice of the object as a whole follows. The name must be one
  // registered in StaticClass, since the result of FindProp is dereferenced unchecked. Storing an
  // equal value is announced too.
  template <class V> void Store(V& field, const V& value, const char* name) {
    TLKVariant old = GetVariantProp(*this, *ClassType()->FindProp(name));
    field = value;
    NotifyPropChange(name, old, GetVariantProp(*this, *ClassType()->FindProp(name)));
    NotifyChange();
  }
  int32_t FCount = 0;
  int64_t FBig = 0;
  uint64_t FHuge = 0;
  bool FFlag = false;
  double FRatio = 0;
  TSampleKind FKind = skAlpha;
  int64_t FFlags = 0;
  std::string FName;
  TLKBaseObject* FLink = nullptr;
};

// Built once, on the first call. The order of registration sets the property indexes: the
// inherited Template is 0, Count 1, Big 2 and so on to Name at 8. Tests below rely on these
// numbers, so a property put in between shifts them.
const TLKClass* TSample::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TSample>("TSample", TLKBaseObject::StaticClass())
          .Integer("Count", &TSample::Count, &TSample::SetCount)
          .Int64("Big", &TSample::Big, &TSample::SetBig)
          .QWord("Huge", &TSample::Huge, &TSample::SetHuge)
          .Boolean("Flag", &TSample::Flag, &TSample::SetFlag)
          .Float("Ratio", &TSample::Ratio, &TSample::SetRatio)
          .Enumeration("Kind", {"skAlpha", "skBeta", "skGamma"}, &TSample::Kind, &TSample::SetKind)
          .Set("Flags", {"sfA", "sfB", "sfC"}, &TSample::Flags, &TSample::SetFlags)
          .String("Name", &TSample::Name, &TSample::SetName)
          .Object("Link", &TLKBaseObject::StaticClass, &TSample::Link, &TSample::SetLink)
          .Other("OnPing", PropKind::Method)
          .Build();
  return cls;
}

// A class outside the base object tree: nothing to trace.
class TPlain : public TLKBaseEditable {
public:
  // Its one property has a getter and no setter, and sits at index 0, the number the tracing test
  // passes to AddColumn.
  static const TLKClass* StaticClass() {
    static const TLKClass* cls = TLKClassBuilder<TPlain>("TPlain", TLKBaseEditable::StaticClass())
                                     .String("Text", [](const TPlain& p) { return p.Text; })
                                     .Build();
    return cls;
  }
  const TLKClass* ClassType() const override { return StaticClass(); }
  std::string Text;
};

// The base control over TSample, logging its hooks.
class TSampleTable : public TLKRTTITable {
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override { return TSample::StaticClass(); }
  void ItemActivated(TLKListItem* row) override { Activated.push_back(row); }
  void ObjectChanged(TLKListItem* row, TLKBaseEditable* obj) override {
    Changed.emplace_back(row, obj);
  }
  std::vector<TLKListItem*> Activated;
  std::vector<std::pair<TLKListItem*, TLKBaseEditable*>> Changed;

protected:
  // Protected, so the tests get their tables from LKCreateEditor instead of constructing them.
  explicit TSampleTable(QWidget* owner) : TLKRTTITable(owner, TSample::StaticClass()) {}
};
LK_IMPLEMENT_EDITOR(TSampleTable, TLKRTTITable)

class TPlainTable : public TLKRTTITable {
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override { return TPlain::StaticClass(); }

protected:
  explicit TPlainTable(QWidget* owner) : TLKRTTITable(owner, TPlain::StaticClass()) {}
};
LK_IMPLEMENT_EDITOR(TPlainTable, TLKRTTITable)

class RTTITable : public ::testing::Test {
protected:
  // The table starts without columns; each test either calls RefreshEditor or adds its own.
  void SetUp() override { table.reset(LKCreateEditor<TSampleTable>()); }
  TLKListView* List() { return table->ListView(); }
  // Uses the property index as the column number, which holds only after RefreshEditor. With
  // columns added by hand it would be wrong: Name has index 8 but may stand in column 0. Such
  // tests read Row() instead.
  std::string Cell(int row, const std::string& prop) {
    return List()->Item(row)->Text(table->IndexOfProperty(prop) /* one column per property */);
  }
  // Gives all cells of a row, so that a test also sees the cells that should not have changed.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> out;
    for (int c = 0; c < List()->ColumnCount(); ++c)
      out.push_back(List()->Item(row)->Text(c));
    return out;
  }
  // The fixture keeps ownership and the test gets a plain pointer. Objects are stored in the order
  // they are made, so objects[0].reset() frees the first one a test asked for.
  TSample* Make() {
    objects.push_back(LKMake<TSample>());
    return objects.back().get();
  }
  // Objects outlive the table unless a test frees them.
  std::vector<TLKOwned<TSample>> objects;
  // Declared after the objects because members are destroyed in reverse order: the table goes
  // first, while the objects it shows still exist.
  std::unique_ptr<TSampleTable> table;
};

TEST_F(RTTITable, HasNoColumnsUntilRefreshedThenOnePerPropertyInTableOrder) {
  EXPECT_EQ(List()->ColumnCount(), 0);
  EXPECT_TRUE(table->Traceable());
  table->RefreshEditor();
  const TLKClass* cls = TSample::StaticClass();
  ASSERT_EQ(List()->ColumnCount(), static_cast<int>(cls->Props.size()));
  EXPECT_EQ(List()->Column(0)->Caption(), "Template"); // the ancestor's property first
  for (int c = 0; c < List()->ColumnCount(); ++c) {
    EXPECT_EQ(List()->Column(c)->Caption(), cls->Props[static_cast<size_t>(c)].Name);
    // The tag carries the property index. After a refresh it equals the column number, as every
    // property has its column.
    EXPECT_EQ(List()->Column(c)->Tag(), c);
    EXPECT_TRUE(List()->Column(c)->AutoSize());
  }
  EXPECT_EQ(List()->Model()->columnCount(), List()->ColumnCount());
  EXPECT_EQ(List()->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Count");
}

TEST_F(RTTITable, IndexOfPropertyIsExactAndCaseSensitive) {
  EXPECT_EQ(table->IndexOfProperty("Count"), 1);
  EXPECT_EQ(table->IndexOfProperty("count"), -1);
  EXPECT_EQ(table->IndexOfProperty("Nothing"), -1);
  // Counted with the inherited Template at 0. A property that belongs to another class, as in the
  // next check, gives -1.
  EXPECT_EQ(table->IndexOfPropInfo(TSample::StaticClass()->FindProp("Name")), 8);
  EXPECT_EQ(table->IndexOfPropInfo(TPlain::StaticClass()->FindProp("Text")), -1);
}

TEST_F(RTTITable, CellTextFollowsThePropertyKind) {
  // Never added to the table; only its address is needed, which a Link cell shows as a decimal
  // number, with 0 for null.
  TSample* linked = Make();
  struct Case {
    const char* prop;
    std::function<void(TSample*)> set;
    std::string text;
  };
  // Big needs more than 32 bits. -0.00004 rounds to zero at four decimals but keeps its sign.
  // Flags 0b101 has bits 0 and 2 set, which gives the first and third names. The unsigned 64-bit
  // and the method property have no text of their own and show "read error".
  const std::vector<Case> cases = {
      {"Count", [](TSample* s) { s->SetCount(-42); }, "-42"},
      {"Big", [](TSample* s) { s->SetBig(-9000000000LL); }, "-9000000000"},
      {"Flag", [](TSample* s) { s->SetFlag(true); }, "1"},
      {"Flag", [](TSample* s) { s->SetFlag(false); }, "0"},
      {"Ratio", [](TSample* s) { s->SetRatio(2.5); }, "2.5000"},
      {"Ratio", [](TSample* s) { s->SetRatio(-0.00004); }, "-0.0000"},
      {"Kind", [](TSample* s) { s->SetKind(skBeta); }, "skBeta"},
      {"Flags", [](TSample* s) { s->SetFlags(0b101); }, "sfA,sfC"},
      {"Flags", [](TSample* s) { s->SetFlags(0); }, ""},
      {"Name", [](TSample* s) { s->SetName("Lincolnshire Poacher ä"); }, "Lincolnshire Poacher ä"},
      {"Link", [](TSample* s) { s->SetLink(nullptr); }, "0"},
      {"Link", [&](TSample* s) { s->SetLink(linked); },
       std::to_string(reinterpret_cast<uintptr_t>(linked))},
      {"Huge", [](TSample* s) { s->SetHuge(7); }, "read error"},
      {"OnPing", [](TSample*) {}, "read error"},
  };
  table->RefreshEditor();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].prop);
    TSample* s = Make();
    // The value is set before the object is added, so the cell shows what AddObject reads and no
    // later update plays a part.
    cases[i].set(s);
    table->AddObject(s);
    // Rows are never cleared in this loop, so case i is found in row i.
    EXPECT_EQ(Cell(static_cast<int>(i), cases[i].prop), cases[i].text);
    EXPECT_EQ(table->GetPropertyText(s, TSample::StaticClass()->FindProp(cases[i].prop)),
              cases[i].text);
  }
  // What the view shows is what the rows hold.
  EXPECT_EQ(List()->Model()->data(List()->Model()->index(0, 1), Qt::DisplayRole).toString(), "-42");
}

TEST_F(RTTITable, DestroyingAnObjectRemovesExactlyItsRowsAndStopsFollowingIt) {
  table->RefreshEditor();
  TSample* a = Make();
  TSample* b = Make();
  TSample* c = Make();
  // The rows are a, b, c, a. Freeing a must take out the first and the last one, leaving b at 0
  // and c at 1.
  for (TSample* s : {a, b, c, a}) // a listed twice
    table->AddObject(s);
  b->SetName("b");
  objects[0].reset(); // frees a
  ASSERT_EQ(List()->Count(), 2);
  EXPECT_EQ(List()->Item(0)->Data(), b);
  EXPECT_EQ(List()->Item(1)->Data(), c);
  EXPECT_EQ(List()->Model()->rowCount(), 2);
  EXPECT_EQ(List()->FindData(a), nullptr);

  // A row removed by other means unsubscribes as well.
  List()->Delete(List()->Item(0));
  // b had a single row, so removing it must end all three subscriptions; a leftover one would
  // report changes for a row that is gone.
  EXPECT_EQ(b->OnChange.Count(), 0u);
  EXPECT_EQ(b->OnDestruction.Count(), 0u);
  EXPECT_EQ(b->OnPropUpdate.Count(), 0u);
  // Setting b's name earlier was logged as well, so the log is emptied before checking that
  // nothing more arrives.
  table->Changed.clear();
  b->SetName("again");
  EXPECT_TRUE(table->Changed.empty());
  EXPECT_EQ(c->OnChange.Count(), 1u);
}

TEST_F(RTTITable, AnObjectShownTwiceIsFollowedUntilItsLastRowGoes) {
  table->RefreshEditor();
  TSample* a = Make();
  table->AddObject(a);
  table->AddObject(Make());
  table->AddObject(a);
  List()->Delete(List()->Item(0));
  // One of a's two rows is gone but the other still needs to hear of the object's end, so the
  // subscription must survive the first removal.
  EXPECT_EQ(a->OnDestruction.Count(), 1u);
  objects[0].reset(); // the remaining row goes with the object
  ASSERT_EQ(List()->Count(), 1);
  EXPECT_EQ(List()->Item(0)->Data(), objects[1].get());
}

TEST_F(RTTITable, ClearRowsAndRefreshUnsubscribeEveryRow) {
  table->RefreshEditor();
  TSample* a = Make();
  table->AddObject(a);
  table->AddObject(Make());
  EXPECT_EQ(a->OnDestruction.Count(), 1u);
  // A second refresh drops the rows along with the columns. The object lives on, so its subscriber
  // counts show whether the table let go of it.
  table->RefreshEditor();
  EXPECT_EQ(List()->Count(), 0);
  EXPECT_EQ(a->OnDestruction.Count(), 0u);
  EXPECT_EQ(a->OnPropUpdate.Count(), 0u);
  EXPECT_EQ(a->OnChange.Count(), 0u);
}

TEST_F(RTTITable, ObjectChangeReachesTheHookWithRowAndObject) {
  table->RefreshEditor();
  TSample* a = Make();
  table->AddObject(Make());
  table->AddObject(a);
  a->SetCount(3);
  // The log is checked from its end, so the test does not depend on how many notices one setter
  // causes.
  ASSERT_FALSE(table->Changed.empty());
  EXPECT_EQ(table->Changed.back().first, List()->Item(1));
  EXPECT_EQ(table->Changed.back().second, a);
}

TEST_F(RTTITable, ATracedColumnRewritesOnlyItsCell) {
  table->ClearColumns();
  // The arguments are the caption, the property index and whether the column is traced. The
  // columns are now Name, Count, Ratio at 0, 1, 2, unlike their property indexes.
  table->AddColumn("Name", table->IndexOfProperty("Name"), true);
  table->AddColumn("Count", table->IndexOfProperty("Count"), false);
  table->AddColumn("Ratio", table->IndexOfProperty("Ratio"), true);
  ASSERT_EQ(table->TracedColumns().size(), 2u);
  TSample* a = Make();
  TSample* b = Make();
  a->SetName("first");
  table->AddObject(a);
  table->AddObject(b);

  a->SetCount(7); // untraced: the row stays as it was
  EXPECT_EQ(Row(0), (std::vector<std::string>{"first", "0", "0.0000"}));
  a->SetName("renamed"); // traced: only this cell
  // Count still shows 0 although the object holds 7: a traced change does not reread the rest of
  // the row.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"renamed", "0", "0.0000"}));
  b->SetRatio(1.5); // traced sub-item: the variant's text, formatted by the control
  // A traced change writes "1.5", while the same property read by AddObject gets four decimals, as
  // the "0.0000" of row 0 shows.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"", "0", "1.5"}));
  EXPECT_EQ(Row(0), (std::vector<std::string>{"renamed", "0", "0.0000"}));
  EXPECT_TRUE(List()->Column(0)->AutoSize());
}

TEST_F(RTTITable, ARowAddedBeforeItsColumnWasTracedIsFollowedAsWell) {
  table->ClearColumns();
  table->AddColumn("Name", table->IndexOfProperty("Name"), false);
  TSample* a = Make();
  table->AddObject(a);
  // The row already exists when the traced column arrives, so the table has to start following the
  // property for objects it already shows.
  table->AddColumn("Count", table->IndexOfProperty("Count"), true);
  a->SetCount(9);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"", "9"}));
  table->ClearColumns(); // traces go with their columns
  EXPECT_EQ(a->OnPropUpdate.Count(), 0u);
  // Clearing the columns leaves the row, which must still go when its object is destroyed; only
  // the property subscription ends.
  EXPECT_EQ(a->OnDestruction.Count(), 1u);
}

TEST_F(RTTITable, AColumnWithoutPropertyShowsEmptyCellsAndKeepsTheOthersInPlace) {
  table->ClearColumns();
  table->AddColumn("Name", table->IndexOfProperty("Name"), false);
  table->AddColumn("Nothing", -1, true); // a trace of no property is ignored
  table->AddColumn("Count", table->IndexOfProperty("Count"), false);
  TSample* a = Make();
  a->SetName("x");
  a->SetCount(5);
  table->AddObject(a);
  // The column without a property still takes up an empty cell. Without it the 5 would slide into
  // the second column.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"x", "", "5"}));
  EXPECT_TRUE(table->TracedColumns().empty());
}

TEST(RTTITablePlain, TracingAClassOutsideTheObjectTreeIsRefused) {
  std::unique_ptr<TPlainTable> table(LKCreateEditor<TPlainTable>());
  EXPECT_FALSE(table->Traceable());
  // Index -1 asks for a trace of no property, which is ignored before the class matters, so this
  // call does not throw even here.
  table->AddColumn("Text", -1, true);
  try {
    table->AddColumn("Text", 0, true);
    ADD_FAILURE() << "no error";
  } catch (const ELKRTTITableError& e) {
    EXPECT_STREQ(e.what(), "Cannot autotrace for given class type.");
  }
  // The column is added before the trace is refused, so both calls leave one behind. The "Text"
  // property therefore stands in column 1, which is the cell read below.
  EXPECT_EQ(table->ListView()->ColumnCount(), 2); // the column stays, untraced
  TPlain plain;
  plain.Text = "plain";
  table->AddObject(&plain);
  EXPECT_EQ(table->ListView()->Item(0)->Text(1), "plain");
}

// A double click hands over the selected row, and nothing without one.
TEST_F(RTTITable, DoubleClickActivatesTheSelectedRowOnly) {
  table->RefreshEditor();
  table->AddObject(Make());
  table->AddObject(Make());
  // The clicks need real row positions, so the table gets a size and is on screen before any
  // rectangle is asked for.
  table->resize(600, 300);
  table->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
  QWidget* viewport = List()->viewport();

  // Below the last row: nothing is selected, nothing happens.
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
  EXPECT_EQ(List()->Selected(), nullptr);
  EXPECT_TRUE(table->Activated.empty());

  const QRect second = List()->visualRect(List()->model()->index(1, 1));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, second.center());
  // Exactly one entry: the single click before it selected the row without activating it.
  ASSERT_EQ(table->Activated.size(), 1u);
  EXPECT_EQ(table->Activated[0], List()->Item(1));
  EXPECT_EQ(List()->Selected(), List()->Item(1));
}

TEST_F(RTTITable, RowsAddedInsideTheUpdateBracketJoinTheViewWhenItCloses) {
  table->RefreshEditor();
  TSample* first = Make();
  table->AddObject(first);
  List()->BeginUpdate();
  for (int i = 0; i < 5; ++i)
    table->AddObject(Make());
  first->SetName("changed inside");
  objects[0].reset(); // a shown row leaves at once
  // One row shown before the bracket plus five added, less the freed one, makes 5. The model
  // reports 0 because the freed row left the view at once and the new ones wait for EndUpdate.
  EXPECT_EQ(List()->Count(), 5);
  EXPECT_EQ(List()->Model()->rowCount(), 0);
  List()->EndUpdate();
  EXPECT_EQ(List()->Model()->rowCount(), 5);
  // The freed object keeps its empty place in the vector, so objects[1] to objects[5] are rows 0
  // to 4 and objects[3] is row 2.
  EXPECT_EQ(List()->FindData(objects[3].get()), List()->Item(2));
}

} // namespace
