// Plays the named lines of the dialog constants, one at a time: as text revealed in the balloon,
// with recorded speech too when the current language has it and it can be heard, the speaker's
// portrait talking meanwhile; and hands out the lines of named groups in rotation.
#pragma once

#include "core/Map.h"
#include "core/Point.h"
#include "core/Types.h"

namespace Corvale
{
class ContainerWidget;
class DialogPortraitWidget;
class DialogWidget;
class JSONValue;
class SoundStreamSource;

constexpr u32 DIALOG_NAME_SIZE = 64;
// Room for "Speech/<language>/<speech>" and the ".snd" the sound manager adds.
constexpr u32 DIALOG_SPEECH_PATH_SIZE = 260;
// Sound usage of speech (the speech volume).
constexpr i32 DIALOG_SPEECH_USAGE = 2;
// A line nobody hears stands, a page at a time, this long plus a while per character
// (milliseconds) once the page is out whole, unless a click sends it away first.
constexpr u32 DIALOG_READING_TIME_BASE = 1500;
constexpr u32 DIALOG_READING_TIME_PER_CHARACTER = 60;

// What the balloon shows of a spoken line: nothing of one, its text while the speech is still to
// start, its text while the speech plays.
enum DialogCaption : u8
{
   DIALOG_CAPTION_NONE = 0,
   DIALOG_CAPTION_WAITING = 1,
   DIALOG_CAPTION_SPOKEN = 2
};

class DialogManager
{
 public:
   typedef Map<const char*, i32*> GroupCounterMap;

   DialogManager();
   DialogManager(const DialogManager&) = delete;
   DialogManager& operator=(const DialogManager&) = delete;

   // constants holds "Dialogs", "DialogGroups" and "DialogWidget" and must outlive the manager;
   // languageIndex is the application's current language, read whenever a line plays.
   void Init(const JSONValue* constants, const u32* languageIndex);
   void Deinit();
   // Once a frame, after the GUI manager.
   void Update();
   // Ends the current line at once.
   void Stop();
   // No speech playing and no balloon, or an empty one.
   bool IdleCheck();
   // The next line of the group, or null.
   const char* GroupDialogNameGet(const char* group);
   // The portrait may be null.
   void DialogPlay(const char* dialogName, DialogPortraitWidget* portrait);
   void WidgetAdd(ContainerWidget* container);
   void WidgetRemove();
   // Moves the balloon to position, in absolute (virtual) coordinates.
   void WidgetPositionApply();
   void OnLanguageChange();
   void EventRegister(const char* key, void (DialogManager::*method)());
   // A portrait that goes away stops being the speaker.
   void SpeakerRelease(DialogPortraitWidget* portrait);
   // Speech could be heard now: a sound thread, an output that plays to somebody, speech volume.
   bool SpeechAudibleCheck();
   // How long a page of that many characters stands when it is read, not heard.
   static u32 ReadingTimeGet(i32 characters);

   Point2F position;
   DialogWidget* balloon = nullptr;
   DialogPortraitWidget* speaker = nullptr;
   u8 speakerTalking = 0;
   // The balloon shows the text of the speech playing, and closes with it (DialogCaption).
   u8 speechCaptioned = DIALOG_CAPTION_NONE;
   // The line is read, not heard: each page turns, and the last closes, once it has stood its
   // reading time.
   u8 lineRead = 0;
   SoundStreamSource* speechSource = nullptr;
   char currentDialogName[DIALOG_NAME_SIZE] = {};
   GroupCounterMap groupCounters;
   const JSONValue* constants = nullptr;
   const u32* language = nullptr;

 private:
   // The constants' member of that name when it is an object, else null.
   const JSONValue* ConstantsObjectGet(const char* key) const;
   bool SpeechPlayingCheck();
   // The sound thread has taken the play up: a stream is attached.
   bool SpeechStreamingCheck();
   void SpeakerClear();
   void GroupCountersClear();
   // A read line's page turns, or the line ends, once it has stood its reading time.
   void LineReadUpdate();
};

// The program's one dialog manager.
extern DialogManager dialogManager;
} // namespace Corvale
