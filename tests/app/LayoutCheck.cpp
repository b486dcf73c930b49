// Every GUI layer of the data built as the program builds it, in a window, with the buttons each
// game makes from its constants on its own table, and measured: widgets stay on the 960x720 screen,
// buttons stay inside their panels and apart from each other, no popup covers the menu bar's
// buttons, every caption fits its box in all seven languages without being shrunk (but for the
// overflows still listed in LayoutCheckCaptionsLeft.txt, which must stay true), and a disabled
// button never shows the enabled picture.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/Minigames.h"
#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/solitaire/ArcadeSolitaireGame.h"
#include "cardgame/solitaire/TalonSolitaire.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "core/JSONParser.h"
#include "core/StringHelpers.h"
#include "games/table/Cribbage.h"
#include "games/tricktaking/Bridge.h"
#include "games/table/Rummy500.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pinochle4PlayersPopups.h"
#include "tests/app/LayerTestSupport.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/ScreenFillSpriteWidget.h"
#include "gui/widgets/TextEntryWidget.h"
#include "platform/sprite/Font.h"
#include "platform/sprite/FontManager.h"
#include "tests/app/ProfileDataLayersTestSupport.h"
#include "tests/core/JSONTestSupport.h"
#include "tutorial/TutorialSkeletonWidget.h"
#include "tests/TestSourceFolder.h"

using namespace DataLayersTestSupport;

namespace
{
constexpr float SCREEN_WIDTH = 960.0f;
constexpr float SCREEN_HEIGHT = 720.0f;
// Room a caption leaves inside its box: the button art's border and a little air.
constexpr float CAPTION_MARGIN = 8.0f;
// Rounding of the layout's float positions.
constexpr float SLACK = 0.5f;

// A widget of a built layer with its box on the screen.
struct Placed
{
   std::string path;
   Widget* widget;
   Box2F box;
   // Shown as the data builds it, up to the layer: hidden popups show only when the code opens them.
   bool shownInData;
   // Made by a game's code from its constants rather than by the layer's data.
   bool byCode = false;
};

// A layer to measure: as its data builds it, or as a game's table with the buttons the game adds.
struct Target
{
   // The layer's name, or "Game(Layer)" for a game's table.
   std::string name;
   std::string layer;
   Minigame* game = nullptr;
};

// Buttons the games make from their constants when they lay out their table: the key of the
// specification (with its "Included" flag and "Position"), the kind of game whose code makes it, and
// whether it sits on the layer itself rather than in the game's button container.
struct CodeButton
{
   const char* key;
   bool (*made)(Minigame* game);
   bool onLayer;
};
bool MadeByEveryGame(Minigame*)
{
   return true;
}
bool MadeByTalonSolitaires(Minigame* game)
{
   return dynamic_cast<TalonSolitaire*>(game) != nullptr;
}
bool MadeByTrickTakingGames(Minigame* game)
{
   return dynamic_cast<TrickTakingGame*>(game) != nullptr;
}
bool MadeByCardGames(Minigame* game)
{
   return dynamic_cast<CardGame*>(game) != nullptr;
}
bool MadeByArcadeSolitaires(Minigame* game)
{
   return dynamic_cast<ArcadeSolitaireGame*>(game) != nullptr;
}
const CodeButton codeButtons[] = {
    {"NewGameButton", MadeByEveryGame, false},
    {"PassButton", MadeByEveryGame, false},
    {"KnockButton", MadeByEveryGame, false},
    {"UndoButton", MadeByEveryGame, false},
    {"UndoAllButton", MadeByEveryGame, false},
    {"DiscardButton", MadeByEveryGame, false},
    {"ContinueButton", MadeByEveryGame, false},
    {"StandPatButton", MadeByEveryGame, false},
    {"ResetButton", MadeByTalonSolitaires, false},
    {"PassCardsButton", MadeByCardGames, false},
    {"TrickReviewPreviousButton", MadeByTrickTakingGames, false},
    {"TakeScoreButton", MadeByArcadeSolitaires, true},
};

bool BoxEmptyCheck(const Box2F& box)
{
   return box.width <= 0.0f || box.height <= 0.0f;
}

bool OverlapCheck(const Box2F& a, const Box2F& b)
{
   return a.x + SLACK < b.x + b.width && b.x + SLACK < a.x + a.width && a.y + SLACK < b.y + b.height &&
          b.y + SLACK < a.y + a.height;
}

bool InsideCheck(const Box2F& inner, const Box2F& outer)
{
   return inner.x + SLACK >= outer.x && inner.y + SLACK >= outer.y &&
          inner.x + inner.width <= outer.x + outer.width + SLACK &&
          inner.y + inner.height <= outer.y + outer.height + SLACK;
}

std::string BoxText(const Box2F& box)
{
   char text[96];
   std::snprintf(text, sizeof(text), "(%g, %g, %g x %g)", box.x, box.y, box.width, box.height);
   return text;
}

// Full-screen shades and backgrounds may reach past the screen's edges.
bool FullScreenCheck(const Placed& placed)
{
   return dynamic_cast<ScreenFillSpriteWidget*>(placed.widget) ||
          (placed.box.width >= SCREEN_WIDTH && placed.box.height >= SCREEN_HEIGHT);
}

bool ButtonCheck(Widget* widget)
{
   return dynamic_cast<ButtonWidget*>(widget) != nullptr;
}

// A text document wraps its own lines to its width.
bool InsideTextDocumentCheck(Widget* widget)
{
   for (Widget* up = widget->ParentGet(); up; up = up->ParentGet())
   {
      if (dynamic_cast<TextDocumentWidget*>(up))
      {
         return true;
      }
   }
   return false;
}

// Buttons of one popup that the code shows at different stages, never together: a layer, and the
// two groups of button names.
struct Stages
{
   const char* layer;
   std::vector<std::string> first;
   std::vector<std::string> second;
};
const Stages stagedButtons[] = {
    // Ordering up (pick it up or pass), then naming trump (a suit or pass).
    {"EuchreSuit", {"PickUp"}, {"Hearts", "Spades", "Diamonds", "Clubs"}},
    {"EuchreSuitWithNoTrumpOptions", {"PickUp"}, {"Hearts", "Spades", "Diamonds", "Clubs", "High", "Low"}},
    {"EuchreSolitaireSuit", {"PickUp", "Pass"}, {"Hearts", "Spades", "Diamonds", "Clubs", "DoubleDown"}},
};

bool StagedApartCheck(const std::string& layer, Widget* a, Widget* b)
{
   for (const Stages& stages : stagedButtons)
   {
      if (layer != stages.layer)
      {
         continue;
      }
      auto in = [](const std::vector<std::string>& names, Widget* w)
      { return std::find(names.begin(), names.end(), w->NameGet()) != names.end(); };
      if ((in(stages.first, a) && in(stages.second, b)) || (in(stages.second, a) && in(stages.first, b)))
      {
         return true;
      }
   }
   return false;
}

// Captions the code sets at run time, by layer and widget, with the text keys it sets there and
// what it writes before each text.
struct CodeCaptions
{
   const char* layer;
   const char* path;
   std::vector<std::string> keys;
   const char* prefix = "";
};
const CodeCaptions codeCaptions[] = {
    {"BridgeGame", "Auction.Bid1", {"Pass"}},
    {"BridgeGame", "Auction.Bid2", {"BridgeDoubleShort", "BridgeRedoubleShort"}},
    {"BridgeGame", "Auction.Bid3", {"BridgeNoTrumpShort"}, "7"},
    {"BridgeGame", "Auction.Name2", {"ProfileNameDefault"}},
    // The bid buttons' level and strain in the language's symbols and word for no trump.
    {"BridgeBid", "Call.Bid7C", {"CardSuitClubsSymbol"}, "7"},
    {"BridgeBid", "Call.Bid7D", {"CardSuitDiamondsSymbol"}, "7"},
    {"BridgeBid", "Call.Bid7H", {"CardSuitHeartsSymbol"}, "7"},
    {"BridgeBid", "Call.Bid7S", {"CardSuitSpadesSymbol"}, "7"},
    {"BridgeBid", "Call.Bid7N", {"BridgeNoTrumpShort"}, "7"},
    {"Cribbage", "MugginsPopup.MugginsText", {"EnterHandScore"}},
    // A claim's "%d" is wider than any score it stands for.
    {"Cribbage", "MugginsPopup.MugginsClaimText", {"OpponentMugginsClaim"}},
    {"EuchreSolitaireSuit", "Panel.Text", {"EuchreSelect"}},
    {"HeartsResults", "Panel.Title", {"Scores", "DefaultDraw"}},
    {"SpadesResults", "Panel.Title", {"Scores", "DefaultDraw"}},
    {"WhistResults", "Panel.Title", {"Scores", "DefaultDraw"}},
    {"PitchResults", "Panel.Title", {"Scores"}},
    {"EuchreResults", "Panel.Title", {"Scores", "DefaultDraw"}},
    {"CanastaResults", "Panel.Title", {"Scores", "DefaultDraw"}},
    {"BridgeResults", "Panel.Title", {"RubberScore", "DefaultDraw"}},
    // Gaps's shuffle button counts the shuffles left (a digit, narrower than the format's "%d").
    {"GapsSolitaire(TraditionalSolitaireGame)", "ButtonContainerBottom.ResetButton", {"ShuffleWithNumber"}},
    // The passing button names the way the cards go.
    {"Hearts(NonSolitaireFrontendBasedCardGame)",
     "ButtonContainerBottom.PassCardsButton",
     {"PassLeft", "PassRight", "PassAcross"}},
};

// Widgets the code places at run time, whatever their place in the data.
bool PlacedByCodeCheck(const std::string& layer, const std::string& path)
{
   // The highlight moves onto the option the player picks.
   return layer == "FaceCreator" && path == "PartOptionSelectionSprite";
}

// The menus the menu bar opens stand in its place while they are open.
bool MenuBarMenuCheck(const std::string& layer)
{
   return layer == "Help" || layer == "ProfileMenu" || layer == "SettingsMenu";
}

// A game that opens a review, with the largest hand it deals.
struct TrickReviewGame
{
   const char* game;
   i32 handSize;
};
// Every trick review layer, its seats and the games whose hands it shows.
const struct
{
   const char* layer;
   size_t seats;
   std::vector<TrickReviewGame> games;
} trickReviews[] = {
    {"TrickReviewHand4Players",
     4,
     {{"Bridge", 13}, {"OhHell", 13}, {"Spades", 13}, {"Whist", 13}, {"Pitch", 6}, {"Euchre", 5}}},
    {"TrickReviewHandHearts", 4, {{"Hearts", 13}}},
    {"TrickReviewHandPinochle4Players", 4, {{"Pinochle4Players", 12}}},
    {"TrickReviewHand3Players", 3, {{"Skat", 10}}},
    {"TrickReviewPrevious4Players", 4, {}},
    {"TrickReviewPrevious3Players", 3, {}},
};

class LayoutCheckTest : public ProfileDataLayersTest
{
 protected:
   void SetUp() override
   {
      ProfileDataLayersTest::SetUp();
      if (HasFatalFailure())
      {
         return;
      }
      JSONParser parser;
      ASSERT_TRUE(consts->ItemsMerge(parser.Load("Graphics/GraphicsConsts", &fileManagerStdioResource)));
      ProfileLoad("Player");
      // The widget types the program registers beyond the toolkit's own.
      CardWidgetTypesRegister();
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      GUIManager::WidgetTypeRegister("TutorialSkeleton", &TutorialSkeletonWidgetCreate);
      CribbagePegWidget::TypeRegister();
      PortraitTablesInit();
      // The program's other text files, as its start-up adds them.
      textManager.FileNameAppend("DialogText");
      textManager.FileNameAppend("TextNew");
      textManager.OnLanguageChange();
      for (const auto& entry : std::filesystem::directory_iterator(data + "Graphics/GUI"))
      {
         if (std::filesystem::exists(entry.path() / "Widgets.json"))
         {
            layers.push_back(entry.path().filename().string());
         }
      }
      std::sort(layers.begin(), layers.end());
      ASSERT_GT(layers.size(), 60u) << "the layers were not found";
      for (const std::string& layerName : layers)
      {
         targets.push_back({layerName, layerName, nullptr});
      }
      MinigamesRegister();
      for (i32 i = 0; i < minigames.count; i++)
      {
         Minigame* game = minigames[i];
         const char* layerName = MinigameAvailableCheck(game) ? game->LayerNameGet() : nullptr;
         if (layerName)
         {
            targets.push_back({std::string(game->GameNameGet()) + "(" + layerName + ")", layerName, game});
         }
      }
      ASSERT_GT(targets.size(), layers.size() + 60u) << "the games were not found";
   }

   void TearDown() override
   {
      MinigamesUnregister();
      PortraitTablesDeinit();
      ProfileDataLayersTest::TearDown();
   }

   // The buttons the game's code makes on its table, from its constants as the game reads them.
   void CodeButtonsAdd(Minigame* game, LayerWidget* layer, std::set<Widget*>* made)
   {
      JSONParser parser;
      JSONValue* constants = parser.Load((std::string("Scripts/Minigames/") + game->GameNameGet()).c_str(),
                                         &fileManagerStdioResource);
      ASSERT_TRUE(constants) << game->GameNameGet();
      const char* inherited = constants->ItemGet("Inherited")->StringValueGet();
      if (inherited)
      {
         constants =
             game->ConstsInheritanceHelper(constants, inherited, consts->ItemGet("MinigameConstsTemplates"));
      }
      JSONValue* const constantsBefore = game->constants;
      ContainerWidget* const containerBefore = game->buttonContainer;
      game->constants = constants;
      for (const CodeButton& button : codeButtons)
      {
         if (!button.made(game))
         {
            continue;
         }
         game->buttonContainer =
             button.onLayer
                 ? layer
                 : dynamic_cast<ContainerWidget*>(layer->DescendantGetByPath(game->ButtonContainerNameGet()));
         const std::string key = button.key;
         PressButtonWidget* widget =
             game->ButtonCreate((key + "Included").c_str(), button.key, (key + "Position").c_str(), nullptr);
         if (widget)
         {
            made->insert(widget);
         }
      }
      game->constants = constantsBefore;
      game->buttonContainer = containerBefore;
      MemoryDelete(constants);
   }

   // Builds the layer as the program pushes it, lets its entry transitions end, adds the game's own
   // buttons, hands every widget to the visitor and takes the layer down again.
   void Survey(const Target& target, const std::function<void(const std::vector<Placed>&)>& visit)
   {
      const std::string& layerName = target.layer;
      ASSERT_TRUE(GUIManager::Push(layerName.c_str(), nullptr, nullptr)) << layerName;
      for (int i = 0; i < 100 && GUIManager::transitionsRunning > 0; i++)
      {
         Tick(50);
      }
      Tick(16);
      auto* layer = dynamic_cast<LayerWidget*>(GUIManager::root->ChildGetByName(layerName.c_str()));
      ASSERT_NE(layer, nullptr) << layerName;
      std::set<Widget*> made;
      if (target.game)
      {
         CodeButtonsAdd(target.game, layer, &made);
         Tick(16);
      }
      const char* screens = std::getenv("CORVALE_SCREENSHOT_DIR");
      if (screens)
      {
         Clear();
         GUIManager::Draw();
         Save(Frame(), std::string(screens) + "/" + target.name + ".png");
      }
      std::vector<Placed> placed;
      Collect(layer, "", true, &placed);
      for (Placed& p : placed)
      {
         p.byCode = made.count(p.widget) > 0;
      }
      visit(placed);
      GUIManager::Remove(layerName.c_str());
      Tick(16);
   }

   static void Collect(Widget* parent, const std::string& prefix, bool shown, std::vector<Placed>* out)
   {
      for (i32 i = 0; i < parent->ChildCountGet(); i++)
      {
         Widget* child = parent->ChildGetAt(i);
         const std::string path = prefix + (child->NameGet() ? child->NameGet() : "?");
         const Point2F at = child->PositionAbsoluteGet();
         const Box2F bounds = child->BoundsGet();
         const bool childShown = shown && child->visible;
         out->push_back(
             {path, child, Box2F{at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height}, childShown});
         // A button's own parts (its state pictures and caption) are the button.
         if (!ButtonCheck(child))
         {
            Collect(child, path + ".", childShown, out);
         }
      }
   }

   // The panel a widget sits on: its nearest ancestor below the layer with a box of its own.
   static const Placed* PanelFind(const std::vector<Placed>& placed, const Placed& widget)
   {
      for (Widget* up = widget.widget->ParentGet(); up && !dynamic_cast<LayerWidget*>(up);
           up = up->ParentGet())
      {
         for (const Placed& candidate : placed)
         {
            if (candidate.widget == up && !BoxEmptyCheck(candidate.box))
            {
               return &candidate;
            }
         }
      }
      return nullptr;
   }

   // Two widgets of one layer show at once unless something on the way down from the nearest
   // ancestor they share is hidden in the data (the code shows such popups one at a time).
   static bool ShownTogetherCheck(Widget* a, Widget* b)
   {
      std::vector<Widget*> aChain;
      for (Widget* up = a; up; up = up->ParentGet())
      {
         aChain.push_back(up);
      }
      Widget* common = b;
      while (common && std::find(aChain.begin(), aChain.end(), common) == aChain.end())
      {
         common = common->ParentGet();
      }
      for (Widget* w : {a, b})
      {
         for (Widget* up = w; up && up != common; up = up->ParentGet())
         {
            if (!up->visible)
            {
               return false;
            }
         }
      }
      return true;
   }

   // Every language's texts by key, as the text manager serves them (English beneath the others).
   std::vector<std::map<std::string, std::string>> TextsByLanguage()
   {
      std::vector<std::string> keys;
      JSONParser parser;
      for (const char* file : {"Text", "DialogText", "TextNew"})
      {
         JSONTest::ValuePointer english(
             parser.Load((std::string("Text/English/") + file).c_str(), &fileManagerStdioResource));
         for (JSONValue::Iterator it = english ? english->ItemsBegin() : JSONValue::Iterator();
              it.ValidCheck(); it.Next())
         {
            keys.push_back(it.node->key);
         }
      }
      std::vector<std::map<std::string, std::string>> byLanguage;
      for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
      {
         language = index;
         textManager.OnLanguageChange();
         std::map<std::string, std::string> texts;
         for (const std::string& key : keys)
         {
            const char* text = textManager.TextGet(key.c_str());
            if (text)
            {
               texts[key] = text;
            }
            // A counted text by its longest form, with two digits where it takes them.
            for (const i64 count : {1, 10, 21, 22})
            {
               char counted[256];
               if (!text && textManager.TextCountFormat(key.c_str(), count, counted, sizeof(counted)) &&
                   UTF8CharacterCount(counted) > UTF8CharacterCount(texts[key].c_str()))
               {
                  texts[key] = counted;
               }
            }
         }
         byLanguage.push_back(texts);
      }
      language = 0;
      textManager.OnLanguageChange();
      return byLanguage;
   }

   // A review filled as wide as it gets in English, German and Russian: the widest name and card
   // value in every seat, the top lines with the widest name, cards on the trick and each hand of
   // the first game using the layer at its largest, saved as <layer>-<language>.png.
   void ReviewWidestDraw(const char* layerName, const std::vector<Placed>& placed,
                         const std::vector<LabelWidget*>& seatNames,
                         const std::vector<LabelWidget*>& seatValues,
                         const std::vector<TrickReviewGame>& games, const std::string& folder)
   {
      const char* const file = "Sprites/Cards/Fronts/Classic/Small";
      const char* const faces[] = {"S_12", "H_1", "D_10", "C_13", "H_11", "S_1", "D_5",
                                   "C_9",  "H_7", "S_3",  "D_2",  "C_4",  "H_13"};
      ContainerWidget* hands = nullptr;
      i32 face = 0;
      for (const Placed& p : placed)
      {
         if (p.path.rfind("Panel.Trick.Cards.Card", 0) == 0)
         {
            dynamic_cast<SpriteWidget*>(p.widget)->AnimationSet(file, faces[face++ % 13]);
         }
         if (p.path == "Panel.HandCards")
         {
            hands = dynamic_cast<ContainerWidget*>(p.widget);
         }
      }
      if (hands && !games.empty())
      {
         JSONParser parser;
         JSONTest::ValuePointer own(parser.Load((std::string("Scripts/Minigames/") + games[0].game).c_str(),
                                                &fileManagerStdioResource));
         const JSONValue* spec = own && own->ItemFind("TrickReviewHandHands")
                                     ? own->ItemGet("TrickReviewHandHands")
                                     : consts->ItemGet("MinigameConstsTemplates")
                                           ->ItemGet("TrickTaking4Players")
                                           ->ItemGet("TrickReviewHandHands");
         for (i32 h = 0; h < spec->CountGet(); h++)
         {
            const Point2F at = spec->ElementGet(h)->ItemGet("Position")->Point2FValueGet();
            const Point2F step = spec->ElementGet(h)->ItemGet("CardPositionOffset")->Point2FValueGet();
            for (i32 k = 0; k < games[0].handSize; k++)
            {
               auto* card = MemoryNew<SpriteWidget>(HEAP_DEFAULT);
               card->InitWithoutSpecification("Sprite", hands);
               hands->ChildAddLast(card);
               card->AnimationSet(file, faces[(k + h) % 13]);
               card->BoundsSet(card->AnimationBoundsGet());
               const float offset = static_cast<float>(k) - static_cast<float>(games[0].handSize - 1) * 0.5f;
               card->PositionSet(Point2F{at.x + step.x * offset, at.y + step.y * offset});
            }
         }
      }
      for (const char* shownLanguage : {"English", "German", "Russian"})
      {
         for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
         {
            if (std::strcmp(TextManager::LanguageNameGet(index), shownLanguage) == 0)
            {
               language = index;
            }
         }
         textManager.OnLanguageChange();
         auto widest = [](LabelWidget* label, const std::vector<std::string>& texts)
         {
            std::string best;
            float bestWidth = -1.0f;
            for (const std::string& text : texts)
            {
               Box2F extent;
               label->FontGet()->TextBoundsGet(&extent, text.c_str(), true);
               if (extent.width > bestWidth)
               {
                  bestWidth = extent.width;
                  best = text;
               }
            }
            return best;
         };
         std::vector<std::string> nameTexts;
         for (const std::string& key : SeatNameKeysGet())
         {
            nameTexts.emplace_back(textManager.TextGet(key.c_str()));
         }
         char value[64] = "";
         EXPECT_TRUE(textManager.TextCountFormat("PointCount", -10, value, sizeof(value)));
         for (LabelWidget* label : seatNames)
         {
            label->TextSet(widest(label, nameTexts).c_str());
         }
         for (LabelWidget* label : seatValues)
         {
            label->TextSet(value);
         }
         const std::pair<const char*, std::string> lines[] = {
             {"Panel.TrickText.TrickNumber", std::string(textManager.TextGet("TrickLabel")) + " 13"},
             {"Panel.TrickText.TrickLeader", std::string(textManager.TextGet("TrickLeaderLabel")) + ": "},
             {"Panel.TrickText.TrickWinner", std::string(textManager.TextGet("TrickWinnerLabel")) + ": "},
             {"Panel.TrickText.TrickPointsTaken",
              std::string(textManager.TextGet("TrickPointsTakenLabel")) + ": 44"},
         };
         for (const auto& [path, head] : lines)
         {
            for (const Placed& p : placed)
            {
               auto* label = dynamic_cast<LabelWidget*>(p.widget);
               if (label && p.path == path)
               {
                  std::vector<std::string> texts;
                  for (const std::string& name : nameTexts)
                  {
                     texts.push_back(head + (head.back() == ' ' ? name : ""));
                  }
                  label->TextSet(widest(label, texts).c_str());
               }
            }
         }
         Tick(16);
         Clear();
         GUIManager::Draw();
         Save(Frame(), folder + "/" + layerName + "-" + shownLanguage + ".png");
      }
      language = 0;
      textManager.OnLanguageChange();
   }

   // The text keys of every name a trick-taking game's seat shows: the computer players, and the
   // human as the profile's default name or a guest.
   std::vector<std::string> SeatNameKeysGet()
   {
      std::vector<std::string> names;
      const JSONValue* characters = consts->ItemGet("Characters");
      for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         names.push_back(it.node->key);
      }
      names.push_back("ProfileNameDefault");
      names.push_back("Guest");
      return names;
   }

   std::vector<std::string> layers;
   // Every layer, then every game's table.
   std::vector<Target> targets;
};

TEST_F(LayoutCheckTest, EveryWidgetLiesOnTheScreen)
{
   const Box2F screenBox{0.0f, 0.0f, SCREEN_WIDTH, SCREEN_HEIGHT};
   for (const Target& target : targets)
   {
      const std::string& layerName = target.name;
      Survey(target,
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   // A game's table adds its own buttons to a layer measured already.
                   if ((target.game && !p.byCode) || BoxEmptyCheck(p.box) || FullScreenCheck(p) ||
                       InsideCheck(p.box, screenBox) || PlacedByCodeCheck(layerName, p.path))
                   {
                      continue;
                   }
                   ADD_FAILURE() << layerName << " " << p.path << " " << BoxText(p.box)
                                 << " leaves the screen by "
                                 << std::max({-p.box.x, -p.box.y, p.box.x + p.box.width - SCREEN_WIDTH,
                                              p.box.y + p.box.height - SCREEN_HEIGHT})
                                 << " px";
                }
             });
   }
}

TEST_F(LayoutCheckTest, ButtonsStayInsideTheirPanelsAndApart)
{
   for (const Target& target : targets)
   {
      const std::string& layerName = target.name;
      Survey(target,
             [&](const std::vector<Placed>& placed)
             {
                std::vector<const Placed*> buttons;
                for (const Placed& p : placed)
                {
                   if (ButtonCheck(p.widget) && !BoxEmptyCheck(p.box))
                   {
                      buttons.push_back(&p);
                   }
                }
                for (const Placed* button : buttons)
                {
                   const Placed* panel = PanelFind(placed, *button);
                   if ((!target.game || button->byCode) && panel && !InsideCheck(button->box, panel->box))
                   {
                      ADD_FAILURE()
                          << layerName << " " << button->path << " " << BoxText(button->box)
                          << " sticks out of " << panel->path << " " << BoxText(panel->box) << " by "
                          << std::max({panel->box.x - button->box.x, panel->box.y - button->box.y,
                                       button->box.x + button->box.width - panel->box.x - panel->box.width,
                                       button->box.y + button->box.height - panel->box.y - panel->box.height})
                          << " px";
                   }
                }
                for (size_t i = 0; i < buttons.size(); i++)
                {
                   for (size_t j = i + 1; j < buttons.size(); j++)
                   {
                      const Box2F& a = buttons[i]->box;
                      const Box2F& b = buttons[j]->box;
                      // Two buttons in the very same place take turns there (Bid and Accept, Check
                      // and Call); the code shows one of them.
                      const bool turns =
                          a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
                      // A game's table adds its own buttons to a layer measured already.
                      const bool measured = target.game && !buttons[i]->byCode && !buttons[j]->byCode;
                      if (OverlapCheck(a, b) && !turns && !measured &&
                          ShownTogetherCheck(buttons[i]->widget, buttons[j]->widget) &&
                          !StagedApartCheck(layerName, buttons[i]->widget, buttons[j]->widget))
                      {
                         ADD_FAILURE()
                             << layerName << " " << buttons[i]->path << " " << BoxText(a) << " overlaps "
                             << buttons[j]->path << " " << BoxText(b) << " by "
                             << std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) << " x "
                             << std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) << " px";
                      }
                   }
                }
             });
   }
}

TEST_F(LayoutCheckTest, NoPopupCoversTheMenuBarsButtons)
{
   std::vector<Placed> menuButtons;
   Survey({"MenuBar", "MenuBar", nullptr},
          [&](const std::vector<Placed>& placed)
          {
             for (const Placed& p : placed)
             {
                if (ButtonCheck(p.widget))
                {
                   menuButtons.push_back(p);
                }
             }
          });
   ASSERT_EQ(menuButtons.size(), 4u);
   for (const std::string& layerName : layers)
   {
      if (layerName == "MenuBar" || MenuBarMenuCheck(layerName))
      {
         continue;
      }
      Survey({layerName, layerName, nullptr},
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   // A popup is a panel of its own: a container with a box.
                   if (!dynamic_cast<ContainerWidget*>(p.widget) || BoxEmptyCheck(p.box) ||
                       FullScreenCheck(p))
                   {
                      continue;
                   }
                   for (const Placed& menu : menuButtons)
                   {
                      if (OverlapCheck(p.box, menu.box))
                      {
                         ADD_FAILURE() << layerName << " " << p.path << " " << BoxText(p.box)
                                       << " covers the menu bar's " << menu.path << " " << BoxText(menu.box);
                      }
                   }
                }
             });
   }
}

// A popup that opens over a game's table leaves the table's captions beside it whole, in every
// language: right-aligned captions grow leftwards into the popup as their words get longer.
TEST_F(LayoutCheckTest, PopupsLeaveTheCaptionsOfTheTableBeneathWhole)
{
   struct OverTable
   {
      const char* popup;
      const char* panel;
      const char* table;
   };
   const OverTable pairs[] = {{"EuchreSolitaireSuit", "Panel", "EuchreSolitaireGame"}};
   const auto texts = TextsByLanguage();
   for (const OverTable& pair : pairs)
   {
      Box2F panel{};
      Survey({pair.popup, pair.popup, nullptr},
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   if (p.path == pair.panel)
                   {
                      panel = p.box;
                   }
                }
             });
      ASSERT_FALSE(BoxEmptyCheck(panel)) << pair.popup << " " << pair.panel;
      size_t measured = 0;
      Survey({pair.table, pair.table, nullptr},
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   auto* label = dynamic_cast<LabelWidget*>(p.widget);
                   if (!label || !p.shownInData || !label->TextKeyGet() || !label->FontGet())
                   {
                      continue;
                   }
                   const Point2F at = p.widget->PositionAbsoluteGet();
                   const Box2F box = label->TextBoundsGet();
                   const i32 horizontal = label->TextAlignmentGet() & 3;
                   measured++;
                   for (size_t index = 0; index < texts.size(); index++)
                   {
                      auto text = texts[index].find(label->TextKeyGet());
                      ASSERT_NE(text, texts[index].end()) << label->TextKeyGet();
                      Box2F extent;
                      label->FontGet()->TextBoundsGet(&extent, text->second.c_str(), true);
                      const float width = extent.width * label->TextScaleGet().x;
                      const float left = at.x + box.x +
                                         (horizontal == 2   ? box.width - width
                                          : horizontal == 1 ? (box.width - width) / 2
                                                            : 0.0f);
                      const Box2F ink{left, at.y + box.y, width, box.height};
                      EXPECT_FALSE(OverlapCheck(ink, panel))
                          << pair.popup << " " << BoxText(panel) << " covers " << pair.table << " " << p.path
                          << " \"" << text->second << "\" in "
                          << TextManager::LanguageNameGet(static_cast<u32>(index)) << " " << BoxText(ink);
                   }
                }
             });
      EXPECT_GT(measured, 0u) << pair.table;
   }
}

// A bid, trump or betting popup, built and moved in as the program shows it, leaves every player's
// and team's panel and the table's common panel whole in sight over its game's table: the names,
// bids, scores and pot the player decides by, and the lit frame of the seat to act. Panels where the game's
// constants put them, at the panels' sizes.
TEST_F(LayoutCheckTest, DecisionPopupsLeaveThePlayersPanelsInSight)
{
   const struct
   {
      const char* layer;
      const char* panel;
      const char* game;
   } popups[] = {{"SpadesBid", "Panel", "Spades"},
                 {"PitchBid", "Panel", "Pitch"},
                 {"OhHellBid", "Panel", "OhHell"},
                 {"Pinochle4PlayerBid", "Panel", "Pinochle4Players"},
                 {"Pinochle4PlayersSuit", "Panel", "Pinochle4Players"},
                 {"EuchreSuit", "Panel", "Euchre"},
                 {"EuchreSuitWithNoTrumpOptions", "Panel", "Euchre"},
                 {"TablePokerAnte", "Panel", "FiveCardDrawPoker"},
                 {"TablePokerBet", "Panel", "FiveCardDrawPoker"},
                 {"BridgeBid", "Call", "Bridge"}};
   // Popups still covering a panel, to be laid out anew; the list only shrinks.
   const std::set<std::string> left = {};
   Box2F plaque{};
   ASSERT_EQ(std::sscanf(consts->ItemGet("PlayerPanelWidget")->ItemGet("Bounds")->StringValueGet(),
                         "%f|%f|%f|%f", &plaque.x, &plaque.y, &plaque.width, &plaque.height),
             4);
   Box2F teamPlaque{};
   ASSERT_EQ(std::sscanf(consts->ItemGet("TeamPanelWidget")->ItemGet("Bounds")->StringValueGet(),
                         "%f|%f|%f|%f", &teamPlaque.x, &teamPlaque.y, &teamPlaque.width, &teamPlaque.height),
             4);
   JSONParser parser;
   for (const auto& popup : popups)
   {
      SCOPED_TRACE(popup.layer);
      Box2F panel{};
      Survey({popup.layer, popup.layer, nullptr},
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   panel = p.path == popup.panel ? p.box : panel;
                }
             });
      ASSERT_FALSE(BoxEmptyCheck(panel)) << popup.panel;
      JSONTest::ValuePointer own(
          parser.Load((std::string("Scripts/Minigames/") + popup.game).c_str(), &fileManagerStdioResource));
      ASSERT_TRUE(own) << popup.game;
      const JSONValue* places = own->ItemFind("PlayerPanelPositions");
      if (!places || places->CountGet() == 0)
      {
         places = consts->ItemGet("MinigameConstsTemplates")
                      ->ItemGet(own->ItemGet("Inherited")->StringValueGet())
                      ->ItemGet("PlayerPanelPositions");
      }
      ASSERT_GT(places->CountGet(), 0) << popup.game;
      std::vector<std::pair<std::string, Box2F>> seats;
      for (i32 i = 0; i < places->CountGet(); i++)
      {
         const Point2F at = places->ElementGet(i)->Point2FValueGet();
         seats.push_back({"the panel of seat " + std::to_string(i),
                          Box2F{at.x + plaque.x, at.y + plaque.y, plaque.width, plaque.height}});
      }
      // The teams' scores, where the game shows them.
      const JSONValue* teams = own->ItemFind("TeamPanelPositions");
      for (i32 i = 0; teams && own->ItemFind("TeamPanelsIncluded") &&
                      own->ItemGet("TeamPanelsIncluded")->BoolValueGet() && i < teams->CountGet();
           i++)
      {
         const Point2F at = teams->ElementGet(i)->Point2FValueGet();
         seats.push_back(
             {"the panel of team " + std::to_string(i),
              Box2F{at.x + teamPlaque.x, at.y + teamPlaque.y, teamPlaque.width, teamPlaque.height}});
      }
      // The table's own panel: the pot, the round.
      if (own->ItemFind("CommonPanelIncluded") && own->ItemGet("CommonPanelIncluded")->BoolValueGet())
      {
         Box2F common{};
         ASSERT_EQ(std::sscanf(consts->ItemGet("CommonPanelWidget")->ItemGet("Bounds")->StringValueGet(),
                               "%f|%f|%f|%f", &common.x, &common.y, &common.width, &common.height),
                   4);
         const Point2F at = own->ItemGet("CommonPanelPosition")->Point2FValueGet();
         seats.push_back(
             {"the common panel", Box2F{at.x + common.x, at.y + common.y, common.width, common.height}});
      }
      bool covers = false;
      for (const auto& seat : seats)
      {
         if (OverlapCheck(panel, seat.second))
         {
            covers = true;
            EXPECT_TRUE(left.count(popup.layer))
                << BoxText(panel) << " covers " << seat.first << " " << BoxText(seat.second);
         }
      }
      EXPECT_TRUE(covers || !left.count(popup.layer)) << "leaves every panel in sight: take it off the list";
   }
}

// Overflows not fixed yet, one "layer widget language key" a line; the list only ever shrinks.
const char* const CAPTIONS_LEFT_FILE = "tests/app/LayoutCheckCaptionsLeft.txt";

std::filesystem::path CaptionsLeftPath()
{
   return std::filesystem::path(CORVALE_SOURCE_DIR) / CAPTIONS_LEFT_FILE;
}

TEST_F(LayoutCheckTest, EveryCaptionFitsItsBoxInEveryLanguage)
{
   const auto texts = TextsByLanguage();
   ASSERT_EQ(texts.size(), 7u);
   std::vector<CodeCaptions> captionSets(std::begin(codeCaptions), std::end(codeCaptions));
   // The game names the menus show: the solitaire menu's buttons and the main menu's title of the
   // chosen game.
   CodeCaptions solitaires{"SolitaireMenu", "Games.Game1", {}};
   const JSONValue* solitaireGames = consts->ItemGet("SolitaireGames");
   for (i32 i = 0; i < solitaireGames->CountGet(); i++)
   {
      solitaires.keys.push_back(solitaireGames->ElementGet(i)->StringValueGet());
   }
   CodeCaptions mainGames{"MainMenu", "MenuPanel.SelectedGameName", {}};
   const JSONValue* mainMenuGames = consts->ItemGet("MainMenuGames");
   for (i32 i = 0; i < mainMenuGames->CountGet(); i++)
   {
      mainGames.keys.push_back(mainMenuGames->ElementGet(i)->ItemGet("TextKey")->StringValueGet());
   }
   // The muggins popup names the computer player whose claim it shows.
   CodeCaptions claimants{"Cribbage", "MugginsPopup.MugginsText", {}};
   const JSONValue* characters = consts->ItemGet("Characters");
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      claimants.keys.push_back(it.node->key);
   }
   ASSERT_GT(claimants.keys.size(), 3u);
   captionSets.push_back(claimants);
   // The auction grid heads its columns with the seats' names.
   CodeCaptions bidders = claimants;
   bidders.layer = "BridgeGame";
   bidders.path = "Auction.Name1";
   captionSets.push_back(bidders);
   ASSERT_GT(solitaires.keys.size(), 40u);
   ASSERT_GT(mainGames.keys.size(), 15u);
   captionSets.push_back(solitaires);
   captionSets.push_back(mainGames);
   std::set<std::string> left;
   {
      std::ifstream file(CaptionsLeftPath());
      ASSERT_TRUE(file.good()) << CaptionsLeftPath();
      std::string line;
      while (std::getline(file, line))
      {
         if (!line.empty() && line[0] != '#')
         {
            EXPECT_TRUE(left.insert(line).second) << CAPTIONS_LEFT_FILE << " lists twice: " << line;
         }
      }
   }
   std::set<std::string> stillLeft;
   size_t found = 0;
   for (const Target& target : targets)
   {
      const std::string& layerName = target.name;
      Survey(target,
             [&](const std::vector<Placed>& placed)
             {
                for (const Placed& p : placed)
                {
                   auto* label = dynamic_cast<LabelWidget*>(p.widget);
                   // Numbers and typed text are not captions of the data; a game's table adds its
                   // own buttons to a layer measured already.
                   if (!label || (target.game && !p.byCode) || dynamic_cast<NumberLabelWidget*>(label) ||
                       dynamic_cast<TextEntryWidget*>(label) || !label->FontGet() ||
                       InsideTextDocumentCheck(label))
                   {
                      continue;
                   }
                   const Box2F box = label->TextBoundsGet();
                   if (BoxEmptyCheck(box))
                   {
                      continue;
                   }
                   const float room = box.width - CAPTION_MARGIN;
                   std::vector<std::string> keys;
                   std::vector<std::string> prefixes;
                   if (label->TextKeyGet())
                   {
                      keys.push_back(label->TextKeyGet());
                      prefixes.emplace_back();
                   }
                   for (const CodeCaptions& set : captionSets)
                   {
                      if (layerName == set.layer && p.path == set.path)
                      {
                         keys.insert(keys.end(), set.keys.begin(), set.keys.end());
                         prefixes.insert(prefixes.end(), set.keys.size(), set.prefix);
                         found++;
                      }
                   }
                   for (size_t index = 0; index < texts.size(); index++)
                   {
                      // Each caption with the key that names it in the list of those left.
                      std::vector<std::pair<std::string, std::string>> captions;
                      for (size_t k = 0; k < keys.size(); k++)
                      {
                         auto text = texts[index].find(keys[k]);
                         EXPECT_NE(text, texts[index].end()) << keys[k];
                         captions.emplace_back(keys[k], prefixes[k] +
                                                            (text != texts[index].end() ? text->second : ""));
                      }
                      if (keys.empty() && index == 0 && label->TextGet())
                      {
                         captions.emplace_back(label->TextGet(), label->TextGet());
                      }
                      const std::string language = TextManager::LanguageNameGet(static_cast<u32>(index));
                      for (const auto& [key, caption] : captions)
                      {
                         Box2F extent;
                         label->FontGet()->TextBoundsGet(&extent, caption.c_str(), true);
                         const float width = extent.width * label->TextScaleGet().x;
                         const std::string entry = layerName + " " + p.path + " " + language + " " + key;
                         if (width > room && left.count(entry))
                         {
                            stillLeft.insert(entry);
                         }
                         else if (width > room)
                         {
                            ADD_FAILURE() << layerName << " " << p.path << " " << language << ": \""
                                          << caption << "\" is " << width - room << " px too wide for its "
                                          << box.width << " px box (" << entry << ")";
                         }
                      }
                   }
                }
             });
   }
   EXPECT_EQ(found, captionSets.size()) << "a widget the code writes to is missing";
   for (const std::string& entry : left)
   {
      EXPECT_TRUE(stillLeft.count(entry))
          << entry << " fits now (or is gone): take it out of " << CAPTIONS_LEFT_FILE;
   }
}

// Game buttons whose captions still overflow, one "constants-path language key" a line; the list
// only ever shrinks.
const char* const GAME_BUTTONS_LEFT_FILE = "tests/app/LayoutCheckGameButtonsLeft.txt";

// Buttons a game builds from its constants (a table's trick review, a pass, draw or next-round
// button) hold no layer, so the survey above never sees them. Their captions, with the other keys
// the code writes into them, fit their boxes in every language without being shrunk.
TEST_F(LayoutCheckTest, EveryGameButtonCaptionFitsInEveryLanguage)
{
   const auto texts = TextsByLanguage();
   ASSERT_EQ(texts.size(), 7u);
   // Keys the code sets at run time, by the constants path of the button.
   const std::map<std::string, std::vector<std::string>> codeKeys = {
       {"Hearts.PassCardsButton", {"PassRight", "PassAcross"}},
   };
   std::set<std::string> left;
   {
      std::ifstream file(std::filesystem::path(CORVALE_SOURCE_DIR) / GAME_BUTTONS_LEFT_FILE);
      ASSERT_TRUE(file.good()) << GAME_BUTTONS_LEFT_FILE;
      std::string line;
      while (std::getline(file, line))
      {
         if (!line.empty() && line[0] != '#')
         {
            EXPECT_TRUE(left.insert(line).second) << GAME_BUTTONS_LEFT_FILE << " lists twice: " << line;
         }
      }
   }
   std::set<std::string> stillLeft;
   size_t buttons = 0;
   size_t codeKeysFound = 0;
   std::function<void(const std::string&, const JSONValue*)> walk =
       [&](const std::string& where, const JSONValue* node)
   {
      if (node->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < node->CountGet(); i++)
         {
            walk(where, node->ElementGet(i));
         }
         return;
      }
      if (node->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         return;
      }
      const char* key = node->ItemGet("TextKey")->StringValueGet();
      const char* fontName = node->ItemGet("Font")->StringValueGet();
      const char* bounds = node->ItemGet("TextBounds")->StringValueGet();
      Box2F box{};
      if (key && fontName && bounds && node->ItemGet("UpOutState")->StringValueGet() &&
          std::sscanf(bounds, "%f|%f|%f|%f", &box.x, &box.y, &box.width, &box.height) == 4)
      {
         buttons++;
         std::vector<std::string> keys{key};
         auto extra = codeKeys.find(where);
         if (extra != codeKeys.end())
         {
            keys.insert(keys.end(), extra->second.begin(), extra->second.end());
            codeKeysFound++;
         }
         Font* font = FontManager::Load(fontName);
         ASSERT_NE(font, nullptr) << where << ": no font " << fontName;
         const float room = box.width - CAPTION_MARGIN;
         for (size_t index = 0; index < texts.size(); index++)
         {
            const std::string language = TextManager::LanguageNameGet(static_cast<u32>(index));
            for (const std::string& captionKey : keys)
            {
               auto text = texts[index].find(captionKey);
               ASSERT_NE(text, texts[index].end()) << where << ": " << captionKey;
               Box2F extent;
               font->TextBoundsGet(&extent, text->second.c_str(), true);
               const std::string entry = where + " " + language + " " + captionKey;
               if (extent.width > room && left.count(entry))
               {
                  stillLeft.insert(entry);
               }
               else if (extent.width > room)
               {
                  ADD_FAILURE() << where << " " << language << ": \"" << text->second << "\" is "
                                << extent.width - room << " px too wide for its " << box.width << " px box ("
                                << entry << ")";
               }
            }
         }
         FontManager::Release(font);
      }
      for (JSONValue::Iterator it = node->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         walk(where + "." + it.node->key, it.node->value);
      }
   };
   JSONParser parser;
   JSONTest::ValuePointer build(parser.Load("Scripts/BuildConsts", &fileManagerStdioResource));
   ASSERT_TRUE(build);
   walk("BuildConsts", build.get());
   for (const auto& entry : std::filesystem::directory_iterator(data + "Scripts/Minigames"))
   {
      const std::string game = entry.path().stem().string();
      JSONTest::ValuePointer constants(
          parser.Load(("Scripts/Minigames/" + game).c_str(), &fileManagerStdioResource));
      ASSERT_TRUE(constants) << game;
      walk(game, constants.get());
   }
   EXPECT_GT(buttons, 10u) << "the games' buttons were not found";
   EXPECT_EQ(codeKeysFound, codeKeys.size()) << "a button the code writes to is missing";
   for (const std::string& entry : left)
   {
      EXPECT_TRUE(stillLeft.count(entry))
          << entry << " fits now (or is gone): take it out of " << GAME_BUTTONS_LEFT_FILE;
   }
}

// Every button the data describes, in a layer or in a game's constants, with the pictures of its
// enabled and disabled states; a layer's names go through its sprite file to the picture.
TEST_F(LayoutCheckTest, DisabledButtonsNeverShowTheEnabledPicture)
{
   struct Pair
   {
      const char* up;
      const char* disabled;
   };
   const Pair pairs[] = {{"UpOutState", "DisabledState"}, {"OffUpOutState", "OffDisabledState"}};
   std::function<void(const std::string&, const JSONValue*, const JSONValue*)> walk =
       [&](const std::string& where, const JSONValue* node, const JSONValue* sprites)
   {
      if (node->TypeGet() == JSONValue::TYPE_OBJECT)
      {
         for (const Pair& pair : pairs)
         {
            const char* up = node->ItemGet(pair.up)->StringValueGet();
            const char* disabled = node->ItemGet(pair.disabled)->StringValueGet();
            if (up && disabled)
            {
               const char* upPicture = sprites ? sprites->ItemGet(up)->StringValueGet() : nullptr;
               const char* disabledPicture = sprites ? sprites->ItemGet(disabled)->StringValueGet() : nullptr;
               // A captioned button greys out like every other one; a disabled state with a name of
               // its own must not be the enabled picture under another name. Picture buttons without
               // a caption (suits, frames, empty melds) may keep one look.
               const bool captioned = node->ItemGet("TextKey")->StringValueGet() != nullptr;
               const bool sameName = std::strcmp(up, disabled) == 0;
               const bool same =
                   sameName ? captioned
                            : upPicture && disabledPicture && std::strcmp(upPicture, disabledPicture) == 0;
               EXPECT_FALSE(same) << where << ": disabled as \"" << disabled << "\", enabled as \"" << up
                                  << "\"";
            }
         }
         for (JSONValue::Iterator it = node->ItemsBegin(); it.ValidCheck(); it.Next())
         {
            // Widgets go by their names, a game's button specifications by their keys.
            const bool children = std::strcmp(it.node->key, "Children") == 0;
            walk(children ? where : where + "." + it.node->key, it.node->value, sprites);
         }
      }
      else if (node->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < node->CountGet(); i++)
         {
            const char* name = node->ElementGet(i)->ItemGet("Name")->StringValueGet();
            walk(name ? where + "." + name : where, node->ElementGet(i), sprites);
         }
      }
   };
   JSONParser parser;
   for (const std::string& layerName : layers)
   {
      JSONTest::ValuePointer widgets(
          parser.Load(("Graphics/GUI/" + layerName + "/Widgets").c_str(), &fileManagerStdioResource));
      JSONTest::ValuePointer sprites(
          parser.Load(("Graphics/GUI/" + layerName + "/Sprites").c_str(), &fileManagerStdioResource));
      ASSERT_TRUE(widgets) << layerName;
      walk(layerName, widgets.get(), sprites.get());
   }
   for (const auto& entry : std::filesystem::directory_iterator(data + "Scripts/Minigames"))
   {
      const std::string game = entry.path().stem().string();
      JSONTest::ValuePointer constants(
          parser.Load(("Scripts/Minigames/" + game).c_str(), &fileManagerStdioResource));
      ASSERT_TRUE(constants) << game;
      walk(game, constants.get(), nullptr);
   }
}
} // namespace

// The trick review's hands, as the review lays them out from the games' constants (a row or a
// column of small cards centred on each hand's position), stay inside the review panel's border
// with the largest hand each game deals.
TEST_F(LayoutCheckTest, TrickReviewHandsStayInsideThePanel)
{
   // The review panel's picture: 720 x 520 with an 8-pixel shadow and a 3-pixel border.
   const Box2F inside{3.0f, 3.0f, 720.0f - 8.0f - 6.0f, 520.0f - 8.0f - 6.0f};
   JSONParser parser;
   JSONTest::ValuePointer small(
       parser.Load("Graphics/Sprites/Cards/Fronts/Classic/Small", &fileManagerStdioResource));
   ASSERT_TRUE(small);
   const Point2F card = small->ItemGet("H_1")->ItemGet("FrameSize")->Point2FValueGet();
   ASSERT_GT(card.x, 0.0f);
   const JSONValue* inherited = consts->ItemGet("MinigameConstsTemplates")->ItemGet("TrickTaking4Players");
   const struct
   {
      const char* game;
      i32 handSize;
   } games[] = {{"Bridge", 13}, {"Hearts", 13}, {"OhHell", 13},           {"Spades", 13}, {"Whist", 13},
                {"Pitch", 6},   {"Euchre", 5},  {"Pinochle4Players", 12}, {"Skat", 10}};
   for (const auto& g : games)
   {
      JSONTest::ValuePointer own(
          parser.Load((std::string("Scripts/Minigames/") + g.game).c_str(), &fileManagerStdioResource));
      ASSERT_TRUE(own) << g.game;
      const JSONValue* hands = own->ItemFind("TrickReviewHandHands")
                                   ? own->ItemGet("TrickReviewHandHands")
                                   : inherited->ItemGet("TrickReviewHandHands");
      ASSERT_GE(hands->CountGet(), 3) << g.game;
      for (i32 h = 0; h < hands->CountGet(); h++)
      {
         const Point2F at = hands->ElementGet(h)->ItemGet("Position")->Point2FValueGet();
         const Point2F step = hands->ElementGet(h)->ItemGet("CardPositionOffset")->Point2FValueGet();
         const float half = static_cast<float>(g.handSize - 1) * 0.5f;
         const Box2F spread{std::min(at.x - step.x * half, at.x + step.x * half) - card.x / 2.0f,
                            std::min(at.y - step.y * half, at.y + step.y * half) - card.y / 2.0f,
                            std::fabs(step.x) * half * 2.0f + card.x,
                            std::fabs(step.y) * half * 2.0f + card.y};
         EXPECT_TRUE(InsideCheck(spread, inside)) << g.game << " hand " << h << " " << BoxText(spread)
                                                  << " leaves the panel's inside " << BoxText(inside);
      }
   }
}

// The lines the trick-taking games and Rummy 500 write into their player panels, with the widest
// numbers each can show, fit the panel's text boxes in every language without being shrunk.
TEST_F(LayoutCheckTest, PlayerPanelLinesFitInEveryLanguage)
{
   struct Line
   {
      const char* what;
      const char* box;
      std::function<void(char*, u32)> format;
      // The scale the game draws the line at.
      float scale = 1.0f;
   };
   const Line lines[] = {
       {"Oh Hell's tricks against the bid", "Text2",
        [](char* out, u32 size) { OhHell::PanelTricksLineFormat(13, 13, out, size); }},
       {"Pitch's bid", "Text1",
        [](char* out, u32 size) { Pitch::PanelBidLineFormat(PITCH_BID_MAX, PITCH_HAND_SIZE, out, size); }},
       {"Pitch's pass", "Text1",
        [](char* out, u32 size) { Pitch::PanelBidLineFormat(PITCH_BID_PASS, 0, out, size); }},
       {"Pitch's tricks", "Text1",
        [](char* out, u32 size) { Pitch::PanelBidLineFormat(PITCH_BID_NONE, PITCH_HAND_SIZE, out, size); }},
       {"Bridge's contract", "Text2",
        [](char* out, u32 size) { BridgeContractLineWrite(out, size, 7, SUIT_NONE, false, false); }},
       {"Bridge's redoubled contract in no trump", "Text2",
        [](char* out, u32 size) { BridgeContractLineWrite(out, size, 7, SUIT_NONE, true, true); }},
       {"Bridge's redoubled contract in a suit", "Text2",
        [](char* out, u32 size) { BridgeContractLineWrite(out, size, 7, SUIT_CLUBS, true, true); }},
       {"Bridge's doubled contract", "Text2",
        [](char* out, u32 size) { BridgeContractLineWrite(out, size, 7, SUIT_NONE, true, false); }},
       // Every card of the deck melded in one hand, counted at its pips with aces high.
       {"Rummy 500's meld total", "Text2",
        [](char* out, u32 size)
        {
           const char* label = textManager.TextGet("Melds");
           std::snprintf(out, size, "%s: %d", label ? label : "",
                         4 * (15 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 4 * 10));
        },
        RUMMY500_PANEL_LINE_SCALE},
   };
   const JSONValue* plaque = consts->ItemGet("PlayerPanelWidget")->ItemGet("Children")->ElementGet(0);
   ASSERT_STREQ(plaque->ItemGet("Name")->StringValueGet(), "Plaque");
   const JSONValue* children = plaque->ItemGet("Children");
   for (const Line& line : lines)
   {
      const JSONValue* label = nullptr;
      for (i32 i = 0; i < children->CountGet(); i++)
      {
         const char* name = children->ElementGet(i)->ItemGet("Name")->StringValueGet();
         if (name && std::strcmp(name, line.box) == 0)
         {
            label = children->ElementGet(i);
         }
      }
      ASSERT_NE(label, nullptr) << line.box;
      Box2F box{};
      ASSERT_EQ(std::sscanf(label->ItemGet("TextBounds")->StringValueGet(), "%f|%f|%f|%f", &box.x, &box.y,
                            &box.width, &box.height),
                4)
          << line.box;
      Font* font = FontManager::Load(label->ItemGet("Font")->StringValueGet());
      ASSERT_NE(font, nullptr) << line.box;
      for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
      {
         language = index;
         textManager.OnLanguageChange();
         char text[128];
         line.format(text, sizeof(text));
         Box2F extent;
         font->TextBoundsGet(&extent, text, true);
         EXPECT_LE(extent.width * line.scale, box.width - CAPTION_MARGIN)
             << line.what << " in " << TextManager::LanguageNameGet(index) << ": \"" << text
             << "\" overflows the " << box.width << " px " << line.box;
      }
      FontManager::Release(font);
   }
   language = 0;
   textManager.OnLanguageChange();
}

// Pinochle writes its team panels' and its results' names and lines in code: with the widest seat
// names and the widest numbers a game reaches, each fits its box in every language unshrunk.
TEST_F(LayoutCheckTest, PinochleTeamPanelAndResultsLinesFitInEveryLanguage)
{
   JSONParser parser;
   JSONTest::ValuePointer game(parser.Load("Scripts/Minigames/Pinochle4Players", &fileManagerStdioResource));
   JSONTest::ValuePointer results(
       parser.Load("Graphics/GUI/Pinochle4PlayerResults/Widgets", &fileManagerStdioResource));
   ASSERT_TRUE(game && results);
   // The team panel Pinochle lays out: its own, else the shared one.
   const JSONValue* team = game->ItemGet("TeamPanelWidget");
   if (team->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      team = consts->ItemGet("TeamPanelWidget");
   }
   ASSERT_EQ(team->TypeGet(), JSONValue::TYPE_OBJECT);
   const std::vector<std::string> names = SeatNameKeysGet();
   // Each line: where its box is, and every text the code may write there in the language shown.
   struct Line
   {
      const char* what;
      const JSONValue* label;
      std::function<std::vector<std::string>(const std::vector<std::string>&)> texts;
   };
   const auto named = [](const char* key, const std::vector<std::string>& shown, bool nameFirst)
   {
      std::vector<std::string> out;
      const char* word = textManager.TextGet(key);
      for (const std::string& name : shown)
      {
         out.push_back(nameFirst ? name + " " + (word ? word : key) : name);
      }
      return out;
   };
   const Line lines[] = {
       {"the team panel's first name", LayerWidgetFind(team, "Text.Line0"),
        [&](const std::vector<std::string>& shown) { return named("TeamAnd", shown, true); }},
       {"the team panel's second name", LayerWidgetFind(team, "Text.Line1"),
        [&](const std::vector<std::string>& shown) { return named("TeamAnd", shown, false); }},
       {"the team panel's bid and score", LayerWidgetFind(team, "Text.Line2"),
        [](const std::vector<std::string>&)
        {
           std::vector<std::string> out;
           for (const auto& [bid, score] : {std::pair<i32, i32>{990, -990}, {990, 1490}, {-1, -990}})
           {
              char line[128];
              Pinochle4Players::TeamScoreLineFormat(bid, score, line, sizeof(line));
              out.emplace_back(line);
           }
           return out;
        }},
       {"the results' partners", LayerWidgetFind(results.get(), "Panel.NorthSouth.PlayerNames"),
        [&](const std::vector<std::string>& shown)
        {
           std::vector<std::string> out;
           const char* word = textManager.TextGet("TeamAnd");
           for (const std::string& first : shown)
           {
              for (const std::string& second : shown)
              {
                 out.push_back(first + " " + (word ? word : "") + " " + second);
              }
           }
           return out;
        }},
       {"the results' melds of a player", LayerWidgetFind(results.get(), "Panel.NorthSouth.FirstMeldName"),
        [](const std::vector<std::string>& shown)
        {
           std::vector<std::string> out;
           for (const std::string& name : shown)
           {
              char line[128];
              PinochlePlayerMeldTextGet(name.c_str(), line, sizeof(line));
              out.emplace_back(line);
           }
           return out;
        }},
   };
   for (const Line& line : lines)
   {
      ASSERT_NE(line.label, nullptr) << line.what;
      Box2F box{};
      ASSERT_EQ(std::sscanf(line.label->ItemGet("TextBounds")->StringValueGet(), "%f|%f|%f|%f", &box.x,
                            &box.y, &box.width, &box.height),
                4)
          << line.what;
      Font* font = FontManager::Load(line.label->ItemGet("Font")->StringValueGet());
      ASSERT_NE(font, nullptr) << line.what;
      for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
      {
         language = index;
         textManager.OnLanguageChange();
         std::vector<std::string> shown;
         for (const std::string& key : names)
         {
            const char* name = textManager.TextGet(key.c_str());
            shown.emplace_back(name ? name : key);
         }
         for (const std::string& text : line.texts(shown))
         {
            Box2F extent;
            font->TextBoundsGet(&extent, text.c_str(), true);
            EXPECT_LE(extent.width, box.width - CAPTION_MARGIN)
                << line.what << " in " << TextManager::LanguageNameGet(index) << ": \"" << text
                << "\" overflows the " << box.width << " px box by "
                << extent.width - box.width + CAPTION_MARGIN << " px";
         }
      }
      FontManager::Release(font);
   }
   language = 0;
   textManager.OnLanguageChange();
}

// The trick review's names, card values and leader and winner icons stay clear of the trick's cards,
// of every hand, of the buttons and of each other, and its lines at the top stay clear of the hands,
// the cards, the names and the buttons, inside the panel: each review layer with the largest hand
// each game using it deals.
TEST_F(LayoutCheckTest, TrickReviewLabelsAndIconsClearTheCards)
{
   // The review panel's picture: 720 x 520 with an 8-pixel shadow and a 3-pixel border.
   const Box2F inside{3.0f, 3.0f, 720.0f - 8.0f - 6.0f, 520.0f - 8.0f - 6.0f};
   JSONParser parser;
   JSONTest::ValuePointer small(
       parser.Load("Graphics/Sprites/Cards/Fronts/Classic/Small", &fileManagerStdioResource));
   ASSERT_TRUE(small);
   const Point2F card = small->ItemGet("H_1")->ItemGet("FrameSize")->Point2FValueGet();
   ASSERT_GT(card.x, 0.0f);
   // Every line the trick review writes at its top (the trick's number, who led, who won, the points
   // taken) with the widest name and number it can show, in every language and the font it draws
   // with: a box as wide as the text, where its alignment puts it.
   auto infoLinesMeasure = [&](const std::vector<Placed>& placed, const Point2F& panel)
   {
      const std::vector<std::string> names = SeatNameKeysGet();
      // The label and the text key it starts with.
      const std::pair<std::string, std::string> lines[] = {
          {"TrickNumber", "TrickLabel"},
          {"TrickLeader", "TrickLeaderLabel"},
          {"TrickWinner", "TrickWinnerLabel"},
          {"TrickPointsTaken", "TrickPointsTakenLabel"},
      };
      std::vector<std::pair<std::string, Box2F>> measured;
      for (const auto& [lineName, key] : lines)
      {
         const Placed* line = nullptr;
         for (const Placed& p : placed)
         {
            if (p.path == "Panel.TrickText." + lineName)
            {
               line = &p;
            }
         }
         EXPECT_NE(line, nullptr) << lineName;
         auto* label = line ? dynamic_cast<LabelWidget*>(line->widget) : nullptr;
         if (!label || !label->FontGet())
         {
            continue;
         }
         const Box2F box = label->TextBoundsGet();
         const Point2F at = label->PositionAbsoluteGet();
         for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
         {
            language = index;
            textManager.OnLanguageChange();
            const char* head = textManager.TextGet(key.c_str());
            EXPECT_NE(head, nullptr) << key;
            std::vector<std::string> texts;
            if (lineName == "TrickLeader" || lineName == "TrickWinner")
            {
               for (const std::string& name : names)
               {
                  const char* shown = textManager.TextGet(name.c_str());
                  texts.push_back(std::string(head ? head : "") + ": " + (shown ? shown : name));
               }
            }
            else
            {
               // Two digits, as many as a trick's number or any game's trick points take.
               texts.push_back(std::string(head ? head : "") + (lineName == "TrickNumber" ? " 13" : ": 44"));
            }
            for (const std::string& text : texts)
            {
               Box2F extent;
               label->FontGet()->TextBoundsGet(&extent, text.c_str(), true);
               const float width = extent.width * label->TextScaleGet().x;
               // Shrunk to fit, a line would read smaller than its neighbours.
               EXPECT_LE(width, box.width)
                   << lineName << " in " << TextManager::LanguageNameGet(index) << ": \"" << text
                   << "\" is wider than its " << box.width << " px box";
               const i32 horizontal = label->TextAlignmentGet() & 3;
               const float left = horizontal == 1   ? (box.width - width) / 2.0f
                                  : horizontal == 2 ? box.width - width
                                                    : 0.0f;
               measured.emplace_back(
                   std::string(line->path) + " (" + TextManager::LanguageNameGet(index) + " \"" + text +
                       "\")",
                   Box2F{at.x + box.x + left - panel.x, at.y + box.y - panel.y, width, box.height});
            }
         }
      }
      language = 0;
      textManager.OnLanguageChange();
      return measured;
   };
   const JSONValue* inherited = consts->ItemGet("MinigameConstsTemplates")->ItemGet("TrickTaking4Players");
   for (const std::string& layer : layers)
   {
      const bool listed = std::any_of(std::begin(trickReviews), std::end(trickReviews),
                                      [&](const auto& review) { return layer == review.layer; });
      EXPECT_TRUE(layer.rfind("TrickReview", 0) != 0 || listed) << layer << " is not measured here";
   }
   for (const auto& review : trickReviews)
   {
      const std::string layerName = review.layer;
      Survey(
          Target{layerName, layerName, nullptr},
          [&](const std::vector<Placed>& placed)
          {
             Point2F panel{};
             for (const Placed& p : placed)
             {
                if (p.path == "Panel")
                {
                   panel = Point2F{p.box.x, p.box.y};
                }
             }
             auto inPanel = [&](Box2F box)
             {
                box.x -= panel.x;
                box.y -= panel.y;
                return box;
             };
             std::vector<std::pair<std::string, Box2F>> cards;
             std::vector<std::pair<std::string, Box2F>> marks;
             std::vector<std::pair<std::string, Box2F>> buttons;
             for (const Placed& p : placed)
             {
                const std::string name = p.widget->NameGet() ? p.widget->NameGet() : "";
                if (p.path.rfind("Panel.Trick.Cards.Card", 0) == 0)
                {
                   // Played cards are centred on their position.
                   const Box2F at = inPanel(p.box);
                   cards.emplace_back(p.path,
                                      Box2F{at.x - card.x / 2.0f, at.y - card.y / 2.0f, card.x, card.y});
                }
                else if (name.rfind("PlayerName", 0) == 0 || name.rfind("CardValue", 0) == 0)
                {
                   auto* label = dynamic_cast<LabelWidget*>(p.widget);
                   ASSERT_NE(label, nullptr) << p.path;
                   const Point2F at = label->PositionAbsoluteGet();
                   const Box2F text = label->TextBoundsGet();
                   marks.emplace_back(p.path,
                                      inPanel(Box2F{at.x + text.x, at.y + text.y, text.width, text.height}));
                }
                else if (name.rfind("TrickLeaderIcon", 0) == 0 || name.rfind("TrickWinnerIcon", 0) == 0)
                {
                   EXPECT_FALSE(BoxEmptyCheck(p.box)) << p.path << " has no picture";
                   marks.emplace_back(p.path, inPanel(p.box));
                }
                else if (ButtonCheck(p.widget))
                {
                   buttons.emplace_back(p.path, inPanel(p.box));
                }
             }
             ASSERT_EQ(cards.size(), review.seats) << layerName;
             ASSERT_EQ(marks.size(), review.seats * 4) << layerName;
             const auto lines = infoLinesMeasure(placed, panel);
             ASSERT_FALSE(lines.empty()) << layerName;
             // The hands as the review lays them out: a row or a column of small cards centred on
             // each hand's position.
             std::vector<std::pair<std::string, Box2F>> hands;
             for (const TrickReviewGame& g : review.games)
             {
                JSONTest::ValuePointer own(parser.Load((std::string("Scripts/Minigames/") + g.game).c_str(),
                                                       &fileManagerStdioResource));
                ASSERT_TRUE(own) << g.game;
                const JSONValue* spec = own->ItemFind("TrickReviewHandHands")
                                            ? own->ItemGet("TrickReviewHandHands")
                                            : inherited->ItemGet("TrickReviewHandHands");
                for (i32 h = 0; h < spec->CountGet(); h++)
                {
                   const Point2F at = spec->ElementGet(h)->ItemGet("Position")->Point2FValueGet();
                   const Point2F step = spec->ElementGet(h)->ItemGet("CardPositionOffset")->Point2FValueGet();
                   const float half = static_cast<float>(g.handSize - 1) * 0.5f;
                   hands.emplace_back(
                       std::string(g.game) + "'s hand " + std::to_string(h),
                       Box2F{std::min(at.x - step.x * half, at.x + step.x * half) - card.x / 2.0f,
                             std::min(at.y - step.y * half, at.y + step.y * half) - card.y / 2.0f,
                             std::fabs(step.x) * half * 2.0f + card.x,
                             std::fabs(step.y) * half * 2.0f + card.y});
                }
             }
             auto clear = [&](const std::pair<std::string, Box2F>& a,
                              const std::vector<std::pair<std::string, Box2F>>& others, const char* verb)
             {
                for (const auto& [otherName, otherBox] : others)
                {
                   EXPECT_FALSE(OverlapCheck(a.second, otherBox))
                       << layerName << ": " << a.first << " " << BoxText(a.second) << " " << verb << " "
                       << otherName << " " << BoxText(otherBox);
                }
             };
             for (size_t a = 0; a < marks.size(); a++)
             {
                clear(marks[a], cards, "lies on");
                clear(marks[a], hands, "lies under");
                clear(marks[a], buttons, "runs into");
                // Names, card values and icons, a seat's own and its neighbours', stand apart: a
                // seat may lead and win its trick at once.
                for (size_t b = a + 1; b < marks.size(); b++)
                {
                   EXPECT_FALSE(OverlapCheck(marks[a].second, marks[b].second))
                       << layerName << ": " << marks[a].first << " " << BoxText(marks[a].second)
                       << " overlaps " << marks[b].first << " " << BoxText(marks[b].second);
                }
             }
             for (const auto& line : lines)
             {
                EXPECT_TRUE(InsideCheck(line.second, inside))
                    << layerName << ": " << line.first << " " << BoxText(line.second) << " leaves the panel";
                clear(line, cards, "lies on");
                clear(line, marks, "runs into");
                clear(line, hands, "lies on");
                clear(line, buttons, "runs into");
                // The lines stack without touching, whatever language and name each shows.
                for (const auto& other : lines)
                {
                   const std::string mine = line.first.substr(0, line.first.find(' '));
                   if (other.first.rfind(mine + " ", 0) != 0)
                   {
                      EXPECT_FALSE(OverlapCheck(line.second, other.second))
                          << layerName << ": " << line.first << " " << BoxText(line.second) << " overlaps "
                          << other.first << " " << BoxText(other.second);
                   }
                }
             }
          });
   }
}

// Every seat's name and card value in the trick reviews, with every name a seat shows and the
// widest value a card is worth, fit their boxes in every language: each label, given the text as
// the review writes it, draws it at its own scale, not shrunk to fit. With CORVALE_SCREENSHOT_DIR
// set, each review is drawn filled with the widest texts, cards and hands in English, German and
// Russian.
TEST_F(LayoutCheckTest, TrickReviewSeatNamesAndPointsFitInEveryLanguage)
{
   const std::vector<std::string> names = SeatNameKeysGet();
   ASSERT_GT(names.size(), 3u);
   // Each language's names and card values as the review writes them.
   std::vector<std::vector<std::string>> namesShown;
   std::vector<std::vector<std::string>> valuesShown;
   for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
   {
      language = index;
      textManager.OnLanguageChange();
      namesShown.emplace_back();
      for (const std::string& key : names)
      {
         const char* shown = textManager.TextGet(key.c_str());
         EXPECT_NE(shown, nullptr) << key;
         namesShown.back().emplace_back(shown ? shown : key);
      }
      // A minus sign and two digits are the widest number a card is worth in any game.
      valuesShown.emplace_back();
      // Every form a language has: one, few and many in Russian.
      for (const i32 points : {-10, -1, -2, -22})
      {
         char value[64] = "";
         EXPECT_TRUE(textManager.TextCountFormat("PointCount", points, value, sizeof(value))) << points;
         valuesShown.back().push_back(value);
      }
   }
   language = 0;
   textManager.OnLanguageChange();
   ASSERT_EQ(namesShown.size(), 7u);
   const char* screens = std::getenv("CORVALE_SCREENSHOT_DIR");
   for (const auto& review : trickReviews)
   {
      const std::string layerName = review.layer;
      Survey(Target{layerName, layerName, nullptr},
             [&](const std::vector<Placed>& placed)
             {
                std::vector<LabelWidget*> seatNames;
                std::vector<LabelWidget*> seatValues;
                for (const Placed& p : placed)
                {
                   const std::string name = p.widget->NameGet() ? p.widget->NameGet() : "";
                   const bool seatName = name.rfind("PlayerName", 0) == 0;
                   if (!seatName && name.rfind("CardValue", 0) != 0)
                   {
                      continue;
                   }
                   auto* label = dynamic_cast<LabelWidget*>(p.widget);
                   ASSERT_TRUE(label && label->FontGet()) << layerName << " " << p.path;
                   (seatName ? seatNames : seatValues).push_back(label);
                   for (size_t index = 0; index < namesShown.size(); index++)
                   {
                      for (const std::string& text : seatName ? namesShown[index] : valuesShown[index])
                      {
                         label->TextSet(text.c_str());
                         const Point2F drawn = label->TextScaleEffectiveGet();
                         EXPECT_TRUE(drawn.x == label->TextScaleGet().x && drawn.y == label->TextScaleGet().y)
                             << layerName << " " << p.path << " in "
                             << TextManager::LanguageNameGet(static_cast<u32>(index)) << ": \"" << text
                             << "\" is shrunk to " << drawn.x << " x " << drawn.y << " to fit its "
                             << BoxText(label->TextBoundsGet()) << " box";
                      }
                   }
                }
                EXPECT_EQ(seatNames.size(), review.seats) << layerName;
                EXPECT_EQ(seatValues.size(), review.seats) << layerName;
                if (screens)
                {
                   ReviewWidestDraw(review.layer, placed, seatNames, seatValues, review.games, screens);
                }
             });
   }
}
