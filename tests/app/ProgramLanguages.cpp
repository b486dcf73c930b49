// The first start in each of the seven languages: the language chosen in the language menu, the
// profile menu in that language must leave by its Close or its Sign In button, and the main menu
// (or the face creator that a fresh profile's sign-in opens over it) comes up.
#include <gtest/gtest.h>

#include "tests/app/ProgramTestSupport.h"

namespace
{
using namespace ProgramTestSupport;

struct LanguageCase
{
   const char* language;
   // Its row in the first run's language menu.
   int row;
   bool bySignIn;
};

std::ostream& operator<<(std::ostream& out, const LanguageCase& c)
{
   return out << c.language << (c.bySignIn ? " by Sign In" : " by Close");
}

class ProgramLanguages : public ProgramFixture, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(ProgramLanguages, TheProfileMenuLeavesForTheMainMenu)
{
   const LanguageCase& c = GetParam();
   ASSERT_NO_FATAL_FAILURE(ProfileMenuReach(c.row, c.language));
   if (c.bySignIn)
   {
      // The fresh default profile never saw the face creator: its sign-in opens it, in front of
      // the main menu, whose Back button it covers.
      int x = 0, y = 0;
      ASSERT_TRUE(LayerFiles::CentreGet("FaceCreator", "Exit", &x, &y));
      ASSERT_TRUE(ClickUntil(
          623, 135, [&](const Snapshot& shot) { return !ProfileMenuCheck(shot) && ButtonCheck(shot, x, y); },
          ProfileMenuCheck))
          << "Sign In left the " << c.language << " profile menu open";
      ASSERT_TRUE(ClickUntil(
          x, y, [](const Snapshot& shot) { return MainMenuCheck(shot); },
          [&](const Snapshot& shot) { return ButtonCheck(shot, x, y); }))
          << "the main menu never showed behind the face creator in " << c.language;
   }
   else
   {
      ASSERT_TRUE(ClickUntil(
          840, 63, [](const Snapshot& shot) { return MainMenuCheck(shot); }, ProfileMenuCheck))
          << "the main menu never showed once the " << c.language << " profile menu was closed";
   }
   EXPECT_FALSE(ProfileMenuCheck(*Snap()));
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguage, ProgramLanguages,
    ::testing::Values(LanguageCase{"English", 0, false}, LanguageCase{"French", 1, false},
                      LanguageCase{"Spanish", 2, false}, LanguageCase{"Italian", 3, false},
                      LanguageCase{"German", 4, false}, LanguageCase{"Russian", 5, false},
                      LanguageCase{"Dutch", 6, false}, LanguageCase{"German", 4, true},
                      LanguageCase{"Russian", 5, true}),
    [](const ::testing::TestParamInfo<LanguageCase>& info)
    { return std::string(info.param.language) + (info.param.bySignIn ? "SignIn" : "Close"); });
} // namespace
