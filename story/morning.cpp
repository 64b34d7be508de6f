// The morning on the ward: the alarm clock, the in-story title screen, the
// chief physician with the day's pills, and the ways out of the room. Only
// sneaking out once the corridor has gone quiet reaches the fourth-floor
// corridor ("224"); every other way ends with a good-night injection and the
// next morning, that is "200" again.
//
// Apart from "200" and "224" no scene clears the screen or has a heading: a
// morning reads as one running text.
#include <cctype>
#include <string>
#include <string_view>

#include "story/catalogue.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

// The title that scene201 spells out twice through spaced(), once in capitals and once in small
// letters.
constexpr std::string_view kTitle = "Mondkieselruf";

// The opening of a ward scene: its own id, the empty lines that separate it
// from the text above, narration colour.
void begin(Game& g, std::string_view id, int emptyLines = 1) {
  // The id is stored before any output, so the state already names this scene while its text,
  // choices and prompt run; "202" on the first morning, "203" and "204" pass 2 empty lines, the
  // other scenes take the default 1.
  g.state.currentScene = std::string(id);
  emptyLine(g, emptyLines);
  foreground(g, kLightGrey);
}

// --- The alarm clock ------------------------------------------------------------

// One burst of the alarm clock's rattle, `width` characters in all; a burst
// that follows another begins with a blank.
std::string burst(std::size_t width, bool afterAnother) {
  // A burst that follows another gets a blank before its capital, and that blank counts toward
  // width; out.size() is therefore 1 or 2, and the last 3 characters are the "ing".
  std::string out = afterAnother ? " R" : "R";
  // The run of small r's fills what is left, so width must be at least 4 (5 after another burst)
  // or the unsigned subtraction wraps. Example: burst(18, true) gives 18 - 2 - 3 = 13 r's after "
  // R", then "ing", 18 characters in all.
  const std::size_t rolled = width - out.size() - 3;
  out.append(rolled, 'r');
  out += "ing";
  return out;
}

// The rattle as a quoted sound: three growing bursts. The first morning it
// runs over two lines; later mornings it is shorter and stands on one line
// of 75 columns.
std::string rattle(bool secondPass) {
  // The first two bursts, 13 and 18 characters, open the rattle on every morning, wrapped in
  // light-green marks inside the quotes.
  std::string line = "\"{g}" + burst(13, false) + burst(18, true);
  // Later mornings: 1 + 13 + 18 + 42 + 1 = 75 characters on one line, quotes included. First
  // morning: the first line holds 1 + 13 + 18 = 32 characters, and the 53-character burst, which
  // starts with its blank, plus the closing quote makes a second line of 54.
  line += secondPass ? burst(42, true) : "\n" + burst(53, true);
  line += "{/}\"";
  return line;
}

// Shared by every later morning, which prints it twice: once before the pause and once more after
// it.
constexpr std::string_view kGrab = "Du tastest nach dem Wecker und bekommst ihn zu fassen.";

// The first morning: the long episode, then a pause.
void firstAlarm(Game& g) {
  text(g, R"(Du tastest im Halbdunkel nach dem Wecker, erwischst erst das Wasserglas, dann
die Nachttischkante und schließlich ihn. Ein hämisches Lächeln huscht über dein
Gesicht, während dein Daumen genüsslich den Ausschalter drückt. Stille.
Herrliche Stille. Einen Augenblick lang ringst du mit dir, ob das als Strafe
schon genügt. Es genügt nicht. Du holst aus und schleuderst das Ding gegen die
Wand. Es prallt ab, kullert über das Linoleum und tickt unbeirrt weiter. Ein
neueres Modell: Die gehen nicht mehr so leicht kaputt.
Es klopft, und die Schwester ruft: "{g}Aufstehen, der Herr! Das Frühstück wartet!{/}"
Du ärgerst dich. Hättest du nur ein paar Sekunden gewartet, {w}dann{/} wäre der
Wecker jetzt an der Tür gelandet. Mitten im Klopfen.)");
  emptyLine(g);
  text(g, R"(Die Tür geht auf. Die Schwester erstarrt, als sie den Wecker auf dem Boden
liegen sieht, und schimpft los: "{g}Nicht schon wieder! Jede Woche ein neuer
Wecker! Wissen Sie eigentlich, was das kostet? Ach, was rede ich. Sie verstehen
ja doch nichts.{/}")");
  emptyLine(g);
  text(g, "Oh doch. Du verstehst. Du verstehst sogar sehr gut.");
  // Two empty lines set the standard pause apart from the last line of narration; after it
  // scene200 moves on to "201", which on the first morning is the title screen.
  emptyLine(g, 2);
  pause(g);
}

// Every later morning: the same start, cut short by a pause, and a second
// throw that goes wide.
void laterAlarm(Game& g) {
  text(g, kGrab);
  emptyLine(g, 2);
  text(g, "Ein fieses Grinsen breitet sich auf deinem Gesicht aus...");
  emptyLine(g, 2);
  // Unlike the first morning, this pause passes Gate::kOneBeforeRounding; after it the grab line
  // is printed again under a freshly drawn room bar, so the text after the pause opens with the
  // same line as before it.
  pause(g, Gate::kOneBeforeRounding);
  text(g, kGrab);
  emptyLine(g);
  bar(g, "Zimmer (im Bett)", kWardBar);
  text(g, "Ein fieses Grinsen breitet sich auf deinem Gesicht aus.");
  emptyLine(g);
  text(g, "Die Tür geht auf. Diesmal wirfst du im richtigen Augenblick.");
  emptyLine(g);
  text(g, "Daneben. Völlig daneben. Der Wecker verfehlt die Tür um gut einen Meter.");
  emptyLine(g);
  text(g, R"(Die Schwester starrt entsetzt auf den Wecker am Boden und zetert los:
"{g}Jeden Tag ein neuer Wecker! Weißt du, was das kostet? Und Geld hast du keins!{/}")");
  emptyLine(g);
  text(g, "Raus hier. Nichts wie raus hier.");
}

Transfer scene200(Game& g) {
  // Any non-zero value counts; "203" and "208" set it to 1 and only newGameReset clears it, so
  // every morning after either of those scenes takes the later branch.
  const bool secondPass = g.state.secondPass != 0;
  if (secondPass) {
    // Only later mornings reset the colours to light grey on black and clear the screen; the first
    // morning starts on the screen as it already is.
    colours(g, kLightGrey, kBlack);
    clearScreen(g);
  }
  // Cleared on every morning, the first included; nothing else in this file reads or sets it.
  g.state.chiefKnockedOut = 0;
  // Set directly instead of through begin(), so no empty line and no foreground change come before
  // the bar.
  g.state.currentScene = "200";
  bar(g, "Zimmer (im Bett)", kWardBar);
  text(g, rattle(secondPass));
  emptyLine(g);
  if (secondPass) {
    laterAlarm(g);
  } else {
    firstAlarm(g);
  }
  // Both branches lead on to "201", which itself skips the title screen on later mornings.
  return go("201");
}

// --- The title screen -------------------------------------------------------------

// The title letter by letter with a blank between each two letters and four
// between words, in capitals or in small letters.
std::string spaced(std::string_view title, bool capitals) {
  // Example: "ab c" gives "a b    c": a blank before b, three blanks for the space, then the usual
  // blank before c.
  std::string out;
  for (const char ch : title) {
    if (ch == ' ') {
      out += "   ";  // with the blank before the next letter: four
      continue;
    }
    // Leaving out the blank while out is still empty keeps the spelled title flush with the prefix
    // the caller puts in front of it.
    if (!out.empty()) out += ' ';
    // The cast to unsigned char keeps std::toupper and std::tolower defined for bytes above 127,
    // which a plain char may hold as negative values.
    const auto letter = static_cast<unsigned char>(ch);
    out += static_cast<char>(capitals ? std::toupper(letter) : std::tolower(letter));
  }
  return out;
}

Transfer scene201(Game& g) {
  g.state.currentScene = "201";
  // Later mornings skip the title and the nurse remarks woven into it and go straight to the chief
  // physician.
  if (g.state.secondPass != 0) return go("202");

  emptyLine(g, 2);
  // The capitals line is white with one leading blank; the small-letter line below uses colour
  // number 4 with two leading blanks, and its {/} returns to light grey.
  text(g, "{w} " + spaced(kTitle, true));
  text(g, "{4}  " + spaced(kTitle, false) + "{/}");
  emptyLine(g);
  text(g, R"(Ein Textabenteuer von Ludwig Nachtfalk,
geschrieben für einen Wettbewerb des Jahres 2010.)");
  emptyLine(g);
  text(g, R"(Um während des Spiels zu speichern, geben Sie {w}S {/}oder {w}SPEICHERN {/}ein.
Um einen Spielstand zu laden, geben Sie bitte {w}F {/}oder {w}FORTFAHREN {/}ein.)");
  emptyLine(g);
  text(g, R"(Die Schwester hält inne. "{g}Warum sieze ich dich eigentlich? Du
verstehst mich doch sowieso nicht.{/}")");
  emptyLine(g);
  text(g, R"(Möchtest du sonst noch etwas? Die Anleitung vielleicht oder andere Hilfe?
Dann gib einfach {w}ANLEITUNG {/}ein.)");
  emptyLine(g);
  text(g, R"(Die Schwester schlägt sich an die Stirn. "{g}Ach, fast hätte ich es vergessen!
Ich bin heute aber auch wieder so vergesslich.{/}")");
  emptyLine(g);
  text(g, "Um ein neues Spiel zu beginnen, gib bitte {w}N {/}oder {w}NEU {/}ein.");
  emptyLine(g);
  text(g, R"("{g}Du machst mich heute noch wahnsinnig! Pfleger! Pfleger!{/}"
Hat sie etwa dein Geheimnis entdeckt?)");
  emptyLine(g);
  // The first morning's only stop between the title and the chief; after it the story continues in
  // "202".
  pause(g);
  return go("202");
}

// --- The chief physician -----------------------------------------------------------

Transfer scene202(Game& g) {
  // secondPass is still 0 here only before "203" or "208" has run; that first visit gets two empty
  // lines and the long speech, later visits one line and the short speech.
  if (g.state.secondPass == 0) {
    begin(g, "202", 2);
    text(g, R"(Hinter dir sagt eine Stimme: "{g}Verstehen Sie mich nicht falsch, aber ich habe
Sie richtig liebgewonnen. Sie sind inzwischen meine größte Einnahmequelle.{/}"
Erst jetzt begreifst du, dass der Chefarzt gesprochen hat. Die Schwester hat
sich wieder einmal davongestohlen, und die Pillen von gestern wirken offenbar
noch.)");
  } else {
    begin(g, "202", 1);
    text(g, R"("{g}Ich {y}liebe{g} Sie, wissen Sie das? Mit Ihnen schießt {y}meine{g} Statistik in den
Himmel!{/}" Das war der Chefarzt, nicht die Schwester. Inzwischen weißt du nicht
mehr, wen von beiden du mehr hasst.)");
  }
  emptyLine(g);
  choices(g, {"Aus dem Zimmer gehen", "Abwarten, was der Chefarzt noch zu sagen hat"});
  emptyLine(g);
  prompt(g);
  // Answer 1 enters "208", answer 2 enters "203"; anything else prints one empty line and hands
  // the answer to the command interpreter with nextScene "202".
  return choose(g, "202", {"208", "203"}, kEmptyLineFirst);
}

Transfer scene203(Game& g) {
  // From here on every morning counts as a second pass: "200" takes the short alarm, "201" skips
  // the title and "202" uses the short speech.
  g.state.secondPass = 1;
  begin(g, "203", 2);
  text(g, R"("{g}Was wäre ich nur ohne Sie?{/}" Der Chefarzt hält dir einen Plastikbecher mit
bunten Pillen hin. "{g}Die neuen. Da verdiene ich sogar Provision dran.{/}" Dann
beugt er sich vor und raunt dir zu, ganz von Mann zu Mann: "{g}Und gestern Nacht,
das glauben Sie mir nie: Eine wilde Nacht war das, sage ich Ihnen!{/}"
Innerlich grinst du. Er hat keine Ahnung, dass du jedes Wort verstehst. Dein
Plan steht fest: Heute kommst du hier raus.)");
  emptyLine(g);
  choices(g, {"Gemächlich aus dem Zimmer schlendern", "Abwarten, was der Chefarzt noch zu berichten hat"});
  emptyLine(g);
  prompt(g);
  // Leaving leads to the staff turning the hero back ("209"), waiting leads to the pills ("204");
  // other answers are handed over after an empty line, as in "202".
  return choose(g, "203", {"209", "204"}, kEmptyLineFirst);
}

// Where the staff send the hero back ("208", "209").

Transfer scene208(Game& g) {
  // Set here as well as in "203", which this scene enters next anyway, so either choice in "202"
  // marks the second pass.
  g.state.secondPass = 1;
  begin(g, "208");
  text(g, R"(Kaum bist du an der Tür, stellt sich dir jemand vom Personal in den Weg.
"{g}Sie wissen doch genau, dass Sie hier nicht einfach rausspazieren dürfen.{/}")");
  // No prompt: the hero is sent straight back to the chief's offer in "203".
  return go("203");
}

Transfer scene209(Game& g) {
  begin(g, "209");
  text(g, R"(Wie so oft versperrt dir jemand vom Personal den Weg. "{g}Nein. Wirklich nicht.{/}")");
  // No prompt: being stopped leaves the hero with the pills in "204", whichever choice he made in
  // "203".
  return go("204");
}

// --- The pills ------------------------------------------------------------------------

constexpr std::string_view kDrink = "Den Medikamentencocktail brav trinken, wie immer";
// Shared choice labels: kTip appears in "204", "205", "207", "212", "213" and "214", and kDrink in
// "204" and "205".
constexpr std::string_view kTip = "Alles 'aus Versehen' ausschütten";
// kAskDragon leads to the kDragonIndeed text in "212" or "214"; kFollowQuietly leads to "205".
constexpr std::string_view kAskDragon = "Verwundert fragen: Hast du gerade Drache gesagt?";
constexpr std::string_view kFollowQuietly = "Dem Arzt unauffällig folgen";

Transfer scene204(Game& g) {
  begin(g, "204", 2);
  text(g, R"(Der Chefarzt fragt verwundert: "{g}Nanu, heute wollen Sie Ihre Pillen gar nicht?
Dabei ist das allerbeste Qualität!{/}"
Widerwillig nimmst du den Becher mit dem bunten Pillendurcheinander.
"{g}Na also. Schön, dass ich Ihnen heute nicht mit Spritzen drohen muss.{/}"
Ebenso widerwillig nimmst du mit der anderen Hand den Becher Mineralwasser.
"{g}So, dann will ich mal weiter zum nächsten Kunden. Äh, Patienten.{/}"
Mit einem gequälten Grinsen dreht er sich um und verlässt das Zimmer.)");
  emptyLine(g);
  choices(g, {kDrink, kTip, "Dem Arzt einfach folgen"});
  emptyLine(g);
  prompt(g);
  // Targets follow the label order: drink → "207", tip → "206", follow → "205"; here other answers
  // are handed over without an empty line.
  return choose(g, "204", {"207", "206", "205"});
}

Transfer scene205(Game& g) {
  begin(g, "205");
  // Set before any text and never cleared in this file; only newGameReset returns it to 0. "210"
  // and "211" read it, so following the doctor once changes their wording on every later morning.
  g.state.followedDoctor = 1;
  text(g, R"(Leise folgst du dem Arzt aus dem Zimmer. Auf dem Flur fährt die Schwester
zusammen und hört schlagartig auf, den Chefarzt zu küssen.
"{g}Du glaubst wohl, du kannst hier einfach frei herumspazieren?{/}"
Ihr Blick ist auf dich gerichtet, aber in die Augen sieht sie dir nicht.
"{g}Marsch, zurück in dein Zimmerchen!{/}")");
  emptyLine(g);
  choices(g, {kDrink, kTip});
  emptyLine(g);
  prompt(g);
  // Drinking now leads to "213" rather than "207": the same refusal, but without the option to
  // follow, since the hero has just been sent back.
  return choose(g, "205", {"213", "206"});
}

Transfer scene206(Game& g) {
  begin(g, "206");
  text(g, "Alles? Auch das Wasser, oder doch nur die Pillen?");
  emptyLine(g);
  choices(g, {"Beides ausschütten", "Nur die Pillen"});
  emptyLine(g);
  prompt(g);
  // Both lead on to "220" after their own text: "210" tips out everything, "211" only the pills.
  return choose(g, "206", {"210", "211"});
}

// The narrator will not hear of taking the pills ("207", "213").
constexpr std::string_view kNoChangeOfMind =
    R"(Kommt nicht infrage. Du hast dich heute Morgen entschieden, ein für alle Mal,
und was einmal entschieden ist, wirft man nicht wieder über den Haufen. Das
hast du schon vor langer Zeit gelernt, damals, als du noch ein Drache warst.)";

// The hero's resolve to go back to the dragons ("212", "214").
constexpr std::string_view kDragonIndeed =
    R"(Natürlich Drache. Warum wärst du sonst hier eingesperrt? Manche hier halten
sich für Napoleon, andere liegen den ganzen Tag unter ihrem Bett und sind
Automechaniker. Du dagegen glaubst nicht, dass du ein Drache warst: Du weißt
es. Und ein Quäntchen Individualität wird ja wohl noch erlaubt sein. Dein
Entschluss steht fest. Du willst zurück zu den Drachen, und zwar dringend.)";

// Here and in "212" to "214" no empty line stands between choices and prompt, unlike "202" to
// "206".
Transfer scene207(Game& g) {
  begin(g, "207");
  text(g, kNoChangeOfMind);
  emptyLine(g);
  choices(g, {kAskDragon, kTip, kFollowQuietly});
  prompt(g);
  // After the refusal, tipping ("206") and following ("205") stay open; asking about the dragon
  // goes to "212".
  return choose(g, "207", {"212", "206", "205"});
}

Transfer scene212(Game& g) {
  begin(g, "212");
  g.state.returnDecisionShown = 1;
  text(g, kDragonIndeed);
  emptyLine(g);
  choices(g, {kTip, kFollowQuietly});
  prompt(g);
  return choose(g, "212", {"206", "205"});
}

Transfer scene213(Game& g) {
  begin(g, "213");
  text(g, kNoChangeOfMind);
  emptyLine(g);
  choices(g, {kAskDragon, kTip});
  prompt(g);
  // Reached only from "205", so there is no option to follow: the dragon question → "214", tip →
  // "206".
  return choose(g, "213", {"214", "206"});
}

Transfer scene214(Game& g) {
  // Repeats begin()'s steps by hand, with the flag set between storing the id and the output; what
  // appears on screen is the same as with begin(g, "214").
  g.state.currentScene = "214";
  g.state.returnDecisionShown = 1;
  emptyLine(g);
  foreground(g, kLightGrey);
  text(g, kDragonIndeed);
  emptyLine(g);
  choices(g, {kTip, "Einfach abwarten"});
  prompt(g);
  // Only this scene offers waiting; it leads to "215", the path to the door and the corridor
  // without tipping.
  return choose(g, "214", {"206", "215"});
}

// Tipping the pills away ("210", "211"): whether the doctor is still in sight
// depends on whether the hero followed him out on some morning.

Transfer scene210(Game& g) {
  begin(g, "210");
  // 0 means the hero has not followed the doctor out since the last new game (see "205"), so the
  // doctor is said to be gone; otherwise the couple on the corridor is recalled.
  if (g.state.followedDoctor == 0) {
    text(g, R"(Bis du dich endlich entschieden hast, ist der Arzt längst aus dem Zimmer.
Auch gut. Zeugen braucht hier keiner.)");
  } else {
    text(g, "Und jetzt knutschen die beiden da draußen auch noch! Unerhört.");
  }
  emptyLine(g);
  text(g, "Boshaft grinsend kippst du Wasser und Pillen auf die Bettdecke und den Boden.");
  emptyLine(g);
  text(g, R"(Stolz klopfst du dir auf die Schulter: die erste gute Tat des Tages. Noch
einmal betrachtest du zufrieden den bunten Pillensalat auf dem Boden.)");
  // Neither tip scene has a prompt: both continue in "220".
  return go("220");
}

Transfer scene211(Game& g) {
  begin(g, "211");
  if (g.state.followedDoctor == 0) {
    text(g, R"(Der Arzt hat das Zimmer bereits verlassen. Das Wasser willst du wohl trinken.
Kein Wunder bei dieser überheizten Bude.)");
  } else {
    text(g, "Das Wasser willst du wohl trinken. Kein Wunder bei dieser überheizten Bude.");
  }
  emptyLine(g);
  text(g, R"(Du verstreust die Pillen über den Boden und schüttest dir das Wasser in den
Mund, ohne zu schlucken, direkt durch in den Magen. Seit deiner Operation
damals geht das ohne Umweg: Der Chirurg hat da wohl eine Abkürzung gelegt.)");
  emptyLine(g);
  text(g, R"(Stolz auf deine erste gute Tat des Tages betrachtest du ganz entspannt den
Pillensalat auf dem Boden.)");
  return go("220");
}

// --- Waiting in the room -----------------------------------------------------------

constexpr std::string_view kCloseDoor = "Vorsichtig die Tür schließen";
// Labels shared by the untipped path ("215" to "218") and the tipped one ("220" to "223");
// kCoastClear below is shown in "217" and "222".
constexpr std::string_view kWaitLonger = "Noch einen Moment warten";
constexpr std::string_view kSneakAway = "Leise davonschleichen";
constexpr std::string_view kWaitForLunch = "Doch lieber bis zum Mittagessen warten";

constexpr std::string_view kCoastClear = R"(Du wartest noch ein wenig. Das Gemurmel auf dem Flur verstummt. Draußen
scheint die Luft rein zu sein.)";

// The chief physician's order for the night, in his two moods.
constexpr std::string_view kPaperwork =
    R"(Der Chefarzt winkt ab. "{g}Jetzt reicht es aber. Ich brauche auch noch Zeit für
meinen Papierkram. Für heute gibt es eine Gute-Nacht-Spritze.{/}")";
// kPaperwork follows closing the door ("216", "221"); kInPerson follows waiting for lunch ("218",
// "223").
constexpr std::string_view kInPerson =
    R"(Der Chefarzt kommt selbst und ordnet an: "{g}Für heute eine Gute-Nacht-Spritze.{/}")";

// The close of every day that ends in the ward's own way: the chief's order,
// the hero's one thought, and the next morning.
Transfer goodNight(Game& g, std::string_view chiefsOrder) {
  // All four failed endings come here; nextMorning adds two empty lines, the standard pause and a
  // cleared screen, then enters "200". On this file's scene links every way here passes "203", so
  // that morning takes the later-alarm branch.
  text(g, chiefsOrder);
  emptyLine(g);
  text(g, "Du denkst nur: 'Nicht schon wieder.'");
  emptyLine(g);
  text(g, "Am nächsten Morgen...");
  return nextMorning(g, 2);
}

Transfer scene215(Game& g) {
  begin(g, "215");
  text(g, "Die Idee, die Pillen auszuschütten, scheint dir nicht zu gefallen. Auch gut.");
  emptyLine(g);
  text(g, R"(Der Arzt und die Schwester sind fort, aber vom Flur her hörst du noch immer
Getuschel.)");
  emptyLine(g);
  choices(g, {kCloseDoor, kWaitLonger});
  prompt(g);
  // Closing the door gets the hero caught ("216"); waiting longer lets the corridor go quiet
  // ("217").
  return choose(g, "215", {"216", "217"});
}

Transfer scene216(Game& g) {
  begin(g, "216");
  text(g, R"(Ganz vorsichtig schließt du die Tür. Kurz darauf wird sie von außen wieder
aufgerissen. "{g}Das machst du doch sonst nie!{/}", ruft die Schwester.)");
  emptyLine(g);
  text(g, R"(Dann dreht sie sich zum Flur um und meldet: "{g}Herr Chefarzt, der Patient
verhält sich heute anders als sonst!{/}")");
  emptyLine(g);
  // No prompt: the day ends with the chief's paperwork order and the next morning.
  return goodNight(g, kPaperwork);
}

Transfer scene217(Game& g) {
  begin(g, "217");
  text(g, kCoastClear);
  emptyLine(g);
  choices(g, {kSneakAway, kWaitForLunch});
  prompt(g);
  // Sneaking away is one of the two ways to "224"; waiting for lunch ends the day in "218".
  return choose(g, "217", {"224", "218"});
}

Transfer scene218(Game& g) {
  begin(g, "218");
  text(g, R"(Du wartest. Und wartest. Und wartest. Endlich ruft die Schwester vom Flur:
"{g}Mittagessen!{/}" Verwundert schaut sie ins Zimmer. "{g}Und deine Pillen hast du
auch nicht genommen!{/}")");
  emptyLine(g);
  text(g, R"(Sie ruft auf den Flur hinaus: "{g}Pfleger! Pfleger, schnell!{/}")");
  emptyLine(g);
  return goodNight(g, kInPerson);
}

// After tipping the pills away the same choices follow, with scenes of their
// own ("220" to "223").

Transfer scene220(Game& g) {
  begin(g, "220");
  text(g, R"(Der Arzt und die Schwester sind fort. Vom Flur her hört man leises Getuschel,
und die bunten Pillen liegen kreuz und quer auf dem Boden verstreut.)");
  emptyLine(g);
  choices(g, {kCloseDoor, kWaitLonger});
  prompt(g);
  // The same split as in "215": door → "221", wait → "222".
  return choose(g, "220", {"221", "222"});
}

Transfer scene221(Game& g) {
  begin(g, "221");
  text(g, R"(Ganz vorsichtig schließt du die Tür. Kurz darauf wird sie von außen wieder
aufgerissen. "{g}Das machst du doch sonst nie!{/}", ruft die Schwester. Dann
zeigt sie auf den Boden und fragt: "{g}Was haben die Pillen da unten zu suchen?{/}")");
  emptyLine(g);
  text(g, R"(Zum Flur hin meldet sie: "{g}Herr Chefarzt, der Patient dreht wieder durch!{/}")");
  emptyLine(g);
  return goodNight(g, kPaperwork);
}

Transfer scene222(Game& g) {
  begin(g, "222");
  text(g, kCoastClear);
  emptyLine(g);
  choices(g, {kSneakAway, kWaitForLunch});
  prompt(g);
  // The tipped path's way out: sneak → "224", lunch → "223".
  return choose(g, "222", {"224", "223"});
}

Transfer scene223(Game& g) {
  begin(g, "223");
  text(g, R"(Du wartest. Und wartest. Und wartest. Endlich ruft die Schwester vom Flur:
"{g}Mittagessen!{/}" Dann schaut sie ins Zimmer und starrt fassungslos auf die
verstreuten Pillen. "{g}Was ist denn hier passiert? Pfleger! Pfleger!{/}")");
  emptyLine(g);
  return goodNight(g, kInPerson);
}

// --- Out of the room ----------------------------------------------------------------

Transfer scene224(Game& g) {
  // Not begin(): after the id come an empty line and the fourth-floor bar, and only then are the
  // colours reset to light grey on black for the narration.
  g.state.currentScene = "224";
  emptyLine(g);
  bar(g, "In der vierten Etage", kWardBar);
  colours(g, kLightGrey, kBlack);
  emptyLine(g);
  foreground(g, kLightGrey);
  text(g, R"(Die Luft ist tatsächlich rein. Ein schadenfrohes Grinsen kannst du dir nicht
verkneifen. Wenn du dich recht erinnerst, geht es links zum Lift ins
Erdgeschoss, und rechts führt der Gang geradewegs zum Büro des Chefarztes.
Vielleicht solltest du ihm zeigen, wie ein wirklich teuflischer Abschied
aussieht.)");
  emptyLine(g);
  choices(g, {"Den Lift nehmen", "Zum Büro des Chefarztes schleichen"});
  emptyLine(g);
  prompt(g);
  // Lift → "225", office → "226"; both are entered by id through the scene table.
  return choose(g, "224", {"225", "226"});
}

}  // namespace

// Registers each scene under the id it stores in currentScene and passes to choose: 24 entries,
// "200" to "224" without "219".
void addMorningScenes(SceneTable& table) {
  table.add("200", scene200);
  table.add("201", scene201);
  table.add("202", scene202);
  table.add("203", scene203);
  table.add("204", scene204);
  table.add("205", scene205);
  table.add("206", scene206);
  table.add("207", scene207);
  table.add("208", scene208);
  table.add("209", scene209);
  table.add("210", scene210);
  table.add("211", scene211);
  table.add("212", scene212);
  table.add("213", scene213);
  table.add("214", scene214);
  table.add("215", scene215);
  table.add("216", scene216);
  table.add("217", scene217);
  table.add("218", scene218);
  table.add("220", scene220);
  table.add("221", scene221);
  table.add("222", scene222);
  table.add("223", scene223);
  table.add("224", scene224);
}

}  // namespace mk
