// Drop-down lists: opening and closing, the keyboard highlight with hold repeat and page size,
// Enter with and without Alt, mouse and touch over items, selection notices in code and in Lua,
// removing items, and the fatal missing parts.
#include "gui/widgets/DropDownListWidget.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/gui/WidgetTestSupport.h"
#include "core/Log.h"
#include "core/ScriptManager.h"
#include "gui/widgets/ScrollBoxWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"

using namespace WidgetTest;

namespace
{
// A list whose scroll box shows 100 units of items of the given height.
std::string ListSpec(int itemHeight, const std::string& extra = "")
{
   // The extra text is spliced in raw right after "Bounds", so it must end with its own comma, as
   // every caller's string does. The scroll box sits at 0|30, just under the 30-high open button,
   // and the template's height sets every item's height: ListSpec(30) ends with "0|0|100|30".
   return R"({"Bounds": "0|0|100|30", )" + extra + R"(
      "ScrollBox": {"Position": "0|30", "Bounds": "0|0|100|100",
                    "ClipContainer": {"ClipArea": "0|0|100|100"}},
      "OpenButton": {"Bounds": "0|0|100|30"},
      "ItemTemplate": {"Bounds": "0|0|100|)" +
          std::to_string(itemHeight) + R"("}})";
}

// One record per callback call; the event field names which callback fired, and the names come
// from NameOf, so a missing item shows as "-".
struct Notice
{
   std::string event;
   std::string newName;
   std::string oldName;
   bool byUser;
};

// A null widget becomes "-", so an absent item can be compared as a plain string in expectations
// and messages.
std::string NameOf(Widget* widget)
{
   return widget ? widget->NameGet() : "-";
}

// data is the fixture's notices vector, set as onSelectionUserData in Build; the list pointer is
// not needed.
void SelectionHeard(DropDownListItemButtonWidget* newItem, DropDownListItemButtonWidget* oldItem, bool byUser,
                    DropDownListWidget*, void* data)
{
   static_cast<std::vector<Notice>*>(data)->push_back(
       {"OnSelection", NameOf(newItem), NameOf(oldItem), byUser});
}

// Writes into the same vector as SelectionHeard, so the order between change and selection notices
// is kept.
void SelectionChangeHeard(DropDownListItemButtonWidget* newItem, DropDownListItemButtonWidget* oldItem,
                          bool byUser, DropDownListWidget*, void* data)
{
   static_cast<std::vector<Notice>*>(data)->push_back(
       {"OnSelectionChange", NameOf(newItem), NameOf(oldItem), byUser});
}

// data is a vector<bool> the test itself points onOpenChangeUserData at; each entry is the new
// open state.
void OpenHeard(bool open, DropDownListWidget*, void* data)
{
   static_cast<std::vector<bool>*>(data)->push_back(open);
}

// Each test builds its list through Build, and TearDown destroys whatever list is still held.
class DropDownListTest : public GUITest
{
 protected:
   void SetUp() override
   {
      GUITest::SetUp();
      // Zeroed in both SetUp and TearDown, so a key held in one test can never carry into the
      // next.
      std::memset(&keyboardState, 0, sizeof(keyboardState));
   }

   void TearDown() override
   {
      // The focus is cleared first, so it does not point at the list once that list is destroyed.
      GUIManager::focus = nullptr;
      WidgetDestroy(list);
      std::memset(&keyboardState, 0, sizeof(keyboardState));
      GUITest::TearDown();
   }

   // A focused list with the items "a", "b", ... of the given height.
   void Build(int itemCount, int itemHeight, const std::string& extra = "")
   {
      // The name "List" matters: the Lua test defines its handlers as GUI.List.OnSelection and
      // GUI.List.OnSelectionChange.
      list = Make<DropDownListWidget>(ListSpec(itemHeight, extra), nullptr, "List");
      for (int i = 0; i < itemCount; i++)
      {
         std::string name(1, static_cast<char>('a' + i));
         // A failing ASSERT here returns only from Build, not from the test. Item i is named 'a'+i
         // with the text "Item " plus that name.
         ASSERT_TRUE(list->ItemAdd(name.c_str(), ("Item " + name).c_str(), DROP_DOWN_LIST_TEXT_PLAIN));
      }
      list->onSelection = &SelectionHeard;
      list->onSelectionUserData = &notices;
      list->onSelectionChange = &SelectionChangeHeard;
      list->onSelectionChangeUserData = &notices;
      // The keyboard is only read while the list has the focus, as KeysNeedTheFocusAndAnOpenList
      // checks.
      GUIManager::focus = list;
   }

   DropDownListItemButtonWidget* Item(const char* name)
   {
      // Items live as children of the scroll box's clip container; the cast yields null for a name
      // that is missing or is not an item button.
      return dynamic_cast<DropDownListItemButtonWidget*>(
          list->scrollBox->ClipContainerGet()->ChildGetByName(name));
   }

   // Only the given key is down this frame; pressed says it was up the frame before.
   void KeyDown(u8 key, bool pressed = false)
   {
      // Both arrays are cleared so no other key stays down; previous at 1 means the key was held,
      // previous at 0 means it was just pressed.
      std::memset(keyboardState.current, 0, sizeof(keyboardState.current));
      std::memset(keyboardState.previous, 0, sizeof(keyboardState.previous));
      keyboardState.current[key] = 1;
      keyboardState.previous[key] = pressed ? 0 : 1;
   }

   void KeysUp()
   {
      std::memset(keyboardState.current, 0, sizeof(keyboardState.current));
      std::memset(keyboardState.previous, 0, sizeof(keyboardState.previous));
   }

   std::string Highlighted() { return NameOf(list->highlight); }

   DropDownListWidget* list = nullptr;
   std::vector<Notice> notices;
};

// Both open-change states are recorded into heard, to check that only real changes are reported.
TEST_F(DropDownListTest, StartsClosedAndTheButtonOpensAndCloses)
{
   Build(3, 30);
   std::vector<bool> heard;
   list->onOpenChange = &OpenHeard;
   list->onOpenChangeUserData = &heard;
   EXPECT_FALSE(list->OpenCheck());
   EXPECT_FALSE(list->scrollBox->visible);
   EXPECT_FALSE(list->scrollBox->enabled);
   EXPECT_FALSE(list->openButton->OnGet());
   // By default the scroll box comes first, so the open button is drawn above it;
   // ItemsOverOpenButton flips that order below.
   EXPECT_EQ(list->ChildGetAt(0), list->scrollBox) << "the button is drawn over the items";
   EXPECT_EQ(list->ChildGetAt(1), list->openButton);
   // With nothing selected, the button's caption is empty.
   EXPECT_STREQ(list->openButton->TextGet(), "");

   list->openButton->OnClick();
   EXPECT_TRUE(list->OpenCheck());
   EXPECT_TRUE(list->scrollBox->visible);
   EXPECT_TRUE(list->scrollBox->enabled);
   EXPECT_TRUE(list->openButton->OnGet());
   // The list is already open here, so this call must add nothing to heard.
   list->OpenSet(true);
   list->openButton->OnClick();
   EXPECT_FALSE(list->OpenCheck());
   EXPECT_FALSE(list->scrollBox->visible);
   EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "an unchanged state is not reported";

   DropDownListWidget* over = Make<DropDownListWidget>(ListSpec(30, R"("ItemsOverOpenButton": true,)"));
   EXPECT_EQ(over->ChildGetAt(0), over->openButton);
   EXPECT_EQ(over->ChildGetAt(1), over->scrollBox);
   WidgetDestroy(over);
}

TEST_F(DropDownListTest, ItemsStackFromTheTop)
{
   Build(3, 30);
   EXPECT_EQ(list->ItemCountGet(), 3);
   EXPECT_EQ(Item("b")->list, list);
   EXPECT_STREQ(Item("b")->TextGet(), "Item b");
   // Making the first item 120x50 gives b a y of 50 and c a y of 80; the content takes the first
   // item's width of 120 and a height of 50+30+30 = 110.
   Item("a")->BoundsSet(Box2F{0.0f, 0.0f, 120.0f, 50.0f});
   list->ItemsLayout();
   EXPECT_FLOAT_EQ(Item("a")->PositionGet().y, 0.0f);
   EXPECT_FLOAT_EQ(Item("b")->PositionGet().y, 50.0f);
   EXPECT_FLOAT_EQ(Item("c")->PositionGet().y, 80.0f);
   Box2F content = list->scrollBox->ClipContainerGet()->BoundsGet();
   EXPECT_FLOAT_EQ(content.width, 120.0f) << "as wide as the first item";
   EXPECT_FLOAT_EQ(content.height, 110.0f);

   list->ItemAdd("k", "Key.Name", DROP_DOWN_LIST_TEXT_KEY);
   list->ItemAdd("x", "1 + 1", DROP_DOWN_LIST_TEXT_EXPRESSION);
   EXPECT_STREQ(Item("k")->TextKeyGet(), "Key.Name");
   EXPECT_STREQ(Item("x")->TextExpressionGet(), "1 + 1");
   // a, b, c and k take 50+30+30+30 = 140, so x starts there.
   EXPECT_FLOAT_EQ(Item("x")->PositionGet().y, 140.0f);

   // Removing an item moves up only those below it; the first item still gives the width.
   ASSERT_TRUE(list->ItemRemoveByName("b"));
   // With b gone, c moves up to 50, k to 80 and x to 110, and the content height drops to
   // 50+30+30+30 = 140.
   EXPECT_FLOAT_EQ(Item("c")->PositionGet().y, 50.0f);
   EXPECT_FLOAT_EQ(Item("k")->PositionGet().y, 80.0f);
   EXPECT_FLOAT_EQ(Item("x")->PositionGet().y, 110.0f);
   content = list->scrollBox->ClipContainerGet()->BoundsGet();
   EXPECT_FLOAT_EQ(content.height, 140.0f);
   ASSERT_TRUE(list->ItemRemoveByName("a"));
   EXPECT_FLOAT_EQ(Item("c")->PositionGet().y, 0.0f);
   EXPECT_FLOAT_EQ(list->scrollBox->ClipContainerGet()->BoundsGet().width, Item("c")->BoundsGet().width);
   list->ItemsRemoveAll();
   EXPECT_FLOAT_EQ(list->scrollBox->ClipContainerGet()->BoundsGet().height, 0.0f);
}

TEST_F(DropDownListTest, PageSizeComesFromTheClipAndTheFirstItem)
{
   const struct
   {
      int itemHeight;
      i32 pageSize;
   } cases[] = {{30, 2}, {60, 1}, {20, 4}, {100, 1}, {200, 1}};
   for (const auto& c : cases)
   {
      Build(2, c.itemHeight);
      EXPECT_EQ(list->PageSizeGet(), c.pageSize) << c.itemHeight;
      WidgetDestroy(list);
      list = nullptr;
   }

   // With no items, or with a clip under one unit high, the page size is 0.
   Build(0, 30);
   EXPECT_EQ(list->PageSizeGet(), 0) << "no items";
   list->ItemAdd("a", "A", DROP_DOWN_LIST_TEXT_PLAIN);
   list->scrollBox->ClipContainerGet()->ClipAreaSet(Box2F{0.0f, 0.0f, 100.0f, 0.5f});
   EXPECT_EQ(list->PageSizeGet(), 0) << "no clip height";
   // An item without height must not divide by zero.
   list->scrollBox->ClipContainerGet()->ClipAreaSet(Box2F{0.0f, 0.0f, 100.0f, 100.0f});
   Item("a")->BoundsSet(Box2F{0.0f, 0.0f, 100.0f, 0.5f});
   EXPECT_EQ(list->PageSizeGet(), 1);
}

TEST_F(DropDownListTest, HoldingDownWalksToTheLastItemAndStays)
{
   // The repeat starts 200 ms after the first press, then moves once every 100 ms.
   Build(5, 30, R"("HoldStartDelay": 200, "HoldIntervalDuration": 100,)");
   list->OpenSet(true);
   EXPECT_EQ(Highlighted(), "-");
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "a") << "with nothing highlighted, down takes the first item";
   EXPECT_TRUE(Item("a")->OnGet());
   KeyDown(VK_DOWN);
   // After the 16 ms frame, the hold counter reaches 199 ms, one short of the 200 ms delay; the
   // next 1 ms crosses it and moves to b.
   list->Update(199);
   EXPECT_EQ(Highlighted(), "a") << "the repeat waits for the list's own start delay";
   list->Update(1);
   EXPECT_EQ(Highlighted(), "b");
   EXPECT_FALSE(Item("a")->OnGet());
   EXPECT_TRUE(Item("b")->OnGet());
   // The 50 ms steps reach 250, 300, ... 650 ms; a move happens at each 100 ms mark (300 c, 400 d,
   // 500 e), and then e holds because it is the last item.
   const char* walk[] = {"b", "c", "c", "d", "d", "e", "e", "e", "e"};
   for (const char* expected : walk)
   {
      list->Update(50);
      EXPECT_EQ(Highlighted(), expected);
   }
   // Five 30-high items fill 150 in a 100-high clip, so the furthest offset is 50.
   EXPECT_FLOAT_EQ(list->scrollBox->ContentOffsetGet().y, 50.0f) << "the last item is scrolled into view";

   const struct
   {
      u8 key;
      const char* highlighted;
   } taps[] = {{VK_UP, "d"}, {VK_PRIOR, "b"}, {VK_PRIOR, "a"}, {VK_NEXT, "c"}, {VK_NEXT, "e"}};
   for (const auto& tap : taps)
   {
      // A frame with no key down comes before each tap, so every tap is a fresh press rather than
      // a held key.
      KeysUp();
      list->Update(16);
      KeyDown(tap.key, true);
      list->Update(16);
      // From e: up goes to d, a page up to b, the next page up stops at a, then two pages down
      // reach c and then e.
      EXPECT_EQ(Highlighted(), tap.highlighted) << "a page is two items here; key " << int(tap.key);
   }
   EXPECT_TRUE(notices.empty()) << "moving the highlight chooses nothing";
}

TEST_F(DropDownListTest, KeysNeedTheFocusAndAnOpenList)
{
   Build(3, 30);
   // The first press comes while the list is closed; the second comes while it is open but
   // unfocused. Only the third, with both, moves the highlight.
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "-") << "closed";
   list->OpenSet(true);
   GUIManager::focus = nullptr;
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "-") << "without the focus";
   GUIManager::focus = list;
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "a");
}

TEST_F(DropDownListTest, EnterChoosesTheHighlightUnlessAltIsDown)
{
   const struct
   {
      u8 alt;
      bool chosen;
   } cases[] = {{0, true}, {VK_LMENU, false}, {VK_RMENU, false}};
   for (const auto& c : cases)
   {
      Build(3, 30);
      list->OpenSet(true);
      list->HighlightSet(Item("b"));
      KeyDown(VK_RETURN, true);
      if (c.alt)
      {
         keyboardState.current[c.alt] = 1;
         keyboardState.previous[c.alt] = 1;
      }
      list->Update(16);
      EXPECT_EQ(list->OpenCheck(), !c.chosen) << int(c.alt);
      EXPECT_EQ(NameOf(list->SelectionGet()), c.chosen ? "b" : "-") << int(c.alt);
      if (c.chosen)
      {
         // Choosing sends both notices, change first and then selection, and the second is marked
         // as made by the user.
         ASSERT_EQ(notices.size(), 2u);
         EXPECT_TRUE(notices[1].byUser);
         EXPECT_STREQ(list->openButton->TextGet(), "Item b");
      }
      KeysUp();
      notices.clear();
      WidgetDestroy(list);
      list = nullptr;
   }

   Build(3, 30);
   list->OpenSet(true);
   KeyDown(VK_RETURN, true);
   list->Update(16);
   EXPECT_FALSE(list->OpenCheck()) << "Enter closes even with nothing highlighted";
   EXPECT_TRUE(notices.empty());
}

TEST_F(DropDownListTest, SelectionNotifiesAndTheButtonTakesTheItemsTextForm)
{
   Build(3, 30);
   list->ItemAdd("k", "Key.Name", DROP_DOWN_LIST_TEXT_KEY);
   list->ItemAdd("x", "1 + 1", DROP_DOWN_LIST_TEXT_EXPRESSION);
   // Items are a, b, c, k and x, so index 1 is b and index 3 is k.
   EXPECT_TRUE(list->SelectionSetByName("b", true));
   EXPECT_STREQ(list->openButton->TextGet(), "Item b");
   EXPECT_EQ(list->SelectionIndexGet(), 1);
   EXPECT_STREQ(list->SelectionNameGet(), "b");
   // b is already selected, so only OnSelection fires, as the expected table shows.
   list->SelectionSet(Item("b"), true);
   EXPECT_TRUE(list->SelectionSetByIndex(3, false));
   EXPECT_STREQ(list->openButton->TextKeyGet(), "Key.Name");
   EXPECT_TRUE(list->SelectionSetByName("x", false));
   EXPECT_STREQ(list->openButton->TextExpressionGet(), "1 + 1");
   // Setting an expression caption leaves no text key behind from k.
   EXPECT_EQ(list->openButton->TextKeyGet(), nullptr);
   list->SelectionClear();
   EXPECT_STREQ(list->openButton->TextGet(), "");
   EXPECT_EQ(list->SelectionIndexGet(), -1);
   EXPECT_EQ(list->SelectionNameGet(), nullptr);
   // A missing name and an index outside 0..4 return false and add no notices; the exact count in
   // the check below proves it.
   EXPECT_FALSE(list->SelectionSetByName("missing", true));
   EXPECT_FALSE(list->SelectionSetByIndex(5, true));
   EXPECT_FALSE(list->SelectionSetByIndex(-1, true));

   const Notice expected[] = {
       {"OnSelectionChange", "b", "-", true},  {"OnSelection", "b", "-", true},
       {"OnSelection", "b", "b", true}, // the same item again: no change notice
       {"OnSelectionChange", "k", "b", false}, {"OnSelection", "k", "b", false},
       {"OnSelectionChange", "x", "k", false}, {"OnSelection", "x", "k", false},
       {"OnSelectionChange", "-", "x", false}, {"OnSelection", "-", "x", false},
   };
   ASSERT_EQ(notices.size(), std::size(expected));
   for (size_t i = 0; i < notices.size(); i++)
   {
      EXPECT_EQ(notices[i].event, expected[i].event) << i;
      EXPECT_EQ(notices[i].newName, expected[i].newName) << i;
      EXPECT_EQ(notices[i].oldName, expected[i].oldName) << i;
      EXPECT_EQ(notices[i].byUser, expected[i].byUser) << i;
   }
}

TEST_F(DropDownListTest, OpeningHighlightsTheSelectionAndScrollsToIt)
{
   // Five items 50 high. c spans 100 to 150, so an offset of 50 brings its bottom to the clip's
   // lower edge.
   Build(5, 50);
   list->SelectionSetByName("c", false);
   list->OpenSet(true);
   EXPECT_EQ(Highlighted(), "c");
   EXPECT_TRUE(Item("c")->OnGet());
   EXPECT_FLOAT_EQ(list->scrollBox->ContentOffsetGet().y, 50.0f);
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "d") << "the keys go on from the selection";
}

TEST_F(DropDownListTest, RemovingTheSelectionClearsItAsNotChosenByTheUser)
{
   Build(3, 30);
   list->SelectionSetByName("b", true);
   list->OpenSet(true);
   notices.clear();
   // Removing the selected item clears both the selection and the highlight, and reports the
   // removal as not made by the user.
   EXPECT_TRUE(list->ItemRemoveByName("b"));
   EXPECT_EQ(list->SelectionGet(), nullptr);
   EXPECT_EQ(list->highlight, nullptr);
   EXPECT_STREQ(list->openButton->TextGet(), "");
   ASSERT_EQ(notices.size(), 2u);
   EXPECT_EQ(notices[0].event, "OnSelectionChange");
   EXPECT_EQ(notices[1].event, "OnSelection");
   for (const Notice& notice : notices)
   {
      EXPECT_EQ(notice.newName, "-");
      EXPECT_EQ(notice.oldName, "b");
      EXPECT_FALSE(notice.byUser);
   }
   EXPECT_EQ(list->ItemCountGet(), 2);
   // a keeps 0 and c closes up to 30, directly under it.
   EXPECT_FLOAT_EQ(Item("c")->PositionGet().y, 30.0f) << "the rest close up";
   EXPECT_FALSE(list->ItemRemoveByName("b"));
   // Removing a name that is gone, or a null item, returns false.
   EXPECT_FALSE(list->ItemRemove(nullptr));

   notices.clear();
   EXPECT_TRUE(list->ItemRemoveByName("a"));
   EXPECT_TRUE(notices.empty()) << "an item that was not chosen goes quietly";
   list->ItemAdd("d", "D", DROP_DOWN_LIST_TEXT_PLAIN);
   list->ItemsRemoveAll();
   EXPECT_EQ(list->ItemCountGet(), 0);
   EXPECT_FLOAT_EQ(list->scrollBox->ClipContainerGet()->BoundsGet().height, 0.0f);
   KeyDown(VK_DOWN, true);
   list->Update(16);
   EXPECT_EQ(Highlighted(), "-") << "no items, nothing to move to";
}

TEST_F(DropDownListTest, MovingTheMouseHighlightsAndTouchDoesNot)
{
   Build(3, 30);
   list->OpenSet(true);
   const struct
   {
      bool moved;
      bool touch;
      const char* highlighted;
   } cases[] = {{false, false, "-"}, {true, true, "-"}, {true, false, "b"}};
   for (const auto& c : cases)
   {
      // Two calls give a previous and a current position; only the second y decides whether the
      // pointer moved. The third and fourth arguments are the button state now and on the frame
      // before.
      PointerSet(10, 40, false, false);
      PointerSet(10, c.moved ? 45 : 40, false, false);
      pointer.touchActive = c.touch ? 1 : 0;
      // Hovering is set directly on the record, so the highlight follows it only when the pointer
      // moved and is not touch input.
      Record()->hovered = Item("b");
      list->Update(16);
      EXPECT_EQ(Highlighted(), c.highlighted) << c.moved << c.touch;
   }
   // Cleared so the record does not still name an item of a list that TearDown destroys.
   Record()->hovered = nullptr;
}

TEST_F(DropDownListTest, AClickOutsideClosesAndAReleaseOnAnItemChooses)
{
   Build(3, 30);
   list->OpenSet(true);
   PointerSet(10, 40, true, false);
   Record()->hovered = Item("a");
   list->Update(16);
   EXPECT_TRUE(list->OpenCheck()) << "a press on an item";
   Record()->hovered = list;
   list->Update(16);
   EXPECT_TRUE(list->OpenCheck()) << "a press on the list itself";
   // The button is down now and was down on the frame before, so this is no new press and the list
   // stays open; the next frame's fresh press outside the list closes it.
   PointerSet(500, 500, true, true);
   Record()->hovered = nullptr;
   list->Update(16);
   EXPECT_TRUE(list->OpenCheck()) << "a button held from before is no click";
   PointerSet(500, 500, true, false);
   list->Update(16);
   EXPECT_FALSE(list->OpenCheck());

   list->OpenSet(true);
   // A release on an item of an open list chooses that item and closes the list, marked as made by
   // the user.
   Item("c")->OnRelease();
   EXPECT_FALSE(list->OpenCheck());
   EXPECT_EQ(NameOf(list->SelectionGet()), "c");
   ASSERT_FALSE(notices.empty());
   EXPECT_TRUE(notices.back().byUser);

   notices.clear();
   // The list is closed now, so this release must choose nothing.
   Item("a")->OnRelease();
   EXPECT_TRUE(notices.empty()) << "a closed list's items are not usable";
}

TEST_F(DropDownListTest, ADisabledListCloses)
{
   Build(3, 30);
   list->OpenSet(true);
   // The list closes on the next Update after it is disabled, not at once.
   list->EnabledSet(false);
   list->Update(16);
   EXPECT_FALSE(list->OpenCheck());
}

TEST_F(DropDownListTest, LuaHandlersHearQuotedNamesAndTheFlag)
{
   ASSERT_TRUE(ScriptManager::Init());
   // The GUI table must exist before the handlers can be defined as GUI.List fields.
   ASSERT_TRUE(ScriptManager::Execute("GUI = {}"));
   GUIManager::scriptingEnabled = 1;
   Build(0, 30);
   list->ItemAdd("plain", "P", DROP_DOWN_LIST_TEXT_PLAIN);
   list->ItemAdd("it\"em", "Q", DROP_DOWN_LIST_TEXT_PLAIN);
   ASSERT_TRUE(ScriptManager::Execute(
       "LuaVar.heard = '' "
       "function GUI.List.OnSelection(new, old, byUser) "
       "LuaVar.heard = LuaVar.heard .. string.format('S(%s,%s,%s)', tostring(new), tostring(old), "
       "tostring(byUser)) end "
       "function GUI.List.OnSelectionChange(new, old, byUser) "
       "LuaVar.heard = LuaVar.heard .. string.format('C(%s,%s,%s)', tostring(new), tostring(old), "
       "tostring(byUser)) end"));
   list->SelectionSetByName("plain", true);
   // The quote in the name must reach Lua unchanged, as the expected string shows; a null item
   // arrives as nil.
   list->SelectionSetByName("it\"em", false);
   // Choosing the selected item again calls only OnSelection, with the same name for new and old.
   list->SelectionSetByName("it\"em", true);
   list->SelectionClear();
   ASSERT_NE(ScriptManager::LuaVarGet("heard"), nullptr);
   EXPECT_STREQ(ScriptManager::LuaVarGet("heard"), "C(plain,nil,true)S(plain,nil,true)"
                                                   "C(it\"em,plain,false)S(it\"em,plain,false)"
                                                   "S(it\"em,it\"em,true)"
                                                   "C(nil,it\"em,false)S(nil,it\"em,false)");
   // The list is destroyed while scripting is still on, and before Lua is shut down; list is
   // cleared so TearDown has nothing left to destroy.
   WidgetDestroy(list);
   list = nullptr;
   GUIManager::scriptingEnabled = 0;
   ScriptManager::Deinit();
}

TEST_F(DropDownListTest, LayerFilesMakeListsByTypeName)
{
   // Registering makes the "DropDownList" type name usable in a layer's Children.
   DropDownListWidget::TypeRegister();
   ContainerWidget* holder = Make<ContainerWidget>(
       R"({"Children": [)" + ListSpec(30, R"("Type": "DropDownList", "Name": "Games",)") + "]}");
   list = dynamic_cast<DropDownListWidget*>(holder->ChildGetByName("Games"));
   ASSERT_NE(list, nullptr);
   EXPECT_EQ(list->ParentGet(), holder);
   // The list is a child of holder here, so it is cleared before holder is destroyed and TearDown
   // does not touch it.
   list = nullptr;
   WidgetDestroy(holder);
}

// Stands in for the log's message box: it writes the text to stderr, where EXPECT_DEATH looks for
// the message. The title and the error flag are ignored.
void StderrBox(const char* title, const char* text, bool error)
{
   (void)title;
   (void)error;
   std::fputs(text, stderr);
}

TEST_F(DropDownListTest, AMissingPartEndsTheProgram)
{
   // The "threadsafe" style runs the death statement in a freshly started copy of the test
   // program.
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const char* const parts[] = {"ScrollBox", "OpenButton", "ItemTemplate"};
   for (const char* part : parts)
   {
      ValuePointer spec = TextParse(ListSpec(30));
      // Replacing the part's object with a string leaves Init without that part, which must end
      // the program with the message below.
      spec->ItemStringSet(part, "not an object");
      std::string message =
          std::string("DropDownListWidget::Init -- Missing \"") + part + "\" for widget \"Broken\"";
      // The box function is set inside the statement, so only the dying process uses it; nothing
      // is freed, because the statement must end that process.
      EXPECT_DEATH(
          {
             LogMessageBoxFunctionSet(&StderrBox);
             DropDownListWidget* broken = MemoryNew<DropDownListWidget>(HEAP_DEFAULT);
             broken->Init("Broken", nullptr, spec.get());
          },
          message)
          << part;
   }
}
} // namespace
