// Transmission classes, their tables and fields.
#include "tests/model/model_test_context.h"

#include <gtest/gtest.h>

namespace {

// Loads the root element into a new class that belongs to the caller and is not added to
// ctx.Classes, so GetTransmissionClass does not find it. The context must still outlive the call,
// since loading asks it for its interfaces.
TLKOwned<TTransmissionClass> ReadClass(TModelTestContext& ctx, const std::string& xml) {
  TLKOwned<TTransmissionClass> c(new TTransmissionClass);
  TxmlDocument doc;
  doc.LoadFromString(xml);
  c->LoadFromXML(doc.Root(), &ctx);
  return c;
}

} // namespace

TEST(ModelTransmissionClass, FixtureLoads) {
  TModelTestContext ctx;
  ctx.LoadClassList(ReadModelFixture("transmission_classes.xml"));
  ASSERT_EQ(ctx.Classes.size(), 2u);
  // Lookup goes by the ID element, not by position in the list, so the fixture may order its
  // classes freely.
  TTransmissionClass* c = ctx.GetTransmissionClass(3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->DisplayName(), "Voice message with header");
  EXPECT_EQ(c->ToString(), "Voice message with header");
  ASSERT_EQ(c->TableCount(), 2);
  TTransmissionClassTable* header = c->GetTable(0);
  EXPECT_EQ(header->ID(), 31);
  EXPECT_EQ(header->TableName(), "header");
  EXPECT_EQ(header->DisplayName(), "Message header");
  EXPECT_EQ(header->ToString(), "Message header");
  EXPECT_EQ(header->XMLGroupClass(), "hdr");
  EXPECT_FALSE(header->InUse());
  ASSERT_EQ(header->FieldCount(), 3);
  TTransmissionClassTableField* f = header->GetField(1);
  EXPECT_EQ(f->ID(), 312);
  EXPECT_EQ(f->Number(), 2);
  EXPECT_EQ(f->Name(), "Codeword");
  EXPECT_EQ(f->Kind(), fkCodeword);
  EXPECT_EQ(f->MaxLength(), 20);
  EXPECT_EQ(header->GetField(0)->Kind(), fkNumber);
  EXPECT_EQ(header->GetField(2)->Kind(), fkText);
  EXPECT_EQ(ctx.GetTransmissionClass(4)->GetTable(0)->GetField(0)->Kind(), fkOther);
  EXPECT_EQ(c->GetTable(1)->FieldCount(), 2);
  // Two tables make 0 and 1 the valid indexes; the range is checked at both ends, as the -1 below
  // shows.
  EXPECT_THROW(c->GetTable(2), EListError);
  EXPECT_THROW(header->GetField(-1), EListError);
  // Filling an object from XML is not an edit. The context relies on this: LoadInto skips an
  // object whose Changed is set, so a load that set it would block later reloads.
  EXPECT_FALSE(c->Changed());
  EXPECT_FALSE(header->Changed());
}

TEST(ModelTransmissionClass, FieldKindTexts) {
  struct TCase {
    const char* Xml;
    int Expected;
  };
  // Kind texts match whole and without regard to case, and so does the element name in the last
  // row. A leading space, the enumerator's own name, an empty text or a missing element all give
  // -1.
  const TCase cases[] = {
      {"<Kind>codeword</Kind>", fkCodeword},
      {"<Kind>CODEWORD</Kind>", fkCodeword},
      {"<Kind>Number</Kind>", fkNumber},
      {"<Kind>text</Kind>", fkText},
      {"<Kind>oThEr</Kind>", fkOther},
      {"<Kind>Date</Kind>", -1},
      {"<Kind>fkText</Kind>", -1},
      {"<Kind> Text</Kind>", -1},
      {"<Kind></Kind>", -1},
      {"", -1},
      {"<kind>Number</kind>", fkNumber},
  };
  TModelTestContext ctx;
  for (const TCase& c : cases) {
    TLKOwned<TTransmissionClassTableField> f(new TTransmissionClassTableField);
    TxmlDocument doc;
    doc.LoadFromString(std::string("<field><ID>1</ID>") + c.Xml + "</field>");
    f->LoadFromXML(doc.Root(), &ctx);
    // The cast lets the field's kind be compared with -1, which is none of the named kinds. The
    // row's XML is printed because all rows share this one line.
    EXPECT_EQ(static_cast<int>(f->Kind()), c.Expected) << c.Xml;
  }
}

TEST(ModelTransmissionClass, MissingAndBrokenParts) {
  TModelTestContext ctx;
  TLKOwned<TTransmissionClass> none = ReadClass(ctx, "<transmission-class><ID>5</ID>"
                                                     "<DisplayName>x</DisplayName>"
                                                     "</transmission-class>");
  EXPECT_EQ(none->TableCount(), 0);
  // A table without fields, a table whose fields element is empty, numbers
  // that are text, a field with nothing at all.
  TLKOwned<TTransmissionClass> odd =
      ReadClass(ctx, "<transmission-class><ID>x</ID><tables><table><TableName>a</TableName></table>"
                     "<table><fields/></table><table><fields><field><Number>abc</Number>"
                     "<MaxLength>99999999999</MaxLength></field><field/></fields></table>"
                     "<something/></tables></transmission-class>");
  // The text "x" is no number, so the id falls back to 0 and the load goes on.
  EXPECT_EQ(odd->ID(), 0);
  // Each table element counts, even one without an ID or a name; the unknown element after them is
  // passed over.
  ASSERT_EQ(odd->TableCount(), 3);
  EXPECT_EQ(odd->GetTable(0)->FieldCount(), 0);
  EXPECT_EQ(odd->GetTable(1)->FieldCount(), 0);
  ASSERT_EQ(odd->GetTable(2)->FieldCount(), 2);
  EXPECT_EQ(odd->GetTable(2)->GetField(0)->Number(), 0);
  // 99999999999 does not fit 32 bits and is read as 0. Cutting it to its low 32 bits would have
  // given 1215752191, a believable but wrong length.
  EXPECT_EQ(odd->GetTable(2)->GetField(0)->MaxLength(), 0);
  // A field without a Kind reports -1 and not the first enumerator, so an unset kind can be told
  // from a real one.
  EXPECT_EQ(static_cast<int>(odd->GetTable(2)->GetField(1)->Kind()), -1);
}

TEST(ModelTransmissionClass, SecondLoadUpdatesTablesAndFieldsInPlace) {
  TModelTestContext ctx;
  const std::string xml = ReadModelFixture("transmission_classes.xml");
  TxmlDocument doc;
  doc.LoadFromString(xml);
  // The element is kept and edited inside doc, so each later load sees the same XML plus one
  // difference. That is why doc has to live as long as the test uses el.
  TxmlNode* el = ChildElement(doc.Root(), "transmission-class");
  TLKOwned<TTransmissionClass> c(new TTransmissionClass);
  c->LoadFromXML(el, &ctx);
  ASSERT_EQ(c->TableCount(), 2);
  // These pointers are taken before the reload, so the comparisons below prove that objects were
  // updated and not replaced by equal ones.
  TTransmissionClassTable* first = c->GetTable(0);
  const int fields = first->FieldCount();
  TTransmissionClassTableField* field = first->GetField(0);

  // The server renamed the first table; the same element otherwise.
  ChildElement(ChildElement(ChildElement(el, "tables"), "table"), "DisplayName")
      ->SetContent("Renamed");
  c->LoadFromXML(el, &ctx);
  ASSERT_EQ(c->TableCount(), 2);
  EXPECT_EQ(c->GetTable(0), first) << "groups keep referring to the same table";
  EXPECT_EQ(first->DisplayName(), "Renamed");
  EXPECT_EQ(first->FieldCount(), fields);
  EXPECT_EQ(first->GetField(0), field);

  // A table the server added since is appended.
  TxmlNode* added = ChildElement(el, "tables")->AddChild("table");
  // The id 999 is new to this class and the element comes last, so the two tables already loaded
  // keep indexes 0 and 1 and the new one gets 2.
  added->AddChild("ID")->SetContent("999");
  added->AddChild("TableName")->SetContent("extra");
  c->LoadFromXML(el, &ctx);
  ASSERT_EQ(c->TableCount(), 3);
  EXPECT_EQ(c->GetTable(2)->TableName(), "extra");
}

TEST(ModelTransmissionClass, HasTableIsByIdentity) {
  TModelTestContext ctx;
  ctx.LoadClassList(ReadModelFixture("transmission_classes.xml"));
  TTransmissionClass* c3 = ctx.GetTransmissionClass(3);
  TTransmissionClass* c4 = ctx.GetTransmissionClass(4);
  TTransmissionClassTable* numbers4 = c4->GetTable(0);
  // This equality is the point of the setup: both classes have a table of this name, so a HasTable
  // that compared names would wrongly accept numbers4 for c3.
  ASSERT_EQ(numbers4->TableName(), c3->GetTable(1)->TableName());
  EXPECT_TRUE(c4->HasTable(numbers4));
  EXPECT_FALSE(c3->HasTable(numbers4));
  EXPECT_TRUE(c3->HasTable(c3->GetTable(1)));
  EXPECT_FALSE(c3->HasTable(nullptr));
}

// A table whose load fails is freed, never listed; the tables read before
// it stay.
TEST(ModelTransmissionClass, FailingTableIsNotKept) {
  // The template attribute on the second table makes its load call RegisterFinalization with id 5.
  // RefuseFinalizations turns that call into an exception, which gives a failure in the middle of
  // the list.
  TModelTestContext ctx;
  TxmlDocument doc;
  doc.LoadFromString("<transmission-class><ID>9</ID><tables>"
                     "<table><TableName>ok</TableName></table>"
                     "<table template=\"5\"><TableName>bad</TableName>"
                     "<fields><field><ID>1</ID></field></fields></table>"
                     "<table><TableName>after</TableName></table>"
                     "</tables></transmission-class>");
  TLKOwned<TTransmissionClass> c(new TTransmissionClass);
  TBareLoaderContext bare;
  // Without a model context nothing is read at all.
  EXPECT_THROW(c->LoadFromXML(doc.Root(), &bare), ELKContextError);
  EXPECT_EQ(c->TableCount(), 0);

  ctx.RefuseFinalizations = true;
  EXPECT_THROW(c->LoadFromXML(doc.Root(), &ctx), ELKReferenceError);
  // The load stops at the failing table: "ok" was already listed, "bad" is dropped and "after" is
  // never reached, which leaves one table.
  ASSERT_EQ(c->TableCount(), 1);
  EXPECT_EQ(c->GetTable(0)->TableName(), "ok");

  // A template reference reaches the loading context.
  ctx.RefuseFinalizations = false;
  // A second object is used because c already holds "ok" from the failed load, and three tables
  // should come from one complete pass.
  TLKOwned<TTransmissionClass> c2(new TTransmissionClass);
  c2->LoadFromXML(doc.Root(), &ctx);
  ASSERT_EQ(c2->TableCount(), 3);
  // The refused call threw before anything was recorded, so this entry comes from the successful
  // load alone. It holds a plain pointer to the table, valid only while c2 lives.
  ASSERT_EQ(ctx.Finalizations.size(), 1u);
  EXPECT_EQ(std::get<0>(ctx.Finalizations[0]), c2->GetTable(1));
  EXPECT_EQ(std::get<2>(ctx.Finalizations[0]), 5u);
}
