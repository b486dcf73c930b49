// Window, display-mode and virtual-area logic of the screen, independent of the renderer.
#include "platform/window/ScreenCommon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Allocator.h"
#include "core/Event.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseManager.h"
#include "platform/input/PlatformKeys.h"
#include "platform/window/ScreenshotWriter.h"

namespace Corvale
{
u8 deltaResetFlag = 0;

namespace
{
// Intersection of two boxes when they overlap strictly.
template <class Box> bool BoxesIntersect(const Box& a, const Box& b, Box* out)
{
   // Each edge is the inner one of the two boxes. Boxes that only touch (right == left) count as
   // not overlapping, and out is left unwritten then. For example, {0,0,10,10} and {5,5,10,10}
   // give {5,5,5,5}.
   const auto left = std::max(a.x, b.x);
   const auto top = std::max(a.y, b.y);
   const auto right = std::min(a.x + a.width, b.x + b.width);
   const auto bottom = std::min(a.y + a.height, b.y + b.height);
   if (right <= left || bottom <= top)
   {
      return false;
   }
   out->x = left;
   out->y = top;
   out->width = right - left;
   out->height = bottom - top;
   return true;
}
} // namespace

bool ScreenCommon::PreparedAreaEnabledCheck() const
{
   // The flag that counts follows WindowedCheck: the windowed flag applies while no display mode
   // is changed and no desktop override is set, and the full-screen flag applies otherwise.
   return WindowedCheck() ? preparedAreaWindowedEnabled != 0 : preparedAreaFullscreenEnabled != 0;
}

bool ScreenCommon::AspectCorrectionCheck() const
{
   // Letterboxing applies only with aspect mode 1, and only once the screen is not plainly
   // windowed, that is after a display-mode change or under a desktop override.
   return aspectMode == 1 && !WindowedCheck();
}

PlatformRect ScreenCommon::VirtualAreaGet() const
{
   // A windowed screen with the prepared area enabled shows the whole prepared area, which may
   // start left of or above the virtual origin. Otherwise only the virtual size is filled in.
   if (WindowedCheck() && preparedAreaWindowedEnabled)
   {
      return preparedArea;
   }
   PlatformRect area;
   area.width = virtualWidth;
   area.height = virtualHeight;
   return area;
}

void ScreenCommon::DesktopSizeGet(i32* width, i32* height)
{
   // The platform is asked once and the answer is cached. SettingsApply fills the cache itself
   // under a desktop override, so no platform query is made then.
   if (!desktopSizeKnown)
   {
      PlatformDisplayMode desktop;
      if (!PlatformDesktopModeGet(&desktop))
      {
         ErrorPrintf("Failed to get desktop display settings.\n");
      }
      // A zero size is logged but still cached, so callers such as AspectScaleGet check for zero
      // themselves.
      if (desktop.width == 0 || desktop.height == 0)
      {
         ErrorPrintf("Invalid desktop resolution: %dx%d.\n", desktop.width, desktop.height);
      }
      desktopWidth = desktop.width;
      desktopHeight = desktop.height;
      desktopSizeKnown = 1;
   }
   *width = desktopWidth;
   *height = desktopHeight;
}

void ScreenCommon::DisplayModesGet(Table<DisplayMode>* modes)
{
   PlatformDisplayMode desktop;
   if (!PlatformDesktopModeGet(&desktop))
   {
      ErrorPrintf("Failed to get desktop display settings.\n");
   }
   PlatformDisplayMode setting;
   for (i32 index = 0; PlatformDisplayModeGet(index, &setting); ++index)
   {
      // Only 32-bit modes at the desktop's own non-zero refresh rate and orientation are kept, so
      // a switch never changes the refresh rate or the rotation. Each kept mode carries its
      // platform index for DisplayModeApply.
      if (setting.bitsPerPixel != 32 || setting.refreshRate == 0 || desktop.refreshRate == 0 ||
          setting.refreshRate != desktop.refreshRate || setting.orientation != desktop.orientation)
      {
         continue;
      }
      DisplayMode mode;
      mode.index = index;
      mode.width = setting.width;
      mode.height = setting.height;
      modes->Insert(mode, modes->count);
   }
   // The desktop's own mode goes last, under DISPLAY_MODE_DESKTOP, and only when the desktop is
   // 32-bit. It may repeat the size of a mode already listed.
   if (desktop.bitsPerPixel == 32)
   {
      DisplayMode mode;
      mode.index = DISPLAY_MODE_DESKTOP;
      mode.width = desktop.width;
      mode.height = desktop.height;
      modes->Insert(mode, modes->count);
   }
}

void ScreenCommon::VisibleAreaUpdate()
{
   if (WindowedCheck() && preparedAreaWindowedEnabled)
   {
      visibleAreaBox = preparedArea;
      visibleArea = Box2F{static_cast<float>(preparedArea.x), static_cast<float>(preparedArea.y),
                          static_cast<float>(preparedArea.width), static_cast<float>(preparedArea.height)};
      return;
   }
   VisibleAreaCompute();
}

void ScreenCommon::SettingsApply(const ScreenSettings& settings)
{
   heapId = settings.heapId;
   // The screen starts as focused. WindowMessageHandle raises OnOSFocusGain only when the count
   // climbs back to 1 after a MESSAGE_KILLFOCUS took it to 0.
   focusCount = 1;
   virtualWidth = settings.width;
   virtualHeight = settings.height;
   aspectMode = settings.aspectMode;
   scissorDisabled = settings.scissorDisabled;
   windowProcedure = settings.windowProcedure;
   fullscreen = settings.fullscreen;
   desktopOverride = settings.desktopOverride;
   preparedAreaWindowedEnabled = settings.preparedAreaWindowedEnabled;
   preparedAreaFullscreenEnabled = settings.preparedAreaFullscreenEnabled;
   screenshotKey = settings.screenshotKey;
   cursorHide = settings.cursorHide;
   cursorClipMode = settings.cursorClipMode;
   displayModeChanged = 0;
   displayModeIndex = -1;
   displayModeFound = 0;
   multisampleLevel = 0;
   cursorShown = 1;
   cursorInside = 1;
   cursorClipped = 0;
   screenshotRequested = 0;

   // The prepared area always holds the whole virtual area.
   const i32 x = std::min(settings.preparedArea[0], 0);
   const i32 y = std::min(settings.preparedArea[1], 0);
   preparedArea.x = x;
   preparedArea.y = y;
   // The width runs from the clamped x to whichever right edge lies further out. With a virtual
   // size of 1024x768 and a prepared area of {-100, 0, 1200, 700}: x = -100, width = max(1100,
   // 1024) + 100 = 1200, height = max(700, 768) - 0 = 768.
   preparedArea.width = std::max(x + settings.preparedArea[2], virtualWidth) - x;
   preparedArea.height = std::max(y + settings.preparedArea[3], virtualHeight) - y;

   // An override stands in for the desktop size and forces windowed mode; below, the window also
   // takes that size in both modes.
   if (desktopOverride)
   {
      desktopWidth = settings.desktopOverrideSize[0];
      desktopHeight = settings.desktopOverrideSize[1];
      desktopSizeKnown = 1;
      fullscreen = 0;
   }
   else
   {
      // Display orientation cannot be preferred on Linux; the desktop is taken as it is.
      DesktopSizeGet(&desktopWidth, &desktopHeight);
   }

   if (desktopOverride)
   {
      windowedWidth = settings.desktopOverrideSize[0];
      windowedHeight = settings.desktopOverrideSize[1];
      fullscreenWidth = windowedWidth;
      fullscreenHeight = windowedHeight;
   }
   else
   {
      // Without an override the window opens at the prepared area's own size when that area is
      // enabled, else at the virtual size. The full-screen size starts as the virtual size and is
      // replaced by the chosen mode's size.
      windowedWidth = preparedAreaWindowedEnabled ? settings.preparedArea[2] : virtualWidth;
      windowedHeight = preparedAreaWindowedEnabled ? settings.preparedArea[3] : virtualHeight;
      fullscreenWidth = virtualWidth;
      fullscreenHeight = virtualHeight;
   }

   DisplayMode mode;
   // A mode is chosen even when starting windowed, so that a later FullscreenSet has one;
   // displayModeFound gates that switch.
   if (DisplayModeChoose(&mode))
   {
      displayModeIndex = mode.index;
      displayModeFound = 1;
      fullscreenWidth = mode.width;
      fullscreenHeight = mode.height;
      clientWidth = fullscreen ? fullscreenWidth : windowedWidth;
      clientHeight = fullscreen ? fullscreenHeight : windowedHeight;
   }
   else
   {
      if (fullscreen)
      {
         WarningPrintf("Unable to find suitable display mode\n");
         fullscreen = 0;
      }
      clientWidth = windowedWidth;
      clientHeight = windowedHeight;
   }
}

void ScreenCommon::AspectScaleGet(float* sx, float* sy)
{
   *sx = 1.0f;
   *sy = 1.0f;
   i32 width = 0, height = 0;
   DesktopSizeGet(&width, &height);
   // With any zero size the scale stays 1:1, which also keeps the divisions below from dividing by
   // zero.
   if (virtualHeight == 0 || width == 0 || height == 0)
   {
      return;
   }
   // r compares the virtual aspect with the desktop's, and only the relatively wider axis is
   // shrunk. Virtual 1024x768 on a 1920x1080 desktop: r = 1.333 / 1.778 = 0.75, s = 1, so sx =
   // 0.75 and sy = 1, giving bars at the sides. Virtual 1920x1080 on 1280x1024: r = 1.422 = s, so
   // sx = 1 and sy = 0.703, giving bars above and below.
   const float r = (static_cast<float>(virtualWidth) / static_cast<float>(virtualHeight)) /
                   (static_cast<float>(width) / static_cast<float>(height));
   const float s = std::max(1.0f, r);
   *sx = r / s;
   *sy = 1.0f / s;
}

bool ScreenCommon::DisplayModeChoose(DisplayMode* chosen)
{
   i32 wantedWidth = virtualWidth;
   i32 wantedHeight = virtualHeight;
   i32 width = 0, height = 0;
   DesktopSizeGet(&width, &height);
   // Under aspect correction the wanted mode is the virtual size divided by the scale, so the
   // letterboxed picture keeps its virtual pixel size: 1024x768 with sx = 0.75 wants 1365x768.
   if (aspectMode == 1)
   {
      float sx, sy;
      AspectScaleGet(&sx, &sy);
      if (sx != 0.0f && sy != 0.0f)
      {
         wantedWidth = static_cast<i32>(static_cast<float>(virtualWidth) / sx);
         wantedHeight = static_cast<i32>(static_cast<float>(virtualHeight) / sy);
      }
   }
   Table<DisplayMode> modes(allocatorTemp);
   DisplayModesGet(&modes);
   const DisplayMode* smallest = nullptr;
   const DisplayMode* largest = nullptr;
   for (i32 i = 0; i < modes.count; ++i)
   {
      const DisplayMode& mode = modes[i];
      // Modes larger than the desktop are never chosen. Among the rest, the smallest area that
      // covers the wanted size wins; if none covers it, the largest fitting mode is used.
      if (mode.width > width || mode.height > height)
      {
         continue;
      }
      const i64 area = static_cast<i64>(mode.width) * mode.height;
      if (!largest || area > static_cast<i64>(largest->width) * largest->height)
      {
         largest = &mode;
      }
      if (mode.width >= wantedWidth && mode.height >= wantedHeight &&
          (!smallest || area < static_cast<i64>(smallest->width) * smallest->height))
      {
         smallest = &mode;
      }
   }
   // The pointers point into the temporary list, so the chosen entry is copied out before the list
   // goes away.
   const DisplayMode* result = smallest ? smallest : largest;
   if (!result)
   {
      return false;
   }
   *chosen = *result;
   return true;
}

bool ScreenCommon::DisplayModeApply()
{
   // A mode is applied once per change. A second call while the mode is changed, or a call when
   // SettingsApply found no mode, does nothing and returns false.
   if (displayModeChanged || !displayModeFound)
   {
      return false;
   }
   PlatformDisplayMode mode;
   // The desktop entry has no platform index, so its settings are read from the desktop mode.
   if (displayModeIndex == DISPLAY_MODE_DESKTOP)
   {
      if (!PlatformDesktopModeGet(&mode))
      {
         ErrorPrintf("Failed to get selected display settings.\n");
      }
   }
   else if (!PlatformDisplayModeGet(displayModeIndex, &mode))
   {
      ErrorPrintf("Failed to get selected display settings.\n");
   }
   if (window.CreatedCheck() && !window.FullscreenModeSet(&mode))
   {
      ErrorPrintf("Failed to change display settings.  Error code: %d\n", -1);
   }
   // Setting displayModeChanged makes WindowedCheck false, which brings in aspect correction and
   // the full-screen prepared-area flag.
   displayModeChanged = 1;
   return true;
}

void ScreenCommon::DisplayModeRestore()
{
   if (displayModeChanged)
   {
      // A null mode returns the display to the desktop mode; nothing happens unless a mode was
      // applied.
      window.FullscreenModeSet(nullptr);
      displayModeChanged = 0;
   }
}

void ScreenCommon::VisibleAreaCompute()
{
   // The visible area is the virtual area divided by the aspect scale and centred on it. With
   // 1024x768 and sx = 0.75: w = 1365.33 and x = (1024 - 1365.33) / 2 = -170.67.
   float w = static_cast<float>(virtualWidth);
   float h = static_cast<float>(virtualHeight);
   if (AspectCorrectionCheck())
   {
      float sx, sy;
      AspectScaleGet(&sx, &sy);
      if (sx != 0.0f && sy != 0.0f)
      {
         w = static_cast<float>(virtualWidth) / sx;
         h = static_cast<float>(virtualHeight) / sy;
      }
   }
   visibleArea.x = (static_cast<float>(virtualWidth) - w) / 2.0f;
   visibleArea.y = (static_cast<float>(virtualHeight) - h) / 2.0f;
   visibleArea.width = w;
   visibleArea.height = h;
   // The integer box takes the whole pixels inside the float box, with edges rounded inwards: x =
   // ceil(-170.67) = -170, the right edge is floor(1194.67) = 1194, and the width is 1364.
   visibleAreaBox.x = static_cast<i32>(std::ceil(visibleArea.x));
   visibleAreaBox.y = static_cast<i32>(std::ceil(visibleArea.y));
   visibleAreaBox.width = static_cast<i32>(std::floor(visibleArea.x + visibleArea.width)) - visibleAreaBox.x;
   visibleAreaBox.height =
       static_cast<i32>(std::floor(visibleArea.y + visibleArea.height)) - visibleAreaBox.y;
}

Box2F ScreenCommon::PreparedAreaVisibleGet() const
{
   const Box2F prepared{static_cast<float>(preparedArea.x), static_cast<float>(preparedArea.y),
                        static_cast<float>(preparedArea.width), static_cast<float>(preparedArea.height)};
   Box2F result;
   // When the prepared and visible areas do not overlap, the whole virtual area is returned
   // instead.
   if (!BoxesIntersect(prepared, visibleArea, &result))
   {
      result = Box2F{0.0f, 0.0f, static_cast<float>(virtualWidth), static_cast<float>(virtualHeight)};
   }
   return result;
}

PlatformRect ScreenCommon::PreparedAreaVisibleBoxGet() const
{
   PlatformRect result;
   if (!BoxesIntersect(preparedArea, visibleAreaBox, &result))
   {
      result = PlatformRect{0, 0, virtualWidth, virtualHeight};
   }
   return result;
}

void ScreenCommon::WindowSizeSet(i32 width, i32 height)
{
   // The requested size is stored first, so it holds even before a window exists.
   clientWidth = width;
   clientHeight = height;
   // The window is resized and centred only in windowed use; under a changed display mode its size
   // follows the mode.
   if (window.CreatedCheck() && !displayModeChanged)
   {
      window.ClientSizeSet(width, height);
      PlatformRect work;
      if (PlatformWorkAreaGet(&work))
      {
         // The window is centred in the work area but never pushed past its top-left corner. A
         // 1024x768 window in a 1920x1040 work area at 0,0 goes to (448, 136); a window larger
         // than the work area goes to 0.
         window.PositionSet(std::max(0, work.x + (work.width - width) / 2),
                            std::max(0, work.y + (work.height - height) / 2));
      }
   }
   if (window.CreatedCheck())
   {
      window.Show();
      // The window system may settle on another size, so the client size is read back.
      window.ClientSizeGet(&clientWidth, &clientHeight);
   }
   if (displayModeChanged)
   {
      VisibleAreaCompute();
   }
   else if (!desktopOverride && preparedAreaWindowedEnabled)
   {
      VisibleAreaUpdate();
   }
   else
   {
      VisibleAreaCompute();
   }
   // The cursor state is refreshed because the client rectangle, and with it the clip box, may
   // have moved.
   CursorInsideSet(mouseManager.CursorInsideCheck());
   CursorClipUpdate();
   CursorVisibilityUpdate();

   mouseScale[0] = 1.0f;
   mouseScale[1] = 1.0f;
   // In full screen the mouse goes from desktop pixels to virtual units, then is divided by the
   // aspect scale. A virtual width of 1024 on a 1920 desktop gives 0.533, and with sx = 0.75 it
   // becomes 0.711.
   if (fullscreen && desktopWidth != 0 && desktopHeight != 0)
   {
      mouseScale[0] = static_cast<float>(virtualWidth) / static_cast<float>(desktopWidth);
      mouseScale[1] = static_cast<float>(virtualHeight) / static_cast<float>(desktopHeight);
      if (AspectCorrectionCheck())
      {
         float sx, sy;
         AspectScaleGet(&sx, &sy);
         mouseScale[0] /= sx;
         mouseScale[1] /= sy;
      }
   }
}

void ScreenCommon::WindowTitleSet(const char* title)
{
   // A text that is not valid UTF-8 gives the empty title.
   const i32 size = title ? UTF8ToUTF16Size(title) : -1;
   // A null title gives -1 and so also ends up as the empty title.
   window.TitleSet(size > 0 ? title : "");
}

void ScreenCommon::FullscreenSet(bool on)
{
   // Nothing is done in the state already asked for, and full screen cannot be entered without a
   // mode found by SettingsApply.
   if ((fullscreen != 0) == on || (on && !displayModeFound))
   {
      return;
   }
   deltaResetFlag = 1;
   if (!on)
   {
      // The desktop mode is restored before the flag changes.
      DisplayModeRestore();
   }
   fullscreen = on ? 1 : 0;
   // Without the focus the mode is applied later, when MESSAGE_SETFOCUS arrives.
   if (on && window.FocusCheck())
   {
      DisplayModeApply();
   }
   // The window style is switched before its size is set, and the viewport then follows the
   // settled client size.
   window.PopupSet(on);
   WindowSizeSet(on ? fullscreenWidth : windowedWidth, on ? fullscreenHeight : windowedHeight);
   ViewportUpdate();
   Event::Trigger("OnWindowChange", 0);
}

bool ScreenCommon::WindowMessageHandle(PlatformWindow*, u32 message, uptr wParam, uptr lParam, uptr* result)
{
   switch (message)
   {
   case MESSAGE_PAINT:
      redrawForced = 1;
      *result = 0;
      return true;
   case MESSAGE_SETFOCUS:
      redrawForced = 1;
      // Before Init has finished, this message only marks a redraw.
      if (initialised)
      {
         if (fullscreen)
         {
            DisplayModeApply();
         }
         // OnOSFocusGain fires only on the step from 0 to 1, and OnOSFocusLose only on the step
         // from 1 to 0, so repeated messages of one kind raise no repeated events.
         if (++focusCount == 1)
         {
            Event::Trigger("OnOSFocusGain", 0);
         }
         CursorInsideSet(mouseManager.CursorInsideCheck());
         CursorClipUpdate();
         CursorVisibilityUpdate();
      }
      *result = 0;
      return true;
   case MESSAGE_KILLFOCUS:
      if (initialised)
      {
         if (focusCount-- == 1)
         {
            Event::Trigger("OnOSFocusLose", 0);
            deltaResetFlag = 1;
         }
         if (fullscreen)
         {
            // On focus loss a full-screen window is minimised and the desktop mode restored;
            // MESSAGE_SETFOCUS applies the mode again.
            window.Minimise();
            DisplayModeRestore();
         }
         CursorClipUpdate();
         CursorVisibilityUpdate();
      }
      *result = 0;
      return true;
   case MESSAGE_SIZE:
   {
      // The window system may settle on another size than asked (full screen, a tiling manager).
      const i32 width = ParamLowSigned(lParam) & 0xFFFF;
      const i32 height = ParamHighSigned(lParam) & 0xFFFF;
      // Only a real change of size reaches the viewport. Returning false leaves the message to the
      // window's default handling.
      if (initialised && (width != clientWidth || height != clientHeight))
      {
         clientWidth = width;
         clientHeight = height;
         ViewportUpdate();
      }
      return false;
   }
   case MESSAGE_SYSCOMMAND:
      // Screen-saver and monitor power-off requests are swallowed here.
      if (wParam == SYSCOMMAND_SCREENSAVE || wParam == SYSCOMMAND_MONITORPOWER)
      {
         *result = 0;
         return true;
      }
      return false;
   default:
      return false;
   }
}

void ScreenCommon::KeyboardShortcutsUpdate()
{
   const u8* current = keyboardState.current;
   const u8* previous = keyboardState.previous;
   // Both shortcuts act on the press only, meaning down now and up in the previous state, so a
   // held key fires once. The screenshot key is range-checked before indexing and is ignored
   // without a save-data folder.
   if (screenshotKey >= 0 && screenshotKey < VIRTUAL_KEY_COUNT && current[screenshotKey] &&
       !previous[screenshotKey] && fileManagerPersistence)
   {
      // Taken by the frame loop once the frame is drawn, from the back buffer.
      screenshotRequested = 1;
   }
   // Either Alt key together with Enter toggles full screen.
   if ((current[VK_LMENU] || current[VK_RMENU]) && current[VK_RETURN] && !previous[VK_RETURN])
   {
      FullscreenSet(!fullscreen);
   }
}

bool ScreenCommon::ScreenshotSave()
{
   // The request is cleared first, so a failed screenshot is not retried every frame.
   screenshotRequested = 0;
   deltaResetFlag = 1;
   if (!fileManagerPersistence)
   {
      WarningPrintf("ScreenCommon::ScreenshotSave -- no save-data folder\n");
      return false;
   }
   if (clientWidth <= 0 || clientHeight <= 0 || window.MinimisedCheck())
   {
      WarningPrintf("ScreenCommon::ScreenshotSave -- the window has no area; no screenshot taken\n");
      return false;
   }
   // The buffer holds three bytes per pixel for format 0 (RGB); 1920x1080 needs 6,220,800 bytes.
   const u32 size = static_cast<u32>(clientWidth) * static_cast<u32>(clientHeight) * 3u;
   u8* pixels = static_cast<u8*>(MemoryAllocate(size, HEAP_TEMP, MEMORY_ALIGNMENT_MIN));
   if (!pixels)
   {
      WarningPrintf("ScreenCommon::ScreenshotSave -- unable to allocate %u bytes\n", size);
      return false;
   }
   FrameRead(pixels, clientWidth, clientHeight, 0);
   // The player pressed for it and looks for the file: a screenshot that can't be written is told of
   // once a run.
   static WriteFailureNotice notice;
   notice.Begin();
   char name[32];
   // A name is chosen before writing. Either failure leaves saved false, and the pixels are freed
   // on both paths.
   const bool saved = ScreenshotNameChoose(fileManagerPersistence, name, sizeof(name)) &&
                      ScreenshotWrite(fileManagerPersistence, name, pixels, clientWidth, clientHeight);
   MemoryFree(pixels);
   if (!saved)
   {
      notice.Fail("ScreenCommon::ScreenshotSave -- no screenshot could be written in \"%s\"\n",
                  fileManagerPersistence->BaseFolderGet());
   }
   return saved;
}

void ScreenCommon::CursorInsideSet(bool inside)
{
   // Only a change does any work.
   if ((cursorInside != 0) == inside)
   {
      return;
   }
   cursorInside = inside ? 1 : 0;
   CursorVisibilityUpdate();
   // Clipping is redone on entry; leaving does not release it here.
   if (inside)
   {
      CursorClipUpdate();
   }
}

void ScreenCommon::CursorVisibilityUpdate()
{
   // The cursor is hidden only when the settings ask for it, the window has the focus and the
   // cursor is over it. cursorShown records the last state, so the platform is called only on a
   // change.
   const bool hidden = cursorHide && focusCount >= 1 && cursorInside;
   if ((cursorShown != 0) == !hidden)
   {
      return;
   }
   cursorShown = hidden ? 0 : 1;
   PlatformWindow::CursorShow(!hidden);
}

void ScreenCommon::CursorClipUpdate()
{
   // Any non-zero clip mode clips while the window is focused, and mode 3 does so only in full
   // screen. cursorClipped makes sure a clip is released once when it stops applying.
   bool active = focusCount > 0 && cursorClipMode != 0;
   if (cursorClipMode == 3 && !fullscreen)
   {
      active = false;
   }
   if (active && window.CreatedCheck())
   {
      PlatformRect clip;
      // Mode 2 confines the cursor to the client area; the other modes hold it in a 1x1 box at the
      // centre.
      if (cursorClipMode == 2)
      {
         clip = PlatformRect{0, 0, clientWidth, clientHeight};
      }
      else
      {
         clip = PlatformRect{clientWidth / 2, clientHeight / 2, 1, 1};
      }
      window.CursorClipSet(&clip);
      cursorClipped = 1;
   }
   else if (cursorClipped)
   {
      window.CursorClipSet(nullptr);
      cursorClipped = 0;
   }
}
} // namespace Corvale
