// The escape from the ward: the lift code, the attack on the chief physician,
// the ride down and the way to the asylum gate, on foot or by car.
//
// The stages of the lift puzzle ("225", "230", "231", "232") do not set
// currentScene: they continue the screen of the scene before them, so a game
// saved at their prompt resumes there.

#include <string>
#include <string_view>

#include "chance/chance.h"
#include "console/utf8.h"
#include "story/catalogue.h"
#include "story/escape_lines.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

// --- The lift code ---------------------------------------------------------------

// The lift opens for the year the Wall fell, which is what the nurse's hints
// point to; 6325 is the old service code and still works.
bool opensLift(const std::string& answer) { return answer == "6325" || answer == "1989"; }

// An answer that looks like a try at the code: four characters, not one of
// the codes that open the lift.
bool wrongCode(const std::string& answer) { return displayWidth(answer) == 4 && !opensLift(answer); }

// At the first give-up the quit words "ende" are plainly meant as quitting,
// not as a code.
bool wrongCodeAfterFirstGiveUp(const std::string& answer) {
  return wrongCode(answer) && answer != "ende" && answer != "ENDE" && answer != "Ende";
}

// The two-line instruction above the code prompt, in white, then two empty
// lines.
void codeInstruction(Game& g, std::string_view lines) {
  foreground(g, kWhite);
  text(g, lines);
  foreground(g, kLightGrey);
  emptyLine(g, 2);
}

// "FALSCHER CODE!" in white on red on a line of its own, and a second to
// read it before anything else happens.
void wrongCodeNotice(Game& g) {
  colours(g, kWhite, kRed);
  text(g, "FALSCHER CODE!");
  colours(g, kLightGrey, kBlack);
  hold(g, 1.0);
}

// The prompt of a puzzle stage: "0" gives up and goes on to the next stage,
// a code that opens the lift rides down, anything else goes to the global
// commands (after the notice, when it looked like a wrong code).
Transfer codePrompt(Game& g, std::string_view ownId, std::string_view nextStage,
                    bool (*isWrongCode)(const std::string&)) {
  const std::string& answer = prompt(g);
  if (answer == "0") return go(nextStage);
  if (opensLift(answer)) return go("240");
  if (isWrongCode(answer)) wrongCodeNotice(g);
  return handOver(g, ownId);
}

// --- The lift puzzle -------------------------------------------------------------

Transfer scene225(Game& g) {
  bar(g, "Vor dem Lift", kWardBar);
  lineBreak(g);
  text(g, R"(Da ist er, der Lift: blank poliert, lautlos, der schnellste Weg ins
Erdgeschoss und damit in die Freiheit. Leider hat die Klinikleitung auch an
Leute wie dich gedacht. Die Tür öffnet sich nur, wenn man in das kleine
Tastenfeld daneben einen vierstelligen Code eintippt.

Du kneifst die Augen zusammen. Da war doch was. Vor ein paar Wochen hat die
Schwester dem neuen Zivildienstleistenden den Code erklärt, direkt vor deiner
Zimmertür und so laut, als wärst du nicht nur verrückt, sondern auch taub:

'{g}Merk dir einfach das Jahr, in dem die Berliner Mauer gefallen ist.{/}'

Das Jahr, in dem die Mauer fiel. Das weiß doch jedes Kind.
Aber weißt du es auch?
)");
  codeInstruction(g, "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es\n"
                     "einfach nicht weißt.]");
  return codePrompt(g, "225", "230", wrongCode);
}

Transfer scene230(Game& g) {
  text(g, R"(Du bist dir immer noch nicht sicher. Also kramst du weiter in deinem Kopf,
und tatsächlich: Das Gespräch ging damals noch weiter.

'{g}Elf Jahre vor dem Jahr 2000. Das kann sich sogar ein Zivi merken.{/}'
    '{g}Elf Jahre vor... Moment. Dafür bräuchte ich einen Taschenrechner.{/}'
'{g}Sag mal, was bringen die euch eigentlich in der Schule bei?{/}'
    '{g}Mathe hatte ich abgewählt. Geschichte auch.{/}'

Der Zivi hatte den Code noch am selben Nachmittag vergessen. Du {w}nicht{/}.
Dein Gedächtnis ist nämlich erstaunlich gut, jedenfalls immer dann, wenn du
deine Medikamente nicht genommen hast.
)");
  codeInstruction(g, "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch\n"
                     "nicht weißt.]");
  return codePrompt(g, "230", "231", wrongCodeAfterFirstGiveUp);
}

Transfer scene231(Game& g) {
  text(g, R"(Immer noch nicht? Das liegt bestimmt an den Pillen von gestern. Die wirken
bei dir ja bekanntlich länger als bei einem ausgewachsenen Nilpferd.
Jetzt reiß dich zusammen und gib endlich den Code ein, bevor dich hier
jemand erwischt!)");
  if (g.state.chiefKnockedOut == 1) {
    text(g, "Mit einem Mord in der Akte willst du hier nun wirklich nicht erwischt werden.");
  }
  emptyLine(g);
  codeInstruction(g, "(Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch\n"
                     "nicht weißt.)");
  return codePrompt(g, "231", "232", wrongCode);
}

// The code comes back to him and types itself, one digit per clock second.
Transfer scene232(Game& g) {
  text(g, R"(Und dann, ganz plötzlich, fällt es dir wieder ein. Jahrelang haben sie dich
hier in der Beschäftigungstherapie mit Rechenaufgaben gequält, und nun zahlt
sich das bisschen Mathematik endlich einmal aus: zweitausend minus elf.)");
  hold(g, 2.0);
  lineBreak(g);
  textOpen(g, "> ");
  constexpr std::string_view kCode = "1989";
  for (std::size_t i = 0; i < kCode.size(); ++i) {
    hold(g, 0.5);
    const std::string_view digit = kCode.substr(i, 1);
    if (i + 1 < kCode.size()) {
      textOpen(g, digit);
    } else {
      text(g, digit);
    }
  }
  emptyLine(g);
  pause(g);
  clearScreen(g);
  return go("240");
}

// --- The chief physician ---------------------------------------------------------

Transfer scene226(Game& g) {
  g.state.currentScene = "226";
  lineBreak(g);
  text(g, R"(Auf Zehenspitzen schleichst du den Flur entlang bis vor das Büro des
Chefarztes. Die Tür ist nur angelehnt. Drinnen telefoniert er, und du hörst
jedes Wort:

"{g}Therapie? Viel zu teuer, Herr Kollege. Erhöhen Sie einfach die Dosis.
Dann ist der Patient ruhig, die Kasse zahlt, und Sie sind pünktlich auf dem
Golfplatz. Glauben Sie mir, so mache ich das seit zwanzig Jahren.{/}"

Er legt auf und lacht leise in sich hinein. Du stehst vor der Tür und
überlegst: einfach hineinstürmen? Oder doch lieber den Lift nehmen, wie es
sich für einen anständigen Ausbrecher gehört?
)");
  choices(g, {"Doch lieber den Lift nehmen",
              "Dem Chefarzt zeigen, was wahre Gesundheit ist, und ihm einen\n"
              "Abschied nach Drachenart bereiten"});
  emptyLine(g);
  prompt(g);
  return choose(g, "226", {"225", "227"});
}

Transfer scene227(Game& g) {
  g.state.currentScene = "227";
  foreground(g, kLightGrey);
  lineBreak(g);
  text(g, R"(Du stößt die Tür auf und stürzt dich auf den Chefarzt, noch bevor er die Hand
vom Telefon genommen hat. Deine Finger schließen sich um seinen gut genährten
Hals.

"{g}Sind Sie wahnsinnig?!{/}", bringt er gerade noch heraus.

Eine erstaunlich überflüssige Frage für einen Psychiater. Danach kommt von
ihm kaum noch ein Laut, nur ein leises, empörtes Röcheln.)");
  emptyLine(g);
  if (showChanceMenu(g, true, true) != "1") {
    emptyLine(g);
    return handOver(g, "227");
  }
  return runChanceCheck(g, kAttackSite, true) == Outcome::kSuccess ? go("229") : go("228");
}

Transfer scene228(Game& g) {
  g.state.currentScene = "228";
  foreground(g, kLightGrey);
  lineBreak(g);
  text(g, R"(Leider hast du unterschätzt, wie viel Kraft in einem Mann steckt, der
dreimal die Woche Golf spielt. Der Chefarzt reißt sich los und verpasst dir
einen Kinnhaken, der dich quer durchs Büro befördert.

"{g}Schwester! Eine Spritze, sofort! Die große!{/}", brüllt er.

Während das Beruhigungsmittel durch deine Adern kriecht und die Welt um dich
herum weich und watteweiß wird, tröstest du dich mit einem letzten Gedanken:
'Immerhin sieht sein Hals schlimmer aus als mein Kinn.')");
  return nextMorning(g, 2);
}

Transfer scene229(Game& g) {
  g.state.currentScene = "229";
  foreground(g, kLightGrey);
  lineBreak(g);
  text(g, R"(Du drückst zu, bis der Chefarzt in deinen Händen {w}schlaff{/} wird und
lautlos in seinen teuren Ledersessel zurücksinkt. Ob er tot ist oder nur
bewusstlos, weißt du nicht. So genau willst du es auch gar nicht wissen.

Panik packt dich. Du stolperst aus dem Büro und rennst den Flur entlang,
so schnell dich deine Filzpantoffeln tragen, zurück zum Lift.)");
  g.state.chiefKnockedOut = 1;
  emptyLine(g);
  pause(g);
  lineBreak(g, 2);
  return go("225");
}

// --- Out of the building ---------------------------------------------------------

Transfer scene240(Game& g) {
  g.state.currentScene = "240";
  bar(g, "Im Lift", kWardBar);
  lineBreak(g);
  text(g, R"(Mit einem sanften Ruck setzt sich der Lift in Bewegung und trägt dich hinab
ins Erdgeschoss. Du schlenderst so unauffällig, wie es im Schlafanzug eben
geht, durch die Eingangshalle und schlüpfst zur Vordertür hinaus. Im selben
Moment schrillt hinter dir der Alarm los.

Direkt vor dem Eingang steht der neue Wagen des Chefarztes, glänzend und
frisch gewachst, bezahlt von deinen Pillen. Nur hast du leider keinen
Schlüssel. Dabei ist dein Ziel gar nicht weit: der nahe Wald, den du so
liebst.
)");
  const std::int32_t knockedOut = g.state.chiefKnockedOut;
  choices(g, {knockedOut == 1 ? "Zurück ins Büro rennen und dem (toten) Chefarzt den\n"
                                "Autoschlüssel abnehmen"
                              : "Zurückrennen, den Chefarzt suchen und ihm den\n"
                                "Autoschlüssel abnehmen",
              "Zu Fuß zum Wald rennen"});
  emptyLine(g);
  const std::string& answer = prompt(g);
  // Choice 1 depends on what became of the chief; a flag that is neither 0
  // nor 1 (an edited save file) leaves it without a target.
  if (answer == "1" && knockedOut == 1) return go("241");
  if (answer == "1" && knockedOut == 0) return go("242");
  if (answer == "2") return go("243");
  return handOver(g, "240");
}

Transfer scene241(Game& g) {
  g.state.currentScene = "241";
  lineBreak(g);
  text(g, R"(Du hetzt die Treppe hinauf, zurück ins Büro. Der Chefarzt sitzt noch genauso
in seinem Sessel, wie du ihn verlassen hast, und rührt sich nicht. Seine
Autoschlüssel liegen auf dem Schreibtisch, gleich neben dem Foto seiner
Segelyacht. Du schnappst sie dir und rennst wieder hinunter.

Als du den Motor anlässt, hörst du von oben einen gellenden Schrei: Die
Schwester hat das Büro entdeckt. Und aus der Ferne kommen schon die
Polizeisirenen näher. Du trittst aufs Gas.)");
  emptyLine(g);
  pause(g);
  lineBreak(g);
  return go("244");
}

Transfer scene242(Game& g) {
  g.state.currentScene = "242";
  lineBreak(g);
  text(g, R"(Du rennst zurück ins Haus und nimmst zwei Stufen auf einmal. Doch der
Chefarzt hat den Alarm natürlich auch gehört. Oben am Treppenabsatz wartet
er schon auf dich, mit einem milden Lächeln und einer aufgezogenen Spritze.

"{g}Na, wohin denn so eilig? Für Sie habe ich heute etwas ganz Besonderes.{/}"

Drei Wochen später...)");
  return nextMorning(g, 1);
}

Transfer scene243(Game& g) {
  g.state.currentScene = "243";
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, kGateClimbLines);
  text(g, R"(Hinter dir heult noch immer der Alarm. Nur nicht nach unten schauen, und
erst recht nicht auf die Spitzen da oben.)");
  emptyLine(g);
  if (showChanceMenu(g, true, false) == "1") return go("260");
  return handOver(g, "243");
}

Transfer scene244(Game& g) {
  g.state.currentScene = "244";
  colours(g, kLightGrey, kBlack);
  lineBreak(g);
  text(g, kRampLine);
  text(g, R"(Der Motor heult auf, der Kies spritzt. Ob du da heil durchkommst? Ob der
schöne neue Wagen heil durchkommt? So genau weißt du das selbst nicht.)");
  emptyLine(g);
  if (showChanceMenu(g, true, false) == "1") return go("280");
  return handOver(g, "244");
}

}  // namespace

void addEscapeScenes(SceneTable& table) {
  table.add("225", scene225);
  table.add("226", scene226);
  table.add("227", scene227);
  table.add("228", scene228);
  table.add("229", scene229);
  table.add("230", scene230);
  table.add("231", scene231);
  table.add("232", scene232);
  table.add("240", scene240);
  table.add("241", scene241);
  table.add("242", scene242);
  table.add("243", scene243);
  table.add("244", scene244);
}

}  // namespace mk
