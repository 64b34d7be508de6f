// What a scene, a command or a screen works with, and what it hands back: the
// next transfer of control, which the scene loop carries out.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "story/state.h"

namespace mk {

class SceneTable;

struct Game {
  Console& console;
  GameState& state;
  // How the running scene was started: a few scenes clear the screen only
  // when entered directly.
  bool enteredDirectly = true;
  // The dispatch table, for a load to check the saved scene id against. A
  // game without one (the commands tried on their own) takes any id.
  const SceneTable* scenes = nullptr;
};

// No transfer returns to the code that made it: every scene, command and
// screen returns one of these, and the scene loop carries it out.
struct Transfer {
  enum class Kind {
    kEnter,     // start `scene` at once, without touching nextScene
    kDispatch,  // currentScene := nextScene, then start it
    kCommands,  // the global command interpreter looks at inputLine
    kEnd,       // the program ends
  };
  Kind kind = Kind::kDispatch;
  std::string scene;

  static Transfer enter(std::string_view id) { return {Kind::kEnter, std::string(id)}; }
  static Transfer dispatch() { return {Kind::kDispatch, {}}; }
  static Transfer commands() { return {Kind::kCommands, {}}; }
  static Transfer end() { return {Kind::kEnd, {}}; }
};

using SceneFn = Transfer (*)(Game&);

// The dispatch table: scene id to scene, ids compared byte for byte.
class SceneTable {
 public:
  void add(std::string id, SceneFn scene) { scenes_[std::move(id)] = scene; }
  SceneFn find(const std::string& id) const {
    const auto it = scenes_.find(id);
    return it == scenes_.end() ? nullptr : it->second;
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& [id, scene] : scenes_) out.push_back(id);
    return out;
  }
  std::size_t size() const { return scenes_.size(); }

 private:
  std::map<std::string, SceneFn, std::less<>> scenes_;
};

}  // namespace mk
