// Reads JSON files into JSONValue trees through YAJL, streaming them in small chunks so that
// long-lived trees are built compactly in their own heap.
#include "core/JSONParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <yajl/yajl_parse.h>

#include "core/Allocator.h"
#include "core/File.h"
#include "core/FileManager.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/StringHelpers.h"

namespace Corvale
{
namespace
{
// Every block handed to YAJL starts with its size, so that a reallocation can copy the old
// contents into a new block before it lets the old one go.
constexpr u32 YAJL_BLOCK_PREFIX = static_cast<u32>(MEMORY_ALIGNMENT_MIN);
static_assert(YAJL_BLOCK_PREFIX >= sizeof(size_t), "the block prefix must hold a size");

i32 YAJLHeapGet(void* context)
{
   return static_cast<i32>(reinterpret_cast<intptr_t>(context));
}

void* YAJLMalloc(void* context, size_t size)
{
   if (size > 0xFFFFFFFFu - YAJL_BLOCK_PREFIX)
   {
      return nullptr;
   }
   u8* block = static_cast<u8*>(Memory::Allocate(static_cast<u32>(size + YAJL_BLOCK_PREFIX),
                                                 YAJLHeapGet(context), MEMORY_ALIGNMENT_MIN));
   if (!block)
   {
      return nullptr;
   }
   std::memcpy(block, &size, sizeof(size));
   return block + YAJL_BLOCK_PREFIX;
}

void YAJLFree(void*, void* p)
{
   if (p)
   {
      MemoryFree(static_cast<u8*>(p) - YAJL_BLOCK_PREFIX);
   }
}

// Unlike Memory::Reallocate, a failure leaves the old block alive, as YAJL expects of realloc.
void* YAJLRealloc(void* context, void* p, size_t size)
{
   if (!p)
   {
      return YAJLMalloc(context, size);
   }
   void* block = YAJLMalloc(context, size);
   if (!block)
   {
      return nullptr;
   }
   size_t sizeOld;
   std::memcpy(&sizeOld, static_cast<u8*>(p) - YAJL_BLOCK_PREFIX, sizeof(sizeOld));
   std::memcpy(block, p, sizeOld < size ? sizeOld : size);
   YAJLFree(context, p);
   return block;
}

// YAJL lets through overlong forms, UTF-16 surrogates and code points above U+10FFFF, and its
// escapes can spell a lone surrogate: text that the program would write back into a file it
// could not read again.
bool UTF8StrictValidCheck(const unsigned char* text, size_t length)
{
   size_t i = 0;
   while (i < length)
   {
      const unsigned char lead = text[i];
      size_t size = 0;
      u32 codePoint = 0;
      u32 lowest = 0;
      if (lead < 0x80)
      {
         i++;
         continue;
      }
      if ((lead & 0xE0) == 0xC0)
      {
         size = 2;
         codePoint = lead & 0x1Fu;
         lowest = 0x80;
      }
      else if ((lead & 0xF0) == 0xE0)
      {
         size = 3;
         codePoint = lead & 0x0Fu;
         lowest = 0x800;
      }
      else if ((lead & 0xF8) == 0xF0)
      {
         size = 4;
         codePoint = lead & 0x07u;
         lowest = 0x10000;
      }
      else
      {
         return false;
      }
      if (length - i < size)
      {
         return false;
      }
      for (size_t k = 1; k < size; k++)
      {
         if ((text[i + k] & 0xC0) != 0x80)
         {
            return false;
         }
         codePoint = (codePoint << 6) | (text[i + k] & 0x3Fu);
      }
      if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      {
         return false;
      }
      i += size;
   }
   return true;
}

// Follows the text as YAJL's lexer will cut it, closely enough to know where each token ends. YAJL
// keeps a token that a chunk cuts and reads it again from its start with every chunk that follows:
// a long token costs time in the square of its length. The parser hands YAJL only text that ends
// between tokens, and refuses overlong tokens, and escapes that YAJL would turn into other text,
// before YAJL sees them.
class JSONTokenScanner
{
 public:
   // Scans count more bytes; *boundary becomes the offset in them after which no token is open
   // (0 when there is none). False, after a warning, for damaged input. No more than
   // JSON_PARSER_TOKEN_LENGTH_MAX bytes ever follow the last boundary.
   bool Scan(const unsigned char* bytes, u32 count, u32* boundary)
   {
      *boundary = 0;
      for (u32 i = 0; i < count; i++)
      {
         if (!Step(bytes[i]))
         {
            return false;
         }
         if (state == STATE_OUTSIDE)
         {
            *boundary = i + 1;
         }
      }
      return true;
   }

 private:
   enum State
   {
      STATE_OUTSIDE,
      STATE_STRING,
      STATE_ESCAPE,
      // The four hex digits of "\u", and of the "\u" of a low surrogate that must follow a high one.
      STATE_UNICODE,
      STATE_PAIR_BACKSLASH,
      STATE_PAIR_U,
      STATE_PAIR_UNICODE,
      STATE_NUMBER,
      STATE_WORD,
      STATE_SLASH,
      STATE_LINE_COMMENT,
      STATE_BLOCK_COMMENT,
      STATE_BLOCK_COMMENT_STAR
   };

   static bool NumberByteCheck(unsigned char c)
   {
      return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
   }
   static bool LetterCheck(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
   static i32 HexValueGet(unsigned char c)
   {
      return c >= '0' && c <= '9'   ? c - '0'
             : c >= 'a' && c <= 'f' ? c - 'a' + 10
             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                    : -1;
   }

   bool Refuse(const char* what)
   {
      WarningPrintf("JSONParser::Parse -- %s\n", what);
      return false;
   }

   // One hex digit of an escape; at the fourth, the code unit is judged. YAJL itself refuses
   // escapes that are not hex.
   bool UnicodeStep(unsigned char c, bool low)
   {
      const i32 digit = HexValueGet(c);
      if (digit < 0)
      {
         state = STATE_STRING;
         return true;
      }
      unit = (unit << 4) | static_cast<u32>(digit);
      if (++digits < 4)
      {
         return true;
      }
      if (low)
      {
         if (unit < 0xDC00 || unit > 0xDFFF)
         {
            return Refuse("a \\u escape of a high surrogate without its low one");
         }
         state = STATE_STRING;
         return true;
      }
      if (unit == 0)
      {
         return Refuse("a \\u0000 escape in a string");
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF)
      {
         return Refuse("a \\u escape of a low surrogate without its high one");
      }
      state = unit >= 0xD800 && unit <= 0xDBFF ? STATE_PAIR_BACKSLASH : STATE_STRING;
      return true;
   }

   bool Step(unsigned char c)
   {
      // Counted from the last byte between tokens: tokens that touch (a number and a comment, or
      // a damaged run of words and numbers) count as one, and the parser never holds more.
      length = state == STATE_OUTSIDE ? 1 : length + 1;
      if (length > JSON_PARSER_TOKEN_LENGTH_MAX)
      {
         WarningPrintf("JSONParser::Parse -- a string, number or comment longer than %u bytes\n",
                       JSON_PARSER_TOKEN_LENGTH_MAX);
         return false;
      }
      switch (state)
      {
      case STATE_STRING:
         state = c == '"' ? STATE_OUTSIDE : c == '\\' ? STATE_ESCAPE : STATE_STRING;
         return true;
      case STATE_ESCAPE:
         unit = 0;
         digits = 0;
         state = c == 'u' ? STATE_UNICODE : STATE_STRING;
         return true;
      case STATE_UNICODE:
         return UnicodeStep(c, false);
      case STATE_PAIR_BACKSLASH:
      case STATE_PAIR_U:
         if (c != (state == STATE_PAIR_BACKSLASH ? '\\' : 'u'))
         {
            return Refuse("a \\u escape of a high surrogate without its low one");
         }
         unit = 0;
         digits = 0;
         state = state == STATE_PAIR_BACKSLASH ? STATE_PAIR_U : STATE_PAIR_UNICODE;
         return true;
      case STATE_PAIR_UNICODE:
         return UnicodeStep(c, true);
      case STATE_NUMBER:
         if (NumberByteCheck(c))
         {
            return true;
         }
         break;
      case STATE_WORD:
         if (LetterCheck(c))
         {
            return true;
         }
         break;
      case STATE_SLASH:
         if (c == '/' || c == '*')
         {
            state = c == '/' ? STATE_LINE_COMMENT : STATE_BLOCK_COMMENT;
            return true;
         }
         break;
      case STATE_LINE_COMMENT:
         state = c == '\n' ? STATE_OUTSIDE : STATE_LINE_COMMENT;
         return true;
      case STATE_BLOCK_COMMENT:
      case STATE_BLOCK_COMMENT_STAR:
         state = c == '*'                                        ? STATE_BLOCK_COMMENT_STAR
                 : c == '/' && state == STATE_BLOCK_COMMENT_STAR ? STATE_OUTSIDE
                                                                 : STATE_BLOCK_COMMENT;
         return true;
      case STATE_OUTSIDE:
         break;
      }
      // Between tokens, or the byte that ended a number, a word or a lone slash.
      state = c == '"'                             ? STATE_STRING
              : c == '-' || (c >= '0' && c <= '9') ? STATE_NUMBER
              : LetterCheck(c)                     ? STATE_WORD
              : c == '/'                           ? STATE_SLASH
                                                   : STATE_OUTSIDE;
      return true;
   }

   State state = STATE_OUTSIDE;
   u32 length = 0;
   u32 unit = 0;
   u32 digits = 0;
};

// Hands YAJL the file's text in pieces that end between tokens; the status of the last call.
yajl_status JSONTextFeed(File* file, yajl_handle handle)
{
   // The open token read so far, and the chunk after it.
   constexpr u32 capacity = JSON_PARSER_TOKEN_LENGTH_MAX + 2 * JSON_PARSER_CHUNK_SIZE;
   unsigned char* buffer = static_cast<unsigned char*>(Memory::Allocate(capacity, HEAP_TEMP, 4));
   if (!buffer)
   {
      WarningPrintf("JSONParser::Parse -- unable to allocate the read buffer\n");
      return yajl_status_client_canceled;
   }
   JSONTokenScanner scanner;
   yajl_status status = yajl_status_ok;
   u32 held = 0;
   for (;;)
   {
      const u32 count = file->Read(buffer + held, JSON_PARSER_CHUNK_SIZE);
      if (count == 0)
      {
         break;
      }
      u32 boundary = 0;
      if (!scanner.Scan(buffer + held, count, &boundary))
      {
         status = yajl_status_client_canceled;
         break;
      }
      held += count;
      if (boundary == 0)
      {
         continue;
      }
      // The open token began inside this chunk, so no more than a chunk moves.
      const u32 complete = held - count + boundary;
      status = yajl_parse(handle, buffer, complete);
      if (status != yajl_status_ok)
      {
         break;
      }
      std::memmove(buffer, buffer + complete, held - complete);
      held -= complete;
   }
   if (status == yajl_status_ok && held > 0)
   {
      status = yajl_parse(handle, buffer, held);
   }
   MemoryFree(buffer);
   return status;
}
} // namespace

void JSONYAJLAllocFuncsSet(yajl_alloc_funcs* funcs, i32 heapId)
{
   funcs->malloc = &YAJLMalloc;
   funcs->realloc = &YAJLRealloc;
   funcs->free = &YAJLFree;
   funcs->ctx = reinterpret_cast<void*>(static_cast<intptr_t>(heapId));
}

JSONParser::JSONParser() : heap(HEAP_DEFAULT), heapTemp(HEAP_TEMP), key(), stack(), root(nullptr)
{
}

JSONParser::~JSONParser() = default;

JSONValue* JSONParser::Load(const char* name, FileManager* fileManager, i32 heapId)
{
   if (!name || !fileManager)
   {
      return nullptr;
   }
   char path[FILE_PATH_SIZE];
   if (!NultSnprintf(path, FILE_PATH_SIZE, "%s.json", name))
   {
      return nullptr;
   }
   if (!fileManager->Exists(path))
   {
      WarningPrintf("JSONParser::Load -- unable to find file: \"%s\"\n", path);
      return nullptr;
   }
   File* file = fileManager->Open(path, FILE_OPEN_READ, HEAP_TEMP);
   if (!file)
   {
      return nullptr;
   }
   JSONValue* result = Parse(file, heapId);
   fileManager->Close(file);
   return result;
}

JSONValue* JSONParser::GraphicsPathLoad(const char* name, FileManager* fileManager, i32 heapId)
{
   if (!name || !fileManager)
   {
      return nullptr;
   }
   char path[FILE_PATH_SIZE];
   if (!NultSnprintf(path, FILE_PATH_SIZE, "%s.json", name))
   {
      return nullptr;
   }
   if (!fileManager->GraphicsPathSearch(path, nullptr, 0))
   {
      WarningPrintf("JSONParser::GraphicsPathLoad -- unable to find file: \"%s\"\n", path);
      return nullptr;
   }
   File* file = fileManager->GraphicsPathOpen(path);
   if (!file)
   {
      return nullptr;
   }
   JSONValue* result = Parse(file, heapId);
   fileManager->Close(file);
   return result;
}

bool JSONParser::GraphicsPathExistsCheck(const char* name)
{
   char path[FILE_PATH_SIZE];
   return name && fileManagerResource && NultSnprintf(path, FILE_PATH_SIZE, "%s.json", name) &&
          fileManagerResource->GraphicsPathSearch(path, nullptr, 0);
}

JSONValue* JSONParser::Parse(File* file, i32 heapId)
{
   heap = heapId;
   heapTemp = HEAP_TEMP;
   key[0] = '\0';
   root = nullptr;
   stack = Table<JSONValue*>(JSONValue::HeapAllocatorGet(HEAP_TEMP));
   if (!file)
   {
      return nullptr;
   }

   static const yajl_callbacks callbacks = {&JSONParser::YAJLNull,
                                            &JSONParser::YAJLBoolean,
                                            nullptr,
                                            nullptr,
                                            &JSONParser::YAJLNumber,
                                            &JSONParser::YAJLString,
                                            &JSONParser::YAJLMapStart,
                                            &JSONParser::YAJLMapKey,
                                            &JSONParser::YAJLMapEnd,
                                            &JSONParser::YAJLArrayStart,
                                            &JSONParser::YAJLArrayEnd};
   yajl_alloc_funcs funcs;
   JSONYAJLAllocFuncsSet(&funcs, HEAP_TEMP);
   yajl_handle handle = yajl_alloc(&callbacks, &funcs, this);
   if (!handle)
   {
      WarningPrintf("JSONParser::Parse -- unable to create the YAJL parser\n");
      return nullptr;
   }
   yajl_config(handle, yajl_allow_comments, 1);

   yajl_status status = JSONTextFeed(file, handle);
   if (status == yajl_status_ok)
   {
      status = yajl_complete_parse(handle);
   }
   if (status == yajl_status_error)
   {
      unsigned char* error = yajl_get_error(handle, 0, nullptr, 0);
      WarningPrintf("JSONParser %s", error ? reinterpret_cast<const char*>(error) : "");
      yajl_free_error(handle, error);
   }
   // The tree is the caller's only when it is whole.
   if (status != yajl_status_ok)
   {
      JSONValue::ValueFree(root);
      root = nullptr;
   }
   yajl_free(handle);
   stack = Table<JSONValue*>(JSONValue::HeapAllocatorGet(HEAP_TEMP));

   JSONValue* result = root;
   root = nullptr;
   return result;
}

bool JSONParser::TextValidCheck(const unsigned char* text, size_t length, const char* what)
{
   if (UTF8StrictValidCheck(text, length))
   {
      return true;
   }
   WarningPrintf("JSONParser::TextValidCheck -- %s of %llu bytes is not valid UTF-8\n", what,
                 static_cast<unsigned long long>(length));
   return false;
}

JSONValue* JSONParser::ContainerTopGet() const
{
   return stack.count > 0 ? stack.data[stack.count - 1] : nullptr;
}

bool JSONParser::ContainerPush(JSONValue* value)
{
   if (stack.count >= JSON_PARSER_DEPTH_MAX)
   {
      WarningPrintf("JSONParser::ContainerPush -- objects and arrays nested deeper than %d levels\n",
                    JSON_PARSER_DEPTH_MAX);
      return false;
   }
   if (!stack.Insert(value, stack.count))
   {
      WarningPrintf("JSONParser::ContainerPush -- unable to grow the container stack\n");
      return false;
   }
   return true;
}

JSONValue* JSONParser::SlotNext()
{
   if (!root)
   {
      root = JSONValue::New(heap);
      if (!root)
      {
         WarningPrintf("JSONParser::SlotNext -- unable to allocate the root value\n");
      }
      return root;
   }
   JSONValue* top = ContainerTopGet();
   JSONValue* slot = nullptr;
   if (top && top->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      slot = top->ItemGetOrAdd(key);
   }
   else if (top && top->TypeGet() == JSONValue::TYPE_ARRAY)
   {
      slot = top->ElementAdd();
      if (slot == &JSONValue::nullValue)
      {
         slot = nullptr;
      }
   }
   if (!slot)
   {
      WarningPrintf("JSONParser::SlotNext -- no place for the next value\n");
   }
   return slot;
}

int JSONParser::YAJLNull(void* context)
{
   JSONValue* slot = static_cast<JSONParser*>(context)->SlotNext();
   if (!slot)
   {
      return 0;
   }
   slot->NullSet();
   return 1;
}

int JSONParser::YAJLBoolean(void* context, int boolean)
{
   JSONValue* slot = static_cast<JSONParser*>(context)->SlotNext();
   if (!slot)
   {
      return 0;
   }
   slot->BoolSet(boolean != 0);
   return 1;
}

int JSONParser::YAJLNumber(void* context, const char* text, size_t length)
{
   // YAJL has checked the lexeme; strtod needs it NUL-terminated. Numbers of more digits than
   // the buffer holds are rare enough to take a temporary block.
   char buffer[128];
   char* copy = buffer;
   if (length >= sizeof(buffer))
   {
      copy = length < 0xFFFFFFFFu
                 ? static_cast<char*>(Memory::Allocate(static_cast<u32>(length + 1), HEAP_TEMP, 4))
                 : nullptr;
      if (!copy)
      {
         WarningPrintf("JSONParser::YAJLNumber -- unable to copy a number of %llu bytes\n",
                       static_cast<unsigned long long>(length));
         return 0;
      }
   }
   std::memcpy(copy, text, length);
   copy[length] = '\0';
   errno = 0;
   const double number = std::strtod(copy, nullptr);
   // Overflow to infinity could never be written back; underflow towards 0 is kept, as before.
   const bool overflow = errno == ERANGE && std::isinf(number);
   if (overflow)
   {
      WarningPrintf("JSONParser::YAJLNumber -- number out of range: %.40s\n", copy);
   }
   if (copy != buffer)
   {
      MemoryFree(copy);
   }
   if (overflow)
   {
      return 0;
   }
   JSONValue* slot = static_cast<JSONParser*>(context)->SlotNext();
   if (!slot)
   {
      return 0;
   }
   slot->NumberSet(number);
   return 1;
}

int JSONParser::YAJLString(void* context, const unsigned char* text, size_t length)
{
   if (!TextValidCheck(text, length, "a string"))
   {
      return 0;
   }
   JSONValue* slot = static_cast<JSONParser*>(context)->SlotNext();
   if (!slot)
   {
      return 0;
   }
   if (length > 0xFFFFFFFEu ||
       !slot->StringSetN(reinterpret_cast<const char*>(text), static_cast<u32>(length)))
   {
      WarningPrintf("JSONParser::YAJLString -- unable to copy a string of %llu bytes\n",
                    static_cast<unsigned long long>(length));
      return 0;
   }
   return 1;
}

int JSONParser::YAJLMapStart(void* context)
{
   JSONParser* parser = static_cast<JSONParser*>(context);
   JSONValue* slot = parser->SlotNext();
   if (!slot)
   {
      return 0;
   }
   if (!slot->ObjectSet()->ObjectCheck())
   {
      WarningPrintf("JSONParser::YAJLMapStart -- unable to create an object\n");
      return 0;
   }
   return parser->ContainerPush(slot) ? 1 : 0;
}

int JSONParser::YAJLMapKey(void* context, const unsigned char* text, size_t length)
{
   JSONParser* parser = static_cast<JSONParser*>(context);
   if (length > JSON_PARSER_KEY_LENGTH_MAX)
   {
      WarningPrintf("JSON key length (%d) is greater than the maximum: %d\n", static_cast<int>(length),
                    static_cast<int>(JSON_PARSER_KEY_LENGTH_MAX));
      return 0;
   }
   if (!TextValidCheck(text, length, "a key"))
   {
      return 0;
   }
   std::memcpy(parser->key, text, length);
   parser->key[length] = '\0';
   return 1;
}

int JSONParser::YAJLMapEnd(void* context)
{
   JSONParser* parser = static_cast<JSONParser*>(context);
   if (parser->stack.count > 0)
   {
      parser->stack.SizeSet(parser->stack.count - 1);
   }
   return 1;
}

int JSONParser::YAJLArrayStart(void* context)
{
   JSONParser* parser = static_cast<JSONParser*>(context);
   JSONValue* slot = parser->SlotNext();
   if (!slot)
   {
      return 0;
   }
   if (!slot->ArraySet()->ArrayCheck())
   {
      WarningPrintf("JSONParser::YAJLArrayStart -- unable to create an array\n");
      return 0;
   }
   // The array grows in the temporary heap while it is read and moves to its own heap, at its
   // exact size, once it is complete.
   if (parser->heap != HEAP_TEMP)
   {
      JSONValue::ElementTable* table =
          MemoryNew<JSONValue::ElementTable>(HEAP_TEMP, JSONValue::HeapAllocatorGet(HEAP_TEMP));
      if (!table)
      {
         WarningPrintf("JSONParser::YAJLArrayStart -- unable to create an array\n");
         return 0;
      }
      MemoryDelete(slot->payload.array);
      slot->payload.array = table;
   }
   return parser->ContainerPush(slot) ? 1 : 0;
}

int JSONParser::YAJLArrayEnd(void* context)
{
   JSONParser* parser = static_cast<JSONParser*>(context);
   JSONValue* top = parser->ContainerTopGet();
   if (!top)
   {
      return 1;
   }
   if (parser->heap != HEAP_TEMP && top->ArrayCheck())
   {
      JSONValue::ElementTable* temporary = top->payload.array;
      JSONValue::ElementTable* table =
          MemoryNew<JSONValue::ElementTable>(parser->heap, JSONValue::HeapAllocatorGet(parser->heap));
      if (!table || !table->Reserve(temporary->count))
      {
         WarningPrintf("JSONParser::YAJLArrayEnd -- unable to allocate an array of %d elements\n",
                       temporary->count);
         MemoryDelete(table);
         return 0;
      }
      for (i32 i = 0; i < temporary->count; i++)
      {
         table->Insert(temporary->data[i], i);
      }
      top->payload.array = table;
      MemoryDelete(temporary);
   }
   parser->stack.SizeSet(parser->stack.count - 1);
   return 1;
}
} // namespace Corvale
