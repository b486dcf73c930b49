// The trick review popups and the cards of the hand review.
#include "cardgame/tricktaking/TrickReviewPopup.h"

#include "cardgame/Card.h"
#include "cardgame/CardSort.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
namespace
{
// These are the buffer sizes for the formatted text lines and for the indexed child names.
constexpr u32 TRICK_REVIEW_TEXT_SIZE = 256;
constexpr u32 TRICK_REVIEW_NAME_SIZE = 32;

// Builds a name from the format and a seat index, so "Card%d" with 2 gives "Card2", and looks only
// among the container's direct children. Returns null when the container is missing, the
// formatting fails, or the child is of another type.
template <class W> W* ChildFind(ContainerWidget* container, const char* format, i32 index)
{
   char name[TRICK_REVIEW_NAME_SIZE];
   if (!container || !NultSnprintf(name, sizeof(name), format, index))
   {
      return nullptr;
   }
   return dynamic_cast<W*>(container->ChildGetByName(name));
}

// Looks up a widget by its path under the layer, as the requested type. Returns null for a null
// layer or for a widget of another type.
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// A missing button is left unwired. The popup pointer comes back to the callback as its user data.
void ButtonWire(LayerWidget* layer, const char* path, PressButtonCallback callback, void* popup)
{
   PressButtonWidget* button = PathFind<PressButtonWidget>(layer, path);
   if (button)
   {
      button->onClick = callback;
      button->onClickUserData = popup;
   }
}

// "%s %d", "%s: %s" and the like with a label text; false (the line kept) without the label.
bool LabelLineSet(LabelWidget* label, const char* text)
{
   if (!label || !text)
   {
      return false;
   }
   label->TextSet(text);
   return true;
}
} // namespace

// The popup is handed over to this function: each early return deletes it, so the caller must not
// use it after the call unless it opened.
void TrickReviewPopupOpen(TrickReviewPopup* popup, TrickTakingGame* game, const char* layerName,
                          i32 trickIndex)
{
   if (!popup)
   {
      return;
   }
   // One review at a time: a second request while one is open is dropped.
   if (TrickReviewPopup::OpenCheck())
   {
      MemoryDelete(popup);
      return;
   }
   // A null layer name, or one that can't be formatted into layerName, rejects the popup.
   if (!layerName || !NultSnprintf(popup->layerName, sizeof(popup->layerName), "%s", layerName))
   {
      WarningPrintf("TrickReviewPopupOpen -- unusable layer name\n");
      MemoryDelete(popup);
      return;
   }
   popup->hasLayer = 1;
   popup->heapOwned = 1;
   popup->game = game;
   // trickShown is set before Open so that LayerInit, which runs during the push, shows the
   // requested trick.
   popup->trickShown = trickIndex;
   // LayerInit (inside the push) shows the trick; TrickSet runs again for games whose layer is
   // missing, which then show nothing.
   PopupManager::Open(popup);
   popup->TrickSet(trickIndex);
}

bool TrickReviewPopup::OpenCheck()
{
   // Any open popup of this type or of a derived type counts, the hand review included.
   for (i32 i = 0; i < PopupManager::popups.count; ++i)
   {
      if (dynamic_cast<TrickReviewPopup*>(PopupManager::popups[i]))
      {
         return true;
      }
   }
   return false;
}

void TrickReviewPopup::OnDoneClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<TrickReviewPopup*>(popup)->Close(true);
   }
}

void TrickReviewPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The two containers are cached here and cleared in Deinit. TrickCardsShow returns early
   // without them.
   ButtonWire(pushedLayer, "Panel.Done", &TrickReviewPopup::OnDoneClick, this);
   trickContainer = PathFind<ContainerWidget>(pushedLayer, "Panel.Trick");
   cardsContainer = PathFind<ContainerWidget>(pushedLayer, "Panel.Trick.Cards");
   TrickSet(trickShown);
}

void TrickReviewPopup::Deinit()
{
   // With game cleared, TrickCardsShow and TrickTextsUpdate return at once if they are called
   // later.
   game = nullptr;
   trickContainer = nullptr;
   cardsContainer = nullptr;
   Popup::Deinit();
}

void TrickReviewPopup::TrickSet(i32 trickIndex)
{
   // The cards are shown first, then the texts, and both read trickShown.
   trickShown = trickIndex;
   TrickCardsShow();
   TrickTextsUpdate();
}

bool TrickReviewPopup::CardSpriteFileGet(char* path, u32 size)
{
   // The path is "Sprites/Cards/Fronts/<style>/<size>", built from the game's card-front style and
   // the TrickReviewCardSize constant. It is false when either one is missing or the formatting
   // fails.
   const char* style = game ? game->CardFrontStyleGet() : nullptr;
   const char* cardSize =
       game && game->constants ? game->constants->ItemGet("TrickReviewCardSize")->StringValueGet() : nullptr;
   return style && cardSize && NultSnprintf(path, size, "Sprites/Cards/Fronts/%s/%s", style, cardSize);
}

void TrickReviewPopup::TrickCardsShow()
{
   // Nothing changes when the trick has no leader, a container is missing, or there are no
   // players.
   Player* leader = game ? game->TrickLeaderGet(trickShown) : nullptr;
   if (!game || !trickContainer || !cardsContainer || !leader || game->players.count == 0)
   {
      return;
   }
   char file[MINIGAME_PATH_SIZE];
   // When the sprite file can't be named, every card widget is cleared rather than given a sprite.
   const bool spriteKnown = CardSpriteFileGet(file, sizeof(file));
   const i32 count = game->players.count;
   const i32 leaderIndex = game->PlayerIndexGet(leader);
   Table<Widget*> order(allocatorTemp);
   // Seats are visited in play order, starting at the leader. With 4 players and the leader at
   // seat 2, k = 0..3 visits seats 2, 3, 0, 1, while the widgets keep their seat-index names.
   for (i32 k = 0; k < count; ++k)
   {
      const i32 index = (leaderIndex + k) % count;
      TrickTakingGamePlayer* player = game->TrickPlayerGet(index);
      SpriteWidget* cardWidget = ChildFind<SpriteWidget>(cardsContainer, "Card%d", index);
      const Card* card = game->TrickCardGet(player, trickShown);
      if (cardWidget)
      {
         if (card && spriteKnown)
         {
            cardWidget->AnimationSet(file, CardSpriteNameGet(card->rank, card->suit));
         }
         else
         {
            // A seat with no card in this trick shows an empty card widget.
            cardWidget->AnimationClear();
         }
         // order collects the card widgets in play order, for the restacking below.
         order.Insert(cardWidget, order.count);
      }
      Widget* leaderIcon = ChildFind<Widget>(trickContainer, "TrickLeaderIcon%d", index);
      Widget* winnerIcon = ChildFind<Widget>(trickContainer, "TrickWinnerIcon%d", index);
      if (leaderIcon)
      {
         leaderIcon->VisibleSet(player && player->HistoryLeaderCheck(trickShown));
      }
      if (winnerIcon)
      {
         winnerIcon->VisibleSet(player && player->HistoryWinnerCheck(trickShown));
      }
   }
   // The leader's card lies lowest, the last card given on top.
   for (i32 i = 0; i < order.count; ++i)
   {
      // Each widget is detached and appended in play order, so order 2, 3, 0, 1 leaves Card1 last
      // among the children.
      cardsContainer->ChildDetach(order[i]);
      cardsContainer->ChildAddLast(order[i]);
   }
}

void TrickReviewPopup::TrickTextsUpdate()
{
   // Every text is found by its path under the popup's layer, so nothing changes while there is no
   // layer.
   if (!game || !layer)
   {
      return;
   }
   char text[TRICK_REVIEW_TEXT_SIZE];
   const char* trickLabel = textManager.TextGet("TrickLabel");
   LabelWidget* number = PathFind<LabelWidget>(layer, "Panel.TrickText.TrickNumber");
   // Tricks are shown counted from 1, so trickShown 0 reads "<TrickLabel> 1". A missing text or a
   // failed format leaves the label as it was.
   if (trickLabel && NultSnprintf(text, sizeof(text), "%s %d", trickLabel, trickShown + 1))
   {
      LabelLineSet(number, text);
   }
   Player* leader = game->TrickLeaderGet(trickShown);
   const char* leaderLabel = textManager.TextGet("TrickLeaderLabel");
   const char* leaderName = leader ? leader->DisplayNameGet() : nullptr;
   if (leaderLabel && leaderName && NultSnprintf(text, sizeof(text), "%s: %s", leaderLabel, leaderName))
   {
      LabelLineSet(PathFind<LabelWidget>(layer, "Panel.TrickText.TrickLeader"), text);
   }
   Player* winner = game->TrickWinnerGet(trickShown);
   const char* winnerLabel = textManager.TextGet("TrickWinnerLabel");
   const char* winnerName = winner ? winner->DisplayNameGet() : nullptr;
   if (winnerLabel && winnerName && NultSnprintf(text, sizeof(text), "%s: %s", winnerLabel, winnerName))
   {
      LabelLineSet(PathFind<LabelWidget>(layer, "Panel.TrickText.TrickWinner"), text);
   }
   // The points line is hidden in games that don't show trick points. When it is shown, it carries
   // the game's points for this trick.
   const bool pointsShown = game->TrickPointsShownCheck();
   LabelWidget* points = PathFind<LabelWidget>(layer, "Panel.TrickText.TrickPointsTaken");
   if (points)
   {
      points->VisibleSet(pointsShown);
      const char* pointsLabel = textManager.TextGet("TrickPointsTakenLabel");
      if (pointsShown && pointsLabel &&
          NultSnprintf(text, sizeof(text), "%s: %d", pointsLabel, game->TrickPointsGet(trickShown)))
      {
         points->TextSet(text);
      }
   }
   // Each seat's name and card value go to PlayerName{i} and CardValue{i} under trickContainer,
   // and a missing label is skipped.
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      LabelWidget* name = ChildFind<LabelWidget>(trickContainer, "PlayerName%d", i);
      if (name && player && player->DisplayNameGet())
      {
         name->TextSet(player->DisplayNameGet());
      }
      LabelWidget* value = ChildFind<LabelWidget>(trickContainer, "CardValue%d", i);
      const Card* card = game->TrickCardGet(game->TrickPlayerGet(i), trickShown);
      if (!value)
      {
         continue;
      }
      const i32 cardPoints = card ? game->CardPointsGet(card) : 0;
      // The value is hidden when points aren't shown, the seat played no card in this trick, or
      // the text can't be formatted.
      const bool shown = pointsShown && card && PointsTextFormat(cardPoints, text, sizeof(text));
      if (shown)
      {
         value->TextSet(text);
      }
      value->VisibleSet(shown);
   }
}

bool TrickReviewPopup::PointsTextFormat(i32 points, char* buffer, u32 size)
{
   // The "PointCount" text is formatted with the number of points.
   return textManager.TextCountFormat("PointCount", points, buffer, size);
}

void TrickReviewHandPopup::Open()
{
   // The colour is white before the base Open, so the first TrickSet in LayerInit tints nothing.
   // When the TrickReviewCardAlreadyPlayedColor constant is given and not null, TrickSet runs
   // again with that colour.
   alreadyPlayedColor = ColorRGBA8{255, 255, 255, 255};
   TrickReviewPopup::Open();
   const JSONValue* color =
       game && game->constants ? game->constants->ItemGet("TrickReviewCardAlreadyPlayedColor") : nullptr;
   if (color && color->TypeGet() != JSONValue::TYPE_NULL)
   {
      alreadyPlayedColor = color->ColorRGBA8ValueGet();
      TrickSet(trickShown);
   }
}

void TrickReviewHandPopup::LayerInit(LayerWidget* pushedLayer)
{
   TrickReviewPopup::LayerInit(pushedLayer);
   // Previous stops at trick 0 and Next at the game's trickIndexCurrent, with no wrapping.
   ButtonWire(pushedLayer, "Panel.TrickText.TrickPrevious", &TrickReviewHandPopup::OnPreviousClick, this);
   ButtonWire(pushedLayer, "Panel.TrickText.TrickNext", &TrickReviewHandPopup::OnNextClick, this);
   handCardsContainer = PathFind<ContainerWidget>(pushedLayer, "Panel.HandCards");
   // The base LayerInit ran TrickSet before the hand cards existed, so TrickSet runs again here to
   // tint them.
   HandCardsCreate();
   TrickSet(trickShown);
}

void TrickReviewHandPopup::Deinit()
{
   handCardsContainer = nullptr;
   TrickReviewPopup::Deinit();
}

void TrickReviewHandPopup::OnPreviousClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TrickReviewHandPopup* self = static_cast<TrickReviewHandPopup*>(popup);
   if (self && self->trickShown > 0)
   {
      self->TrickSet(self->trickShown - 1);
   }
}

void TrickReviewHandPopup::OnNextClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TrickReviewHandPopup* self = static_cast<TrickReviewHandPopup*>(popup);
   if (self && self->game && self->trickShown < self->game->trickIndexCurrent)
   {
      self->TrickSet(self->trickShown + 1);
   }
}

void TrickReviewHandPopup::TrickSet(i32 trickIndex)
{
   TrickReviewPopup::TrickSet(trickIndex);
   // Hand cards from tricks before the shown one take alreadyPlayedColor and the rest are white.
   // When trick 3 is shown, cards played in tricks 0 to 2 are tinted. Children that are not review
   // cards are skipped.
   for (i32 i = 0; handCardsContainer && i < handCardsContainer->ChildCountGet(); ++i)
   {
      TrickReviewCardWidget* card = dynamic_cast<TrickReviewCardWidget*>(handCardsContainer->ChildGetAt(i));
      if (card)
      {
         card->ColorSet(card->trickIndex < trickShown ? alreadyPlayedColor : ColorRGBA8{255, 255, 255, 255});
      }
   }
}

void TrickReviewHandPopup::HandCardsGet(TrickTakingGame* game, const TrickTakingGamePlayer* player,
                                        Table<Card*>* cards)
{
   if (!game || !player || !cards)
   {
      return;
   }
   // Rebuilds the player's hand from the card it played in each trick of its history, skipping
   // tricks without a card. Cards are appended to whatever the table already holds.
   for (i32 t = 0; t < player->trickHistory.count; ++t)
   {
      Card* card = game->TrickCardGet(player, t);
      if (card)
      {
         cards->Insert(card, cards->count);
      }
   }
   // Asked for as the piles ask for it, so the review shows a hand as the table did.
   const CardSortFunction sort = CardSortTypeFunctionGet(game->HandSortTypeGet());
   if (sort)
   {
      cards->Sort([sort](Card* a, Card* b) { return sort(a, b); });
   }
}

void TrickReviewHandPopup::HandCardsCreate()
{
   // Seat p is laid out by element p of the TrickReviewHandHands array. Seats past the array's end
   // get no cards, and entries that are not objects are skipped.
   const JSONValue* hands =
       game && game->constants ? game->constants->ItemGet("TrickReviewHandHands") : nullptr;
   if (!handCardsContainer || !hands || hands->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      return;
   }
   char file[MINIGAME_PATH_SIZE];
   const bool spriteKnown = CardSpriteFileGet(file, sizeof(file));
   for (i32 p = 0; p < game->players.count && p < hands->CountGet(); ++p)
   {
      const TrickTakingGamePlayer* player = game->TrickPlayerGet(p);
      const JSONValue* hand = hands->ElementGet(p);
      if (!player || hand->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         continue;
      }
      Table<Card*> cards(allocatorTemp);
      HandCardsGet(game, player, &cards);
      const Point2F position = hand->ItemGet("Position")->Point2FValueGet();
      const Point2F offset = hand->ItemGet("CardPositionOffset")->Point2FValueGet();
      const float rotation = hand->ItemGet("CardRotation")->FloatValueGet();
      // The cards fan out evenly around Position. With 5 cards the centre is 2, so steps run from
      // -2 to 2 and card k sits at Position + CardPositionOffset * (k - 2).
      const float centre = static_cast<float>(cards.count - 1) * 0.5f;
      for (i32 k = 0; k < cards.count; ++k)
      {
         TrickReviewCardWidget* widget = MemoryNew<TrickReviewCardWidget>(HEAP_DEFAULT);
         if (!widget)
         {
            // A failed allocation stops this seat's fan, and the widgets already made stay.
            break;
         }
         widget->InitWithoutSpecification("TrickReviewCard", handCardsContainer);
         // Added last, in the sorted order of the hand.
         handCardsContainer->ChildAddLast(widget);
         widget->popup = this;
         // The widget takes the index of the trick whose history entry has this card's id.
         // TrickSet tints it by that index, and a click opens that trick.
         for (i32 t = 0; t < player->trickHistory.count; ++t)
         {
            if (player->trickHistory[t].cardID == cards[k]->id)
            {
               widget->trickIndex = t;
            }
         }
         if (spriteKnown)
         {
            widget->AnimationSet(file, CardSpriteNameGet(cards[k]->rank, cards[k]->suit));
            // Sized to the card's sprite. Without a known sprite file the widget keeps its default
            // bounds.
            widget->BoundsSet(widget->AnimationBoundsGet());
         }
         const float step = static_cast<float>(k) - centre;
         widget->PositionSet(Point2F{position.x + offset.x * step, position.y + offset.y * step});
         widget->RotationSet(rotation);
      }
   }
}

void TrickReviewCardWidget::OnClick()
{
   SpriteWidget::OnClick();
   if (popup)
   {
      // Clicking a hand card moves the review to the trick in which that card was played.
      popup->TrickSet(trickIndex);
   }
}

void TrickReviewCardWidget::Deinit()
{
   // Cleared so that a click after Deinit no longer reaches the popup.
   popup = nullptr;
   SpriteWidget::Deinit();
}
} // namespace Corvale
