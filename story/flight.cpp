// The flight to the forest: over the asylum gate on foot or through it by
// car, each decided by chance; the forest, the pond, and the dream that leads
// into the dragon valley.
#include "chance/chance.h"
#include "story/catalogue.h"
#include "story/escape_lines.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

// The hero's first thought once the asylum lies behind him ("300", "301").
constexpr std::string_view kRelief = "'Geschafft! Endlich bin ich draußen.'";

// Where a die answer or a draw at the gate leads: over or through it, or back
// to the ward. An answer that is no die value goes to the global commands.
Transfer gateOutcome(Game& g, std::string_view ownId, Outcome outcome, std::string_view success,
                     std::string_view failure) {
  switch (outcome) {
    case Outcome::kSuccess:
      return go(success);
    case Outcome::kFailure:
      return go(failure);
    case Outcome::kUndecided:
      break;
  }
  return handOver(g, ownId);
}

// --- Over the gate on foot ---------------------------------------------------

// The climb, decided by the automatic draw; in dice mode "261" asks the die.
// With the chief physician knocked out nobody raises the alarm in time, and
// the climb always succeeds.
Transfer scene260(Game& g) {
  g.state.currentScene = "260";
  foreground(g, kLightGrey);
  text(g, kGateClimbLines);
  if (g.state.diceMode == 1) return go("261");
  if (g.state.chiefKnockedOut == 1) return go("263");
  return gateOutcome(g, "260", judgeDraw(kClimbSite, drawChanceValue(g, false)), "263", "262");
}

Transfer scene261(Game& g) {
  g.state.currentScene = "261";
  if (g.state.diceMode == 0) return go("260");
  askDieRoll(g);
  if (g.state.chiefKnockedOut == 1) return go("263");
  return gateOutcome(g, "261", judgeDie(kClimbSite, g.state.inputLine), "263", "262");
}

Transfer scene262(Game& g) {
  g.state.currentScene = "262";
  colours(g, kLightGrey, kBlack);
  lineBreak(g, 2);
  text(g, R"(Kurz vor der Torkrone rutscht dein Fuß ab. Der Draht fängt dich auf, mit der
Zärtlichkeit eines Fleischwolfs, und schneidet dir tief in Hände, Arme und
Waden. Je heftiger du zappelst, desto fester hält er dich. Das Blut läuft dir
warm in die Ärmel, der Himmel beginnt sich zu drehen, dann wird alles schwarz.

Als Drache hättest du über dieses Tor nur gelacht. Als Mensch hängst du darin
wie ein Wäschestück, das jemand auf der Leine vergessen hat.

Die Wachleute der Anstalt finden dich sofort. Sie schneiden dich aus den
Schlingen, und dass du längst ohnmächtig bist, hält sie nicht davon ab, dir
sicherheitshalber noch eine Spritze zu verpassen. Ordnung muss sein.)");
  return nextMorning(g, 1);
}

Transfer scene263(Game& g) {
  g.state.currentScene = "263";
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, R"(Oben verfängt sich dein Hosenbein im Draht. Einen Augenblick lang hängst
du über dem Tor wie eine Vogelscheuche, während auf dem Hof noch immer der
Alarm schrillt. Dann reißt du dich los, der Stoff gibt nach, ein paar Stacheln
ritzen dir die Waden, und du springst auf der anderen Seite ins Gras.

Zerkratzt, aber frei, rennst du über die Straße und tauchst zwischen den ersten
Bäumen unter: hinein in den Drachenwald.)");
  emptyLine(g);
  return go("301");
}

// --- Through the gate by car -------------------------------------------------

// The drive at the gate, decided by the automatic draw; in dice mode "281"
// asks the die. The scene keeps the screen and the colour of the one before
// it, so right after the dice toggle its line stands in white.
Transfer scene280(Game& g) {
  text(g, kRampLine);
  if (g.state.diceMode == 1) return go("281");
  return gateOutcome(g, "280", judgeDraw(kCarGateSite, drawChanceValue(g, false)), "283", "282");
}

Transfer scene281(Game& g) {
  g.state.currentScene = "281";
  if (g.state.diceMode == 0) return go("280");
  askDieRoll(g);
  return gateOutcome(g, "281", judgeDie(kCarGateSite, g.state.inputLine), "283", "282");
}

Transfer scene282(Game& g) {
  g.state.currentScene = "282";
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, R"(Mit einem Knall, den man bis in den vierten Stock hört, fliegen die
Torflügel auseinander. Du johlst, trittst das Gaspedal durch und schießt auf
die Landstraße hinaus, ohne nach links oder rechts zu schauen.

Das hättest du besser getan. Von links kommt ein Lieferwagen, und sein Fahrer
hat ebenso wenig Lust zu bremsen wie du. Er rammt dich mitten in die Seite.
Der neue Wagen des Chefarztes dreht sich zweimal um sich selbst und bleibt im
Graben liegen, zerknautscht wie eine leere Blechdose. Der Lieferwagenfahrer
setzt zurück, betrachtet kurz sein Werk und fährt weiter. Den Rest überlässt
er der Polizei, deren Sirenen schon um die Kurve heulen.

Einige Wochen später ist alles fast wie früher. Die Anstalt hat einen neuen
Chefarzt, denn der alte hat sich von eurer letzten Begegnung nie ganz erholt,
und der neue Chefarzt hat einen neuen Wagen, noch größer und noch glänzender
als der alte. Nur für dich hat niemand etwas Neues angeschafft: Du liegst
wieder in deinem alten Zimmer im vierten Stock. Der Wecker steht auf sechs.)");
  return nextMorning(g, 2);
}

Transfer scene283(Game& g) {
  g.state.currentScene = "283";
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, R"(Mit einem Knall, den man bis in den vierten Stock hört, fliegen die
Torflügel auseinander. Du schießt auf die Landstraße hinaus, und im selben
Augenblick taucht von links ein Lieferwagen auf. Du reißt das Lenkrad herum,
die Reifen kreischen, und um Haaresbreite rauscht er an dir vorbei. Sein
Fahrer zeigt dir einen Finger, den man in der Anstalt nicht zeigen darf.

Dann gehört die Straße dir allein. Im Rückspiegel siehst du Blaulicht zur
Anstalt hinauffahren, doch nach dir hält niemand Ausschau: Die Polizei sucht
einen entlaufenen Irren im Schlafanzug, nicht einen Herrn im teuren Wagen. Und
so braust du unbehelligt davon, dem Drachenwald entgegen.)");
  emptyLine(g, 2);
  pause(g);
  lineBreak(g);
  return go("300");
}

// --- In the forest -----------------------------------------------------------

Transfer scene300(Game& g) {
  g.state.currentScene = "300";
  bar(g, "Drachenwald (Parkplatz)", kForestBar);
  lineBreak(g);
  text(g, R"(Auf dem Waldparkplatz trittst du auf die Bremse. Der Motor verstummt, und auf
einmal ist es ganz still, bis auf die Vögel und das Knacken des heißen Blechs.)");
  emptyLine(g);
  text(g, kRelief);
  emptyLine(g);
  text(g, R"(Eigentlich würdest du den Wagen des Chefarztes jetzt gern in Brand stecken,
wie es einem echten Drachen zukäme. Aber dein Feuer ist dir in den Jahren auf
Station abhandengekommen, und ein Feuerzeug hast du auch nicht. Also lässt du
den Wagen stehen, den Schlüssel im Zündschloss, als Geschenk für den nächsten
Dieb, und gehst zu Fuß tief in den Wald hinein.)");
  emptyLine(g);
  pause(g);
  lineBreak(g);
  return go("310");
}

Transfer scene301(Game& g) {
  g.state.currentScene = "301";
  bar(g, "Drachenwald", kForestBar);
  lineBreak(g);
  text(g, R"(Erst als die Mauern der Anstalt hinter den Stämmen verschwunden sind, bleibst
du stehen und holst tief Luft. Es riecht nach Moos und Harz und zum ersten Mal
seit Jahren nicht nach Desinfektionsmittel.)");
  emptyLine(g);
  text(g, kRelief);
  emptyLine(g);
  text(g, R"(Dann gehst du weiter, immer tiefer in den Wald hinein, dorthin, wo kein Weg
mehr hinführt und kein Pfleger dich je finden wird.)");
  emptyLine(g);
  pause(g);
  lineBreak(g);
  return go("310");
}

// The pond. On the hero's first arrival he takes stock of why he fled; the
// thought is not repeated when the scene comes again.
Transfer scene310(Game& g) {
  g.state.currentScene = "310";
  colours(g, kLightGrey, kBlack);
  if (g.state.returnDecisionShown == 0) {
    text(g, R"(Du bist nicht geflohen, weil du verrückt bist. Verrückt sind die anderen: der
Napoleon aus Zimmer zwölf, der Automechaniker unter seinem Bett, all die armen
Seelen, die du auf der Station zurückgelassen hast. Du bist geflohen, weil du
ein Drache bist, und ein Drache gehört nicht hinter Gitter. Du hast es dir fest
vorgenommen, und jetzt machst du es wahr: Du kehrst zurück zu den Drachen.)");
    g.state.returnDecisionShown = 1;
  }
  emptyLine(g);
  text(g, R"(Stunden sind vergangen. Es ist später Nachmittag, mitten im Hochsommer, und
die tief stehende Sonne malt goldene Flecken auf den Waldboden. Mücken tanzen
im Licht, und irgendwo brummt eine Hummel. Zwischen den Bäumen glitzert ein
kleiner Weiher, still und dunkel, mit Seerosen am Ufer. Das Wasser sieht
herrlich kühl aus.)");
  emptyLine(g);
  choices(g, {"Ein wenig schwimmen", "Tiefer in den Wald hineingehen"});
  emptyLine(g);
  prompt(g);
  return choose(g, "310", {"311", "312"});
}

// The second half of the dream, the same after the swim and on the walk: his
// own forest, the psychiatrist brushed aside, and the sigh.
constexpr std::string_view kOwnForest = R"(...das ist dein Wald... du kennst ihn... du hast ihn immer gekannt...
...der Seelenklempner würde jetzt wohl sagen, der tiefe Wald sei ein Symbol
für das Unbewusste...
...Unsinn...
...ein Wald ist ein Wald, und dieser hier gehört dir...
...immer tiefer... immer dunkler... immer vertrauter...

{g}'Haaach...'{/})";

// The end of the modern world: the dream, and a pause that gives it a moment
// before the dragon valley begins.
Transfer dreamIntoTheValley(Game& g, std::string_view id, std::string_view opening) {
  g.state.currentScene = std::string(id);
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, opening);
  text(g, kOwnForest);
  emptyLine(g);
  pause(g, Gate::kOneAfterRounding);
  lineBreak(g);
  return go("1");
}

Transfer scene311(Game& g) {
  return dreamIntoTheValley(g, "311", R"(...du streifst den Schlafanzug ab und gleitest ins Wasser...
...kühl... so kühl...
...die Seerosen schaukeln, und du schaukelst mit ihnen...
...war da nicht etwas? Ein Schimmer unter der Oberfläche, ein Gesicht...
...eine Wasserelfe? Helles Haar, das schwerelos im stillen Wasser schwebt...
...sie lächelt... oder du glaubst es nur... und schon ist sie fort...
...du steigst ans Ufer, und den Schlafanzug lässt du liegen...
...wozu auch Kleider? Kein Drache hat je Kleider getragen...
...barfuß gehst du in den Wald hinein, tiefer und immer tiefer...)");
}

Transfer scene312(Game& g) {
  return dreamIntoTheValley(g, "312", R"(...du gehst tiefer in den Wald hinein...
...die Stämme rücken zusammen, das Licht wird grün und weich...)");
}

}  // namespace

void addFlightScenes(SceneTable& table) {
  table.add("260", scene260);
  table.add("261", scene261);
  table.add("262", scene262);
  table.add("263", scene263);
  table.add("280", scene280);
  table.add("281", scene281);
  table.add("282", scene282);
  table.add("283", scene283);
  table.add("300", scene300);
  table.add("301", scene301);
  table.add("310", scene310);
  table.add("311", scene311);
  table.add("312", scene312);
}

}  // namespace mk
