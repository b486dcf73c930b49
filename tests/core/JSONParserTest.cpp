// JSONParser: documents into trees, comments, chunk borders, the error paths that must free the
// partial tree, loading through file managers and the graphics paths, and YAJL's allocator.
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <yajl/yajl_common.h>

#include "core/FileManagerStdio.h"
#include "core/GraphicsPathManager.h"
#include "tests/core/JSONTestSupport.h"

using namespace JSONTest;

TEST(JSONParser, BuildsTreesOfEveryType)
{
   ValuePointer root = TextParse(R"(
      // a line comment
      {"number": -12, "double": 2.5e-3, "text": "caf\u00e9 \"q\"", "yes": true, "no": false,
       "none": null, /* a block comment */ "list": [1, [2, []], {}], "object": {"inner": "x"},
       "dup": 1, "dup": "later"})");
   ASSERT_TRUE(root);
   EXPECT_EQ(root->ItemGet("number")->DoubleValueGet(), -12.0);
   EXPECT_EQ(root->ItemGet("double")->DoubleValueGet(), 2.5e-3);
   EXPECT_STREQ(root->ItemGet("text")->StringValueGet(), "caf\xc3\xa9 \"q\"");
   EXPECT_TRUE(root->MemberIsBool("yes"));
   EXPECT_TRUE(root->ItemGet("yes")->BoolValueGet());
   EXPECT_FALSE(root->ItemGet("no")->BoolValueGet());
   EXPECT_NE(root->ItemFind("none"), nullptr);
   EXPECT_TRUE(root->MemberIsNull("none"));
   JSONValue* list = root->ItemGet("list");
   EXPECT_EQ(list->CountGet(), 3);
   EXPECT_EQ(list->ElementGet(1)->ElementGet(0)->DoubleValueGet(), 2.0);
   EXPECT_EQ(list->ElementGet(1)->ElementGet(1)->TypeGet(), JSONValue::TYPE_ARRAY);
   EXPECT_EQ(list->ElementGet(2)->TypeGet(), JSONValue::TYPE_OBJECT);
   EXPECT_STREQ(root->ItemGet("object")->ItemGet("inner")->StringValueGet(), "x");
   EXPECT_STREQ(root->ItemGet("dup")->StringValueGet(), "later") << "a duplicated key keeps the later value";

   for (const char* text : {"42", "\"just text\"", "null", "[]"})
   {
      SCOPED_TRACE(text);
      EXPECT_TRUE(TextParse(text));
   }
   EXPECT_EQ(TextParse("42")->DoubleValueGet(), 42.0);
}

TEST(JSONParser, TreesLiveInTheHeapOfTheParse)
{
   for (i32 heapId : {HEAP_DEFAULT, HEAP_TEMP, HEAP_DEBUG})
   {
      SCOPED_TRACE(heapId);
      ValuePointer root = TextParse("{\"a\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], \"e\": []}", heapId);
      ASSERT_TRUE(root);
      JSONValue* array = root->ItemGet("a");
      EXPECT_EQ(array->HeapGet(), heapId);
      EXPECT_EQ(array->ElementGet(9)->HeapGet(), heapId);
      EXPECT_EQ(array->ElementGet(9)->DoubleValueGet(), 10.0);
      EXPECT_EQ(root->ItemGet("e")->CountGet(), 0);
   }
}

TEST(JSONParser, ValuesSplitAcrossChunkBordersArriveWhole)
{
   // Pads so that a key, a long string and a number straddle the 1024- and 2048-byte borders.
   for (size_t shift = 0; shift < 12; shift += 3)
   {
      SCOPED_TRACE(shift);
      std::string text = "{\"pad\": \"" + std::string(1000 + shift, 'p') + "\", \"straddling key\": ";
      text += "\"" + std::string(1500, 's') + "\", \"n\": 123456.789}";
      MemoryFile file(text);
      JSONParser parser;
      ValuePointer root(parser.Parse(&file, HEAP_DEFAULT));
      ASSERT_TRUE(root);
      EXPECT_EQ(std::strlen(root->ItemGet("straddling key")->StringValueGet()), 1500u);
      EXPECT_EQ(root->ItemGet("n")->DoubleValueGet(), 123456.789);
      EXPECT_EQ(file.reads, static_cast<int>(text.size() / JSON_PARSER_CHUNK_SIZE) + 2)
          << "read in 1024-byte chunks until a read returns nothing";
   }
}

TEST(JSONParser, MalformedDocumentsGiveNullAndTheParserMessage)
{
   const std::string key255(255, 'k');
   const std::string key256(256, 'k');
   ValuePointer accepted = TextParse("{\"" + key255 + "\": 1}");
   ASSERT_TRUE(accepted);
   EXPECT_EQ(accepted->ItemGet(key255.c_str())->DoubleValueGet(), 1.0);

   struct Case
   {
      std::string text;
      const char* message;
   };
   // Each partial tree must be freed: the sanitizer build checks for leaks.
   for (const Case& c :
        {Case{"{\"a\": [1, {\"b\": 2}], \"" + key256 + "\": 1}",
              "JSON key length (256) is greater than the maximum: 255\n"},
         Case{"{\"a\": 1} {\"b\": 2}", "JSONParser parse error: "},
         Case{"{\"a\": [1, 2}", "JSONParser parse error: "},
         Case{"{\"a\": {\"b\": [1, 2]}", "JSONParser parse error: "},
         Case{"{\"big\": [1, -1e400]}", "JSONParser::YAJLNumber -- number out of range: -1e400\n"},
         Case{"\"\xff\"", "JSONParser lexical error: invalid bytes in UTF8 string"},
         Case{"", "JSONParser parse error: "}})
   {
      SCOPED_TRACE(c.text.substr(0, 40));
      LogCapture log;
      EXPECT_FALSE(TextParse(c.text));
      EXPECT_EQ(log.text.rfind(c.message, 0), 0u) << log.text;
      EXPECT_EQ(log.text.find("JSONParser", 1), std::string::npos) << "one line per failure";
   }
   // Integers beyond 64 bits are numbers like any other, however they are spelt; so are long ones.
   for (const char* text : {"99999999999999999999", "99999999999999999999.0", "99999999999999999999e0"})
   {
      EXPECT_EQ(TextParse(text)->DoubleValueGet(), 1e20) << text;
   }
   EXPECT_EQ(TextParse("-9223372036854775809")->DoubleValueGet(), -9223372036854775808.0);
   EXPECT_EQ(TextParse("0." + std::string(300, '0') + "25")->DoubleValueGet(), 2.5e-301);
   EXPECT_EQ(TextParse("1e-400")->DoubleValueGet(), 0.0);
}

TEST(JSONParser, LoadsThroughFileManagersAndGraphicsPaths)
{
   TempFolder folder;
   folder.FileWrite("Settings.json", "{\"Volume\": 7}");
   std::filesystem::create_directories(folder.Join("Graphics/Sub"));
   folder.FileWrite("Graphics/Sub/Sprites.json", "[\"a\"]");
   FileManagerStdio manager;
   ASSERT_TRUE(manager.BaseFolderSet(folder.Base().c_str()));

   JSONParser parser;
   ValuePointer settings(parser.Load("Settings", &manager, HEAP_DEFAULT));
   ASSERT_TRUE(settings);
   EXPECT_EQ(settings->ItemGet("Volume")->IntValueGet(), 7);
   {
      LogCapture log;
      EXPECT_EQ(parser.Load("Missing", &manager, HEAP_DEFAULT), nullptr);
      EXPECT_EQ(log.text, "JSONParser::Load -- unable to find file: \"Missing.json\"\n");
      EXPECT_EQ(parser.Load(nullptr, &manager, HEAP_DEFAULT), nullptr);
      EXPECT_EQ(parser.Load("Settings", nullptr, HEAP_DEFAULT), nullptr);
   }

   GraphicsPathManager::Set(0, "NotThere");
   GraphicsPathManager::Set(1, "Graphics");
   ValuePointer sprites(parser.GraphicsPathLoad("Sub/Sprites", &manager));
   ASSERT_TRUE(sprites);
   EXPECT_EQ(sprites->ElementStringFind("a"), 0);
   {
      LogCapture log;
      EXPECT_EQ(parser.GraphicsPathLoad("Sub/Missing", &manager), nullptr);
      EXPECT_EQ(log.text, "JSONParser::GraphicsPathLoad -- unable to find file: \"Sub/Missing.json\"\n");
   }

   FileManager* resourceOld = fileManagerResource;
   fileManagerResource = &manager;
   EXPECT_TRUE(JSONParser::GraphicsPathExistsCheck("Sub/Sprites"));
   EXPECT_FALSE(JSONParser::GraphicsPathExistsCheck("Settings"));
   fileManagerResource = resourceOld;
}

TEST(JSONParser, YAJLReallocationKeepsTheOldBlockWhenItFails)
{
   yajl_alloc_funcs funcs;
   JSONYAJLAllocFuncsSet(&funcs, HEAP_TEMP);
   char* block = static_cast<char*>(funcs.malloc(funcs.ctx, 8));
   ASSERT_NE(block, nullptr);
   std::memcpy(block, "1234567", 8);
   block = static_cast<char*>(funcs.realloc(funcs.ctx, block, 4000));
   ASSERT_NE(block, nullptr);
   EXPECT_STREQ(block, "1234567");
   block[3999] = 'z';

   EXPECT_EQ(funcs.realloc(funcs.ctx, block, static_cast<size_t>(-1) / 2), nullptr);
   EXPECT_STREQ(block, "1234567") << "the old block must still be alive and whole";
   block = static_cast<char*>(funcs.realloc(funcs.ctx, block, 4));
   ASSERT_NE(block, nullptr);
   EXPECT_EQ(std::memcmp(block, "1234", 4), 0);
   funcs.free(funcs.ctx, block);
   funcs.free(funcs.ctx, nullptr);
}

TEST(JSONParser, NestingStopsWhereTheWriterStops)
{
   // Arrays, objects and the two by turns: just as deep as the writer goes, one level deeper, and
   // deep enough that a parser or a free that followed the nesting on the stack would overflow it.
   enum Kind
   {
      ARRAYS,
      OBJECTS,
      MIXED
   };
   auto nested = [](Kind kind, i32 depth)
   {
      std::string open, close;
      for (i32 i = 0; i < depth; i++)
      {
         const bool array = kind == ARRAYS || (kind == MIXED && i % 2 == 0);
         open += array ? "[" : "{\"k\": ";
         close += array ? "]" : "}";
      }
      return open + "1" + std::string(close.rbegin(), close.rend());
   };
   for (Kind kind : {ARRAYS, OBJECTS, MIXED})
   {
      SCOPED_TRACE(kind);
      ValuePointer root = TextParse(nested(kind, JSON_PARSER_DEPTH_MAX));
      ASSERT_TRUE(root);
      const std::string written = TextWrite(root.get());
      ASSERT_NE(written, "<failed>") << "what is read can be written back";
      EXPECT_TRUE(TextParse(written));

      for (i32 depth : {JSON_PARSER_DEPTH_MAX + 1, 200000})
      {
         SCOPED_TRACE(depth);
         LogCapture log;
         EXPECT_FALSE(TextParse(nested(kind, depth)));
         EXPECT_EQ(log.text,
                   "JSONParser::ContainerPush -- objects and arrays nested deeper than 127 levels\n");
      }
   }
}

TEST(JSONParser, StringsAndKeysMustBeStrictUTF8)
{
   // Each accepted text reads back byte for byte; each refused one cancels the parse with one line.
   struct Case
   {
      std::string json;
      const char* read;
   };
   for (const Case& c : {Case{"\"caf\xc3\xa9 \xe2\x82\xac\"", "caf\xc3\xa9 \xe2\x82\xac"},
                         Case{"\"\xf4\x8f\xbf\xbf\"", "\xf4\x8f\xbf\xbf"},
                         Case{"\"\xed\x9f\xbf \xee\x80\x80\"", "\xed\x9f\xbf \xee\x80\x80"},
                         Case{"\"\\ud83d\\ude00\"", "\xf0\x9f\x98\x80"}})
   {
      ValuePointer root = TextParse(c.json);
      ASSERT_TRUE(root) << c.json;
      EXPECT_STREQ(root->StringValueGet(), c.read);
   }
   const char* refused[] = {
       "\xc0\x80",         // overlong NUL
       "\xc1\xbf",         // overlong 2-byte
       "\xe0\x80\xaf",     // overlong 3-byte
       "\xf0\x80\x80\xaf", // overlong 4-byte
       "\xed\xa0\x80",     // high surrogate
       "\xed\xbf\xbf",     // low surrogate
       "\xf4\x90\x80\x80", // above U+10FFFF
       "\xf7\xbf\xbf\xbf", // above U+10FFFF, largest 4-byte lead
       "\\udc00",          // a lone low surrogate spelt as an escape
   };
   for (const char* bad : refused)
   {
      for (const std::string& json :
           {"{\"Name\": \"a" + std::string(bad) + "b\"}", "{\"a" + std::string(bad) + "\": 1}"})
      {
         SCOPED_TRACE(json);
         LogCapture log;
         EXPECT_FALSE(TextParse(json));
         EXPECT_EQ(log.text.rfind("JSONParser", 0), 0u) << log.text;
         EXPECT_EQ(log.text.find('\n'), log.text.size() - 1) << "one line: " << log.text;
      }
   }
}

// YAJL would turn these escapes into other text ("?" for a lone surrogate, a code point that
// never was for a high surrogate before any other escape, a cut at \u0000): refused, keys too.
TEST(JSONParser, EscapesThatWouldChangeTheTextAreRefused)
{
   for (const char* escape : {"\\ud800", "\\ud800\\u0041", "\\ud800x", "\\udbff\\n", "\\u0000", "\\udfff"})
   {
      for (const std::string& json :
           {"{\"Name\": \"a" + std::string(escape) + "b\"}", "{\"a" + std::string(escape) + "\": 1}",
            "[\"" + std::string(escape) + "\"]"})
      {
         SCOPED_TRACE(json);
         LogCapture log;
         EXPECT_FALSE(TextParse(json));
         EXPECT_EQ(log.text.rfind("JSONParser", 0), 0u) << log.text;
         EXPECT_EQ(log.text.find('\n'), log.text.size() - 1) << "one line: " << log.text;
      }
   }
   struct Case
   {
      const char* json;
      const char* read;
   };
   for (const Case& c :
        {Case{"\"\\u0041\\u00e9\"", "A\xc3\xa9"}, Case{"\"\\udbff\\udfff\"", "\xf4\x8f\xbf\xbf"},
         Case{"\"\\uFFFD \\\\u0000\"", "\xef\xbf\xbd \\u0000"}})
   {
      ValuePointer root = TextParse(c.json);
      ASSERT_TRUE(root) << c.json;
      EXPECT_STREQ(root->StringValueGet(), c.read);
   }
}

// No string, key, number or comment the program writes is longer than a few hundred bytes. A
// huge one is damaged input: refused as soon as it passes the limit, without reading on.
TEST(JSONParser, OverlongTokensAreRefusedBeforeTheRestIsRead)
{
   const std::string huge(4 * 1024 * 1024, '7');
   struct Case
   {
      const char* what;
      std::string json;
   };
   const Case cases[] = {
       {"string", "{\"Name\": \"" + huge + "\"}"},
       {"key", "{\"" + huge + "\": 1}"},
       {"number", "[1, " + huge + "]"},
       {"word", "[" + std::string(huge.size(), 't') + "]"},
       {"comment", "{} /* " + huge + " */"},
       {"line comment", "{} // " + huge},
       {"escapes", "[\"" + std::string(huge.size() / 2, '\\') + "\"]"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      LogCapture log;
      MemoryFile file(c.json);
      JSONParser parser;
      EXPECT_EQ(parser.Parse(&file, HEAP_DEFAULT), nullptr);
      EXPECT_EQ(log.text, "JSONParser::Parse -- a string, number or comment longer than 65536 bytes\n");
      EXPECT_LE(file.reads, static_cast<int>(JSON_PARSER_TOKEN_LENGTH_MAX / JSON_PARSER_CHUNK_SIZE) + 2);
   }
   // Just under the limit, across many chunk borders, whole.
   const std::string longest(JSON_PARSER_TOKEN_LENGTH_MAX - 2, 's');
   for (const std::string& json :
        {"[\"" + longest + "\", 1]",
         "[" + std::string(JSON_PARSER_TOKEN_LENGTH_MAX - 10, '1') + "e-99999, 2] /* x */"})
   {
      ValuePointer root = TextParse(json);
      ASSERT_TRUE(root) << json.substr(0, 20);
      EXPECT_EQ(root->CountGet(), 2);
   }
   EXPECT_EQ(TextParse("[\"" + longest + "\"]")->ElementGet(0)->StringValueGet(), longest);
}

// Many long tokens, one after another: a 16 MB file of them parses in about the time of any other
// 16 MB file, each token straddling chunk borders.
TEST(JSONParser, LongTokensOneAfterAnotherReadWhole)
{
   std::string json = "[";
   const std::string piece(60000, 'x');
   for (int i = 0; i < 256; i++)
   {
      json += (i ? ", \"" : "\"") + piece + std::to_string(i) + "\"";
   }
   json += "]";
   ValuePointer root = TextParse(json);
   ASSERT_TRUE(root);
   ASSERT_EQ(root->CountGet(), 256);
   EXPECT_EQ(root->ElementGet(255)->StringValueGet(), piece + "255");
}
