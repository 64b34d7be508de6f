// What the scenes of the dragon valley share.
//
// The speakers' colours, as narration marks in the scenes' text:
//   {g}   Elvira, Farton and Miramb, and the hero where he pleads (light green)
//   {11}  Imaginor (light cyan)
//   {w}   Dragomir, the hero (white)
//   {y}   Brandor and Dravan (yellow)
//   {12}  the grown dragons in the tent and Elvira's mother (light red)
//   {13}  Fafnir, the chief dragon (light magenta)
// A text that two scenes print with one speaker in different colours writes
// that speaker's words after "{*}" and is printed through inColour.
#pragma once

#include <string>
#include <string_view>

#include "story/scene_kit.h"

namespace mk {

// A valley scene starts by naming itself; its narration is light grey.
inline void valleyScene(Game& g, std::string_view id) {
  g.state.currentScene = std::string(id);
  foreground(g, kLightGrey);
}

// The block with every "{*}" turned into the mark of `speaker`.
inline std::string inColour(std::string_view block, Colour speaker) {
  const std::string mark = "{" + std::to_string(static_cast<int>(speaker)) + "}";
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = block.find("{*}"); at != std::string_view::npos; at = block.find("{*}", start)) {
    out.append(block.substr(start, at - start));
    out += mark;
    start = at + 3;
  }
  out.append(block.substr(start));
  return out;
}

enum class PauseLineEnd { kOpen, kEnded };

// The end of a valley pause scene: two empty lines, the Enter pause, the line
// ended or left open, and the follow-on scene through the dispatcher. The
// answer that led into the pause scene is still in inputLine; it is a choice
// number and no command word, so the global commands hand straight on.
inline Transfer pauseThen(Game& g, std::string_view followOn, PauseLineEnd lineEnd) {
  emptyLine(g, 2);
  pause(g);
  foreground(g, kLightGrey);
  if (lineEnd == PauseLineEnd::kEnded) lineBreak(g);
  g.state.nextScene = std::string(followOn);
  return Transfer::commands();
}

// The way out of the festival tent, told alike on the first visit ("3",
// "22", "23") and the second ("31", "30", "32"); only the stranger's colour
// differs.
void tentRebuke(Game& g, Colour stranger);      // "Only one sip": a stranger rebukes
void tentAskAnother(Game& g, Colour stranger);  // asking another dragon for a sip
void tentLeave(Game& g);                        // leaving without a sip

}  // namespace mk
