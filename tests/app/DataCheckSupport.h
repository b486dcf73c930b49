// What the data check's files share: the built data's documents read as the program reads them,
// and the test environment that sets up the program's managers.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Minigames.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/TextManager.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/LayerTestSupport.h"

namespace CorvaleTest
{
// A document of the built data tree, freed with its pointer; null when it does not load.
inline std::unique_ptr<JSONValue, void (*)(JSONValue*)> BuiltDataLoad(const char* name)
{
   FileManagerStdio manager;
   manager.BaseFolderSet(TestSupport::BuildDataFolderGet().c_str());
   JSONParser parser;
   return std::unique_ptr<JSONValue, void (*)(JSONValue*)>(parser.Load(name, &manager),
                                                           [](JSONValue* v) { MemoryDelete(v); });
}

inline std::string Joined(const std::vector<std::string>& lines)
{
   std::string text;
   for (const std::string& line : lines)
   {
      text += line + "\n";
   }
   return text;
}
} // namespace CorvaleTest
