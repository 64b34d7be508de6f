// The forest edge: the hero comes to himself beside a busy main road, at
// night, and no longer knows whether he was ever a dragon. Here the story
// ends: he wakes up in his nest, he throws himself in front of a car (and
// chance decides the rest), or he hitchhikes back to the clinic and the next
// morning begins.
//
// "1200" to "1205" open on a cleared screen under the forest bar; the others
// run on below the text before them. The endings have no ids of their own:
// they run inside the scene that leads to them.
#include <string>
#include <string_view>

#include "chance/chance.h"
#include "console/utf8.h"
#include "story/catalogue.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

constexpr std::string_view kHeading = "Waldrand, neben einer vielbefahrenen Bundesstraße";

// A scene at the forest edge proper: its own id, light grey on black, a
// cleared screen, the forest bar and one empty row under it.
void atTheRoad(Game& g, std::string_view id) {
  g.state.currentScene = std::string(id);
  colours(g, kLightGrey, kBlack);
  clearScreen(g);
  bar(g, kHeading, kForestBar);
  emptyLine(g);
}

// A scene that runs on below the one before it.
void below(Game& g, std::string_view id, int emptyLines) {
  g.state.currentScene = std::string(id);
  colours(g, kLightGrey, kBlack);
  emptyLine(g, emptyLines);
}

// The choice list after an empty line, `emptyLines` empty lines, and the
// light-green "? " prompt.
void offer(Game& g, std::initializer_list<std::string_view> labels, int emptyLines) {
  emptyLine(g);
  choices(g, labels);
  emptyLine(g, emptyLines);
  ask(g);
}

// --- What the hero says and chooses more than once -----------------------------

constexpr std::string_view kAskTheAnt = "Die Ameise um Rat fragen";
constexpr std::string_view kNowAtLast = "Nein, jetzt endlich Selbstmord begehen";
constexpr std::string_view kTreeFirst = "Erst einmal auf einem Baum ausschlafen";

constexpr std::string_view kQuestionToTheAnt =
    R"(Du fragst leise: "{g}Kleine Ameise, weißt du es? Was bin ich?{/}")";

// --- The forest edge ------------------------------------------------------------

Transfer scene1200(Game& g) {
  atTheRoad(g, "1200");
  text(g, R"(Du kommst zu dir. Wie lange du schon so dastehst, weißt du nicht. Du musst
tief in Gedanken versunken gewesen sein. Ganz in der Nähe rauschen Autos
vorbei, eines nach dem anderen, und ihre Scheinwerfer streifen die Stämme wie
suchende Finger.)");
  emptyLine(g);
  text(g, R"(Du {w}warst{/} doch ein Drache, oder etwa nicht? Oder hast du dir das alles nur
eingebildet, die Flügel, das Feuer, das Tal? Hatten {g}sie{/} am Ende doch recht?)");
  emptyLine(g);
  text(g, "Außerdem ist es schon spät, dunkel und kalt.");
  offer(g,
        {"Per Anhalter zurück in die Psychiatrie fahren",
         "Genug von diesen Halluzinationen: auf die Straße treten, Schluss machen\n"
         "und {w}diese{/} Welt vergessen"},
        1);
  return choose(g, "1200", {"1201", "1205"}, kEmptyLineFirst);
}

Transfer scene1201(Game& g) {
  atTheRoad(g, "1201");
  text(g, R"(Zurück in die Anstalt? Zum rasselnden Wecker, zu den bunten Pillen und zum
Chefarzt, der an jeder einzelnen mitverdient? Das {w}wäre{/} doch auch nur eine Art
Selbstmord, bloß langsamer und mit Frühstück. Lieber nicht.)");
  offer(g,
        {kTreeFirst,
         "Genug von diesen Halluzinationen haben, auf die Straße treten und sich\n"
         "vor das nächste Auto werfen"},
        2);
  return choose(g, "1201", {"1202", "1206"}, kEmptyLineFirst);
}

Transfer scene1202(Game& g) {
  atTheRoad(g, "1202");
  text(g, R"(Du suchst dir eine alte Eiche mit tief hängenden Ästen und ziehst dich hinauf.
Schon nach zwei Metern wird dir schwindlig. Deine Knie zittern, deine Finger
krallen sich in die Rinde, und nach unten zu sehen wagst du nicht. Die Höhe
macht dir schreckliche Angst.)");
  emptyLine(g);
  text(g, R"(Haben Drachen etwa Höhenangst? Nein! Ein Drache, dem vor ein paar Metern graut,
wäre wie ein Fisch, der sich vor dem Wasser fürchtet. {g}Sie{/} hatten recht: Du
bist einfach kein Drache.)");
  emptyLine(g);
  text(g, "Mit weichen Knien kletterst du wieder hinunter.");
  offer(g,
        {"Sich hinlegen und auf ein Wunder warten",
         "Endgültig genug von allem haben, auf die Straße treten und sich das\n"
         "Leben nehmen"},
        2);
  return choose(g, "1202", {"1203", "1209"}, kEmptyLineFirst);
}

Transfer scene1203(Game& g) {
  atTheRoad(g, "1203");
  text(g, R"(Du legst dich ins feuchte Laub und wartest auf ein Wunder. Über dir wiegen
sich die Baumkronen im Nachtwind, hinter dir rauscht die Bundesstraße, und
zwischen den Blättern blinzelt ein einzelner Stern.)");
  emptyLine(g);
  text(g, R"(Du wartest. Die Zeit tropft zäh wie Harz. Du wartest weiter.)");
  emptyLine(g);
  text(g, R"(Das Wunder bleibt aus. Stattdessen krabbelt eine Ameise an deinem rechten Knie
hinauf, ganz langsam, als hätte sie alle Zeit der Welt.)");
  offer(g,
        {kAskTheAnt,
         "Genug gewartet, genug von allem: auf die Straße treten und dem Ganzen\n"
         "ein Ende setzen"},
        2);
  return choose(g, "1203", {"1204", "1210"}, kEmptyLineFirst);
}

Transfer awakening(Game& g);

Transfer scene1204(Game& g) {
  atTheRoad(g, "1204");
  text(g, kQuestionToTheAnt);
  emptyLine(g);
  text(g, R"(Auch von der Ameise kommt keine Hilfe. Sie hebt kurz die Fühler, als lausche
sie, und krabbelt dann wortlos weiter. Einem Drachen hätte sie sicher
geantwortet. Tiere sprechen eben mit Tieren, das weiß doch jedes Kind.)");
  offer(g,
        {"Endgültig genug von allem haben, auf die Straße gehen und sich vor\n"
         "das nächste Auto werfen",
         "Einfach auf dem Waldboden liegen bleiben und schlafen"},
        2);
  emptyLine(g);
  if (chosen(g, 2) == 2) return awakening(g);
  return choose(g, "1204", {"1210"});
}

Transfer scene1205(Game& g) {
  atTheRoad(g, "1205");
  text(g, R"(Vielleicht wäre das eine vernünftige Entscheidung. Vielleicht auch nicht. Wenn
du ehrlich bist, hast du ein bisschen Angst davor.)");
  emptyLine(g);
  text(g, "Außerdem beschleicht dich das Gefühl, dass Drachen überhaupt nicht sterben.");
  offer(g,
        {"Egal: genug von diesen Halluzinationen, auf die Straße treten und\n"
         "wirklich Selbstmord begehen",
         "Doch lieber erst einmal auf einem Baum ausschlafen"},
        1);
  return choose(g, "1205", {"1206", "1211"}, kEmptyLineFirst);
}

// --- Brooding, and the ant ----------------------------------------------------------

// "1206" and "1211" differ only in how they open.
constexpr std::string_view kBrooding = R"(Allmählich redest du dir ein, dass du gar kein Drache bist. Oder fürchten sich
Drachen etwa vor der Höhe?)";
constexpr std::string_view kAntCrawlsUp = R"(Angesichts dieser scheinbaren Tatsachen wäre Selbstmord vielleicht doch das
Richtige. Während du noch grübelnd am Straßenrand stehst, krabbelt eine Ameise
an deinem Bein hinauf.)";

Transfer brooding(Game& g, std::string_view id, std::string_view opening) {
  below(g, id, 1);
  text(g, opening);
  text(g, kBrooding);
  emptyLine(g);
  text(g, kAntCrawlsUp);
  offer(g, {kAskTheAnt, kOder, "Sich vor das nächste Auto werfen"}, 1);
  return choose(g, id, {"1207", "1210"}, kEmptyLineFirst);
}

Transfer scene1206(Game& g) {
  return brooding(g, "1206", R"(Auf einem Baum zu schlafen ist also nichts für dich? Stimmt, du hast ja
Höhenangst.)");
}

Transfer scene1211(Game& g) { return brooding(g, "1211", "Leider hast du Höhenangst."); }

Transfer scene1207(Game& g) {
  below(g, "1207", 2);
  text(g, kQuestionToTheAnt);
  emptyLine(g);
  text(g, R"(Auch die Ameise hilft dir nicht weiter. Sie hält inne, putzt sich die Fühler
und schweigt. Einem Drachen hätte sie {w}bestimmt{/} geantwortet.)");
  offer(g,
        {"Sich auf den Waldboden legen und erst einmal den Morgen abwarten", "Sich das Leben nehmen",
         "Doch lieber per Anhalter zurück in die Anstalt fahren"},
        1);
  switch (chosen(g, 3)) {
    case 1: return awakening(g);
    case 2: return go("SELBSTMORD");
    case 3: return go("1208");
    default: break;
  }
  emptyLine(g);
  return handOver(g, "1207");
}

// Back to the clinic: the next morning begins, and it is never the first.
Transfer scene1208(Game& g) {
  below(g, "1208", 2);
  text(g, "Das ist dir immer noch lieber als Selbstmord.");
  emptyLine(g);
  text(g, R"(Also stellst du dich an den Rand der Bundesstraße und reckst den Daumen in die
Scheinwerfer. Irgendwann nimmt dich ein Lastwagen mit. Der Fahrer stellt keine
Fragen, und du erzählst ihm nichts von Drachen. Schweigend fahrt ihr durch die
Nacht, zurück in die Psychiatrie.)");
  emptyLine(g);
  g.state.secondPass = 1;
  pause(g, Gate::kOneBeforeRounding);
  return go("200");
}

Transfer scene1209(Game& g) {
  below(g, "1209", 2);
  text(g, R"(Du willst gerade Anlauf nehmen, da entdeckst du im Gras zu deinen Füßen eine
Ameise.)");
  offer(g, {kAskTheAnt, kOder, kNowAtLast}, 2);
  return choose(g, "1209", {"1207", "SELBSTMORD"}, kEmptyLineFirst);
}

Transfer scene1210(Game& g) {
  below(g, "1210", 2);
  text(g, "Vielleicht doch lieber die Anstalt als der Tod?");
  offer(g, {"Per Anhalter zurück ins Irrenhaus fahren", kOder, kNowAtLast}, 2);
  return choose(g, "1210", {"1208", "SELBSTMORD"}, kEmptyLineFirst);
}

// --- In front of the car ----------------------------------------------------------

Transfer fatalEnding(Game& g);
Transfer survivalEnding(Game& g);

// The scene sets no colour before its first lines: after the dice toggle
// they stand in white.
Transfer sceneSelbstmord(Game& g) {
  g.state.currentScene = "SELBSTMORD";
  text(g, R"(Aus der Ferne hörst du einen Wagen heranrasen. Das Brummen des Motors schwillt
an, und zwei Lichtkegel fressen sich durch die Nacht.)");
  emptyLine(g);
  text(g, "Du nimmst Anlauf.");
  emptyLine(g);
  text(g, "{g}Quiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiietsch...{/}");
  emptyLine(g);
  showChanceMenu(g, false, true);
  emptyLine(g);
  if (g.state.inputLine != "1") {
    emptyLine(g);
    return handOver(g, "SELBSTMORD");
  }
  return runChanceCheck(g, kSelbstmordSite, true) == Outcome::kSuccess ? survivalEnding(g) : fatalEnding(g);
}

// --- The three endings -------------------------------------------------------------

// The fatal ending and the survival ending close alike: a pause, and the end.
Transfer lastPause(Game& g) {
  pause(g, Gate::kOneBeforeRounding);
  return Transfer::end();
}

Transfer fatalEnding(Game& g) {
  text(g, "Der Wagen erfasst dich mit voller Wucht.");
  emptyLine(g);
  text(g, R"("{g}...ist der seit gestern gesuchte Patient noch an der Unfallstelle verstorben.
Landesweit verschärfen psychiatrische Kliniken nun ihre Sicherheitsmaßnahmen,
unter anderem durch regionale Steuererhöhungen. Und nun zum Wetter...{/}")");
  emptyLine(g);
  text(g, R"(Dreißig Schulkinder hören die Meldung am nächsten Morgen im Radio ihres
Schulbusses.)");
  emptyLine(g);
  text(g, R"(Was sie davon halten sollen, wissen sie nicht recht, und bald haben sie es
vergessen. An der Schule steigen sie aus und gehen in die erste Stunde:
"{g}Verkehrserziehung{/}".)");
  emptyLine(g);
  return lastPause(g);
}

Transfer survivalEnding(Game& g) {
  text(g, R"(Der Fahrer steigt in die Eisen, doch ganz ausweichen kann er dir nicht mehr.
Die Stoßstange erwischt dich voll an der rechten Seite.)");
  emptyLine(g);
  text(g, R"(Der Schaden des Fahrers hält sich in Grenzen: eine Beule im Kotflügel, ein
gesprungener Scheinwerfer und ein gehöriger Schreck.)");
  emptyLine(g);
  text(g, R"(Einen Totalschaden gibt es nur auf deiner rechten Seite. Da du aktenkundig
bist, nicht mehr sprechen kannst und ohnehin zu nichts mehr taugst, verzichtet
das Gericht {w}zu deinem Besten{/} auf eine Verhandlung.)");
  emptyLine(g);
  text(g, R"(Stattdessen landest du in der geschlossenen Abteilung, diesmal für den Rest
deiner Tage.)");
  emptyLine(g, 2);
  return lastPause(g);
}

// The line under which the end label stands is filled with blanks to this
// width.
constexpr std::size_t kLastLineWidth = 42;

// The winning end: a green band across the second row, the hero wakes up in
// his nest, and the game says goodbye with a label of its own.
Transfer awakening(Game& g) {
  // The band goes where the forest bar stands over a freshly opened scene;
  // plain text, which cannot go back up, leaves it out.
  if (g.console.placesCursor()) {
    const int row = g.console.outputRow();
    colours(g, kBlue, kGreen);
    g.console.moveCursor(2, 1);
    g.console.print(std::string(80, ' '));
    colours(g, kLightGrey, kBlack);
    g.console.returnToRow(row);
  } else {
    colours(g, kLightGrey, kBlack);
  }

  lineBreak(g, 2);
  text(g, R"(Eine Stimme ruft: "{w}Drago! Aufwachen!{/}")");
  emptyLine(g);
  text(g, R"("{11}Draaaaagooooo...{/}" Jemand stupst dich sanft an.)");
  emptyLine(g);
  text(g, R"(Du öffnest deine kleinen Augen. Um dich herum stehen deine Freunde, und deine
Eltern lächeln dich an.)");
  emptyLine(g, 2);
  pause(g, Gate::kOneAfterRounding);
  lineBreak(g);

  colours(g, kLightGrey, kBlack);
  emptyLine(g);
  text(g, R"(Du liegst in deinem gemütlichen, warmen Drachennest, und die ersten Strahlen
der Morgensonne kitzeln dich an der Drachennase.)");
  emptyLine(g);
  text(g, R"(Über dir sagt jemand: "{y}Es ist früher Morgen, du Schlafmütze.{/}")");
  emptyLine(g);
  text(g, R"("{g}Haaach...{/}" Erleichtert seufzt du und streckst dich, bis die Flügel knacken.
"{g}Ich hatte einen Albtraum{/}", murmelst du. "{g}Ich habe geträumt, ich wäre ein
{12}M{g}ensch. Jeden Morgen hat ein Wecker gerasselt, und dann gab es einen Becher
voll bunter Pillen.{/}")");
  emptyLine(g);
  text(g, "*** Du hast gewonnen ***");
  emptyLine(g);
  text(g, R"("{y}Wach ganz langsam auf, mein Kleiner, und genieß den Tag{/}", sagt deine Mutter
mit ruhiger, sanfter Stimme.)");
  emptyLine(g);
  text(g, R"(Elvira ruft lachend: "{13}Du hast wirklich geschlafen wie ein Stein!{/}")");
  std::string last = "Imaginor nickt zustimmend.";
  last.append(kLastLineWidth - displayWidth(last), ' ');
  textOpen(g, last);
  lineBreak(g, 2);

  g.console.moveCursor(std::nullopt, 50);
  foreground(g, kDarkGrey);
  g.console.print("    [ENDE: EINGABETASTE...]");
  awaitGate(g.console, Gate::kThreeAfterRounding, g.state.pauseMark);
  lineBreak(g);
  return Transfer::end();
}

}  // namespace

void addForestEdgeScenes(SceneTable& table) {
  table.add("1200", scene1200);
  table.add("1201", scene1201);
  table.add("1202", scene1202);
  table.add("1203", scene1203);
  table.add("1204", scene1204);
  table.add("1205", scene1205);
  table.add("1206", scene1206);
  table.add("1207", scene1207);
  table.add("1208", scene1208);
  table.add("1209", scene1209);
  table.add("1210", scene1210);
  table.add("1211", scene1211);
  table.add("SELBSTMORD", sceneSelbstmord);
}

}  // namespace mk
