#include "shell/info_screens.h"

#include "shell/pause_and_return.h"

namespace mk {

// Both screens print below what is on the screen and end with a pause; the
// dispatch then shows the scene they were asked for at once more.

Transfer showInstructions(Game& g) {
  Console& c = g.console;
  c.setForeground(kWhite);
  c.print("Mondkieselruf", true);
  c.setForeground(kLightGrey);
  c.print("Anleitung", true);
  c.printEmptyLine();
  c.print("Dies ist ein Spiel.", true);
  c.print("Man verständigt sich per Text auf einem Computer- oder Laptopbildschirm.", true);
  c.printEmptyLine();
  c.print("Eine Anleitung hast du nicht.", true);
  c.printEmptyLine();
  c.setForeground(kLightGrey);
  return pauseAndReturn(g, true);
}

Transfer showCredits(Game& g) {
  Console& c = g.console;
  c.setForeground(kWhite);
  c.print("Mondkieselruf", true);
  c.setForeground(kLightGrey);
  c.printEmptyLine();
  c.print("Version vom 09.03.2010", true);
  c.printEmptyLine();
  c.print("Impressum", true);
  c.printEmptyLine();
  c.print("Lena Brückner, Beta-Tester", true);
  c.printEmptyLine();
  c.print("Jonas Falkenried, Beta-Tester | www.example.org", true);
  c.printEmptyLine();
  c.print("Mirko Tannhäuser, Programmierer | www.example.com", true);
  c.printEmptyLine();
  c.print("Kurz angespielt haben außerdem Pia Sommerfeld, Tobias Krähenbühl,", true);
  c.print("Ida Wendelin, Rasmus Ohlendorf und Carla Meisenbach.", true);
  c.printEmptyLine();
  c.printEmptyLine();
  c.printEmptyLine();
  c.setForeground(kLightGrey);
  return pauseAndReturn(g, true);
}

}  // namespace mk
