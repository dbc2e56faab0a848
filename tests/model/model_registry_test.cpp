// The id map, the integer hash map and the enumeration value registry.
#include "framework/LKIntMap.h"
#include "framework/LKPropertyGrid.h"
#include "model/libMorvek.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Collects what is written to std::cout while alive.
class TCaptureStdout {
public:
  TCaptureStdout() : FOld(std::cout.rdbuf(FBuffer.rdbuf())) {}
  ~TCaptureStdout() { std::cout.rdbuf(FOld); }
  std::string Text() const { return FBuffer.str(); }

private:
  std::stringstream FBuffer;
  std::streambuf* FOld;
};

std::string Hex16(uint64_t v) {
  return LKFormat("%016llX", static_cast<unsigned long long>(v));
}

} // namespace

TEST(IntMap, GetPutReset) {
  TLKIntMap<int*> m(1024);
  int a = 1, b = 2;
  EXPECT_EQ(m.Count(), 1024);
  EXPECT_EQ(m.Get(0), nullptr);
  EXPECT_EQ(m.Get(-1), nullptr);
  EXPECT_EQ(m.Get(5000), nullptr); // beyond: empty, no error
  m.Put(3, &a);
  EXPECT_EQ(m.Get(3), &a);
  m.Put(5000, &b); // grows to exactly key + 1 entries
  EXPECT_EQ(m.Count(), 5001);
  EXPECT_EQ(m.Get(5000), &b);
  EXPECT_EQ(m.Get(3), &a);
  EXPECT_EQ(m.Get(4999), nullptr);
  m.Put(3, nullptr);
  EXPECT_EQ(m.Get(3), nullptr);
  m.Reset(1024); // shrinks and empties
  EXPECT_EQ(m.Count(), 1024);
  EXPECT_EQ(m.Get(5000), nullptr);
  m.Put(7, &a);
  m.Reset(2000);
  EXPECT_EQ(m.Get(7), nullptr);
}

TEST(IntMap, NegativeKeyIsRefused) {
  TLKIntMap<bool> m(4);
  for (int64_t key : {int64_t(-1), int64_t(-1024), int64_t(INT32_MIN)}) {
    try {
      m.Put(key, true);
      FAIL();
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid key '" + std::to_string(key) + "'.");
    }
  }
  EXPECT_EQ(m.Count(), 4);
  m.Put(2, true);
  EXPECT_TRUE(m.Get(2));
  EXPECT_FALSE(m.Get(1));
}

// Ids a server hands out freely must not make the map allocate an entry per
// smaller id.
TEST(IntMap, HugeKeysStayCheap) {
  TLKIntMap<int*> m(1024);
  int a = 1, b = 2;
  m.Put(INT32_MAX, &a);
  m.Put(int64_t(2000000000), &b);
  EXPECT_EQ(m.Count(), int64_t(INT32_MAX) + 1);
  EXPECT_EQ(m.Get(INT32_MAX), &a);
  EXPECT_EQ(m.Get(2000000000), &b);
  EXPECT_EQ(m.Get(1999999999), nullptr);
  m.Put(2000000000, nullptr);
  EXPECT_EQ(m.Get(2000000000), nullptr);
  // Keys on both sides of the array's end.
  const int64_t edge = TLKIntMap<int*>::DenseLimit;
  m.Put(edge - 1, &a);
  m.Put(edge, &b);
  EXPECT_EQ(m.Get(edge - 1), &a);
  EXPECT_EQ(m.Get(edge), &b);
  m.Reset(10);
  EXPECT_EQ(m.Get(edge), nullptr);
  EXPECT_EQ(m.Get(INT32_MAX), nullptr);
  EXPECT_EQ(m.Count(), 10);
}

TEST(EnumRegistryHashMap, DiagnosticLines) {
  TLKIntHashMap<int*> m(7);
  int a = 0;
  {
    TCaptureStdout out;
    EXPECT_EQ(m.Get(3), nullptr);
    EXPECT_EQ(out.Text(), "List not found.\n");
  }
  {
    TCaptureStdout out;
    m.Add(3, &a);
    EXPECT_EQ(out.Text(), "\nassigning " + Hex16(reinterpret_cast<uintptr_t>(&a)) + " to " +
                              Hex16(3) + "\nk=" + Hex16(3) + "\n");
  }
  {
    TCaptureStdout out;
    EXPECT_EQ(m.Get(3), &a);
    EXPECT_EQ(m.Get(10), nullptr); // same bucket (10 mod 7), other key
    EXPECT_EQ(out.Text(), "Key not found.\n");
  }
}

TEST(EnumRegistryHashMap, DuplicateKeyLeavesMapUnchanged) {
  TLKIntHashMap<int*> m(3079);
  int a = 0, b = 0;
  TCaptureStdout out;
  m.Add(0xFFFFFFFFFFFFFFFFull, &a);
  try {
    m.Add(0xFFFFFFFFFFFFFFFFull, &b);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Duplicte key: 18446744073709551615");
  }
  EXPECT_EQ(m.Get(0xFFFFFFFFFFFFFFFFull), &a);
  // The refused Add wrote its "assigning" line but no "k=" line.
  const std::string text = out.Text();
  EXPECT_EQ(text.find("k="), text.rfind("k="));
}

TEST(EnumRegistryHashMap, RemoveContainsClear) {
  TLKIntHashMap<int*> m(2);
  int a = 0, b = 0, c = 0;
  TCaptureStdout out;
  m.Add(1, &a);
  m.Add(3, &b); // same bucket as 1
  m.Add(2, &c);
  EXPECT_TRUE(m.ContainsKey(3));
  m.Remove(1);
  m.Remove(99); // absent: ignored
  EXPECT_FALSE(m.ContainsKey(1));
  EXPECT_EQ(m.Get(3), &b);
  m.Add(1, &c); // may be added again
  EXPECT_EQ(m.Get(1), &c);
  m.Clear();
  EXPECT_FALSE(m.ContainsKey(2));
  const size_t before = out.Text().size();
  EXPECT_EQ(m.Get(2), nullptr);
  EXPECT_EQ(out.Text().substr(before), "List not found.\n"); // buckets are gone
  EXPECT_EQ(m.BucketCount(), 2u);
  EXPECT_THROW(TLKIntHashMap<int*>(0), ELKError);
}

TEST(EnumRegistry, BroadcastTypeDescriptions) {
  InitMorvekModel();
  const TLKEnumTypeInfo* t = TypeInfoOfBroadcastType();
  TCaptureStdout out;
  // Spelt right on screen; the identifier keeps the server's spelling.
  EXPECT_EQ(GetEnumValueCaption(t, btContinous), "Continuous");
  EXPECT_EQ(GetEnumValueCaption(t, btData), "Data");
  EXPECT_EQ(GetEnumValueDescription(t, btContinous), "The buzzing of S28 is continuous.");
  EXPECT_EQ(GetEnumValueDescription(t, btData),
            "An interruption in the buzzing of S28 for a message is a data broadcast.");
  PLKEnumValueMetadata m = GetEnumValueMetadata(t, btData);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->EnumType, t);
  EXPECT_EQ(m->Value, btData);
  EXPECT_EQ(GetEnumValueCaption(t, 2), "");
  EXPECT_EQ(GetEnumValueCaption(t, -1), "");
  EXPECT_EQ(GetEnumValueMetadata(nullptr, 0), nullptr);
  EXPECT_EQ(out.Text(), ""); // the type is registered: no diagnostic lines
  // A second initialisation registers nothing again.
  InitMorvekModel();
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(GetEnumValueMetadata(t, btData), m);
}

TEST(EnumRegistry, RegistrationSequenceAndOutput) {
  static const TLKEnumTypeInfo colour{"TColour", 0, 1, {"clRed", "clBlue"}};
  const uint64_t key = reinterpret_cast<uintptr_t>(&colour);
  {
    TCaptureStdout out;
    EXPECT_EQ(GetEnumValueCaption(&colour, 0), "");
    // Another type may share the bucket: then the key is what is missing.
    const std::string text = out.Text();
    EXPECT_TRUE(text == "List not found.\n" || text == "Key not found.\n") << text;
  }
  {
    TCaptureStdout out;
    RegisterEnumValueMetadata(&colour, 0, "Red", "Like a fire engine.");
    const std::string text = out.Text();
    // Not found, then the Add lines for the type's new map.
    const std::string missing = text.substr(0, text.find('\n') + 1);
    EXPECT_TRUE(missing == "List not found.\n" || missing == "Key not found.\n") << text;
    const std::string rest = text.substr(missing.size());
    EXPECT_EQ(rest.substr(0, 11), "\nassigning ");
    EXPECT_EQ(rest.substr(27), " to " + Hex16(key) + "\nk=" + Hex16(key) + "\n");
  }
  {
    TCaptureStdout out;
    RegisterEnumValueMetadata(&colour, 1, "Blue", "Like the sea.");
    EXPECT_EQ(out.Text(), ""); // the map is found
  }
  EXPECT_EQ(GetEnumValueCaption(&colour, 0), "Red");
  EXPECT_EQ(GetEnumValueDescription(&colour, 1), "Like the sea.");

  // Registering again replaces the texts; the earlier record stays valid.
  PLKEnumValueMetadata old = GetEnumValueMetadata(&colour, 0);
  RegisterEnumValueMetadata(&colour, 0, "Crimson", "Darker.");
  EXPECT_EQ(GetEnumValueCaption(&colour, 0), "Crimson");
  EXPECT_EQ(old->Caption, "Red");

  // Above the high bound the map grows; below the low bound is refused.
  RegisterEnumValueMetadata(&colour, 5, "Green", "");
  EXPECT_EQ(GetEnumValueCaption(&colour, 5), "Green");
  try {
    RegisterEnumValueMetadata(&colour, -2, "Below", "");
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Invalid key '-2'.");
  }
  EXPECT_EQ(GetEnumValueCaption(&colour, -2), "");
  EXPECT_THROW(RegisterEnumValueMetadata(&colour, INT64_MIN, "x", ""), EListError);
  try {
    RegisterEnumValueMetadata(nullptr, 0, "x", "");
    FAIL();
  } catch (const ELKError& e) {
    EXPECT_STREQ(e.what(), "Cannot register enum value metadata for nil type.");
  }
}

TEST(EnumRegistry, LowBoundOffsetsTheSlots) {
  static const TLKEnumTypeInfo range{"TRange", 10, 12, {"r10", "r11", "r12"}};
  TCaptureStdout out; // the diagnostic lines are not the subject here
  RegisterEnumValueMetadata(&range, 10, "ten", "");
  RegisterEnumValueMetadata(&range, 12, "twelve", "");
  EXPECT_EQ(GetEnumValueCaption(&range, 10), "ten");
  EXPECT_EQ(GetEnumValueCaption(&range, 11), "");
  EXPECT_EQ(GetEnumValueCaption(&range, 12), "twelve");
  EXPECT_EQ(GetEnumValueCaption(&range, 0), "");
  EXPECT_THROW(RegisterEnumValueMetadata(&range, 9, "nine", ""), EListError);
}

// The two start-up registrations write exactly these lines. Checked in a
// fresh process (the threadsafe style re-runs the binary for this test
// alone), where the registry is still empty.
TEST(EnumRegistry, StartupOutputInFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string text;
        {
          TCaptureStdout out;
          InitMorvekModel();
          text = out.Text();
        }
        const std::string key = Hex16(reinterpret_cast<uintptr_t>(TypeInfoOfBroadcastType()));
        const std::string head = "List not found.\n\nassigning ";
        const bool ok = text.size() == head.size() + 16 + 4 + 16 + 3 + 16 + 1 &&
                        text.compare(0, head.size(), head) == 0 &&
                        text.substr(head.size() + 16) == " to " + key + "\nk=" + key + "\n" &&
                        GetEnumValueCaption(TypeInfoOfBroadcastType(), btData) == "Data";
        std::cerr << text;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
