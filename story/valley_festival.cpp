// The dragon valley on the morning of the young dragons' trial: the festival
// ground, the tent where Brandor refuses his son a sip of chili sauce, the
// wise Dravan and his soap bubbles, and the waterfall where the three friends
// play their three games until Farton and Miramb call them to the meeting
// place.
//
// The hero is Dragomir, eleven years old; his friends are Elvira and
// Imaginor. The speakers' colours are listed in story/valley_kit.h.
#include <string_view>

#include "story/catalogue.h"
#include "story/scene_kit.h"
#include "story/valley_kit.h"

namespace mk {
namespace {

// --- Choice labels ----------------------------------------------------------

constexpr std::string_view kVisitTent = "Eines der Festzelte besuchen";
// Labels used by more than one scene; a label may carry colour marks ({w} in kBetterHint) or a
// line break (kAskTheWise) inside the choice list.
constexpr std::string_view kWaterfallFirst = "Erst einmal am Wasserfall verschnaufen";
constexpr std::string_view kBetterHint = "Dravan um einen {w}besseren{/} Hinweis bitten";
constexpr std::string_view kBetterHintAgain = "Dravan noch einmal um einen besseren Hinweis bitten";
constexpr std::string_view kAskTheWise =
    "Einen weisen Feuerdrachen fragen, was die Prüfung bringt (vergeblich, wie\n"
    "ihr aus Erfahrung wisst)";
// Tent labels in the order the tent callers give their targets: sip, ask another, back out.
constexpr std::string_view kOnlyOneSip = R"(Einwenden: "{g}Aber es ist doch nur ein einziger Schluck!{/}")";
constexpr std::string_view kAskAnother = "Einen anderen Drachen fragen";
constexpr std::string_view kBackOut = "Wieder hinaus auf den Festplatz gehen";
// The three waterfall games; scenes after the first game offer only the games not yet played.
constexpr std::string_view kThrowStones = "Steine ins Wasser werfen";
constexpr std::string_view kJump = "Auf der Stelle springen";
constexpr std::string_view kSniff = "An den Blumen schnuppern";
constexpr std::string_view kFollow = "Den beiden zum Versammlungsplatz folgen";

// --- The festival ground -----------------------------------------------------

Transfer scene1(Game& g) {
  // The first valley scene starts on a screen reset to light grey on black and cleared, under the
  // rainbow heading.
  colours(g, kLightGrey, kBlack);
  clearScreen(g);
  valleyScene(g, "1");
  rainbowHeading(g.console);
  emptyLine(g);
  text(g, R"(Über dem Festplatz schweben bunte Lichter von Fels zu Fels, rot und golden,
grün und veilchenblau, als hätte jemand eine Handvoll Sterne zum Spielen
freigelassen. Darunter drängen sich die Feuerdrachen zwischen bemalten Zelten,
aus denen Gelächter und das Klirren der Krüge schallen. Es duftet nach
geröstetem Honigkraut, nach Rauch und sonnenwarmem Stein. Wer verschnaufen
will, setzt sich zu den Zechern in eines der Zelte; wer es stiller mag, ruht
sich fern vom Trubel am Wasserfall aus, bevor es ernst wird.

Du bist Dragomir, ein Feuerdrache von elf Jahren. Heute legst du mit allen
Jungdrachen deines Alters die Prüfung ab, und bis es so weit ist, erkundest du
mit deinen besten Freunden Elvira und Imaginor den Festplatz.

Elvira schlägt unruhig mit dem Schwanz und klagt: "{g}Ich bin so schrecklich
aufgeregt! Alle reden von der Prüfung, aber keiner sagt, was drankommt!{/}")");
  emptyLine(g);
  choices(g, {kVisitTent, "Am nahen Wasserfall verschnaufen", kAskTheWise});
  // The valley uses the question prompt throughout; the answer lands in inputLine, where choose
  // reads it.
  ask(g);
  // Tent → "2", waterfall → "8", wise dragon → "24"; other answers are handed over with nextScene
  // "1" and no empty line.
  return choose(g, "1", {"2", "8", "24"});
}

// --- The festival tent -----------------------------------------------------------

// Brandor speaks in yellow on the first visit and in white on the second.
constexpr std::string_view kInTheTent = R"(Im Zelt ist es warm und laut. An langen Tischen sitzen die erwachsenen
Feuerdrachen und verschnaufen auf ihre Weise: Vor jedem steht ein Krug, und
durch lange Strohhalme schlürfen sie die Chilisoße, die angeblich so feurig
ist, dass einem davon die Schuppen glühen. Von zwei anderen Jungdrachen hast
du gehört, dass ihr Jungen heute zum ersten Mal davon kosten dürft. Ganz hinten
entdeckst du deinen Vater Brandor. Keinem vertraust du so wie ihm, also
fasst du dir ein Herz und bittest ihn um einen Schluck.

Brandor lächelt dich freundlich an, schüttelt aber den Kopf und sagt: "{*}Nein,
mein Junge. Die Chilisoße ist noch nichts für euch. Bereite dich lieber
zusammen mit deinen Freunden auf die Prüfung vor. Zu dritt geht alles
leichter.{/}")";

// Draws the bar, the text, the choices and the prompt but leaves choose to the caller, since "2"
// and "27" send the same answers to different scenes.
void tent(Game& g, Colour brandor) {
  bar(g, "Drachental (in einem Festzelt)", kValleyBar);
  text(g, inColour(kInTheTent, brandor));
  emptyLine(g);
  // The kOder entries stand between labels and get no target: callers pass three targets for these
  // five entries, so answer 2 means kAskAnother.
  choices(g, {kOnlyOneSip, kOder, kAskAnother, kOder, kBackOut});
  ask(g);
}

Transfer scene2(Game& g) {
  valleyScene(g, "2");
  tent(g, kYellow);
  // Sip → "3", ask another → "22", back out → "23".
  return choose(g, "2", {"3", "22", "23"});
}

Transfer scene3(Game& g) {
  valleyScene(g, "3");
  tentRebuke(g, kLightRed);
  // The rebuke and the asking paths pass PauseLineEnd::kOpen, the quiet leave passes
  // PauseLineEnd::kEnded; all three continue on the festival ground in "4".
  return pauseThen(g, "4", PauseLineEnd::kOpen);
}

Transfer scene22(Game& g) {
  valleyScene(g, "22");
  // Same stranger colour as "3"; only the lead-in sentence differs.
  tentAskAnother(g, kLightRed);
  return pauseThen(g, "4", PauseLineEnd::kOpen);
}

Transfer scene23(Game& g) {
  valleyScene(g, "23");
  tentLeave(g);
  return pauseThen(g, "4", PauseLineEnd::kEnded);
}

// --- Back on the festival ground ------------------------------------------------------

Transfer scene4(Game& g) {
  valleyScene(g, "4");
  // "4" is entered only after the pause of "3", "22" or "23", and a line break comes before its
  // bar.
  lineBreak(g);
  bar(g, "Drachental (auf dem Festplatz)", kValleyBar);
  text(g, R"(Vor dem Zelt lauft ihr Elviras Mutter in die Arme. Sie schleppt einen großen
Krug, aus dem es dampft und zischt, und fragt so hastig, dass sich ihre Worte
verheddern: "{12}Was habt ihr denn da drinnen... ich meine, was sucht ihr denn...
was habt ihr da zu tun, meine ich?{/}"
"{g}Gar nichts, Mama. Wir sind ja schon wieder draußen{/}", antwortet Elvira.
Kaum ist ihre Mutter mit dem Krug im Zelt verschwunden, stampft Elvira mit dem
Fuß auf und sagt: "{g}Ich bin böse auf alle! Auf wirklich alle, auch auf meine
Mutter. Keiner will uns verraten, worum es bei der Prüfung geht!{/}")");
  emptyLine(g);
  choices(g, {"Am nahen Wasserfall ausruhen", kOder, kAskTheWise});
  ask(g);
  // Two targets for three entries, since kOder takes none: 1 → "8", 2 → Dravan in "5".
  return choose(g, "4", {"8", "5"});
}

// --- Dravan -------------------------------------------------------------------------

// The friends' question is white when they come from the tent and light green
// when they come straight from the festival ground.
constexpr std::string_view kDravan = R"(Auf einem flachen Felsen mitten im Gewühl sitzt Dravan, der weiseste Drache
des Tals, und bläst Seifenblasen aus der Nase. Schillernd treiben sie über den
Festplatz, und in jeder spiegeln sich die bunten Lichter. Ihr stellt euch vor
ihn hin, und weil keiner zuerst reden will, fragt ihr schließlich alle drei
auf einmal: "{*}Weiser Dravan, was erwartet uns bei der Prüfung? Wir sind so
furchtbar nervös!{/}"
Dravan lässt eine besonders große Blase aufsteigen und sieht ihr nach, bis sie
zerplatzt. Dann spricht er: "{y}Bestehen wird nur, wer auf sich selbst besteht.{/}"
Damit wendet er sich wieder seinen Seifenblasen zu.

Hoch oben auf dem Felsgrat stößt ein Drache einen lauten Schrei aus. Das ist das
Zeichen: Die Prüfung ist nicht mehr fern. Elvira tritt von einem Bein aufs
andere und flüstert: "{g}Auf sich selbst bestehen? Worauf denn sonst?{/}")";

Transfer scene5(Game& g) {
  valleyScene(g, "5");
  // The tent is already behind the friends here, so only the hint and the waterfall are offered: 1
  // → "6", 2 → "8".
  text(g, inColour(kDravan, kWhite));
  emptyLine(g);
  choices(g, {kBetterHint, kOder, kWaterfallFirst});
  ask(g);
  return choose(g, "5", {"6", "8"});
}

Transfer scene24(Game& g) {
  valleyScene(g, "24");
  text(g, inColour(kDravan, kLightGreen));
  emptyLine(g);
  // Reached straight from "1", so the tent is still offered: hint → "25", tent → "2", waterfall →
  // "8"; an extra empty line stands before the prompt.
  choices(g, {kBetterHint, kOder, kVisitTent, kOder, kWaterfallFirst});
  emptyLine(g);
  ask(g);
  return choose(g, "24", {"25", "2", "8"});
}

constexpr std::string_view kSecondAnswer = R"(Dravan seufzt, als hättet ihr ihn bei etwas sehr Wichtigem gestört, und lässt
noch eine Blase steigen. Nachdenklich sieht er ihr hinterher und sagt: "{y}Heute
liegt etwas in der Luft, etwas Besonderes. Seht ihr? Meine Blasen steigen
langsamer als an anderen Tagen. Und die Luft ist ein wenig kalt, findet ihr
nicht? Nun, wie dem auch sei: Genießt eure Prüfung, ihr drei.{/}")";

Transfer scene6(Game& g) {
  valleyScene(g, "6");
  // "6" and "25" share this answer and differ only in their choices.
  text(g, kSecondAnswer);
  emptyLine(g);
  choices(g, {kWaterfallFirst, kOder, kBetterHintAgain});
  ask(g);
  // The waterfall comes first here: 1 → "8", 2 → "7".
  return choose(g, "6", {"8", "7"});
}

Transfer scene25(Game& g) {
  valleyScene(g, "25");
  text(g, kSecondAnswer);
  emptyLine(g);
  choices(g, {kBetterHintAgain, kOder, kVisitTent, kOder, kWaterfallFirst});
  emptyLine(g);
  ask(g);
  // Hint again → "26", tent → "2", waterfall → "8"; this path has not seen the tent yet, so it
  // enters the first visit, "2".
  return choose(g, "25", {"26", "2", "8"});
}

Transfer scene7(Game& g) {
  valleyScene(g, "7");
  text(g, R"(Dravan schüttelt den Kopf, und eine halb geblasene Blase zerplatzt ihm an der
Nase. "{y}Nur die Zeit wird es zeigen{/}", sagt er, steht auf und verschwindet nun
ebenfalls in einem der Zelte.)");
  emptyLine(g);
  choices(g, {kWaterfallFirst});
  ask(g);
  // One target: answer 1 goes to the waterfall, and any other answer is handed over with nextScene
  // "7".
  return choose(g, "7", {"8"});
}

Transfer scene26(Game& g) {
  valleyScene(g, "26");
  text(g, R"("{y}Das wird allein die Zeit zeigen{/}", sagt Dravan. Ehe ihr noch etwas fragen
könnt, ist er aufgestanden und verschwindet mit schnellen Schritten in einem
der Festzelte.
Vom Felsgrat hallt wieder der Schrei eines Drachen über den Platz, lauter als
zuvor. Jetzt geht es wirklich bald los.)");
  emptyLine(g);
  choices(g, {"Ebenfalls eines der Festzelte besuchen", kOder, kWaterfallFirst});
  emptyLine(g);
  ask(g);
  // Following Dravan into a tent → "27"; waterfall → "8".
  return choose(g, "26", {"27", "8"});
}

Transfer scene27(Game& g) {
  valleyScene(g, "27");
  text(g, R"(Ihr schlüpft in das Zelt, in dem Dravan verschwunden ist, doch so sehr ihr
euch auch umseht: Von ihm ist keine Schuppe mehr zu entdecken. Ein weiser
Drache ist er, das wisst ihr ja, aber offenbar auch ein flinker.)");
  emptyLine(g);
  // The tent is told again with Brandor in white; its answers go to "31", "30" and "32" in the
  // order sip, ask another, back out, not to "3", "22" and "23".
  tent(g, kWhite);
  return choose(g, "27", {"31", "30", "32"});
}

// --- At the waterfall -------------------------------------------------------------------

Transfer scene8(Game& g) {
  valleyScene(g, "8");
  bar(g, "Drachental (am Wasserfall)", kValleyBar);
  text(g, R"(Auch Imaginor ist froh, dem Trubel entkommen zu sein. Er lässt sich ins Moos
plumpsen und sagt gedehnt: "{11}Endlich... Ruhe... Das... tut... gut.{/}"
Hier unten, fern vom Fest, singt euch der Wasserfall sein Lied. Er rauscht und
plätschert und gluckst, und manchmal klingt es, als lache er leise. Ins Wasser
aber geht ihr nicht. Es ist tief und dunkel, und es verbirgt Gefahren und
Strudel, die keiner kennt, nicht einmal die Erwachsenen.
Du schaust in die Gischt und sagst: "{w}Wie lange es wohl dauert, bis wir alles
wissen, was die großen Drachen wissen?{/}"
Elvira seufzt. "{g}Ewig. Die Großen speien Feuer und fliegen bis ans Ende des
Tals, und wir? Wir können kaum auf der Stelle springen.{/}" Dann hellt sich ihr
Gesicht auf, und sie fragt: "{g}Was spielen wir?{/}")");
  choices(g, {kThrowStones, kOder, kJump, kOder, "An den Blumen schnuppern, die hier wachsen"});
  ask(g);
  // Stones → "9", jumping → "13", flowers → "17"; each first game opens its own branch of the game
  // order.
  return choose(g, "8", {"9", "13", "17"});
}

// The three games, each told the same whichever place it takes in the order.
constexpr std::string_view kStones = R"(Ihr sammelt flache Steine am Ufer, und Elvira ruft: "{g}Wer am weitesten wirft,
hat gewonnen!{/}"
Du lächelst in dich hinein, denn im Steinewerfen macht dir so leicht keiner
etwas vor. Du holst aus, und dein Stein fliegt und fliegt, über die Würfe der
anderen hinaus, bis er auf eine dunkle Stelle im Wasser klatscht. Er taucht
unter, doch gleich darauf wirbelt ihn ein Strudel wieder an die Oberfläche.
Einen Herzschlag lang glüht er rosa auf. Dann verschluckt ihn die Tiefe mit
einem Zischen. Eine Weile starrt ihr stumm auf die Stelle.)";

constexpr std::string_view kJumping = R"(Elvira stellt sich breitbeinig hin und verkündet: "{g}Wer am höchsten springt,
hat gewonnen!{/}" Sie springt als Erste, und damit ist das Spiel auch schon
entschieden: So hoch kommt sie, dass sie hinterher steif und fest behauptet,
neben ihrem Kopf sei ein Vogel vorbeigeflogen. Imaginor duckt sich tief, zählt
bedächtig bis drei und hüpft gerade einmal so hoch wie deine Knie. Du selbst
schaffst es immerhin bis auf die Höhe von Elviras Kopf. Wohlgemerkt: von
Elviras Kopf, wenn sie auf dem Boden steht.)";

constexpr std::string_view kFlowers = R"(Am Ufer blühen Blumen in allen Farben. Daran zu schnuppern ist ein Spiel ganz
nach Imaginors Geschmack. Er legt sich bäuchlings ins Gras, schließt die Augen
und erklärt so langsam wie immer: "{11}Wer... die meisten... Düfte...
erkennt... hat... gewonnen.{/}"
Ihr schnuppert euch durch die Wiese. Immerhin kannst du den Duft einer roten
Blume von dem einer gelben unterscheiden, und darauf bist du ein bisschen
stolz. Imaginor dagegen behauptet, er habe hundertzweiundachtzig verschiedene
Noten gerochen, und zählt sie auf, eine nach der anderen, bis ihr ihn anfleht
aufzuhören. Elvira reckt die Nase in den Wind und sagt: "{g}Ich rieche nur einen
einzigen Duft. Den Duft der Erde.{/}")";

// What to play now, asked at the end of the first and the second game.
constexpr std::string_view kImaginorAsks = R"(Imaginor fragt gedehnt: "{11}Und... was... spielen wir... jetzt?{/}")";
constexpr std::string_view kDragomirAsks = R"(Du fragst in die Runde: "{w}Und was spielen wir jetzt?{/}")";
// Elvira asks, but her words stand in white.
constexpr std::string_view kElviraAsks = R"(Gleich darauf fragt Elvira: "{w}Und was spielen wir jetzt?{/}")";

// A game that is not the last: its story, the question, the games still open.
Transfer gameThenAsk(Game& g, std::string_view id, std::string_view game, std::string_view question,
                     std::initializer_list<std::string_view> labels,
                     std::initializer_list<std::string_view> targets) {
  // The question follows the game text with no empty line between; choose runs without the
  // empty-line flag, so other answers are handed over straight away under this id.
  valleyScene(g, id);
  text(g, game);
  text(g, question);
  emptyLine(g);
  choices(g, labels);
  ask(g);
  return choose(g, id, targets);
}

// The last game runs on into the call to the meeting place without a prompt.
Transfer lastGame(Game& g, std::string_view id, std::string_view game) {
  // No prompt, so nothing can be handed over: after the last game the story goes straight on to
  // "12".
  valleyScene(g, id);
  text(g, game);
  emptyLine(g);
  return go("12");
}

Transfer scene9(Game& g) {
  // The six possible orders share nine game scenes and end in one of three last-game scenes: "11"
  // (flowers), "16" (stones) or "19" (jumping). Example: stones, jumping, flowers runs through
  // "9", "10", "11" and then "12".
  return gameThenAsk(g, "9", kStones, kImaginorAsks, {kJump, kOder, kSniff}, {"10", "21"});
}
Transfer scene10(Game& g) { return gameThenAsk(g, "10", kJumping, kImaginorAsks, {kSniff}, {"11"}); }
Transfer scene11(Game& g) { return lastGame(g, "11", kFlowers); }

Transfer scene13(Game& g) {
  return gameThenAsk(g, "13", kJumping, kImaginorAsks, {kThrowStones, kOder, kSniff}, {"14", "15"});
}
Transfer scene14(Game& g) { return gameThenAsk(g, "14", kStones, kImaginorAsks, {kSniff}, {"11"}); }
Transfer scene15(Game& g) { return gameThenAsk(g, "15", kFlowers, kDragomirAsks, {kThrowStones}, {"16"}); }
Transfer scene16(Game& g) { return lastGame(g, "16", kStones); }

Transfer scene17(Game& g) {
  return gameThenAsk(g, "17", kFlowers, kDragomirAsks, {kThrowStones, kOder, kJump}, {"18", "20"});
}
Transfer scene18(Game& g) { return gameThenAsk(g, "18", kStones, kImaginorAsks, {kJump}, {"19"}); }
Transfer scene19(Game& g) { return lastGame(g, "19", kJumping); }
Transfer scene20(Game& g) {
  // Uses its own label for the stones game instead of kThrowStones; its target "16" is the same as
  // from "15".
  return gameThenAsk(g, "20", kJumping, kDragomirAsks, {"Ein paar Steine werfen"}, {"16"});
}
// Elvira's question appears only here, after flowers as the second game following stones; only
// jumping is left, so → "19".
Transfer scene21(Game& g) { return gameThenAsk(g, "21", kFlowers, kElviraAsks, {kJump}, {"19"}); }

// --- The call to the meeting place ----------------------------------------------------

Transfer scene12(Game& g) {
  valleyScene(g, "12");
  text(g, R"(Gerade als ihr mit euren Spielen fertig seid, kommen Farton und Miramb den
Pfad heruntergerannt, zwei Jungdrachen aus eurem Jahrgang. Schon von Weitem
rufen sie: "{g}Es geht los! Die anderen haben sich alle versammelt. Kommt schnell!{/}")");
  emptyLine(g);
  choices(g, {kFollow, "Noch ein wenig am Wasserfall verweilen"});
  ask(g);
  // Follow → "34", linger → "33".
  return choose(g, "12", {"34", "33"});
}

Transfer scene28(Game& g) {
  valleyScene(g, "28");
  bar(g, "Drachental (auf dem Festplatz)", kValleyBar);
  text(g, R"(Draußen empfangen euch wieder die funkelnden bunten Lichter. Kaum habt ihr
ein paar Schritte getan, kommen euch Farton und Miramb entgegengelaufen, zwei
Jungdrachen aus eurem Jahrgang. Ganz außer Atem rufen sie: "{g}Es geht los! Die
anderen sind alle auf dem Versammlungsplatz. Kommt schnell!{/}")");
  emptyLine(g);
  choices(g, {kFollow, kOder, "Lieber doch noch am Wasserfall verschnaufen"});
  ask(g);
  // Follow → "34"; choosing the waterfall now leads to "29", where the friends talk the hero out
  // of it.
  return choose(g, "28", {"34", "29"});
}

Transfer scene29(Game& g) {
  valleyScene(g, "29");
  text(g, R"(Elvira schüttelt den Kopf und sagt: "{g}So gern ich auch zum Wasserfall ginge,
jetzt wird es ernst.{/}"
Farton und Miramb scharren schon ungeduldig mit den Krallen. Du siehst
Imaginor an, Imaginor sieht dich an, und dann nickt ihr beide: Elvira hat
recht.)");
  emptyLine(g);
  choices(g, {kFollow});
  ask(g);
  // Only one target is left: any answer but 1 is handed over with nextScene "29".
  return choose(g, "29", {"34"});
}

}  // namespace

// --- The way out of the tent, told alike on both visits ------------------------

namespace {

// What a stranger at the table reminds the hero of, and the father's saying
// that ends the matter.
constexpr std::string_view kFathersAdvice =
    R"("{*}Mein Sohn, hast du nicht gehört, was dein Vater dir geraten hat?{/}")";
// The shared end of both tent refusals: tentRebuke and tentAskAnother print it after the
// stranger's line.
constexpr std::string_view kTimeAndPlace = R"(Dein Vater sieht dich nur freundlich an und sagt kein Wort. Da gibst du nach,
denn dir fällt sein alter Spruch ein: Alles im Leben hat seine rechte Zeit und
seinen rechten Ort. Die rechte Zeit für Chilisoße ist wohl noch nicht gekommen.
Also geht ihr drei wieder hinaus auf den Festplatz.)";

}  // namespace

// The stranger's remark gets the given colour through inColour; "3" and "22" both pass kLightRed.
void tentRebuke(Game& g, Colour stranger) {
  text(g, R"(Am Nachbartisch sitzt ein alter Drache mit rostroten Schuppen, der deine Bitte
mit angehört hat. Er stellt seinen Krug ab, beugt sich zu dir und brummt:)");
  text(g, inColour(kFathersAdvice, stranger));
  text(g, kTimeAndPlace);
}

void tentAskAnother(Game& g, Colour stranger) {
  text(g, R"(Du wendest dich an einen anderen Drachen, einen dicken Kerl mit rußigen
Nüstern, und bittest ihn um einen Schluck. Er zieht die Augenbrauen hoch, sieht
kurz zu deinem Vater hinüber, der alles mit angehört hat, und fragt:)");
  text(g, inColour(kFathersAdvice, stranger));
  text(g, kTimeAndPlace);
}

// The quiet leave, with no stranger and no saying; "23" pauses after it.
void tentLeave(Game& g) {
  text(g, R"(Du nimmst dir die Worte deines Vaters zu Herzen, und Elvira und Imaginor geht
es nicht anders. Ohne Murren verlasst ihr das Zelt. Wie es aussieht, sind diese
Zelte ohnehin nur etwas für die erwachsenen Drachen.)");
}

// Registers scenes "1" to "29", 29 entries, each under the id it passes to valleyScene and choose.
void addValleyFestivalScenes(SceneTable& table) {
  table.add("1", scene1);
  table.add("2", scene2);
  table.add("3", scene3);
  table.add("4", scene4);
  table.add("5", scene5);
  table.add("6", scene6);
  table.add("7", scene7);
  table.add("8", scene8);
  table.add("9", scene9);
  table.add("10", scene10);
  table.add("11", scene11);
  table.add("12", scene12);
  table.add("13", scene13);
  table.add("14", scene14);
  table.add("15", scene15);
  table.add("16", scene16);
  table.add("17", scene17);
  table.add("18", scene18);
  table.add("19", scene19);
  table.add("20", scene20);
  table.add("21", scene21);
  table.add("22", scene22);
  table.add("23", scene23);
  table.add("24", scene24);
  table.add("25", scene25);
  table.add("26", scene26);
  table.add("27", scene27);
  table.add("28", scene28);
  table.add("29", scene29);
}

}  // namespace mk
