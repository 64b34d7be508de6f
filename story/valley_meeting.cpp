// The second half of the day in the dragon valley: the end of the second tent
// visit, the hidden meeting place where Fafnir answers Dragomir's questions and
// speaks his blessing, the role change to the chief dragon, the attack of the
// grey dragon and its aftermath, the frozen ending ("50") and the flight into
// the dragon forest ("57", on into "1200").
//
// Every prompt here is the question prompt "? ". After the role change ("41",
// "45") the answer leaves the foreground yellow, and from "41" on an answer
// that is no choice gets an empty line before it is handed over.
#include <initializer_list>
#include <string>
#include <string_view>

#include "story/catalogue.h"
#include "story/scene_kit.h"
#include "story/valley_kit.h"

namespace mk {
namespace {

// Title of the bar that opens the meeting place in "34"; the forest and alarm bars in "57" and
// "47" pass their titles inline.
constexpr std::string_view kMeetingPlace = "Drachental (auf dem Versammlungsplatz)";
// Option texts shared by several scenes, so one edit changes the wording everywhere it is offered;
// kRunAway appears in "48", "49", "51", "52" and "53".
constexpr std::string_view kRunAway = "Schnell weglaufen";
// The longer escape wording, offered only from "55" and "56"; both lead to "57" like kRunAway.
constexpr std::string_view kRunFar = "Schnell weglaufen, weit weg von diesem unheimlichen Ort";
constexpr std::string_view kCallForHelp = "Um Hilfe rufen";
constexpr std::string_view kLookAroundChoice = "Sich umsehen";
constexpr std::string_view kThinkBack = "An das zurückdenken, was eben geschehen ist";
constexpr std::string_view kKeepStill = "Sich ganz still verhalten";
// Offered in "41" and again in "45"; both times it leads to "46".
constexpr std::string_view kToFestivalGround = "Die Gruppe zum Festplatz führen";
constexpr std::string_view kAnotherQuestion = "Noch eine Frage stellen";
constexpr std::string_view kNoMoreQuestions = "Keine weiteren Fragen stellen";

// --- The tent, once more ----------------------------------------------------------

Transfer scene30(Game& g) {
  // The second tent visit: kYellow is the stranger's colour this time, and like "31" and "32" it
  // pauses and hands on to "28" with the line ended.
  valleyScene(g, "30");
  tentAskAnother(g, kYellow);
  return pauseThen(g, "28", PauseLineEnd::kEnded);
}

Transfer scene31(Game& g) {
  valleyScene(g, "31");
  tentRebuke(g, kYellow);
  return pauseThen(g, "28", PauseLineEnd::kEnded);
}

Transfer scene32(Game& g) {
  valleyScene(g, "32");
  tentLeave(g);
  return pauseThen(g, "28", PauseLineEnd::kEnded);
}

// A single option, so the only target is "34": answering "1" moves on to the meeting place.
Transfer scene33(Game& g) {
  valleyScene(g, "33");
  text(g, R"(Farton und Miramb scharren ungeduldig mit den Krallen und sehen euch
auffordernd an. Auch Elvira sagt kopfschüttelnd: "{g}So gern ich noch am
Wasserfall bliebe, jetzt wird es ernst. Lasst uns gehen!{/}"
Imaginor nickt bedächtig, und du gibst dir einen Ruck.)");
  emptyLine(g);
  choices(g, {"Den beiden zum Versammlungsplatz folgen"});
  ask(g);
  return choose(g, "33", {"34"});
}

// --- The meeting place --------------------------------------------------------------

// Fafnir's answers, told to Dragomir and again, in "43", to the others.
constexpr std::string_view kAnswerDangers = R"("{13}Ja, die Prüfung birgt Gefahren, und sie birgt Dinge, die niemand
vorhersehen kann, nicht einmal ich. Welcher Art diese Gefahren sind, kann ich
euch nicht sagen.{/}")";
// Used by "38" and "43"; in "43" it is followed by kMurmur, as in "38".
constexpr std::string_view kAnswerFlying = R"("{13}Ihr seid dem Fliegen und dem Feuerspeien jetzt sehr nahe. Näher, als
ihr glaubt.{/}")";
constexpr std::string_view kMurmur = R"(Ein Raunen geht durch den Kreis. Die jungen Drachen sehen einander staunend
an, und irgendwo peitscht ein Schwanz aufgeregt durch das Gras.)";
// Told to Dragomir in "39" and to the crowd in "43".
constexpr std::string_view kAnswerSecret = R"("{13}Manche Geheimnisse muss man hüten, bis die Jungen reif dafür sind. Das
gehört zu den Aufgaben der weisen Drachen, und genau darum gibt es die Prüfung.{/}")";
// Used by "40", where all three questions were asked, and by "43"; "42" has its own closing words
// instead.
constexpr std::string_view kNoMoreTime = R"(Fafnir blickt zum Himmel, wo die Sonne schon tief über den Felsen steht, und
sagt: "{13}Für weitere Fragen bleibt uns keine Zeit. Nun will ich euch meinen
Segen geben.{/}")";

// Dragomir's three questions, each a speech after its number; the third runs
// on inside the quotation, indented by eight.
constexpr std::string_view kQuestions = R"(-> 1. "{g}Birgt die Prüfung Gefahren?{/}"...
-> 2. "{g}Lernen wir bei der Prüfung auch das Fliegen oder das Feuerspeien?{/}"...
-> 3. "{g}Warum kennen wir die Geheimnisse der Prüfung erst, wenn wir sie
        bestanden haben?{/}"...)";

// The question numbers 1 to 3 line up with the targets "36", "38" and "39" in both "35" and "37",
// so reordering kQuestions means reordering those target lists too.
void questionList(Game& g) {
  text(g, "Deine Frage:");
  text(g, kQuestions);
}

// The blessing is spoken in two halves: "43" ends after the first, and "44"
// gives the second on a cleared screen.
void blessingOpening(Game& g) {
  // Starts with an empty line so the blessing stands apart from whatever Fafnir said last.
  emptyLine(g);
  text(g, "Fafnir hebt seine Flügel und zischt:");
}

// Printed whole by "40" and "42", and on its own after the cleared screen in "44".
void blessingVerse(Game& g) {
  text(g, R"("{13}Dreizehn
Drachen,
drängt
dicht
Flanke
an
Flanke,
kreiset
kühn
im
Kreis.

Gemeinsam!{/}")");
  emptyLine(g);
  text(g, R"(Fafnir senkt seine Flügel, und die dreizehn jungen Drachen drehen sich dreimal
in ihrem Kreis.)");
}

// Entered by a choice from the way there, the meeting place opens on a
// cleared screen; shown again after a command, it stays below the old text.
Transfer scene34(Game& g) {
  // The colours are set before the clear, and only when the scene is entered directly.
  if (g.enteredDirectly) {
    colours(g, kLightGrey, kBlack);
    clearScreen(g);
  }
  valleyScene(g, "34");
  bar(g, kMeetingPlace, kValleyBar);
  text(g, R"(Der Versammlungsplatz liegt abseits des Festplatzes, versteckt zwischen hohen
Felsen. Nur durch ein kleines Loch im Gestein gelangt man hinein, und wer sich
hindurchgezwängt hat, steht auf einer Blumenwiese unter freiem Himmel. Es ist
so still hier, dass man die Hummeln in den Blüten brummen hört.
Die anderen jungen Drachen stehen schon im Kreis, und mit ihnen Fafnir, der
Oberdrache. Er ist als Einziger der alten Generation hier. Als ihr kommt,
öffnet sich der Kreis und macht euch Platz.
Fafnir hebt seine Flügel und spricht: "{13}Als ich so alt war wie ihr, war ich
genauso aufgeregt. Doch die Geheimnisse der Prüfung werden erst zu Wissen, wenn
man sie selbst erlebt. Deshalb konnte euch bisher kein Drache etwas darüber
erzählen.{/}"
Er senkt die Flügel, blickt in die Runde und fügt hinzu: "{13}Wenn ihr Fragen
habt, dann stellt sie jetzt.{/}"
Einige der jungen Drachen heben ihren rechten Flügel. Möchtest du auch etwas
fragen?)");
  emptyLine(g);
  text(g, R"(-> 1. Ja, auch du hebst deinen rechten Flügel.
oder
-> 2. Nein, du hast keine Fragen. Von dir aus kann die Prüfung sofort
beginnen.)");
  // Option 1 (raising the wing) leads to "35", option 2 to "43", where the other dragons ask
  // instead.
  ask(g);
  return choose(g, "34", {"35", "43"});
}

Transfer scene35(Game& g) {
  valleyScene(g, "35");
  text(g, R"(Fafnir bemerkt deinen erhobenen Flügel, nickt dir freundlich zu und sagt:
"{13}Dragomir. Was möchtest du wissen?{/}")");
  emptyLine(g);
  // The same list "37" shows, but without the fourth "no further question" option, because
  // Dragomir has just chosen to ask.
  questionList(g);
  ask(g);
  return choose(g, "35", {"36", "38", "39"});
}

// The two ways on from an answer: another question, or none.
Transfer afterAnswer(Game& g, std::string_view ownId) {
  // Shared by "36", "38" and "39": answering "1" goes to "37" for another question, "2" to "42"
  // for the blessing; ownId keeps the answering scene as the one shown again after a command.
  emptyLine(g);
  choices(g, {kAnotherQuestion, kNoMoreQuestions});
  ask(g);
  return choose(g, ownId, {"37", "42"});
}

Transfer scene36(Game& g) {
  valleyScene(g, "36");
  // Set on every visit, so asking the same question twice through "37" leaves it at 1; only this
  // file's answer scenes set these flags.
  g.state.askedQuestion1 = 1;
  text(g, "Fafnir schweigt einen Augenblick. Dann antwortet er ernst:");
  text(g, kAnswerDangers);
  return afterAnswer(g, "36");
}

// Once all three questions have had their answer, asking for another one
// brings the blessing at once.
Transfer scene37(Game& g) {
  // Names itself directly and sets both colours rather than calling valleyScene, so the light grey
  // comes with a black background.
  g.state.currentScene = "37";
  colours(g, kLightGrey, kBlack);
  // All three flags must be 1; for example after asking 1, then 3, then 2 in any order, choosing
  // "Noch eine Frage stellen" lands here and goes straight to "40" without a prompt.
  if (g.state.askedQuestion1 == 1 && g.state.askedQuestion2 == 1 && g.state.askedQuestion3 == 1) {
    return go("40");
  }
  questionList(g);
  text(g, "-> 4. Keine weitere Frage");
  ask(g);
  // Four targets for the four listed options: "4" leads to "42", the same blessing as declining in
  // afterAnswer.
  return choose(g, "37", {"36", "38", "39", "42"});
}

Transfer scene38(Game& g) {
  valleyScene(g, "38");
  g.state.askedQuestion2 = 1;
  text(g, "Fafnirs Augen blitzen, als er antwortet:");
  text(g, kAnswerFlying);
  text(g, kMurmur);
  text(g, R"(Fafnir hebt die Klaue, bis es wieder still ist, und fügt hinzu:
"{13}Mehr darf ich euch noch nicht verraten.{/}")");
  // Handed to afterAnswer with its own id so a command reprints this answer, not "37".
  return afterAnswer(g, "38");
}

Transfer scene39(Game& g) {
  valleyScene(g, "39");
  g.state.askedQuestion3 = 1;
  text(g, "Fafnir nickt langsam, als hätte er diese Frage erwartet, und erklärt:");
  text(g, kAnswerSecret);
  return afterAnswer(g, "39");
}

Transfer scene40(Game& g) {
  valleyScene(g, "40");
  // Reached only from "37" once every question is answered, so Fafnir cuts the questions short
  // before the blessing.
  text(g, kNoMoreTime);
  blessingOpening(g);
  blessingVerse(g);
  // "40", "42" and "44" all converge on the role change "41" after the Enter pause.
  return pauseThen(g, "41", PauseLineEnd::kEnded);
}

Transfer scene42(Game& g) {
  valleyScene(g, "42");
  text(g, R"(Fafnir sieht sich im Kreis um. Als sich kein Flügel mehr hebt, nickt er
zufrieden und sagt: "{13}Keine Fragen mehr? Gut. Dann empfangt nun meinen
Segen.{/}")");
  blessingOpening(g);
  blessingVerse(g);
  return pauseThen(g, "41", PauseLineEnd::kEnded);
}

Transfer scene43(Game& g) {
  // Dragomir asks nothing; the three answers are told in the order dangers, secret, flying, which
  // differs from the numbered list.
  valleyScene(g, "43");
  text(g, R"(Du lässt deinen Flügel unten. Die anderen aber brennen auf Antworten. Eine
junge Drachin mit kupferroten Schuppen fragt: "{g}Ist die Prüfung gefährlich?{/}"
Fafnir antwortet ohne Zögern:)");
  text(g, kAnswerDangers);
  text(g, R"(Ein kleiner, stämmiger Drache erkundigt sich: "{g}Warum ist die Prüfung ein
Geheimnis?{/}" Darauf erwidert Fafnir:)");
  text(g, kAnswerSecret);
  text(g, R"(Dann ruft jemand von der anderen Seite des Kreises: "{g}Lernen wir bei der
Prüfung das Feuerspeien?{/}" Fafnir entgegnet:)");
  text(g, kAnswerFlying);
  text(g, kMurmur);
  text(g, kNoMoreTime);
  blessingOpening(g);
  // Stops after the opening words of the blessing; the verse follows in "44" after the pause.
  return pauseThen(g, "44", PauseLineEnd::kEnded);
}

Transfer scene44(Game& g) {
  // Clears before naming itself, on every entry, so the verse always starts on an empty screen.
  clearScreen(g);
  valleyScene(g, "44");
  blessingVerse(g);
  return pauseThen(g, "41", PauseLineEnd::kEnded);
}

// --- The chief dragon -------------------------------------------------------------

// From here the player speaks as the chief dragon: his words are yellow, and
// so is whatever a command prints right after his answer.
Transfer answerAsChief(Game& g, std::string_view ownId, std::initializer_list<std::string_view> targets) {
  // After the answer is read the foreground turns yellow; kEmptyLineFirst is passed just as in
  // answer, so the two differ only in that colour.
  ask(g);
  foreground(g, kYellow);
  return choose(g, ownId, targets, kEmptyLineFirst);
}

Transfer scene41(Game& g) {
  // Sets the scene id itself instead of calling valleyScene, because the heading must print in
  // yellow before the narration turns light grey.
  g.state.currentScene = "41";
  foreground(g, kYellow);
  // The four leading spaces indent the heading; the text after it is light grey again.
  text(g, "    Rollenwechsel");
  foreground(g, kLightGrey);
  emptyLine(g);
  text(g, R"(Von nun an bist du Fafnir, der Oberdrache.
Mit deinem Segen sind die dreizehn jungen Drachen in den Zauber eingewoben. Du
weißt, dass sie alle die Prüfung bestehen werden, so wie du es bei jedem
Jahrgang gewusst hast. Deine Aufgabe ist es, sie in das Feuerspeien und das
Fliegen einzuweihen, und das beginnt, wie es sich gehört, mit einem kräftigen
Schluck Chiliwein vor versammelter Drachenfamilie.
Noch einmal erhebst du deine Stimme und rufst: "{y}Folgt mir auf den Festplatz!
Dort erwartet euch eine Aufgabe, und die ganze Familie wird euch zusehen.{/}")");
  emptyLine(g);
  // Three entries but two targets below: kOder stands between the two options and is not counted,
  // so "1" leads to "46" and "2" to "45".
  choices(g, {kToFestivalGround, kOder, "Die Gruppe vorher noch einmal aufmerksam betrachten"});
  // The empty line after the options, before the prompt, is found in "41" only.
  emptyLine(g);
  return answerAsChief(g, "41", {"46", "45"});
}

Transfer scene45(Game& g) {
  valleyScene(g, "45");
  text(g, R"(Mit einem raschen, aber aufmerksamen Blick betrachtest du die jungen Drachen.
Dein Herz schlägt voller Stolz, denn bald werden sie die Familie mit ihrem
Wissen bereichern. Ihre Namen kanntest du schon, bevor sie ihre Eierschalen
zerbrachen: Urbin, Satzek, Diona, Farton, Miramb, Elmar, Dragoslav, Drajohn,
Dragomir, Miranda, Imaginor, Elvira und Namsdara.)");
  emptyLine(g);
  choices(g, {kToFestivalGround});
  // One option, so only "46" follows; the player is still the chief dragon and answers in yellow.
  return answerAsChief(g, "45", {"46"});
}

Transfer scene46(Game& g) {
  valleyScene(g, "46");
  text(g, R"(Gemeinsam klettert ihr durch das Loch im Felsen hinaus zum Festplatz. Was du
dort siehst, lässt dir das Blut in den Adern gefrieren. Einige Zelte brennen
lichterloh, andere sind zu Eiskristallen erstarrt und glitzern wie Reif an
einem Wintermorgen. Von oben gellt ein unheimlich hoher Schrei herab.
Du siehst noch, wie die jungen Drachen in alle Richtungen davonstieben. Dann
packt dich etwas und reißt dich hoch in die Luft.
Alles wird schwarz. Und kalt.)");
  // The attack ends the chief dragon's part; "47" opens on a cleared screen after the pause.
  return pauseThen(g, "47", PauseLineEnd::kEnded);
}

// --- After the attack -------------------------------------------------------------

// Every scene from here on sets an empty line before an answer that is no
// choice is handed over.
Transfer answer(Game& g, std::string_view ownId, std::initializer_list<std::string_view> targets) {
  // Unlike answerAsChief this leaves the foreground as the scene left it, since the player is
  // Dragomir again.
  ask(g);
  return choose(g, ownId, targets, kEmptyLineFirst);
}

Transfer scene47(Game& g) {
  // Cleared on every entry, even when shown again after a command, unlike "34" and "57", which
  // clear only when entered directly.
  clearScreen(g);
  valleyScene(g, "47");
  bar(g, "Unter einem Zeltfetzen", kAlarmBar);
  text(g, R"(Der Geruch von Rauch kriecht dir in die Drachennase, und langsam kommst du zu
dir. Du bist wieder Dragomir, der junge Feuerdrache, nicht mehr der Oberdrache.
Über dir liegt etwas Schweres, Weiches: ein Fetzen Zeltstoff. Vorsichtig lugst
du darunter hervor. Ringsum brennen die Zelte oder sind zu Eis gefroren, doch
nirgends ist ein Drache zu sehen. Von Osten, vom Wald her, dringt ein Schrei
herüber, der immer leiser wird.
Alle sind verschwunden.
Was ist hier nur geschehen?)");
  emptyLine(g);
  choices(g, {kCallForHelp, kLookAroundChoice, kThinkBack});
  // "1" calls for help ("48"), "2" looks around ("53"), "3" thinks back ("54"); each of these can
  // lead back to "48" later.
  return answer(g, "47", {"48", "53", "54"});
}

Transfer scene48(Game& g) {
  valleyScene(g, "48");
  text(g, R"(Du holst tief Luft und rufst: "{g}Hilfe! Hört mich jemand? Hilfe!{/}"
Dein Ruf verhallt in der Ferne. Nichts rührt sich, nur das Feuer knistert.
Doch dann taucht zu deinem Entsetzen am Himmel ein großer grauer Drache auf,
wie du noch keinen gesehen hast. Mit schweren Flügelschlägen hält er geradewegs
auf den Festplatz zu.
Hastig verkriechst du dich wieder unter dem Zeltfetzen. Ganz nah hörst du das
Rauschen seiner Schwingen, und es wird schrecklich kalt.)");
  emptyLine(g);
  choices(g, {kRunAway, kKeepStill, "Vorsichtig unter dem Zeltfetzen hervorspähen"});
  // The options are listed out of target order: "1" runs into the frozen ending "50", "2" hides
  // ("51"), "3" peeks ("49").
  return answer(g, "48", {"50", "51", "49"});
}

Transfer scene49(Game& g) {
  valleyScene(g, "49");
  text(g, R"(Vorsichtig schiebst du den Stoff ein Stück zur Seite. Der graue Drache landet
mitten auf dem Festplatz und speit sogleich kristallweißes Feuer. Am Rand des
Platzes trifft es einen Baum, und der gefriert auf der Stelle bis in die letzte
Blattspitze.
Das verheißt nichts Gutes.)");
  emptyLine(g);
  choices(g, {kRunAway, kKeepStill});
  // Peeking only delays the choice: the same run-or-hide pair as "48", without the peek.
  return answer(g, "49", {"50", "51"});
}

// The valley's one ending: no command runs and nothing is saved or reset; the
// game starts over with the alarm clock.
Transfer scene50(Game& g) {
  valleyScene(g, "50");
  text(g, R"(Du springst auf und rennst, so schnell du nur kannst. Doch der fremde Drache
hat dich gesehen. Er kreischt gellend auf und schickt dir einen gewaltigen Stoß
kristallweißen Feuers hinterher.
Die Kälte erfasst dich mitten im Lauf, und du erstarrst zu einem Block aus Eis.
Reglos siehst du noch, wie sich der graue Drache mit den Flügeln stolz auf die
eigenen Schultern klopft und mit einem Siegesschrei davonfliegt.

Tausend Jahre später wachst du auf, noch immer im Eis gefangen. Um dich herum
ragen gewaltige Skelette auf, in den Vitrinen liegen Schädel, an den Wänden
hängen Schautafeln: ein Museum für urzeitliche Reptilien. Schulkinder drücken
sich an deinem Eisblock die Nasen platt.

Drachen sterben nicht, hat dein Vater immer gesagt.
Das hier ist trotzdem dein Ende.)");
  emptyLine(g);
  // Takes the console itself rather than the game.
  endMarker(g.console);
  emptyLine(g, 2);
  pause(g);
  // As in pauseThen, the colour is reset and the line ended after the Enter pause.
  foreground(g, kLightGrey);
  lineBreak(g);
  clearScreen(g);
  // Goes to "200" directly instead of setting nextScene and returning Transfer::commands, so no
  // global command sees the last answer.
  return go("200");
}

Transfer scene51(Game& g) {
  valleyScene(g, "51");
  text(g, R"(Du hältst ganz still und wagst kaum zu atmen. Immer wieder sagst du dir den
Spruch vor, den dein Vater so oft wiederholt hat: "{w}Drachen sterben nicht.{/}"
Die Flügelschläge entfernen sich. Als du kurz unter dem Zeltfetzen
hervorspähst, siehst du den grauen Drachen davonfliegen, einen Fleck, der über
dem Wald immer kleiner wird.
Jetzt aber nichts wie weg hier.)");
  emptyLine(g);
  choices(g, {kRunAway, kOder, "Sicherheitshalber noch ein wenig warten"});
  // kOder again sits between the options: "1" flees to "57", "2" waits in "52".
  return answer(g, "51", {"57", "52"});
}

Transfer scene52(Game& g) {
  valleyScene(g, "52");
  text(g, R"(Du wartest noch ein Weilchen. Nichts ist zu hören außer dem Knistern des
Feuers. Mit lautem Krachen knickt ein brennender Baum um, und die Flammen
fressen die Blumen, die eben noch an seinem Fuß blühten.)");
  emptyLine(g);
  choices(g, {kRunAway});
  // Waiting offers only running away, so every path through "51" ends in "57".
  return answer(g, "52", {"57"});
}

// Shared by "53" and "55", and kRemembering below by "54" and "56"; which one follows depends on
// the order in which the player looks around and thinks back.
constexpr std::string_view kLookingAround = R"(Du siehst dich um. Überall liegen brennende Zeltfetzen, die Äste der Bäume
sind an ihren Enden zu Eis gefroren, und dazwischen glitzern die unheimlichen
Eiskristalle. Lange willst du hier nicht mehr bleiben.)";

constexpr std::string_view kRemembering = R"(Du denkst zurück. Eben seid ihr noch durch das Loch im Felsen auf den Festplatz
geklettert. Plötzlich waren da diese Schreie. Deine Freunde sind in alle
Richtungen davongestoben. Etwas Kaltes hat dich gepackt und wieder losgelassen.
Du bist auf den Boden gestürzt, ein Zelt ist über dir zusammengefallen, und eine
Weile war alles dunkel. Dann bist du aufgewacht.)";

Transfer scene53(Game& g) {
  valleyScene(g, "53");
  text(g, kLookingAround);
  emptyLine(g);
  choices(g, {kThinkBack, kCallForHelp, kRunAway});
  // "1" thinks back ("56"), "2" calls for help ("48"), "3" runs ("57").
  return answer(g, "53", {"56", "48", "57"});
}

Transfer scene54(Game& g) {
  valleyScene(g, "54");
  // An empty line precedes the memory here and in "56", but not kLookingAround in "53" and "55".
  emptyLine(g);
  text(g, kRemembering);
  text(g, "Alle sind fort. Es ist schrecklich.");
  emptyLine(g);
  choices(g, {kCallForHelp, kLookAroundChoice});
  // Calling for help returns to "48"; looking around leads to "55", whose options no longer
  // include thinking back.
  return answer(g, "54", {"48", "55"});
}

Transfer scene55(Game& g) {
  valleyScene(g, "55");
  text(g, kLookingAround);
  emptyLine(g);
  choices(g, {kRunFar, kCallForHelp});
  return answer(g, "55", {"57", "48"});
}

Transfer scene56(Game& g) {
  valleyScene(g, "56");
  emptyLine(g);
  text(g, kRemembering);
  text(g, "Alle sind fort, und mit einem Mal wird dir klar: Du bist jetzt ganz allein.");
  emptyLine(g);
  choices(g, {kRunFar, kCallForHelp});
  // "1" flees to "57", "2" calls for help again at "48", from which running away leads to the
  // frozen ending.
  return answer(g, "56", {"57", "48"});
}

// Run from the valley, the forest opens on a cleared screen; shown again
// after a command, it stays below the old text.
Transfer scene57(Game& g) {
  // Only the screen is cleared here; the colours are left as they are, unlike "34".
  if (g.enteredDirectly) clearScreen(g);
  valleyScene(g, "57");
  bar(g, "Drachenwald", kForestBar);
  emptyLine(g);
  text(g, R"(Du rennst, so schnell du kannst, fort von diesem Ort, der einmal eine so schöne
Heimat war. Der Drachenwald ist der einzige Ausweg, und vermutlich führt er
dich auch zu den anderen Drachen, denn von dort kamen die Schreie.
Das kann doch nicht die Prüfung sein, oder? Und warum bist du so allein? Ein
Drache ist doch niemals allein.
Ein ausgetretener Pfad führt tief in den Wald hinein.)");
  emptyLine(g);
  choices(g, {"Dem Pfad folgen"});
  // "1200" is not among the scenes this table adds.
  return answer(g, "57", {"1200"});
}

}  // namespace

// Each id here matches the one its scene names through valleyScene or currentScene; the scenes
// also lead to "28", "200" and "1200", which this table does not add.
void addValleyMeetingScenes(SceneTable& table) {
  table.add("30", scene30);
  table.add("31", scene31);
  table.add("32", scene32);
  table.add("33", scene33);
  table.add("34", scene34);
  table.add("35", scene35);
  table.add("36", scene36);
  table.add("37", scene37);
  table.add("38", scene38);
  table.add("39", scene39);
  table.add("40", scene40);
  table.add("41", scene41);
  table.add("42", scene42);
  table.add("43", scene43);
  table.add("44", scene44);
  table.add("45", scene45);
  table.add("46", scene46);
  table.add("47", scene47);
  table.add("48", scene48);
  table.add("49", scene49);
  table.add("50", scene50);
  table.add("51", scene51);
  table.add("52", scene52);
  table.add("53", scene53);
  table.add("54", scene54);
  table.add("55", scene55);
  table.add("56", scene56);
  table.add("57", scene57);
}

}  // namespace mk
