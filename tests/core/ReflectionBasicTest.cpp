// The reflection registry, the generic save/load/clean-up and the JSON forms of the basic types.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/core/ReflectionTestRecords.h"

using namespace Corvale;
using namespace ReflectionTest;

namespace
{
// ValuePointer owns a parsed or newly created JSONValue and frees it through ValueDeleter's
// MemoryDelete, so every tree is released on each exit from a test, including an early return from
// a failed ASSERT.
typedef std::unique_ptr<JSONValue, ReflectionTest::ValueDeleter> ValuePointer;

// The one element of "[text]", so that scalars parse as they appear inside documents.
struct Element
{
   // Wrapping the text as a one-element array lets bare scalars such as 2.9 or null go through the
   // same parser as whole documents. The array owns the element, so a pointer from Get stays valid
   // only while this Element lives.
   explicit Element(const std::string& text) : array(Parse("[" + text + "]")) {}
   // If the parse failed, array is null and Get returns null instead of dereferencing it.
   JSONValue* Get() const { return array ? array->ElementGet(0) : nullptr; }
   ValuePointer array;
};

// No record is registered for this type anywhere in these files, so save, load and clean-up of it
// must take their unknown-type paths.
struct Unregistered
{
   int x = 0;
};

// Each test gets a freshly initialised registry and a Deinit afterwards, so a record registered
// inside one test, such as the enumeration, is not visible in the next.
class ReflectionBasicTest : public ::testing::Test
{
 protected:
   void SetUp() override { ReflectionManager::Init(); }
   void TearDown() override { ReflectionManager::Deinit(); }

   // fresh is built when the fixture is constructed, before SetUp runs. It is the target reused by
   // one test's saves, and each save replaces what the previous one left.
   ValuePointer fresh{JSONValue::New(HEAP_DEFAULT)};
};

// This is a plain TEST rather than the fixture because it calls Init and Deinit itself, to check
// lookups on both sides of them.
TEST(ReflectionRegistryTest, LookupsBeforeInitAfterDeinitAndOnDoubleRegistration)
{
   // Before Init the registry holds nothing, so a lookup by int's typeid name is expected to
   // return null rather than fail.
   EXPECT_EQ(ReflectionManager::TypeGet(typeid(int).name()), nullptr);
   ReflectionManager::Init();

   // These are the display names that must exist right after Init. Each must resolve by its name,
   // its typeid name and its pointer typeid name, and all three lookups must give the same record.
   const char* const names[] = {"bool",
                                "int",
                                "unsigned int",
                                "float",
                                "double",
                                "const char*",
                                "Corvale::Point2I",
                                "Corvale::Point2F",
                                "Corvale::Point3F",
                                "Corvale::Box2F",
                                "Corvale::Box3F",
                                "Corvale::ColorRGBA8",
                                "Corvale::JSONValue"};
   for (const char* name : names)
   {
      ReflectionType* type = ReflectionManager::TypeByNameGet(name);
      ASSERT_NE(type, nullptr) << name;
      EXPECT_EQ(ReflectionManager::TypeGet(type->typeName), type) << name;
      EXPECT_EQ(ReflectionManager::TypeByPointerNameGet(type->pointerTypeName), type) << name;
      // For every listed type the value name and the pointer name must differ, which the lookup by
      // pointer name depends on.
      EXPECT_STRNE(type->typeName, type->pointerTypeName) << name;
   }
   // u32 must name the same type as unsigned int, so its typeid name finds the record displayed as
   // "unsigned int". const char** finds the const char* record through the pointer lookup.
   EXPECT_STREQ(ReflectionManager::TypeGet(typeid(u32).name())->name, "unsigned int");
   EXPECT_STREQ(ReflectionManager::TypeByPointerNameGet(typeid(const char**).name())->name, "const char*");

   // A second registration under the same names never wins a lookup.
   ReflectionType* first = ReflectionManager::TypeGet(typeid(int).name());
   // A second int record is registered under exactly the same names. Every lookup afterwards must
   // still return the first record, so the earliest registration keeps winning.
   auto* again = MemoryNew<ReflectionTypeInt>(HEAP_DEFAULT);
   ASSERT_TRUE(again->TypeNamesSet<int>("int"));
   ReflectionManager::TypeRegister(again);
   EXPECT_EQ(ReflectionManager::TypeGet(typeid(int).name()), first);
   EXPECT_EQ(ReflectionManager::TypeByNameGet("int"), first);

   // After Deinit, even the lookup by display name must fail again.
   ReflectionManager::Deinit();
   EXPECT_EQ(ReflectionManager::TypeByNameGet("int"), nullptr);
}

// Every case starts from the value 7, so a refused load must leave the target untouched. expected
// is a double so that it can hold the i32 and u32 extremes alike.
TEST_F(ReflectionBasicTest, NumbersAndBoolsLoadOnlyFromTheirJSONType)
{
   struct Case
   {
      const char* json;
      bool ok;
      double expected; // the value after the load; the old value is 7
   };
   // Integers truncate toward zero: 2.9 becomes 2, -2.9 becomes -2, and -2147483648.5 becomes
   // -2147483648, which is accepted. 2147483648 and -3e10 fall outside the i32 range and fail.
   // Strings, booleans and null are refused.
   const Case intCases[] = {{"2.9", true, 2},
                            {"-2.9", true, -2},
                            {"\"5\"", false, 7},
                            {"true", false, 7},
                            {"null", false, 7},
                            {"2147483647", true, 2147483647},
                            {"-2147483648.5", true, -2147483648.0},
                            {"2147483648", false, 7},
                            {"-3e10", false, 7}};
   for (const Case& c : intCases)
   {
      i32 value = 7;
      Element element(c.json);
      EXPECT_EQ(ReflectionManager::JSONLoad(&value, element.Get(), {}), c.ok) << c.json;
      // Casting the double expectation to i32 truncates it the same way the load is expected to.
      EXPECT_EQ(value, static_cast<i32>(c.expected)) << c.json;
   }
   // For u32, acceptance follows the truncated value: 0.99 and -0.5 both truncate to 0 and load.
   // -1 and 4294967296 fall outside 0..4294967295 and fail.
   const Case unsignedCases[] = {
       {"4294967295", true, 4294967295.0}, {"0.99", true, 0},  {"-0.5", true, 0}, {"-1", false, 7},
       {"4294967296", false, 7},           {"\"1\"", false, 7}};
   for (const Case& c : unsignedCases)
   {
      u32 value = 7;
      Element element(c.json);
      EXPECT_EQ(ReflectionManager::JSONLoad(&value, element.Get(), {}), c.ok) << c.json;
      EXPECT_EQ(value, static_cast<u32>(c.expected)) << c.json;
   }

   // A bool loads only from a JSON boolean. The number 1 is refused and flag stays true; false is
   // then accepted.
   bool flag = true;
   Element number("1");
   EXPECT_FALSE(ReflectionManager::JSONLoad(&flag, number.Get(), {}));
   Element falseValue("false");
   EXPECT_TRUE(ReflectionManager::JSONLoad(&flag, falseValue.Get(), {}));
   EXPECT_FALSE(flag);

   // The parsed 0.1 must land in a float as exactly 0.1f and in a double as exactly 0.1, so the
   // load may add no rounding beyond the float conversion.
   float single = 1.0f;
   double wide = 1.0;
   Element fraction("0.1");
   EXPECT_TRUE(ReflectionManager::JSONLoad(&single, fraction.Get(), {}));
   EXPECT_TRUE(ReflectionManager::JSONLoad(&wide, fraction.Get(), {}));
   EXPECT_EQ(single, 0.1f);
   EXPECT_EQ(wide, 0.1);
   Element text("\"0.1\"");
   // A numeric string is not a number to the loader. A null source is refused rather than
   // dereferenced.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&wide, text.Get(), {}));
   EXPECT_FALSE(ReflectionManager::JSONLoad(&wide, nullptr, {}));
}

TEST_F(ReflectionBasicTest, NumbersSaveExactlyAndLeaveTheSharedNullValueAlone)
{
   // The u32 maximum must survive a save and a reload exactly. Compact prints with %.17g, so any
   // rounding would show in the text.
   u32 largest = 4294967295u;
   ASSERT_TRUE(ReflectionManager::JSONSave(&largest, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "4294967295");
   u32 back = 0;
   EXPECT_TRUE(ReflectionManager::JSONLoad(&back, fresh.get(), {}));
   EXPECT_EQ(back, 4294967295u);

   // A number replaces whatever the target held.
   fresh->ObjectSet()->ItemStringSet("a", "b");
   // fresh holds an object at this point, and after the save Compact must show -5 alone.
   i32 negative = -5;
   ASSERT_TRUE(ReflectionManager::JSONSave(&negative, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "-5");
   float single = 0.1f;
   ASSERT_TRUE(ReflectionManager::JSONSave(&single, fresh.get(), {}));
   // A float is saved as its widened double, not as the decimal 0.1, which is why the expectation
   // casts 0.1f to double.
   EXPECT_EQ(fresh->DoubleValueGet(), static_cast<double>(0.1f));
   bool flag = true;
   ASSERT_TRUE(ReflectionManager::JSONSave(&flag, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "true");

   // Saves into the shared JSONValue::nullValue report success, but the value must still be
   // TYPE_NULL afterwards, so every holder of that shared value keeps seeing null.
   EXPECT_TRUE(ReflectionManager::JSONSave(&negative, &JSONValue::nullValue, {}));
   EXPECT_TRUE(ReflectionManager::JSONSave(&flag, &JSONValue::nullValue, {}));
   EXPECT_EQ(JSONValue::nullValue.TypeGet(), static_cast<u32>(JSONValue::TYPE_NULL));
   // A null target, or a null instance to save, makes the save fail.
   EXPECT_FALSE(ReflectionManager::JSONSave(&negative, static_cast<JSONValue*>(nullptr), {}));
   EXPECT_FALSE(ReflectionManager::JSONSave(static_cast<i32*>(nullptr), fresh.get(), {}));
}

TEST_F(ReflectionBasicTest, TextFormsSaveAndLoadAllItemsOrNothing)
{
   Point2I point{16, -3};
   ASSERT_TRUE(ReflectionManager::JSONSave(&point, fresh.get(), {}));
   // Point2I {16, -3} saves as one string of its items joined by "|".
   EXPECT_STREQ(fresh->StringValueGet(), "16|-3");
   // Loading "0x10|010 and more" is expected to give x 16 and y 8. Hexadecimal and octal prefixes
   // are honoured, and text after the last needed item is ignored.
   fresh->StringSet("0x10|010 and more");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&point, fresh.get(), {}));
   EXPECT_EQ(point.x, 16);
   EXPECT_EQ(point.y, 8);
   // "4" has one item where two are needed, so the load fails and x keeps 16: either all items are
   // read or none are.
   fresh->StringSet("4");
   EXPECT_FALSE(ReflectionManager::JSONLoad(&point, fresh.get(), {}));
   EXPECT_EQ(point.x, 16);

   Point2F pointF{1.5f, -0.25f};
   Point3F point3{1, 2, 3.5f};
   Box2F box{0, 1, 2, 3};
   Box3F box3{1, 2, 3, 4, 5, 6};
   // These save results are not checked; the texts that follow show floats in their shortest form
   // (1.5, -0.25) and whole floats with no decimal point.
   ReflectionManager::JSONSave(&pointF, fresh.get(), {});
   EXPECT_STREQ(fresh->StringValueGet(), "1.5|-0.25");
   ReflectionManager::JSONSave(&point3, fresh.get(), {});
   EXPECT_STREQ(fresh->StringValueGet(), "1|2|3.5");
   ReflectionManager::JSONSave(&box, fresh.get(), {});
   EXPECT_STREQ(fresh->StringValueGet(), "0|1|2|3");
   ReflectionManager::JSONSave(&box3, fresh.get(), {});
   EXPECT_STREQ(fresh->StringValueGet(), "1|2|3|4|5|6");

   // Five items are too few for Box3F's six, so box3 keeps depth 6. Box2F and Point3F take the
   // first four and three items and ignore the rest, giving box x 9 and height 6, and point3 z 7.
   fresh->StringSet("9|8|7|6|5");
   EXPECT_FALSE(ReflectionManager::JSONLoad(&box3, fresh.get(), {}));
   EXPECT_EQ(box3.depth, 6.0f);
   EXPECT_TRUE(ReflectionManager::JSONLoad(&box, fresh.get(), {}));
   EXPECT_EQ(box.x, 9.0f);
   EXPECT_EQ(box.height, 6.0f);
   EXPECT_TRUE(ReflectionManager::JSONLoad(&point3, fresh.get(), {}));
   EXPECT_EQ(point3.z, 7.0f);
   // A JSON number is not a text form, so Point2F refuses it.
   fresh->NumberSet(1);
   EXPECT_FALSE(ReflectionManager::JSONLoad(&pointF, fresh.get(), {}));

   struct ColorCase
   {
      const char* text;
      bool ok;
   };
   // Colour channels must be integers within 0..255. 300 and -1 fail, and so do three items and
   // letters.
   const ColorCase colors[] = {{"10|20|30|40", true},
                               {"10|20|300|40", false},
                               {"10|20|30", false},
                               {"-1|20|30|40", false},
                               {"a|b|c|d", false}};
   for (const ColorCase& c : colors)
   {
      ColorRGBA8 color{1, 2, 3, 4};
      fresh->StringSet(c.text);
      EXPECT_EQ(ReflectionManager::JSONLoad(&color, fresh.get(), {}), c.ok) << c.text;
      // For accepted cases the channels must be 10, 20, 30 and 40. For refused ones all four must
      // stay 1, 2, 3, 4, even the channels parsed before the bad item.
      const u8 expected[4] = {c.ok ? u8(10) : u8(1), c.ok ? u8(20) : u8(2), c.ok ? u8(30) : u8(3),
                              c.ok ? u8(40) : u8(4)};
      EXPECT_EQ(color.r, expected[0]) << c.text;
      EXPECT_EQ(color.g, expected[1]) << c.text;
      EXPECT_EQ(color.b, expected[2]) << c.text;
      EXPECT_EQ(color.a, expected[3]) << c.text;
   }
   // Channels save as plain decimal integers in r, g, b, a order.
   ColorRGBA8 color{255, 0, 128, 7};
   ReflectionManager::JSONSave(&color, fresh.get(), {});
   EXPECT_STREQ(fresh->StringValueGet(), "255|0|128|7");
}

TEST_F(ReflectionBasicTest, TextsRoundTripIncludingTheNullText)
{
   // A null const char* saves as a TYPE_STRING value holding a null string pointer, and the writer
   // prints that value as the JSON literal null.
   const char* text = nullptr;
   ASSERT_TRUE(ReflectionManager::JSONSave(&text, fresh.get(), {}));
   EXPECT_EQ(fresh->TypeGet(), static_cast<u32>(JSONValue::TYPE_STRING));
   EXPECT_EQ(fresh->StringValueGet(), nullptr);
   TextFile written;
   JSONWriter writer;
   ASSERT_TRUE(writer.Write(&written, fresh.get(), nullptr));
   // Only the first four characters are compared, so whatever the writer appends after the value
   // does not matter.
   EXPECT_EQ(written.text.substr(0, 4), "null");

   Element hello("\"hello\"");
   // The load must give text its own copy. Its pointer differs from the parsed string, so the copy
   // outlives the hello tree.
   ASSERT_TRUE(ReflectionManager::JSONLoad(&text, hello.Get(), {}));
   ASSERT_NE(text, nullptr);
   EXPECT_STREQ(text, "hello");
   EXPECT_NE(text, hello.Get()->StringValueGet());

   Element number("3");
   // A number is refused for a text, and the earlier "hello" is kept.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&text, number.Get(), {}));
   EXPECT_STREQ(text, "hello");

   ASSERT_TRUE(ReflectionManager::JSONSave(&text, fresh.get(), {}));
   EXPECT_STREQ(fresh->StringValueGet(), "hello");

   // JSON null frees the old text and leaves a null pointer.
   Element null("null");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&text, null.Get(), {}));
   EXPECT_EQ(text, nullptr);
}

TEST_F(ReflectionBasicTest, JSONValuesAreDeepCopiedBothWays)
{
   ValuePointer held(JSONValue::New(HEAP_DEFAULT));
   ValuePointer source(Parse("{\"a\":[1,{\"b\":\"c\"}],\"d\":true}"));
   // Loading into a JSONValue copies the whole tree. Removing "a" from the source afterwards must
   // leave held unchanged.
   ASSERT_TRUE(ReflectionManager::JSONLoad(held.get(), source.get(), {}));
   source->ItemRemove("a");
   EXPECT_EQ(Compact(held.get()), "{\"a\":[1,{\"b\":\"c\"}],\"d\":true}");

   Element null("null");
   // Unlike a text, a JSONValue refuses a JSON null source and keeps both of its items.
   EXPECT_FALSE(ReflectionManager::JSONLoad(held.get(), null.Get(), {}));
   EXPECT_EQ(held->CountGet(), 2);

   // The save copies held into fresh, so clearing held afterwards leaves the saved tree whole.
   ASSERT_TRUE(ReflectionManager::JSONSave(held.get(), fresh.get(), {}));
   held->Clear();
   EXPECT_EQ(Compact(fresh.get()), "{\"a\":[1,{\"b\":\"c\"}],\"d\":true}");
}

TEST_F(ReflectionBasicTest, PointersToBasicValuesAreCreatedAndReleasedByLoad)
{
   // A null pointer to a basic value saves as JSON null.
   i32* pointer = nullptr;
   ASSERT_TRUE(ReflectionManager::JSONSave(&pointer, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "null");

   Element number("12");
   // Loading into a null pointer allocates a new i32. A second load must reuse that same
   // allocation, since pointer still equals kept, and only overwrite the value in it.
   ASSERT_TRUE(ReflectionManager::JSONLoad(&pointer, number.Get(), {}));
   ASSERT_NE(pointer, nullptr);
   EXPECT_EQ(*pointer, 12);
   i32* kept = pointer;
   Element other("13");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&pointer, other.Get(), {}));
   EXPECT_EQ(pointer, kept);
   EXPECT_EQ(*pointer, 13);
   // A save through the pointer writes the pointee's value, 13.
   ASSERT_TRUE(ReflectionManager::JSONSave(&pointer, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "13");

   // JSON null deletes the value (LeakSanitizer would see it otherwise).
   Element null("null");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&pointer, null.Get(), {}));
   EXPECT_EQ(pointer, nullptr);

   // The reload allocates again. InstanceCleanup must free that value and null the pointer, so the
   // test ends with nothing left allocated.
   ASSERT_TRUE(ReflectionManager::JSONLoad(&pointer, number.Get(), {}));
   ReflectionManager::InstanceCleanup(&pointer, {});
   EXPECT_EQ(pointer, nullptr);
}

TEST_F(ReflectionBasicTest, EnumerationsAreIntegersUnderTheirOwnName)
{
   // EnumerationRegister gives Suit an integer record under its own display name, and that record
   // is found by Suit's typeid name.
   ReflectionTypeInt* record = ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");
   ASSERT_NE(record, nullptr);
   EXPECT_EQ(ReflectionManager::TypeGet(typeid(Suit).name()), record);

   Suit suit = SUIT_DIAMONDS;
   // SUIT_DIAMONDS saves as its underlying value 2. Loading 3.9 truncates to 3, which is
   // SUIT_CLUBS, just as the i32 loads truncate.
   ASSERT_TRUE(ReflectionManager::JSONSave(&suit, fresh.get(), {}));
   EXPECT_EQ(Compact(fresh.get()), "2");
   Element number("3.9");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&suit, number.Get(), {}));
   EXPECT_EQ(suit, SUIT_CLUBS);
}

TEST_F(ReflectionBasicTest, UnknownTypesAreReportedAndFail)
{
   // log gathers the logged lines that the checks at the end of this test search.
   LogCapture log;
   Unregistered value;
   fresh->StringSet("old");
   // A failed save still resets its target: the string "old" is replaced by a TYPE_NULL value.
   EXPECT_FALSE(ReflectionManager::JSONSave(&value, fresh.get(), {}));
   EXPECT_EQ(fresh->TypeGet(), static_cast<u32>(JSONValue::TYPE_NULL));
   EXPECT_FALSE(ReflectionManager::JSONLoad(&value, fresh.get(), {}));
   // Clean-up of an unknown type only logs; value lives on the stack, so nothing is freed.
   ReflectionManager::InstanceCleanup(&value, {});
   Unregistered* pointer = &value;
   // A pointer to an unregistered type fails as well, even into the shared null value, and the log
   // names it by the pointer's typeid name.
   EXPECT_FALSE(ReflectionManager::JSONSave(&pointer, &JSONValue::nullValue, {}));

   // Messages carry typeid names, which differ between compilers, so the expected texts are built
   // from typeid rather than written out.
   std::string name = typeid(Unregistered).name();
   EXPECT_TRUE(log.Contains("ReflectionManager::JSONSave -- Unable to save object of type: " + name + "\n"));
   EXPECT_TRUE(log.Contains("ReflectionManager::JSONLoad -- Unable to load object of type: " + name + "\n"));
   EXPECT_TRUE(log.Contains("ReflectionManager::InstanceCleanup -- Unrecognized type: " + name + "\n"));
   EXPECT_TRUE(log.Contains("Unable to save object of type: " + std::string(typeid(Unregistered*).name())));
}
} // namespace
