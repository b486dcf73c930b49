// A new profile's first face, in the program brought up in-process on the built data: signed in
// from the profile menu over the main menu, the face creator opens by itself; a face made there
// and kept with Done is the one the main menu beneath shows once the creator has gone, the same
// face any later menu reads from the profile.
#include <gtest/gtest.h>

#include "app/FaceCreator.h"
#include "app/MainMenu.h"
#include "app/ProfileMenu.h"
#include "app/profile/PortraitWidget.h"
#include "app/profile/ProfileStore.h"
#include "core/Memory.h"
#include "gui/GUIManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LayerWidget.h"
#include "tests/app/ProgramInProcessTest.h"

namespace Corvale
{
namespace
{
// A face as a portrait widget shows it.
struct FaceShown
{
   i32 sprites[PORTRAIT_PART_COUNT] = {};
   Point2F positions[PORTRAIT_PART_COUNT];
   i32 skin = 0;
   i32 gender = 0;

   explicit FaceShown(PortraitWidget* portrait)
   {
      for (i32 part = 0; part < PORTRAIT_PART_COUNT; ++part)
      {
         sprites[part] = portrait->PartSpriteGet(part);
         positions[part] = portrait->PartPositionGet(part);
      }
      skin = portrait->skinType;
      gender = portrait->gender;
   }

   bool operator==(const FaceShown& other) const
   {
      for (i32 part = 0; part < PORTRAIT_PART_COUNT; ++part)
      {
         if (sprites[part] != other.sprites[part] || positions[part].x != other.positions[part].x ||
             positions[part].y != other.positions[part].y)
         {
            return false;
         }
      }
      return skin == other.skin && gender == other.gender;
   }
};

class NewProfileFaceTest : public ProgramInProcessTest
{
 protected:
   void SetUp() override
   {
      ProgramInProcessTest::SetUp();
      frameMs = 16;
   }

   static bool OpenAndStillCheck(Popup* popup)
   {
      return PopupManager::IndexGet(popup) >= 0 && !popup->ClosingCheck() && popup->layer &&
             !popup->layer->TransitionActiveCheck();
   }

   // What a menu entered from now on shows for the profile.
   static FaceShown ProfileFaceRead(const char* name)
   {
      PortraitWidget* fresh = MemoryNew<PortraitWidget>(HEAP_DEFAULT);
      fresh->InitWithoutSpecification(nullptr, nullptr);
      fresh->ProfilePortraitSet(name);
      const FaceShown face(fresh);
      fresh->Deinit();
      MemoryDelete(fresh);
      return face;
   }
};

TEST_F(NewProfileFaceTest, TheMainMenuShowsTheFaceKeptWithDoneAsSoonAsTheCreatorHasGone)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   PortraitWidget* shown =
       dynamic_cast<PortraitWidget*>(GUIManager::WidgetGetByPath("MainMenu.MenuPanel.ProfilePortrait"));
   ASSERT_NE(shown, nullptr);

   // A new profile signed in from the profile menu; the face creator follows the menu.
   PopupManager::Open(&profileMenu);
   ASSERT_TRUE(FramesUntil([] { return OpenAndStillCheck(&profileMenu); }));
   profileMenu.SignIn("Ada");
   profileMenu.Close(true);
   ASSERT_STREQ(profileCurrentName, "Ada");
   ASSERT_TRUE(FramesUntil([] { return OpenAndStillCheck(&faceCreator) && faceCreator.portrait; }));
   const FaceShown before(shown);

   // A face of his own, then Done; yes, keep it, as a new face.
   faceCreator.RandomFaceMake();
   faceCreator.portrait->PartSet(PORTRAIT_PART_EYEBROW_LEFT, -1);
   faceCreator.ExitRequest();
   MessageBoxPopup* question = nullptr;
   ASSERT_TRUE(FramesUntil(
       [&]
       {
          question =
              PopupManager::popups.count > 0
                  ? dynamic_cast<MessageBoxPopup*>(PopupManager::popups[PopupManager::popups.count - 1])
                  : nullptr;
          return question && OpenAndStillCheck(question);
       }))
       << "Done asks whether to keep the changed face";
   ASSERT_NE(question->onYes, nullptr);
   question->onYes(question, nullptr, question->onYesUserData);
   PopupManager::Close(question);
   ASSERT_TRUE(FramesUntil([] { return OpenAndStillCheck(&customFaceAddUpdatePopup); }));
   customFaceAddUpdatePopup.AddChoose();
   ASSERT_TRUE(FramesUntil(
       []
       {
          return PopupManager::IndexGet(&faceCreator) < 0 &&
                 PopupManager::IndexGet(&customFaceAddUpdatePopup) < 0;
       }));

   const FaceShown saved = ProfileFaceRead("Ada");
   ASSERT_FALSE(saved == before) << "the kept face differs from the one the menu showed first";
   EXPECT_TRUE(FaceShown(shown) == saved) << "the main menu still shows the face it came up with";
   EXPECT_EQ(GameStateManager::current, &mainMenu);
}
} // namespace
} // namespace Corvale
