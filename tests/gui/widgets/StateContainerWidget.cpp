// State containers: the first state from JSON, switching by child and by name, and what a switch
// reports to its callback.
#include "gui/widgets/StateContainerWidget.h"

#include <string>
#include <vector>

#include "tests/gui/WidgetTestSupport.h"

using namespace WidgetTest;

namespace
{
// One switch as seen by the callback: the name of the state entered and the name of the state
// left, with "nil" standing for no state.
struct StateContainerWidgetChange
{
   std::string entered;
   std::string left;
};

// The callback's data must point to a std::vector<StateContainerWidgetChange>. A null widget is
// recorded as "nil", so switches to and from no state can be compared as plain strings.
void ChangeRecord(Widget* newState, Widget* oldState, StateContainerWidget*, void* data)
{
   static_cast<std::vector<StateContainerWidgetChange>*>(data)->push_back(
       StateContainerWidgetChange{newState ? newState->NameGet() : "nil", oldState ? oldState->NameGet() : "nil"});
}

// A JSON fragment without braces: Pages wraps it in braces and appends its extra text, so that
// text must begin with a comma. The children come in the order Main, Options, About, so Shown
// always yields three pairs.
const char* const pages = R"("Children": [{"Type": "Container", "Name": "Main"},
                                          {"Type": "Container", "Name": "Options"},
                                          {"Type": "Container", "Name": "About"}])";

class StateContainerWidgetTest : public GUITest
{
 protected:
   StateContainerWidget* Pages(const std::string& extra, const char* name = "Pages")
   {
      // Each call makes a new container, and the caller destroys it with WidgetDestroy.
      return Make<StateContainerWidget>("{" + std::string(pages) + extra + "}", nullptr, name);
   }

   // Which children are shown and enabled, as a string of 1 and 0 pairs.
   static std::string Shown(StateContainerWidget* container)
   {
      std::string shown;
      // Each child adds its visible flag and then its enabled flag. For example, "001100" means
      // only the second child is visible and enabled.
      for (i32 i = 0; i < container->ChildCountGet(); i++)
      {
         Widget* child = container->ChildGetAt(i);
         shown += child->visible ? '1' : '0';
         shown += child->enabled ? '1' : '0';
      }
      return shown;
   }
};

// The cases cover no "State" (the first child is shown), a valid name (that child is shown), and
// an unknown name (a warning is logged and the first child is shown).
TEST_F(StateContainerWidgetTest, InitShowsTheNamedOrTheFirstChildOnly)
{
   LogCapture log;
   const struct
   {
      std::string extra;
      const char* name;
      const char* state;
      const char* shown;
      const char* warning;
   } cases[] = {
       {"", "Pages", "Main", "110000", nullptr},
       {R"(, "State": "Options")", "Pages", "Options", "001100", nullptr},
       {R"(, "State": "Help")", "Pages", "Main", "110000",
        "StateContainerWidget::Init -- Invalid \"State\" for widget \"Pages\".  \"Help\" is not a child.\n"},
   };
   for (const auto& c : cases)
   {
      // Clearing the log for each case makes sure the warning check only sees what this case
      // logged.
      log.text.clear();
      StateContainerWidget* container = Pages(c.extra, c.name);
      EXPECT_STREQ(container->StateNameGet(), c.state) << c.extra;
      EXPECT_EQ(Shown(container), c.shown) << c.extra;
      if (c.warning)
      {
         EXPECT_TRUE(log.Has(c.warning)) << log.text;
      }
      WidgetDestroy(container);
   }

   // A container with no children has no state to start in.
   StateContainerWidget* empty = Make<StateContainerWidget>("{}");
   EXPECT_EQ(empty->StateGet(), nullptr);
   WidgetDestroy(empty);
}

TEST_F(StateContainerWidgetTest, SwitchesReportEnteredAndLeftStatesOnce)
{
   StateContainerWidget* container = Pages("");
   std::vector<StateContainerWidgetChange> changes;
   container->stateChangeCallback = &ChangeRecord;
   container->stateChangeUserData = &changes;

   // The container starts in Main, so this switch records About as entered and Main as left.
   EXPECT_TRUE(container->StateSetByName("About"));
   EXPECT_EQ(Shown(container), "000011");
   // The same state again reports nothing.
   EXPECT_TRUE(container->StateSetByName("About"));
   // An unknown name fails and leaves About in place, as the next check shows.
   EXPECT_FALSE(container->StateSetByName("Help"));
   EXPECT_STREQ(container->StateNameGet(), "About");
   // Switching to no state hides and disables every child.
   container->StateSet(nullptr);
   EXPECT_EQ(Shown(container), "000000");
   EXPECT_EQ(container->StateNameGet(), nullptr);
   container->StateSet(container->ChildGetByName("Main"));

   // Only three switches were recorded, so the repeated About and the failed Help reported
   // nothing.
   ASSERT_EQ(changes.size(), 3u);
   EXPECT_EQ(changes[0].entered, "About");
   EXPECT_EQ(changes[0].left, "Main");
   EXPECT_EQ(changes[1].entered, "nil");
   EXPECT_EQ(changes[1].left, "About");
   EXPECT_EQ(changes[2].entered, "Main");
   EXPECT_EQ(changes[2].left, "nil");
   WidgetDestroy(container);
}

TEST_F(StateContainerWidgetTest, ARemovedStateIsForgotten)
{
   StateContainerWidget* container = Pages(R"(, "State": "Options")");
   // Removing the child and then destroying the removed widgets frees the child that was the
   // current state.
   ASSERT_TRUE(container->ChildRemove("Options"));
   GUIManager::RemovedWidgetsDestroy();
   EXPECT_EQ(container->StateGet(), nullptr);
   // The switch must not touch the freed child.
   EXPECT_TRUE(container->StateSetByName("Main"));
   // Only two children remain, so the string has four characters.
   EXPECT_EQ(Shown(container), "1100");
   WidgetDestroy(container);
}
} // namespace
