// The words of the texts, read from the data folder: what a table writes under a player's name
// reads right whoever sits there, and each game names one thing one way in each language, in its
// texts and in its help. Known wrong forms are listed; this is no grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Memory.h"
#include "tests/TestSourceFolder.h"
#include "tests/core/JSONTestSupport.h"

namespace
{
using namespace Corvale;

// Opens in binary mode, so UTF-8 bytes and line ends come back exactly as stored. A file that
// cannot be opened gives an empty string, which the help check below treats as a failure naming
// the path.
std::string TextWordsFileRead(const std::string& path)
{
   std::ifstream file(path, std::ios::binary);
   std::stringstream text;
   text << file.rdbuf();
   return text.str();
}

// Ends with a slash so callers append a file name or a subfolder such as "HelpGames/" directly.
std::string TextWordsFolderGet(const std::string& language)
{
   return std::string(TestSourceFolderGet()) + "/data/Text/" + language + "/";
}

// A language's texts by key, from the files the program reads; a counted text's forms joined.
std::map<std::string, std::string> TextWordsTextsLoad(const std::string& language)
{
   // Initialises memory only on the first load, so later calls for other languages reuse it.
   if (!Memory::InitialisedCheck())
   {
      Memory::Init();
   }
   std::map<std::string, std::string> texts;
   // All three files go into one map; a key found in a later file replaces the text an earlier
   // file gave it.
   for (const char* name : {"Text", "DialogText", "TextNew"})
   {
      // When no document results, the loop starts from a default-constructed iterator instead of
      // dereferencing a null pointer, so that file adds no texts.
      JSONTest::ValuePointer document =
          JSONTest::TextParse(TextWordsFileRead(TextWordsFolderGet(language) + name + ".json"));
      for (JSONValue::Iterator it = document ? document->ItemsBegin() : JSONValue::Iterator();
           it.ValidCheck(); it.Next())
      {
         std::string text;
         // A value that is not a string gives a null pointer here, and the text starts empty.
         if (it.node->value->StringValueGet())
         {
            text = it.node->value->StringValueGet();
         }
         // Each element of an array is followed by "|", so the forms "a" and "b" become "a|b|"; a
         // non-string element adds only "|". Splitting on "|" later separates the forms as words.
         for (i32 i = 0; i < it.node->value->CountGet() && it.node->value->TypeGet() == JSONValue::TYPE_ARRAY;
              i++)
         {
            const char* form = it.node->value->ElementGet(i)->StringValueGet();
            text += std::string(form ? form : "") + "|";
         }
         // A key seen twice within the files keeps only its last text.
         texts[it.node->key] = text;
      }
   }
   return texts;
}

// The words of a text: what lies between spaces and ASCII punctuation.
std::vector<std::string> TextWordsSplit(const std::string& text)
{
   std::vector<std::string> words;
   std::string word;
   for (const char c : text)
   {
      const unsigned char byte = static_cast<unsigned char>(c);
      // Every byte of 0x80 or above counts as part of a word, so UTF-8 letters such as Cyrillic or
      // accented ones never split a word. Only ASCII non-alphanumerics do: "Взял(а)" gives "Взял"
      // and "а", and "Passé." gives "Passé".
      if (byte >= 0x80 || std::isalnum(byte))
      {
         word += c;
      }
      else if (!word.empty())
      {
         words.push_back(word);
         word.clear();
      }
   }
   // A text that ends in a letter has its last word still pending here.
   if (!word.empty())
   {
      words.push_back(word);
   }
   return words;
}

// Some forty bytes of the text on either side of a place, cut between characters.
std::string TextWordsAround(const std::string& text, size_t at)
{
   // A failed find passes npos; the message is built even when the check passes, so this gives an
   // empty excerpt.
   if (at == std::string::npos)
   {
      return "";
   }
   // Starts 40 bytes before the place and ends 60 after it, clipped to the text. At 10 in a
   // 500-byte text, the excerpt runs from 0 to 70.
   size_t begin = at > 40 ? at - 40 : 0;
   size_t end = std::min(text.size(), at + 60);
   // UTF-8 continuation bytes have the form 10xxxxxx. Stepping back to a lead byte keeps the
   // excerpt from starting inside a character, and stepping the end forward stops it just before
   // the next character's lead byte.
   while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80)
   {
      begin--;
   }
   while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
   {
      end++;
   }
   return text.substr(begin, end - begin);
}

// The labels and status lines the tables write under a player's name or beside it.
const char* const TEXT_WORDS_UNDER_A_NAME[] = {"TricksTakenLabelShort",
                                               "CalledLabelShort",
                                               "BidAmountLabelShort",
                                               "TricksBidLabelShort",
                                               "Pass",
                                               "Defenders",
                                               "SkatHand",
                                               "Melding",
                                               "Score",
                                               "GameScore",
                                               "WarsLabelShort",
                                               "Melds",
                                               "SpadesBags",
                                               "SpadesNilBidVeryShort",
                                               "SpadesDoubleNilBidVeryShort",
                                               "OhHellPanelTricks",
                                               "BettingCheck",
                                               "BettingCall",
                                               "BettingAllIn",
                                               "BettingFold",
                                               "BettingOpen",
                                               "BettingRaise",
                                               "PokerStandPat",
                                               "PokerDraw",
                                               "DeadwoodDuringPlay",
                                               "TrickWinnerLabel",
                                               "TrickLeaderLabel",
                                               "DefaultWins",
                                               "OldMaidLose",
                                               "SkatAnnouncementSchneider",
                                               "SkatAnnouncementSchwarz",
                                               "SkatAnnouncementOpen"};

// Each word of each label is compared whole with each listed form. Both forms of each pair are
// listed, because a label under a name must fit any player and neither sex's form does.
TEST(TextWords, WhatStandsUnderAPlayersNameReadsRightForEveryPlayer)
{
   // Forms that agree with one sex: a masculine past tense, a masculine agent noun or participle.
   const struct
   {
      const char* language;
      std::vector<std::string> words;
   } gendered[] = {
       {"Russian", {"Заказал", "Заказала", "Взял", "Взяла", "Спасовал", "Спасовала", "Сдал", "Сдала"}},
       {"French", {"Preneur", "Preneuse", "Servi", "Servie", "Passé", "Passée", "Couché", "Couchée"}},
       {"Italian", {"Servito", "Servita", "Passato", "Passata", "Difensore", "Difensori"}},
       {"Spanish", {"Defensores", "Defensor", "Plantado", "Plantada"}},
       {"German", {"Gegenspieler", "Gegenspielerin", "Alleinspieler", "Alleinspielerin"}},
       {"Dutch", {"Verdediger"}},
   };
   for (const auto& language : gendered)
   {
      const std::map<std::string, std::string> texts = TextWordsTextsLoad(language.language);
      // More than 500 texts shows that the files were found and parsed; an empty map would let
      // every word check pass with nothing read.
      ASSERT_GT(texts.size(), 500u) << language.language;
      for (const char* key : TEXT_WORDS_UNDER_A_NAME)
      {
         auto text = texts.find(key);
         // A key missing from a language stops the test, because the label would show no text
         // there at all.
         ASSERT_NE(text, texts.end()) << language.language << " " << key;
         // The comparison is by whole word, so a listed form only matches on its own. "Заказала"
         // must be listed separately from "Заказал", and a longer word that contains one of them
         // does not fail.
         for (const std::string& word : TextWordsSplit(text->second))
         {
            for (const std::string& wrong : language.words)
            {
               EXPECT_NE(word, wrong) << language.language << " \"" << key << "\" reads \"" << text->second
                                      << "\" under a player's name: \"" << wrong << "\" fits one sex";
            }
         }
      }
   }
}

// Unlike the test above, the wrong words are matched as substrings of the whole text, so one stem
// catches every inflection. Both capitalisations are listed because the match is case-sensitive.
TEST(TextWords, EachGameNamesOneThingOneWayInEachLanguage)
{
   // A thing a language names with one word in these texts and help documents, and the words it
   // must not be named with there (parts of words: every inflection of a stem).
   const struct
   {
      const char* language;
      const char* thing;
      std::vector<std::string> wrong;
      std::vector<std::string> keys;
      std::vector<std::string> helps;
   } things[] = {
       {"Russian",
        "a bid, the panels' \"Заявка\"",
        {"заказ", "Заказ", "ставк", "Ставк"},
        {"BidAmountLabelShort", "TricksBidLabelShort", "SpadesBidTitle", "SpadesNoBlindBid", "ScoreBidMade",
         "ScoreBidNotMade", "PitchBidTitle", "PitchBidPrompt", "PitchResultsBid", "PinochleBidTitle",
         "SkatYourBid", "BidToDeclare", "NoBidYet", "OpponentsBid", "HandForfeitConfirmation",
         "BridgeBidTitle"},
        {"Spades", "Pitch", "Pinochle4Players", "Skat", "Bridge"}},
       {"Russian",
        "Skat's announcement, an \"Объявление\" beside the bid's \"Заявка\"",
        {"заявк", "Заявк"},
        {"SkatAnnouncementTitle", "SkatAnnouncementNone", "SkatAnnouncementSchneider",
         "SkatAnnouncementSchwarz", "SkatAnnouncementOpen"},
        {}},
       {"Russian",
        "a hand dealt, a \"раздача\"",
        {"сдач", "Сдач"},
        {"RoundHand", "PokerNextHand", "CanastaHandEnd", "CanastaResultsScoreHandBegin",
         "CanastaResultsScoreHandEnd", "FiveCardDrawPokerGameOverCondition25Hands", "PitchResultsScoreChange",
         "HeartsReviewHand", "BridgeScoreGame1", "BridgeScoreGame4", "BridgeScorePrevOverLine",
         "BridgeVariationFourDealBridge"},
        {"FiveCardDrawPoker", "Canasta", "Bridge"}},
       {"Russian",
        "the rubber, a \"роббер\"",
        {"роберн", "Роберн"},
        {"BridgeVariationRubberBridge", "BridgeScoreRubberBonus"},
        {"Bridge"}},
       {"Spanish",
        "a bid, the panels' \"Puja\"",
        {"apuest", "Apuest", "apost", "Apost"},
        {"TricksBidLabelShort", "SpadesBidTitle", "SpadesNoBlindBid", "ScoreBidMade", "ScoreBidNotMade"},
        {"Spades"}},
       {"Spanish",
        "a meld of Pinochle, a \"canto\"",
        {"combinaci", "Combinaci"},
        {"PinochleMelds", "PinochleMeldError", "PlayerMeld", "Melding", "MeldButton"},
        {"Pinochle4Players"}},
       {"Spanish",
        "the rubber, a \"rubber\"",
        {"robber", "Robber"},
        {"BridgeVariationRubberBridge", "BridgeScoreRubberBonus"},
        {"Bridge"}},
       {"Italian",
        "a bid, the panels' \"Offerta\"",
        {"dichiar", "Dichiar"},
        {"TricksBidLabelShort", "SpadesBidTitle", "SpadesNoBlindBid", "ScoreBidMade", "ScoreBidNotMade",
         "PitchBidTitle", "PitchBidPrompt", "PitchResultsBid"},
        {"Spades", "Pitch"}},
       {"Italian",
        "a meld of Pinochle, a \"dichiarazione\"",
        {"combinazion", "Combinazion"},
        {"PinochleMelds", "PinochleMeldError", "PlayerMeld", "Melding", "MeldButton"},
        {"Pinochle4Players"}},
       {"French",
        "a meld of Pinochle, an \"annonce\"",
        {"combinaison", "Combinaison"},
        {"PinochleMelds", "PinochleMeldError", "PlayerMeld", "Melding", "MeldButton"},
        {"Pinochle4Players"}},
       {"German",
        "the rubber, a \"Robber\"",
        {"Rubber", "rubber"},
        {"BridgeVariationRubberBridge", "BridgeScoreRubberBonus"},
        {"Bridge"}},
   };
   for (const auto& thing : things)
   {
      // Every failure inside the loop is labelled with the language and the thing, since the same
      // key can appear under several things.
      SCOPED_TRACE(std::string(thing.language) + ", " + thing.thing);
      // Texts are loaded again for each entry, so entries for the same language each read the
      // files afresh.
      const std::map<std::string, std::string> texts = TextWordsTextsLoad(thing.language);
      std::vector<std::pair<std::string, std::string>> read;
      for (const std::string& key : thing.keys)
      {
         auto text = texts.find(key);
         ASSERT_NE(text, texts.end()) << key;
         // The key is quoted so that failure messages tell a text key apart from a help document.
         read.emplace_back("\"" + key + "\"", text->second);
      }
      for (const std::string& help : thing.helps)
      {
         // Help documents are plain text files, one per game, in the language's folder, not
         // entries in the JSON texts.
         const std::string path = TextWordsFolderGet(thing.language) + "HelpGames/" + help + ".txt";
         const std::string text = TextWordsFileRead(path);
         // An empty read means the help file is missing or blank, and the test stops instead of
         // passing with nothing searched.
         ASSERT_FALSE(text.empty()) << path;
         read.emplace_back("the help of " + help, text);
      }
      // Texts and help documents are searched the same way. Each element pairs a description for
      // the message with the text to search.
      for (const auto& [where, text] : read)
      {
         for (const std::string& wrong : thing.wrong)
         {
            // Only the first occurrence of each wrong word is reported. A text with several still
            // fails once per wrong word, with the excerpt around the first.
            const size_t at = text.find(wrong);
            EXPECT_EQ(at, std::string::npos)
                << where << " names it \"" << wrong << "\": \"" << TextWordsAround(text, at) << "\"";
         }
      }
   }
}
} // namespace
