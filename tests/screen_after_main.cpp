// Plays a list of answers through the test back end and prints the 80 by 25
// screen at marked points. The browser tests play the same list on the page
// and compare its screen with these, cell for cell.
//
// Standard input: one answer per line, typed with Enter ("" is a bare Enter,
// as at a pause); a line "#screen" prints the screen as it stands when the
// game asks for the next key: 25 lines, trailing blanks dropped, then "#end".
// Every key comes 4 s after the one before it, past every pause's gate.

#include <iostream>
#include <string>
#include <vector>

#include "console/test_backend.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"

int main() {
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) lines.push_back(line);

  mk::TestConsole t(25, ".");
  t.keys.setStep(4.0);
  std::size_t next = 0;
  const auto printMarks = [&] {
    for (; next < lines.size() && lines[next] == "#screen"; ++next) std::cout << t.screenText() << "#end\n";
  };
  t.keys.setRefill([&](mk::ScriptedKeyboard& keys) {
    printMarks();
    if (next == lines.size()) return false;
    keys.line(lines[next++]);
    return true;
  });
  mk::GameState state;
  const mk::SceneTable table = mk::storyCatalogue();
  mk::startGame(t.console, state, table);
  printMarks();
  return 0;
}
