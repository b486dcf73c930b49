// Tables: building rows from the template, the selection and its notices, keys with hold repeat,
// row paths, sorting by a column and the parts of a row.
#include "gui/widgets/TableWidget.h"

#include <cstdio>
#include <cstring>

#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "gui/GUIManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/StateContainerWidget.h"
#include "gui/widgets/TableColumnTitleButtonWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"

namespace Corvale
{
namespace
{
// The content's width while there is no row to measure.
constexpr float TABLE_EMPTY_CONTENT_WIDTH = 1.0f;
const u8 tableKeys[TABLE_KEY_COUNT] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_RETURN};

// This reads whether the key is down now, not whether it was just pressed; the hold trackers in
// Update turn this into one press and repeats.
bool KeyHeldCheck(u8 key)
{
   return keyboardState.current[key] != 0;
}

// A required part missing is a broken layer file: the program stops with the layer's name.
void RequiredObjectCheck(Widget* widget, const JSONValue* specification, const char* key, const char* what)
{
   if (specification->ItemGet(key)->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      return;
   }
   if (widget->NameGet())
   {
      ErrorPrintf("%s::Init -- Missing \"%s\"%s for widget \"%s\"\n", widget->TypeNameGet(), key, what,
                  widget->NameGet());
   }
   ErrorPrintf("%s::Init -- Missing \"%s\"%s\n", widget->TypeNameGet(), key, what);
}

template <class T> T* PartCreate(Widget* owner, const char* part)
{
   T* widget = MemoryNew<T>(HEAP_DEFAULT);
   if (!widget)
   {
      ErrorPrintf("%s::Init -- unable to allocate the \"%s\" of widget \"%s\"\n", owner->TypeNameGet(), part,
                  owner->NameGet() ? owner->NameGet() : "");
   }
   return widget;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Scroll box

void TableScrollBoxWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   // This is cleared before the base Init, which builds the clip container and the bars.
   columnsContainer = nullptr;
   ScrollBoxWidget::Init(widgetName, parentWidget, specification);
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }
   RequiredObjectCheck(this, specification, "Columns", "");
   ContainerWidget* columns = PartCreate<ContainerWidget>(this, "Columns");
   columns->Init("Columns", this, specification->ItemGet("Columns"));
   // The key "ClipContainer" is the name ScrollBoxWidget::Init gives its content container, so the
   // column headers come before the rows in the child order.
   ChildInsertBefore("ClipContainer", columns);
   columnsContainer = columns;
}

// ---------------------------------------------------------------------------------------------
// Row parts

void TableRowWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification,
                          TableWidget* owner)
{
   // The owner is set before the base Init, so parts built during it can already reach the table.
   table = owner;
   rowButton = nullptr;
   cells = nullptr;
   ContainerWidget::Init(widgetName, parentWidget, specification);
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }
   const JSONValue* item = specification->ItemGet("RowButton");
   // The row button is optional. Without it, a row has no selection highlight and no click
   // selection, and its cells fall back to the container's font.
   if (item->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      TableRowButtonWidget* button = PartCreate<TableRowButtonWidget>(this, "RowButton");
      button->Init("RowButton", this, item, owner);
      ChildAddLast(button);
      rowButton = button;
   }
   RequiredObjectCheck(this, specification, "Cells", " container");
   TableRowCellsContainerWidget* made = PartCreate<TableRowCellsContainerWidget>(this, "Cells");
   made->Init("Cells", this, specification->ItemGet("Cells"), owner);
   ChildAddLast(made);
   cells = made;
}

void TableRowCellsContainerWidget::Init(const char* widgetName, Widget* parentWidget,
                                        const JSONValue* specification, TableWidget* owner)
{
   // Set first: the cells build their Lua handler tables through it.
   table = owner;
   ContainerWidget::Init(widgetName, parentWidget, specification);
}

Font* TableRowCellsContainerWidget::FontGet()
{
   TableRowWidget* row = dynamic_cast<TableRowWidget*>(ParentGet());
   if (row && row->RowButtonGet())
   {
      // Cells use the row button's font, so their text matches the button they lie on.
      return row->RowButtonGet()->FontGet();
   }
   return ContainerWidget::FontGet();
}

char* TableRowCellsContainerWidget::EventHandlerTableBuild(i32 spareLength)
{
   if (!table)
   {
      if (NameGet())
      {
         ErrorPrintf("%s::EventHandlerTableBuild ancestor TableWidget not defined for widget \"%s\".",
                     TypeNameGet(), NameGet());
      }
      ErrorPrintf("%s::EventHandlerTableBuild ancestor TableWidget not defined.", TypeNameGet());
   }
   return table->EventHandlerTableBuild(spareLength);
}

void TableRowButtonWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification,
                                TableWidget* owner)
{
   // The owner stays null while the toggle initialises, so OnPress and OnDoubleClick cannot reach
   // the table until Init ends.
   table = nullptr;
   ToggleButtonWidget::Init(widgetName, parentWidget, specification);
   table = owner;
}

void TableRowButtonWidget::OnPress()
{
   // The plain press: the toggle's own press handling would answer to Lua and the owner.
   Widget::OnPress();
   // A hidden or disabled button still gets the plain press but selects nothing.
   if (VisibleCheck() && EnabledCheck() && table)
   {
      table->RowSelect(dynamic_cast<TableRowWidget*>(ParentGet()), true);
   }
}

void TableRowButtonWidget::OnDoubleClick()
{
   TableRowWidget* row = dynamic_cast<TableRowWidget*>(ParentGet());
   if (row && table)
   {
      table->OnRowDoubleClick(row);
   }
}

// ---------------------------------------------------------------------------------------------
// Table

void TableWidget::TypeRegister()
{
   GUIManager::WidgetTypeRegister("Table", &WidgetCreate<TableWidget>);
}

TableWidget::~TableWidget()
{
   // Only a table destroyed without its Deinit still owns its template here.
   MemoryDelete(rowTemplate);
   rowTemplate = nullptr;
}

void TableWidget::CallbacksClear()
{
   onEnterPress = nullptr;
   onEnterPressUserData = nullptr;
   onSelectionChange = nullptr;
   onSelectionChangeUserData = nullptr;
   onRowDoubleClick = nullptr;
   onRowDoubleClickUserData = nullptr;
}

void TableWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   selectedRow = nullptr;
   scrollBox = nullptr;
   // Freed first, so a second Init on the same table does not leak the previous template.
   MemoryDelete(rowTemplate);
   rowTemplate = nullptr;
   sortColumn = -1;
   sortAscending = 0;
   CallbacksClear();
   ContainerWidget::Init(widgetName, parentWidget, specification);
   ChildrenCapacitySet(children.count + 2);
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }

   RequiredObjectCheck(this, specification, "ScrollBox", "");
   TableScrollBoxWidget* box = PartCreate<TableScrollBoxWidget>(this, "ScrollBox");
   box->Init("ScrollBox", this, specification->ItemGet("ScrollBox"));
   ChildAddLast(box);
   scrollBox = box;

   RequiredObjectCheck(this, specification, "RowTemplate", "");
   // The table keeps its own copy of the template, from which every row is built; Deinit and the
   // destructor free it.
   rowTemplate = specification->ItemGet("RowTemplate")->Clone(HEAP_DEFAULT);
   if (!rowTemplate)
   {
      ErrorPrintf("%s::Init -- unable to copy the \"RowTemplate\" of widget \"%s\"\n", TypeNameGet(),
                  NameGet() ? NameGet() : "");
   }
   // One row built and dropped at once: a template without "Cells" stops the program while its
   // layer loads, not when the first row is added.
   RowAdd();
   // No row is selected yet, so this removal sends no selection notice.
   RowRemoveAt(0);

   bool flag;
   // The flag defaults to false when the key is absent.
   specification->BoolGet(&flag, "ShiftDownOnEnter", false);
   ShiftDownOnEnterSet(flag);

   for (HoldTracker& tracker : keyTrackers)
   {
      tracker = HoldTracker();
      // With fireOnStart, the first frame of a press acts at once, then repeats start after the
      // start delay and follow at each interval.
      tracker.fireOnStart = true;
      tracker.startDelay = HoldStartDelayGet();
      tracker.interval = HoldIntervalDurationGet();
   }
}

void TableWidget::Deinit()
{
   MemoryDelete(rowTemplate);
   rowTemplate = nullptr;
   ContainerWidget::Deinit();
   selectedRow = nullptr;
   scrollBox = nullptr;
   CallbacksClear();
}

void TableWidget::Update(u32 elapsed)
{
   ContainerWidget::Update(elapsed);

   i32 key = -1;
   // Without focus or input, key stays -1, so every tracker below is stepped as released and a
   // hold cannot carry over.
   if (InputAcceptableCheck() && FocusCheck() && scrollBox)
   {
      for (i32 i = 0; i < TABLE_KEY_COUNT && key < 0; i++)
      {
         // The first held key in tableKeys order wins. With Up and Down both down, only Up acts.
         if (KeyHeldCheck(tableKeys[i]))
         {
            key = i;
         }
      }
      // Alt+Enter belongs to the window (full screen), not to the table.
      if (key == TABLE_KEY_ENTER && (KeyHeldCheck(VK_LMENU) || KeyHeldCheck(VK_RMENU)))
      {
         key = -1;
      }
   }

   for (i32 i = 0; i < TABLE_KEY_COUNT; i++)
   {
      // Every tracker is stepped each frame. Step gives true only on the frames where its key
      // should act.
      if (!keyTrackers[i].Step(key == i, elapsed))
      {
         continue;
      }
      switch (i)
      {
      case TABLE_KEY_UP:
         SelectionMove(-1, false, true);
         break;
      case TABLE_KEY_DOWN:
         SelectionMove(1, false, true);
         break;
      case TABLE_KEY_PAGE_UP:
         // With no rows RowsPerPageGet gives 0, so the page keys keep the selection where it is.
         SelectionMove(-RowsPerPageGet(), false, true);
         break;
      case TABLE_KEY_PAGE_DOWN:
         SelectionMove(RowsPerPageGet(), false, true);
         break;
      default:
         // Enter is reported once per hold; the selection may keep moving while it is held.
         if (keyTrackers[i].count == 1)
         {
            OnEnterPress();
         }
         if (shiftDownOnEnter)
         {
            // Here the move wraps, so Enter on the last row selects the first. Each repeat of a
            // held Enter moves one row further.
            SelectionMove(1, true, true);
         }
         break;
      }
   }
}

ContainerWidget* TableWidget::RowsContainerGet()
{
   return scrollBox ? scrollBox->ClipContainerGet() : nullptr;
}

TableRowWidget* TableWidget::RowCreate(ContainerWidget* rowsParent)
{
   if (!rowTemplate)
   {
      return nullptr;
   }
   TableRowWidget* row = MemoryNew<TableRowWidget>(HEAP_DEFAULT);
   if (!row)
   {
      WarningPrintf("TableWidget::RowCreate -- unable to allocate a row of widget \"%s\"\n",
                    name ? name : "");
      return nullptr;
   }
   row->Init("Row", rowsParent, rowTemplate, this);
   return row;
}

bool TableWidget::RowAdd()
{
   ContainerWidget* rows = RowsContainerGet();
   if (!rows)
   {
      return false;
   }
   TableRowWidget* row = RowCreate(rows);
   if (!row)
   {
      return false;
   }
   rows->ChildAddLast(row);
   // Stacking starts at the new row, so the rows above keep their places. The width constant is
   // used while there is no row to measure.
   rows->ChildrenStack(rows->ChildCountGet() - 1, TABLE_EMPTY_CONTENT_WIDTH);
   return true;
}

void TableWidget::RowRemove(TableRowWidget* row)
{
   ContainerWidget* rows = RowsContainerGet();
   if (!row || !rows)
   {
      return;
   }
   if (row == selectedRow)
   {
      // The selection is cleared while the row is still in the container, so selectedRow never
      // names a removed row.
      SelectionClear();
   }
   // The index is read before removal, so the rows from that slot down are restacked to close the
   // gap.
   const i32 index = rows->ChildIndexGet(row);
   rows->ChildRemove(row);
   rows->ChildrenStack(index, TABLE_EMPTY_CONTENT_WIDTH);
}

bool TableWidget::RowRemoveAt(i32 index)
{
   TableRowWidget* row = RowGet(index);
   if (!row)
   {
      return false;
   }
   RowRemove(row);
   return true;
}

TableRowWidget* TableWidget::RowGet(i32 index)
{
   ContainerWidget* rows = RowsContainerGet();
   return rows ? dynamic_cast<TableRowWidget*>(rows->ChildGetAt(index)) : nullptr;
}

i32 TableWidget::RowIndexGet(TableRowWidget* row)
{
   ContainerWidget* rows = RowsContainerGet();
   return rows && row ? rows->ChildIndexGet(row) : -1;
}

i32 TableWidget::RowCountGet()
{
   ContainerWidget* rows = RowsContainerGet();
   return rows ? rows->ChildCountGet() : 0;
}

Widget* TableWidget::CellGet(i32 rowIndex, i32 columnIndex)
{
   TableRowWidget* row = RowGet(rowIndex);
   if (!row || !row->CellsGet())
   {
      return nullptr;
   }
   return row->CellsGet()->ChildGetAt(columnIndex);
}

void TableWidget::RowsLayout()
{
   if (ContainerWidget* rows = RowsContainerGet())
   {
      // The scroll box follows the new content size.
      rows->ChildrenStack(0, TABLE_EMPTY_CONTENT_WIDTH);
   }
}

void TableWidget::RowSelect(TableRowWidget* row, bool byUser)
{
   if (row != selectedRow)
   {
      TableRowWidget* old = selectedRow;
      selectedRow = row;
      // Both buttons are set before the notice, so handlers see the new highlight.
      if (old && old->RowButtonGet())
      {
         old->RowButtonGet()->OnSet(false);
      }
      if (row && row->RowButtonGet())
      {
         row->RowButtonGet()->OnSet(true);
      }
      OnSelectionChange(row, old, byUser);
   }
   else if (row && row->RowButtonGet())
   {
      // Selecting the row that is already selected sends no notice, but sets its button on again.
      row->RowButtonGet()->OnSet(true);
   }
   if (scrollBox && row)
   {
      // The row's box in the rows container's coordinates is its position plus its bounds' offset.
      // The row is scrolled into view even when the selection did not change.
      const Point2F at = row->PositionGet();
      const Box2F box = row->BoundsGet();
      scrollBox->ScrollToShow(at.x + box.x, at.y + box.y, box.width, box.height);
   }
}

bool TableWidget::SelectionSetByIndex(i32 index, bool byUser)
{
   TableRowWidget* row = RowGet(index);
   if (!row)
   {
      return false;
   }
   RowSelect(row, byUser);
   return true;
}

i32 TableWidget::SelectionGet()
{
   return selectedRow ? RowIndexGet(selectedRow) : -1;
}

void TableWidget::SelectionMove(i32 delta, bool wrap, bool byUser)
{
   const i32 count = RowCountGet();
   if (count <= 0)
   {
      return;
   }
   // With nothing selected, any move selects the first row, whatever the delta.
   i32 target = 0;
   const i32 current = SelectionGet();
   if (current >= 0)
   {
      // In 64 bits: a page step added to an index must not overflow.
      i64 moved = static_cast<i64>(current) + delta;
      if (wrap)
      {
         // The C++ remainder of a negative number is negative, hence the correction. With 10 rows,
         // 0 - 1 gives -1 and then 9, while 9 + 1 gives 0.
         moved %= count;
         if (moved < 0)
         {
            moved += count;
         }
      }
      else
      {
         // Without wrap, the move clamps to the ends. For example, 3 - 7 gives 0 and a page past
         // the end gives the last row.
         moved = moved < 0 ? 0 : (moved > count - 1 ? count - 1 : moved);
      }
      target = static_cast<i32>(moved);
   }
   SelectionSetByIndex(target, byUser);
}

i32 TableWidget::RowsPerPageGet()
{
   ScrollBoxClipContainerWidget* rows = scrollBox ? scrollBox->ClipContainerGet() : nullptr;
   return rows ? rows->PageStepGet() : 0;
}

void TableWidget::OnSelectionChange(TableRowWidget* newRow, TableRowWidget* oldRow, bool byUser)
{
   if (!RowsContainerGet())
   {
      return;
   }
   // Lua gets 1-based row numbers, with 0 for no row.
   const i32 newNumber = newRow ? RowIndexGet(newRow) + 1 : 0;
   const i32 oldNumber = oldRow ? RowIndexGet(oldRow) + 1 : 0;
   if (GUIManager::scriptingEnabled)
   {
      LuaEventCallf("OnSelectionChange", "%d,%d,%s", newNumber, oldNumber, byUser ? "true" : "false");
   }
   if (onSelectionChange)
   {
      onSelectionChange(newRow, oldRow, byUser, this, onSelectionChangeUserData);
   }
}

void TableWidget::OnEnterPress()
{
   LuaEventCallf("OnEnterPress", "");
   if (onEnterPress)
   {
      onEnterPress(this, onEnterPressUserData);
   }
}

void TableWidget::OnRowDoubleClick(TableRowWidget* row)
{
   if (!row)
   {
      return;
   }
   ContainerWidget* rows = dynamic_cast<ContainerWidget*>(row->ParentGet());
   if (rows)
   {
      // The number comes from the row's actual parent, as a 1-based index.
      LuaEventCallf("OnRowDoubleClick", "%d", rows->ChildIndexGet(row) + 1);
   }
   if (onRowDoubleClick)
   {
      onRowDoubleClick(row, this, onRowDoubleClickUserData);
   }
}

i32 TableWidget::EventRowIndexGet()
{
   ContainerWidget* rows = RowsContainerGet();
   if (!rows || !rows->EventSourceChildGet())
   {
      return -1;
   }
   // The row of the child that sourced the current event, or -1 when there is none.
   return rows->ChildIndexGet(rows->EventSourceChildGet());
}

Widget* TableWidget::DescendantGetByPath(const char* path)
{
   if (!path)
   {
      return nullptr;
   }
   const char* dot = std::strchr(path, '.');
   const size_t length = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
   char segment[64];
   // The first segment is copied into at most 63 characters. A longer segment is rejected below
   // because length then differs from kept.
   const size_t kept = length < sizeof(segment) - 1 ? length : sizeof(segment) - 1;
   std::memcpy(segment, path, kept);
   segment[kept] = 0;

   // "Row" and a number, and nothing more.
   i32 number = 0;
   i32 consumed = 0;
   // %n must reach the end of the segment, so "Row3" is accepted while "Row3x" and "Row" are not.
   if (length != kept || std::sscanf(segment, "Row%d%n", &number, &consumed) != 1 ||
       static_cast<size_t>(consumed) != kept)
   {
      WarningPrintf("%s::DescendantGetByPath -- Incorrect path for row of TableWidget \"%s\": %s\nThe "
                    "correct pattern is \"RowX\".\n",
                    TypeNameGet(), name ? name : "", segment);
      return nullptr;
   }
   // Row numbers are 1-based: "Row1" is index 0.
   TableRowWidget* row = RowGet(number - 1);
   if (!row || !dot)
   {
      return row;
   }
   // The part after the dot is looked up among the row's cells. For example, "Row2.Name" gives the
   // cell "Name" of the second row.
   return row->CellsGet() ? row->CellsGet()->DescendantGetByPath(dot + 1) : nullptr;
}

void TableWidget::SortByColumn(i32 column)
{
   // The same column flips the direction and a new column starts ascending. For example, column 2
   // ascending then SortByColumn(2) gives descending.
   Sort(column, column == sortColumn ? !sortAscending : true);
}

void TableWidget::ColumnStateSet(i32 column, const char* stateName)
{
   if (!scrollBox || !scrollBox->ColumnsContainerGet())
   {
      return;
   }
   StateContainerWidget* header =
       dynamic_cast<StateContainerWidget*>(scrollBox->ColumnsContainerGet()->ChildGetAt(column));
   if (header)
   {
      header->StateSetByName(stateName);
   }
}

void TableWidget::SortColumnSet(i32 column, bool ascending)
{
   // The previous header is reset only when the sort moves to another column.
   if (sortColumn != -1 && sortColumn != column)
   {
      ColumnStateSet(sortColumn, "Unsorted");
   }
   ColumnStateSet(column, ascending ? "Ascending" : "Descending");
   sortColumn = column;
   sortAscending = ascending ? 1 : 0;
}

void TableWidget::Sort(i32 column, bool ascending)
{
   SortColumnSet(column, ascending);

   ContainerWidget* rows = RowsContainerGet();
   if (rows && rows->ChildCountGet() > 0)
   {
      TableRowWidgetComparator* comparator =
          TableRowWidgetComparator::Create(CellGet(0, column), column, ascending);
      if (comparator)
      {
         rows->ChildrenSort(comparator);
         // The comparator is freed as soon as the sort ends.
         MemoryDelete(comparator);
      }
   }
   // The selection stays where it is and is not scrolled into view.
   RowsLayout();
}

bool TableWidget::OnSelectionChangeCallbackSet(const char* path, TableSelectionChangeCallback callback)
{
   if (!GUIManager::initialised)
   {
      return false;
   }
   TableWidget* table = dynamic_cast<TableWidget*>(GUIManager::WidgetGetByPath(path));
   if (!table)
   {
      return false;
   }
   table->onSelectionChange = callback;
   // This replaces any earlier callback and always clears its user data. It gives false before the
   // GUI is initialised or when the path does not name a table.
   table->onSelectionChangeUserData = nullptr;
   return true;
}
} // namespace Corvale
