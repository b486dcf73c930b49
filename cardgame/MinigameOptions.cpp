// The game's options, its own random numbers, the statistics written when a game or hand ends,
// and the table background.
#include "cardgame/Minigame.h"

#include <cstring>

#include "app/profile/Achievements.h"
#include "app/profile/ProfileStore.h"
#include "app/profile/StatisticsStore.h"
#include "app/profile/Unlockables.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "core/Random.h"

namespace Corvale
{
namespace
{
// Added to the two seed words on every step of RandomDraw; changing either changes every sequence
// drawn from the same saved seeds.
constexpr u32 RANDOM_STEP_ADD0 = 46906481u;
constexpr u32 RANDOM_STEP_ADD1 = 103995407u;

// The first "Settings" element whose "Name" is exactly key, or null.
const JSONValue* SettingDeclarationGet(const JSONValue* settings, const char* key)
{
   // A null settings array ends the loop at once, so the result is null.
   for (i32 i = 0; settings && i < settings->CountGet(); ++i)
   {
      const JSONValue* element = settings->ElementGet(i);
      const char* name = element->ItemGet("Name")->StringValueGet();
      // Only an object element whose "Name" is a string equal to key matches; the first match wins
      // over any later duplicate.
      if (element->TypeGet() == JSONValue::TYPE_OBJECT && name && std::strcmp(name, key) == 0)
      {
         return element;
      }
   }
   return nullptr;
}

} // namespace

// Null without constants or when "Settings" is not an array; SettingDeclarationGet then finds no
// declaration.
const JSONValue* Minigame::SettingsGet()
{
   if (!constants)
   {
      return nullptr;
   }
   const JSONValue* settings = constants->ItemGet("Settings");
   return settings->TypeGet() == JSONValue::TYPE_ARRAY ? settings : nullptr;
}

// The player's chosen value wins when it is a bool; otherwise the declaration's "Default" is used
// when it is a bool or number; anything else gives false. For example, a chosen "X": "yes" is not
// a bool, so a Default of true makes the result true.
bool Minigame::SettingBoolGet(const char* key)
{
   if (!key)
   {
      return false;
   }
   const JSONValue* chosen = ProfileMinigameSettingsGet(GameNameGet());
   // Without a settings object in the profile the result is false, even when the declaration's
   // Default is true.
   if (!chosen || chosen->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return false;
   }
   const JSONValue* value = chosen->ItemGet(key);
   if (value->TypeGet() == JSONValue::TYPE_BOOL)
   {
      return value->BoolValueGet();
   }
   const JSONValue* declaration = SettingDeclarationGet(SettingsGet(), key);
   if (!declaration)
   {
      return false;
   }
   const JSONValue* fallback = declaration->ItemGet("Default");
   if (fallback->TypeGet() == JSONValue::TYPE_BOOL || fallback->TypeGet() == JSONValue::TYPE_NUMBER)
   {
      return fallback->BoolValueGet();
   }
   return false;
}

// Same order as SettingBoolGet: a chosen string, else the declaration's "Default" string, else
// null. A chosen value of another type falls through to the Default.
const char* Minigame::SettingStringGet(const char* key)
{
   if (!key)
   {
      return nullptr;
   }
   const JSONValue* chosen = ProfileMinigameSettingsGet(GameNameGet());
   if (!chosen || chosen->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return nullptr;
   }
   const char* value = chosen->ItemGet(key)->StringValueGet();
   if (value)
   {
      return value;
   }
   const JSONValue* declaration = SettingDeclarationGet(SettingsGet(), key);
   return declaration ? declaration->ItemGet("Default")->StringValueGet() : nullptr;
}

u32 Minigame::RandomDraw()
{
   // The game's words step in place of the engine's, which come back untouched.
   u32 s0 = seed1;
   u32 s1 = seed2;
   s0 = (s0 + RANDOM_STEP_ADD0) ^ s1;
   // s1 is rotated left by 3 bits before the add, so its high bits feed the low ones.
   s1 = (((s1 << 3) | (s1 >> 29)) + RANDOM_STEP_ADD1) ^ s0;
   seed1 = s0;
   seed2 = s1;
   // Only the low 16 bits of the difference are kept, so a draw lies in 0..65535.
   return (s0 - s1) & 0xFFFFu;
}

u32 Minigame::RandomIntGet(u32 n)
{
   // Scales a 16-bit draw to 0..n-1 for n > 0, and n = 0 always gives 0. The product is taken in
   // 64 bits so that it cannot overflow for large n. With n = 52 and a draw of 65535: 65535 * 52 =
   // 3407820, and shifted right by 16 that gives 51.
   return static_cast<u32>((static_cast<u64>(RandomDraw()) * n) >> 16);
}

float Minigame::RandomFloatGet()
{
   // Dividing by 65535 rather than 65536 makes 1.0 reachable, so the result lies in [0, 1].
   return static_cast<float>(RandomDraw()) / 65535.0f;
}

void Minigame::StatisticsUpdate()
{
   // Records a game once; statisticsRecorded blocks any later call until something clears it.
   if (statisticsRecorded)
   {
      return;
   }
   statisticsRecorded = true;
   // True only when no player is marked as the winner.
   bool nobodyWon = true;
   for (i32 i = 0; i < players.count; ++i)
   {
      nobodyWon = nobodyWon && !players[i]->minigameWinner;
   }
   const char* name = StatisticsNameGet();
   for (i32 i = 0; i < players.count; ++i)
   {
      const Player* player = players[i];
      // Only local, human, named players have statistics; the name is the profile they go to.
      if (!player->local || !player->human || !player->name)
      {
         continue;
      }
      const char* profile = player->name;
      // The store refuses an add that would pass the 32-bit range, which is the guard wanted.
      if (player->minigameWinner)
      {
         if (GamesWonRecordCheck())
         {
            if (name)
            {
               StatisticGameAdd(1, "GamesWon", name, profile);
            }
            StatisticGeneralAdd(1, "GamesWon", profile);
         }
         if (BestWinTimeRecordCheck() && name)
         {
            const i32 seconds = static_cast<i32>(GameTimeSecondsGet());
            // A first win stores its time and sets the flag; later wins replace the time only when
            // they are faster.
            if (!StatisticGameCheck("BestWinTimeSecondsDefined", name, profile))
            {
               StatisticGameSet(seconds, "BestWinTimeSeconds", name, profile);
               StatisticGameFlagSet("BestWinTimeSecondsDefined", name, profile);
            }
            else if (seconds < StatisticGameGet("BestWinTimeSeconds", name, profile))
            {
               StatisticGameSet(seconds, "BestWinTimeSeconds", name, profile);
            }
         }
      }
      else if ((!nobodyWon || players.count == 1) && GamesLostRecordCheck())
      {
         if (name)
         {
            StatisticGameAdd(1, "GamesLost", name, profile);
         }
         StatisticGeneralAdd(1, "GamesLost", profile);
      }
      if (name)
      {
         StatisticGameAdd(1, "GamesPlayed", name, profile);
      }
      StatisticGeneralAdd(1, "GamesPlayed", profile);
      if (BestScoreRecordCheck() && name)
      {
         const i32 score = player->minigameScore;
         if (StatisticGameCheck(BestScoreDefinedKeyGet(), name, profile))
         {
            const i32 best = StatisticGameGet(BestScoreKeyGet(), name, profile);
            // For example, with a lower-is-better game, a best of 120 and a score of 95, the score
            // 95 is stored.
            if (BestScoreLowerCheck() ? score < best : score > best)
            {
               StatisticGameSet(score, BestScoreKeyGet(), name, profile);
            }
         }
         else
         {
            StatisticGameSet(score, BestScoreKeyGet(), name, profile);
            StatisticGameFlagSet(BestScoreDefinedKeyGet(), name, profile);
         }
      }
   }
   // Runs once, after every player's statistics have been written.
   AchievementsUpdate();
}

void Minigame::MoneyStatisticsUpdate()
{
   if (moneyRecorded)
   {
      return;
   }
   // Like statisticsRecorded, this flag limits the recording to once per hand until it is cleared.
   moneyRecorded = true;
   const char* name = StatisticsNameGet();
   for (i32 i = 0; i < players.count; ++i)
   {
      const Player* player = players[i];
      if (!player->local || !player->human || !player->name)
      {
         continue;
      }
      // The change of a hand, in 64 bits, handed on clamped to what a statistic holds.
      i64 change = static_cast<i64>(player->minigameScore) - player->minigameScoreSubgameBegin;
      change = change > INT32_MAX ? INT32_MAX : (change < INT32_MIN ? INT32_MIN : change);
      // A hand with no change adds nothing to either key.
      if (change == 0)
      {
         continue;
      }
      const char* key = change > 0 ? "MoneyWon" : "MoneyLost";
      if (name)
      {
         StatisticGameAdd(static_cast<i32>(change), key, name, player->name);
      }
      StatisticGeneralAdd(static_cast<i32>(change), key, player->name);
   }
   AchievementsUpdate();
}

const char* Minigame::BackgroundGet()
{
   // Without a current profile, the null value stands in, so the choice falls to the constants'
   // default.
   const JSONValue* chosen = profileCurrent ? profileCurrent->ItemGet("MinigameBackground") : &JSONValue::nullValue;
   const char* name = chosen->StringValueGet();
   if (!name && consts)
   {
      name = consts->ItemGet("MinigameBackgroundDefault")->StringValueGet();
   }
   // Any name other than "<Random>", including null, is returned as it is.
   if (!name || std::strcmp(name, "<Random>") != 0)
   {
      return name;
   }
   const JSONValue* all = consts ? consts->ItemGet("MinigameBackgrounds") : &JSONValue::nullValue;
   if (all->TypeGet() != JSONValue::TYPE_ARRAY || all->CountGet() == 0)
   {
      return nullptr;
   }
   const JSONValue* unlockable = consts->ItemGet("MinigameBackgroundsUnlockable");
   // Without the unlockable flag, any listed background may be picked.
   if (!unlockable->BoolValueGet())
   {
      return all->ElementGet(static_cast<i32>(RandomIntegerGet(static_cast<u32>(all->CountGet()))))->StringValueGet();
   }
   const JSONValue* unlocked = consts->ItemGet("MinigameBackgroundsUnlocked");
   Table<const char*> available(allocatorTemp);
   for (i32 i = 0; i < all->CountGet(); ++i)
   {
      const char* candidate = all->ElementGet(i)->StringValueGet();
      // A background is available when the constants list it as unlocked or the profile has
      // unlocked it.
      if (candidate && (unlocked->ElementStringFind(candidate) >= 0 || ItemUnlockedCheck("Background", candidate)))
      {
         available.Insert(candidate, available.count);
      }
   }
   if (available.count == 0)
   {
      // When nothing is unlocked there is no background.
      return nullptr;
   }
   return available[static_cast<i32>(RandomIntegerGet(static_cast<u32>(available.count)))];
}
} // namespace Corvale
