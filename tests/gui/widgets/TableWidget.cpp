// Tables: selection with its notices and scrolling, the keys with hold repeat, removing rows,
// row buttons, row paths, sorting by label and number columns through the title buttons, and
// the fatal missing parts.
#include "gui/widgets/TableWidget.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/gui/WidgetTestSupport.h"
#include "core/Log.h"
#include "core/ScriptManager.h"
#include "gui/state/FadeManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/StateContainerWidget.h"
#include "gui/widgets/TableColumnTitleButtonWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"

using namespace WidgetTest;

namespace
{
// A column header: one title button in each of its three states.
std::string Header(const std::string& name)
{
   // Builds a StateContainer named after the column. Its three states each hold a
   // TableColumnTitleButton named "Title". Unsorted comes first, so it is the starting state, and
   // TitleClick reaches the button through the path header.state.Title.
   std::string states;
   for (const char* state : {"Unsorted", "Ascending", "Descending"})
   {
      // A comma is added only between entries, never before the first one.
      states +=
          std::string(states.empty() ? "" : ",") + R"({"Type": "Container", "Name": ")" + state +
          R"(", "Children": [{"Type": "TableColumnTitleButton", "Name": "Title", "Bounds": "0|0|100|30"}]})";
   }
   return R"({"Type": "StateContainer", "Name": ")" + name + R"(", "Children": [)" + states + "]}";
}

// Name and Score columns over a content window 100 high with rows of the given height.
std::string TableSpec(int rowHeight = 20, const std::string& extra = "")
{
   // The table is 300 by 130 and the clip area starts below a 30-high header, which leaves a
   // content window 100 high. The row height is written into both the row bounds and the row
   // button bounds. The extra text goes right after the hold settings and must end with a comma.
   // The cells give CellGet column 0 for Name, 1 for Score and 2 for Go.
   const std::string height = std::to_string(rowHeight);
   return R"({"Bounds": "0|0|300|130", "HoldStartDelay": 300, "HoldIntervalDuration": 100, )" + extra + R"(
      "ScrollBox": {"Bounds": "0|0|300|130",
                    "Columns": {"Children": [)" +
          Header("NameHeader") + "," + Header("ScoreHeader") + R"(]},
                    "ClipContainer": {"ClipArea": "0|30|300|100"}},
      "RowTemplate": {"Bounds": "0|0|300|)" +
          height + R"(", "RowButton": {"Bounds": "0|0|300|)" + height + R"("},
                      "Cells": {"Children": [{"Type": "Label", "Name": "Name"},
                                             {"Type": "NumberLabel", "Name": "Score", "PositionOffset": "100|0"},
                                             {"Type": "PressButton", "Name": "Go", "PositionOffset": "200|0"}]}}})";
}

// One selection change, given as the new row index, the old row index and whether the user caused
// it. A missing row is given as -1, since that is what RowIndexGet returns for null in the tests
// below.
struct Notice
{
   int newIndex;
   int oldIndex;
   bool byUser;
   bool operator==(const Notice& other) const
   {
      return newIndex == other.newIndex && oldIndex == other.oldIndex && byUser == other.byUser;
   }
};

// Lets gtest print the differing entries when two Notice vectors do not match.
std::ostream& operator<<(std::ostream& out, const Notice& n)
{
   return out << "(" << n.newIndex << "," << n.oldIndex << "," << n.byUser << ")";
}

// A row that counts how often rows are placed and drawn, and draws nothing itself.
class CountedRowWidget : public TableRowWidget
{
 public:
   // Every placement of every row adds to a counter shared by all rows. Tests reset the counter
   // before each step they measure.
   void PositionSet(const Point2F& point) override
   {
      placements++;
      TableRowWidget::PositionSet(point);
   }
   void DrawBegin() override {}
   // Counts a draw without drawing anything, so the test needs no renderer.
   void Draw() override { draws++; }
   void DrawEnd() override {}
   // These counters are static, so they add up across all tables and tests until they are reset.
   static inline int placements = 0;
   static inline int draws = 0;
};

class CountedRowsTableWidget : public TableWidget
{
 public:
   // Overrides how the table makes rows, so every row that RowAdd creates is a CountedRowWidget.
   // Each one is set up from the table's rowTemplate under rowsParent, with this table as its
   // owner.
   TableRowWidget* RowCreate(ContainerWidget* rowsParent) override
   {
      CountedRowWidget* row = MemoryNew<CountedRowWidget>(HEAP_DEFAULT);
      row->Init("Row", rowsParent, rowTemplate, this);
      return row;
   }
};

class TableTest : public GUITest
{
 protected:
   void SetUp() override
   {
      GUITest::SetUp();
      // Clears the key state so that no key held in an earlier test still looks held.
      std::memset(&keyboardState, 0, sizeof(keyboardState));
      // Registers the cell and header types so that the JSON built by TableSpec can create them.
      LabelWidget::TypeRegister();
      NumberLabelWidget::TypeRegister();
      PressButtonWidget::TypeRegister();
      StateContainerWidget::TypeRegister();
      TableColumnTitleButtonWidget::TypeRegister();
      // A fade holds back keyboard input (see NoKeysWithoutFocusOrWhileInputIsHeldBack), so every
      // test starts with no fade.
      FadeManager::fading = 0;
   }

   void TearDown() override
   {
      // Focus is cleared before the table is destroyed, so the GUI manager does not keep pointing
      // at a freed widget.
      GUIManager::focus = nullptr;
      WidgetDestroy(table);
      std::memset(&keyboardState, 0, sizeof(keyboardState));
      FadeManager::fading = 0;
      GUITest::TearDown();
   }

   // A focused table with one row per name; a null name leaves the label without text, and the
   // scores count 0, 1, 2... unless given.
   void Build(const std::vector<const char*>& names, const std::vector<double>& scores = {},
              const std::string& extra = "", int rowHeight = 20)
   {
      // Each row's label gets its name, and its number label gets the given score or else its own
      // index. The callback turns the new and old rows into indices and appends them to notices.
      // Setting the focus on the table lets Update read keys.
      table = Make<TableWidget>(TableSpec(rowHeight, extra), nullptr, "Table");
      for (size_t i = 0; i < names.size(); i++)
      {
         ASSERT_TRUE(table->RowAdd());
         dynamic_cast<LabelWidget*>(table->CellGet(static_cast<i32>(i), 0))->TextSet(names[i]);
         dynamic_cast<NumberLabelWidget*>(table->CellGet(static_cast<i32>(i), 1))
             ->ValueSet(i < scores.size() ? scores[i] : static_cast<double>(i));
      }
      table->onSelectionChange =
          [](TableRowWidget* newRow, TableRowWidget* oldRow, bool byUser, TableWidget* owner, void* data)
      {
         static_cast<std::vector<Notice>*>(data)->push_back(
             {owner->RowIndexGet(newRow), owner->RowIndexGet(oldRow), byUser});
      };
      table->onSelectionChangeUserData = &notices;
      GUIManager::focus = table;
   }

   // The names of the rows from top to bottom, checking that they are stacked in that order.
   std::string Order()
   {
      std::string order;
      for (i32 i = 0; i < table->RowCountGet(); i++)
      {
         // The stacking check assumes rows 20 high, so Order only suits tables built with the
         // default row height.
         EXPECT_EQ(table->RowGet(i)->PositionGet().y, 20.0f * static_cast<float>(i));
         const char* text = dynamic_cast<LabelWidget*>(table->CellGet(i, 0))->TextGet();
         order += std::string(order.empty() ? "" : " ") + (text ? text : "-");
      }
      return order;
   }

   std::string HeaderState(const char* header)
   {
      auto* state = dynamic_cast<StateContainerWidget*>(
          table->scrollBox->ColumnsContainerGet()->ChildGetByName(header));
      // Returns "-" when the header is missing or has no current state.
      return state && state->StateNameGet() ? state->StateNameGet() : "-";
   }

   void TitleClick(const char* header)
   {
      // The path goes through the header's current state, for example "NameHeader.Unsorted.Title",
      // because each state holds its own title button.
      std::string path = std::string(header) + "." + HeaderState(header) + ".Title";
      auto* title = dynamic_cast<TableColumnTitleButtonWidget*>(
          table->scrollBox->ColumnsContainerGet()->DescendantGetByPath(path.c_str()));
      ASSERT_NE(title, nullptr) << path;
      // Calling OnClick directly sorts without any mouse input.
      title->OnClick();
   }

   // One frame in which only the given keys are held (pressed: they were up the frame before).
   void Frame(std::initializer_list<u8> keys, u32 elapsed = 16)
   {
      // Copying the current frame into the previous one first makes a key held in two frames in a
      // row count as held rather than newly pressed. Any key not listed is released.
      std::memcpy(keyboardState.previous, keyboardState.current, sizeof(keyboardState.current));
      std::memset(keyboardState.current, 0, sizeof(keyboardState.current));
      for (u8 key : keys)
      {
         keyboardState.current[key] = 1;
      }
      // The elapsed time, in milliseconds, is what drives the hold delay and the repeat interval.
      table->Update(elapsed);
   }

   TableWidget* table = nullptr;
   std::vector<Notice> notices;
};

TEST_F(TableTest, SelectionIsReportedOnceAndScrolledIntoView)
{
   ASSERT_TRUE(ScriptManager::Init());
   // The handler is defined under GUI.Table, so the GUI table must exist first.
   ASSERT_TRUE(ScriptManager::Execute("GUI = {}"));
   GUIManager::scriptingEnabled = 1;
   Build({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
   // The Lua handler receives indices one higher than the C++ callback, with 0 for no row: index 2
   // reaches Lua as 3.
   ASSERT_TRUE(ScriptManager::Execute("LuaVar.heard = '' function GUI.Table.OnSelectionChange(n, o, byUser) "
                                      "LuaVar.heard = LuaVar.heard .. string.format('(%d,%d,%s)', n, o, "
                                      "tostring(byUser)) end"));
   EXPECT_TRUE(table->SelectionSetByIndex(2, false));
   // Selecting the same row again only changes who caused it. No second notice is recorded, as the
   // three entries checked below show.
   EXPECT_TRUE(table->SelectionSetByIndex(2, true));
   EXPECT_TRUE(table->RowGet(2)->RowButtonGet()->OnGet());
   // Ten rows means index 10 is out of range: the call fails and nothing is reported.
   EXPECT_FALSE(table->SelectionSetByIndex(10, true));
   EXPECT_TRUE(table->SelectionSetByIndex(8, true));
   EXPECT_FALSE(table->RowGet(2)->RowButtonGet()->OnGet());
   EXPECT_TRUE(table->RowGet(8)->RowButtonGet()->OnGet());
   // Row 8 spans 160 to 180. The window is 100 high, so an offset of 80 brings the row's bottom
   // edge to the window's bottom edge.
   EXPECT_EQ(table->scrollBox->ContentOffsetGet().y, 80.0f) << "row 9 ends at 180, the window is 100 high";
   // Clearing the selection is reported with the old row and byUser set to false.
   table->SelectionClear();
   EXPECT_EQ(table->SelectionGet(), -1);
   EXPECT_STREQ(ScriptManager::LuaVarGet("heard"), "(3,0,false)(9,3,true)(0,9,false)");
   EXPECT_EQ(notices, (std::vector<Notice>{{2, -1, false}, {8, 2, true}, {-1, 8, false}}));
   WidgetDestroy(table);
   table = nullptr;
   GUIManager::scriptingEnabled = 0;
   ScriptManager::Deinit();
}

TEST_F(TableTest, KeysMoveTheSelection)
{
   Build({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
   // The window holds five rows of 20, and one row fewer than that makes a page of 4.
   EXPECT_EQ(table->RowsPerPageGet(), 4) << "100 / 20 - 1";
   Frame({VK_DOWN});
   EXPECT_EQ(table->SelectionGet(), 0) << "the first row when none was selected";
   // An empty frame releases the key, so the next frame is a fresh press rather than a hold.
   Frame({});
   // Page Down moves from row 0 by a page of 4, to row 4.
   Frame({VK_NEXT});
   EXPECT_EQ(table->SelectionGet(), 4);
   Frame({});
   Frame({VK_PRIOR});
   EXPECT_EQ(table->SelectionGet(), 0);
   Frame({});
   Frame({VK_UP});
   EXPECT_EQ(table->SelectionGet(), 0) << "Up on the first row stays";
   Frame({});
   table->SelectionSetByIndex(9, false);
   Frame({VK_DOWN});
   EXPECT_EQ(table->SelectionGet(), 9) << "Down on the last row stays";
   Frame({});
   // The last notice is still the programmatic switch to row 9, so the Down on the last row
   // reported nothing.
   EXPECT_TRUE(notices.back() == (Notice{9, 0, false}));

   // Only the first held key of Up, Down, Page Up, Page Down, Enter counts.
   table->SelectionSetByIndex(5, false);
   // From row 5 the selection goes to row 4, so Up is checked before Down.
   Frame({VK_DOWN, VK_UP});
   EXPECT_EQ(table->SelectionGet(), 4);
}

TEST_F(TableTest, HeldKeysRepeatAfterTheStartDelayThenEachInterval)
{
   Build({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
   table->SelectionSetByIndex(0, false);
   std::vector<int> seen;
   Frame({VK_DOWN});
   seen.push_back(table->SelectionGet());
   // The first frame is the press and moves to row 1. The held frames then add 100 ms each, and
   // the third one reaches the 300 ms start delay and moves to row 2. Each later 100 ms frame
   // moves one more row.
   for (int i = 0; i < 5; i++)
   {
      Frame({VK_DOWN}, 100);
      seen.push_back(table->SelectionGet());
   }
   EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 2, 3, 4})) << "at once, after 300 ms, then every 100 ms";
   // Moves caused by a held key are reported as made by the user.
   EXPECT_TRUE(notices.back().byUser);
}

TEST_F(TableTest, EnterIsReportedOncePerHoldAndCanMoveDown)
{
   // The "ShiftDownOnEnter" setting makes Enter also move the selection down one row.
   Build({"a", "b", "c"}, {}, R"("ShiftDownOnEnter": true,)");
   int enters = 0;
   table->onEnterPress = [](TableWidget*, void* data) { ++*static_cast<int*>(data); };
   table->onEnterPressUserData = &enters;
   table->SelectionSetByIndex(2, false);
   Frame({VK_RETURN});
   EXPECT_EQ(enters, 1);
   // Enter on row 2 of 3 wraps the selection around to row 0.
   EXPECT_EQ(table->SelectionGet(), 0) << "from the last row around to the first";
   // Holding for 100, 200, 300 and 400 ms gives repeats at 300 and 400, moving from row 0 to row
   // 2.
   for (int i = 0; i < 4; i++)
   {
      Frame({VK_RETURN}, 100);
   }
   EXPECT_EQ(enters, 1) << "a held Enter is one press";
   EXPECT_EQ(table->SelectionGet(), 2) << "while the selection moves on each repeat";
   Frame({});
   // Enter held together with either Alt key neither counts as a press nor moves the selection.
   // The empty frames before each one release Enter so that each is a fresh press.
   Frame({VK_RETURN, VK_LMENU});
   Frame({});
   Frame({VK_RETURN, VK_RMENU});
   EXPECT_EQ(enters, 1) << "Alt+Enter is the window's";
   EXPECT_EQ(table->SelectionGet(), 2);
}

TEST_F(TableTest, NoKeysWithoutFocusOrWhileInputIsHeldBack)
{
   Build({"a", "b", "c"});
   table->SelectionSetByIndex(0, false);
   // Three conditions are each tried in turn: no focus, a running fade, and a disabled table. Each
   // press is followed by a release, so that only the final press, made once all three are lifted,
   // moves the selection.
   GUIManager::focus = nullptr;
   Frame({VK_DOWN});
   Frame({});
   GUIManager::focus = table;
   FadeManager::fading = 1;
   Frame({VK_DOWN});
   Frame({});
   FadeManager::fading = 0;
   table->EnabledSet(false);
   Frame({VK_DOWN});
   Frame({});
   EXPECT_EQ(table->SelectionGet(), 0);
   table->EnabledSet(true);
   Frame({VK_DOWN});
   EXPECT_EQ(table->SelectionGet(), 1);
}

TEST_F(TableTest, RemovingRowsClearsOnlyTheirOwnSelection)
{
   Build({"a", "b", "c"});
   table->SelectionSetByIndex(1, true);
   // Removing a row below the selected one leaves the selected index unchanged.
   EXPECT_TRUE(table->RowRemoveAt(2));
   EXPECT_EQ(table->SelectionGet(), 1);
   // Index 5 does not exist among two rows, so the removal fails.
   EXPECT_FALSE(table->RowRemoveAt(5));
   // Removing the selected row clears the selection and reports it with byUser set to false.
   table->RowRemove(table->SelectedRowGet());
   EXPECT_EQ(table->SelectedRowGet(), nullptr);
   EXPECT_EQ(table->RowCountGet(), 1);
   // The clip container shrinks to the height of the one remaining row.
   EXPECT_EQ(table->scrollBox->ClipContainerGet()->BoundsGet().height, 20.0f);
   EXPECT_EQ(notices, (std::vector<Notice>{{1, -1, true}, {-1, 1, false}}));
   table->RowRemoveAt(0);
   // With no rows, the page holds no rows.
   EXPECT_EQ(table->scrollBox->ClipContainerGet()->BoundsGet().width, 1.0f) << "no rows: a content 1 wide";
   EXPECT_EQ(table->RowsPerPageGet(), 0);
   // Moving the selection in an empty table reports nothing, so the notice count stays at two.
   table->SelectionMove(1, true, true);
   EXPECT_EQ(notices.size(), 2u);
}

// Thousands of rows, as a Settings.json may list profiles: filling the table row by row or emptying
// it from the end places only the rows that come or go, not every row each time; a row removed in
// the middle moves only those below it; and a frame draws only the rows in the window.
TEST_F(TableTest, ThousandsOfRowsArePlacedOnceAndOnlyThoseInTheWindowDrawn)
{
   constexpr int count = 2000;
   // The table is kept in the fixture member, so TearDown destroys it.
   table = Make<CountedRowsTableWidget>(TableSpec(), nullptr, "Table");
   CountedRowWidget::placements = 0;
   for (int i = 0; i < count; i++)
   {
      ASSERT_TRUE(table->RowAdd());
   }
   // A row may be placed as it is made and once more where it lands: never by the thousand.
   EXPECT_LE(CountedRowWidget::placements, 2 * count);
   ContainerWidget* rows = table->RowsContainerGet();
   EXPECT_EQ(rows->BoundsGet().height, 20.0f * count);

   CountedRowWidget::placements = 0;
   ASSERT_TRUE(table->RowRemoveAt(count / 2));
   // Removing row 1000 of 2000 moves only rows 1001 to 1999 up, which is 999 placements.
   EXPECT_EQ(CountedRowWidget::placements, count / 2 - 1);
   for (i32 i = 0; i < table->RowCountGet(); i++)
   {
      ASSERT_EQ(table->RowGet(i)->PositionGet().y, 20.0f * static_cast<float>(i)) << i;
   }
   EXPECT_EQ(rows->BoundsGet().height, 20.0f * (count - 1));

   // The window is 100 high: five rows, and a sixth in part once scrolled by half a row.
   table->scrollBox->ContentOffsetSet(0.0f, 20.0f * 700 + 10.0f);
   CountedRowWidget::draws = 0;
   rows->Draw();
   EXPECT_EQ(CountedRowWidget::draws, 6);

   CountedRowWidget::placements = 0;
   while (table->RowCountGet() > 0)
   {
      ASSERT_TRUE(table->RowRemoveAt(table->RowCountGet() - 1));
   }
   // Removing rows from the end moves no remaining row.
   EXPECT_EQ(CountedRowWidget::placements, 0);
   // An empty rows container is 0 high and 1 wide, like the clip container of an empty table.
   EXPECT_EQ(rows->BoundsGet().height, 0.0f);
   EXPECT_EQ(rows->BoundsGet().width, 1.0f);
}

TEST_F(TableTest, RowButtonsSelectAndReportDoubleClicks)
{
   ASSERT_TRUE(ScriptManager::Init());
   ASSERT_TRUE(ScriptManager::Execute("GUI = {}"));
   GUIManager::scriptingEnabled = 1;
   Build({"a", "b", "c"});
   // The Go handler sits under the table's path by its cell name, so a cell's click reaches Lua by
   // that name whatever row it comes from.
   ASSERT_TRUE(ScriptManager::Execute(
       "LuaVar.heard = '' function GUI.Table.OnRowDoubleClick(n) LuaVar.heard = LuaVar.heard .. 'D' .. n end "
       "function GUI.Table.Go.OnClick() LuaVar.heard = LuaVar.heard .. 'G' end"));
   TableRowButtonWidget* button = table->RowGet(1)->RowButtonGet();
   // A press followed by a click selects the row and records one user notice.
   button->OnPress();
   button->OnClick();
   EXPECT_EQ(table->SelectionGet(), 1);
   EXPECT_TRUE(button->OnGet()) << "a click on the selected row leaves it shown as selected";
   // The double click reaches Lua with the 1-based row number, 2 for index 1, and does not change
   // the selection.
   button->OnDoubleClick();
   // Row paths are 1-based, so "Row3" is the row at index 2.
   auto* go = dynamic_cast<PressButtonWidget*>(table->DescendantGetByPath("Row3.Go"));
   ASSERT_NE(go, nullptr);
   go->OnClick();
   EXPECT_EQ(table->EventRowIndexGet(), 2) << "the row the cell's event came through";
   EXPECT_STREQ(ScriptManager::LuaVarGet("heard"), "D2G");
   EXPECT_EQ(notices, (std::vector<Notice>{{1, -1, true}}));
   WidgetDestroy(table);
   table = nullptr;
   GUIManager::scriptingEnabled = 0;
   ScriptManager::Deinit();
}

TEST_F(TableTest, PathsNameRowsAndTheirCells)
{
   Build({"a", "b", "c"});
   LogCapture log;
   // "Row2" is the row at index 1, and its "Score" cell is column 1.
   EXPECT_EQ(table->DescendantGetByPath("Row2.Score"), table->CellGet(1, 1));
   EXPECT_EQ(table->DescendantGetByPath("Row2"), table->RowGet(1));
   // Row0 and Row4 are out of range for three rows. They only give null, as does an unknown cell
   // name.
   EXPECT_EQ(table->DescendantGetByPath("Row0.Name"), nullptr);
   EXPECT_EQ(table->DescendantGetByPath("Row4.Name"), nullptr);
   EXPECT_EQ(table->DescendantGetByPath("Row1.Nothing"), nullptr);
   EXPECT_EQ(log.text, "") << "a missing row or cell only gives null";
   // Malformed row names give null and log an incorrect-path message. Only the messages for the
   // first two names are checked.
   for (const char* wrong : {"Rows.Name", "Row2x.Name", "row2.Name"})
   {
      EXPECT_EQ(table->DescendantGetByPath(wrong), nullptr) << wrong;
   }
   EXPECT_TRUE(log.Has("TableWidget::DescendantGetByPath -- Incorrect path for row of TableWidget \"Table\": "
                       "Rows\nThe correct pattern is \"RowX\".\n"));
   EXPECT_TRUE(log.Has("\"Table\": Row2x\n"));
}

TEST_F(TableTest, TitleClicksSortAndShowTheDirection)
{
   // Names b, c and a get scores 10, 9 and 100, so sorting by name and sorting by score give
   // opposite orders.
   Build({"b", "c", "a"}, {10, 9, 100});
   TitleClick("NameHeader");
   EXPECT_EQ(Order(), "a b c");
   EXPECT_EQ(HeaderState("NameHeader"), "Ascending");
   TitleClick("NameHeader");
   EXPECT_EQ(Order(), "c b a");
   EXPECT_EQ(HeaderState("NameHeader"), "Descending");
   // A third click goes back to ascending: after the first click the header switches between
   // Ascending and Descending.
   TitleClick("NameHeader");
   EXPECT_EQ(Order(), "a b c");
   TitleClick("ScoreHeader");
   // Sorting by score sets the name header back to Unsorted, as the next checks show.
   EXPECT_EQ(Order(), "c b a") << "9, 10, 100 by value";
   EXPECT_EQ(HeaderState("ScoreHeader"), "Ascending");
   EXPECT_EQ(HeaderState("NameHeader"), "Unsorted");
   TitleClick("ScoreHeader");
   EXPECT_EQ(Order(), "a b c");
}

TEST_F(TableTest, LabelsCompareByteByByteAndKeepTheOrderOfEqualsAndMissingTexts)
{
   const struct
   {
      std::vector<const char*> names;
      bool ascending;
      const char* expected;
   } cases[] = {
       {{"10", "9", "100"}, true, "10 100 9"},           {{"x", "B", "a"}, true, "B a x"},
       {{"\xC3\xA9", "z", "e"}, true, "e z \xC3\xA9"},   {{nullptr, "b", nullptr, "a"}, true, "a b - -"},
       {{nullptr, "b", nullptr, "a"}, false, "b a - -"},
   };
   for (const auto& c : cases)
   {
      Build(c.names);
      table->Sort(0, c.ascending);
      EXPECT_EQ(Order(), c.expected);
      WidgetDestroy(table);
      table = nullptr;
   }

   // Rows equal by the column keep their order in both directions: the scores tell them apart.
   Build({"k", "k", "j", "k"}, {1, 2, 3, 4});
   for (bool ascending : {true, false})
   {
      table->Sort(0, ascending);
      std::string scores;
      for (i32 i = 0; i < table->RowCountGet(); i++)
      {
         scores +=
             std::to_string(static_cast<int>(dynamic_cast<NumberLabelWidget*>(table->CellGet(i, 1))->value));
      }
      EXPECT_EQ(scores, ascending ? "3124" : "1243");
   }
}

TEST_F(TableTest, HeadersSwitchWithoutRowsAndOtherCellsOnlyRestack)
{
   // With no rows, title clicks still move the header through its states.
   Build({});
   TitleClick("ScoreHeader");
   EXPECT_EQ(HeaderState("ScoreHeader"), "Ascending");
   TitleClick("ScoreHeader");
   EXPECT_EQ(HeaderState("ScoreHeader"), "Descending");
   // The next Build replaces the table pointer, so TearDown destroys only the second table.
   WidgetDestroy(table);

   Build({"b", "a"});
   table->SelectionSetByIndex(0, false);
   table->scrollBox->ContentOffsetSet(0.0f, 10.0f);
   // Column 2 holds the Go buttons, so this sort leaves the order as it was.
   table->Sort(2, true);
   EXPECT_EQ(Order(), "b a") << "a button column is not sorted";
   table->Sort(0, true);
   EXPECT_EQ(Order(), "a b");
   EXPECT_EQ(table->SelectionGet(), 1) << "the selection moves with its row";
   EXPECT_EQ(table->scrollBox->ContentOffsetGet().y, 10.0f) << "and is not scrolled into view";
}

// A title button placed wrongly, or with no table, logs what it could not find and never reorders
// the rows.
TEST_F(TableTest, AMisplacedTitleButtonLogsAndOnlyRestacks)
{
   Build({"b", "a"});
   LogCapture log;
   // One level too deep: inside a container within a header state.
   auto* state = dynamic_cast<ContainerWidget*>(
       table->scrollBox->ColumnsContainerGet()->DescendantGetByPath("NameHeader.Unsorted"));
   // Putting the title inside Inner places it one level below a header state, so the lookup of its
   // ancestors finds neither the column nor the table.
   ContainerWidget* inner = Make<ContainerWidget>("{}", state, "Inner");
   state->ChildAddLast(inner);
   TableColumnTitleButtonWidget* title =
       Make<TableColumnTitleButtonWidget>(R"({"Bounds": "0|0|10|10"})", inner, "Stray");
   inner->ChildAddLast(title);
   title->OnClick();
   EXPECT_TRUE(log.Has(
       "TableColumnTitleButtonWidget::AncestorsCache -- Can't find corresonding column for \"Stray\""));
   EXPECT_TRUE(log.Has(
       "TableColumnTitleButtonWidget::AncestorsCache -- Can't find corresonding TableWidget for \"Stray\""));
   EXPECT_EQ(Order(), "b a");

   // A title with no parent and no name gets the placement message, which uses the type name.
   TableColumnTitleButtonWidget* alone = Make<TableColumnTitleButtonWidget>("{}", nullptr, nullptr);
   alone->OnClick();
   // An unnamed widget is named after its type.
   EXPECT_TRUE(log.Has("TableColumnTitleButtonWidget::AncestorsCache -- Incorrect placement of "
                       "\"TableColumnTitleButtonWidget\" in a TableWidget's tree of widgets."));
   WidgetDestroy(alone);

   // A title whose table is found but not its column sorts by no column: the rows only restack.
   table->RowGet(0)->PositionSet(Point2F{0.0f, 55.0f});
   TableColumnTitleButtonWidget* noColumn = Make<TableColumnTitleButtonWidget>("{}", nullptr, "NoColumn");
   // Marking the ancestors as cached and setting the table directly skips the lookup and leaves
   // the title without a column.
   noColumn->ancestorsCached = 1;
   noColumn->table = table;
   noColumn->OnClick();
   EXPECT_EQ(Order(), "b a");
   EXPECT_EQ(table->sortColumn, -1);
   WidgetDestroy(noColumn);
}

TEST_F(TableTest, RowsLowerThanAUnitPageByOne)
{
   // A row height of 0 still gives a page of one row.
   Build({"a", "b"}, {}, "", 0);
   EXPECT_EQ(table->RowsPerPageGet(), 1);
}

TEST_F(TableTest, OnlyTablesTakeASelectionCallbackByPath)
{
   // Registering the type lets "Type": "Table" appear in JSON.
   TableWidget::TypeRegister();
   ContainerWidget* holder =
       Make<ContainerWidget>(R"({"Children": [)" + TableSpec(20, R"("Type": "Table", "Name": "Styles",)") +
                             R"(, {"Type": "Label", "Name": "Other"}]})");
   ContainerWidget* root = GUIManager::root;
   // Swapping the GUI root lets the lookup by path find the widgets in holder. The original root
   // is restored before holder is destroyed.
   GUIManager::root = holder;
   auto heard = [](TableRowWidget*, TableRowWidget*, bool, TableWidget*, void*) {};
   EXPECT_TRUE(TableWidget::OnSelectionChangeCallbackSet("Styles", heard));
   // "Other" is a label, not a table, and "Missing" does not exist, so both calls fail.
   EXPECT_FALSE(TableWidget::OnSelectionChangeCallbackSet("Other", heard));
   EXPECT_FALSE(TableWidget::OnSelectionChangeCallbackSet("Missing", heard));
   auto* styles = dynamic_cast<TableWidget*>(holder->ChildGetByName("Styles"));
   ASSERT_NE(styles, nullptr);
   EXPECT_NE(styles->onSelectionChange, nullptr);
   EXPECT_TRUE(styles->CanHaveFocusGet()) << "a table takes the focus unless told not to";
   EXPECT_EQ(styles->RowCountGet(), 0) << "the trial row is gone";
   GUIManager::root = root;
   WidgetDestroy(holder);
}

// Replaces the message box by writing its text to stderr, where EXPECT_DEATH matches the expected
// message.
void TableWidgetStderrBox(const char* title, const char* text, bool error)
{
   (void)title;
   (void)error;
   std::fputs(text, stderr);
}

TEST_F(TableTest, AMissingPartEndsTheProgram)
{
   // The threadsafe style runs each death case in a fresh process.
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const struct
   {
      const char* path;
      const char* message;
   } cases[] = {
       {"ScrollBox", "TableWidget::Init -- Missing \"ScrollBox\" for widget \"Broken\""},
       {"RowTemplate", "TableWidget::Init -- Missing \"RowTemplate\" for widget \"Broken\""},
       {"ScrollBox.Columns", "TableScrollBoxWidget::Init -- Missing \"Columns\" for widget \"ScrollBox\""},
       {"RowTemplate.Cells", "TableRowWidget::Init -- Missing \"Cells\" container for widget \"Row\""},
   };
   for (const auto& c : cases)
   {
      // Each case parses a fresh spec and replaces one part with a string. A dotted path goes down
      // one level first: "ScrollBox.Columns" replaces Columns inside ScrollBox.
      ValuePointer spec = TextParse(TableSpec());
      std::string path = c.path;
      JSONValue* holder = spec.get();
      size_t dot = path.find('.');
      if (dot != std::string::npos)
      {
         holder = holder->ItemGet(path.substr(0, dot).c_str());
         path = path.substr(dot + 1);
      }
      holder->ItemStringSet(path.c_str(), "not an object");
      EXPECT_DEATH(
          {
             LogMessageBoxFunctionSet(&TableWidgetStderrBox);
             TableWidget* broken = MemoryNew<TableWidget>(HEAP_DEFAULT);
             broken->Init("Broken", nullptr, spec.get());
          },
          c.message)
          << c.path;
   }
}
} // namespace
