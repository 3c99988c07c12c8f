// State_Main: the home screen and the hub of every attempt. Each time it opens (always as a fresh
// clone) it prepares the next attempt: the play model for the profile's level, the level's stack on the
// playground behind the UI, the sky's colours, the main banner and, with three keys or more, the chest
// popup. A finger going down on the start area starts play, and its hint steps aside while a popup
// stands over the screen; the settings and shop buttons open their popups; the back key asks whether to
// quit. Before play starts it installs the handlers through which
// the playing screen ends the attempt: a loss shows the lose popup, a win pays the level, advances and
// saves the profile and opens the win screen.
#pragma once

#include <functional>
#include <string>

#include "frame/GameState.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class EventTrigger;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Kel {

class State_Main : public Brimel::GameState {
  ENGINE_OBJECT(State_Main, Brimel::GameState)

 public:
  engine::Handle<engine::Button> settingsButton;
  engine::Handle<engine::Button> shopButton;
  engine::Handle<engine::EventTrigger> startButton;  // the start area
  // The top of the screen: the level to play, the one after it and the bar between them (empty here).
  engine::Handle<engine::Text> currentLevel;
  engine::Handle<engine::Text> nextLevel;
  engine::Handle<engine::Image> levelProgress;
  engine::Handle<engine::GameObject> tapHint;  // "hold to smash", shown while nothing covers the screen

  // The screens this one leads to, by type name.
  std::string settingsPopup = "Popup_Settings";
  std::string shopPopup = "Popup_Shop";
  std::string chestPopup = "Popup_OpenChest";
  std::string playingState = "State_Playing";
  std::string losePopup = "Popup_Lose";
  std::string winState = "State_Win";

  static constexpr const char* kQuitQuestion = "Quit the game?";

  // Rebuilds the play model for the profile's level: hero and boost, number and name, the level-end
  // reward (rolled now, before play) and the level's colours.
  static void ResetLevelModel();

  void Start() override;
  // Hides the tap hint while a popup covers the screen, and shows it again once none does.
  void Update() override;
  // Asks whether to quit.
  void Back() override;
  // The screen is leaving: from now on it starts nothing.
  float PreClose() override;
  // Installs the end-of-attempt handlers and opens the playing screen, once: a home screen that is
  // already leaving (play has started) ignores further presses.
  void StartGame();

  // The end of an attempt, given the playing screen's leave action.
  static void OnLost(const std::string& losePopup, std::function<void()> exitPlaying);
  static void OnWon(const std::string& winState);

 private:
  void ShowLevel();
  static void ColourSky();
  static void SendLevelEndEvents(int level);

  bool leaving = false;
  bool hintCovered = false;
};

}  // namespace Kel
